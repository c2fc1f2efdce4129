// The document of Tessaro without its window: it holds the model on show, opens
// model files by their extension through the version probes, and saves the
// model as a binary file of version 5. It shows nothing itself: each operation
// answers what happened and the message the window shows (in a stop box with the
// file path as its caption).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/app/resources.h"
#include "tessaro/scene/model_contents.h"
#include "tessaro/scene/scene.h"

namespace tessaro {

struct DocOutcome {
    enum Kind {
        Loaded,     // the model is on show
        Refused,    // nothing changed; show message
        SlideShow,  // a slide-show file: the application plays it
    };
    Kind kind = Refused;
    std::string message;         // UTF-8, French; empty when there is nothing to show
    std::string englishMessage;  // the same in English
    // Refused for want of memory: the file may be sound, the machine too small.
    bool outOfMemory = false;

    const std::string& MessageIn(uint16_t language) const
    {
        return language == plat::kLanguageEnglish && !englishMessage.empty() ? englishMessage : message;
    }
};

// The refusal of a file that cannot be loaded, naming the file's own kind by
// its extension ("Impossible de charger ce fichier vxl !").
DocOutcome RefuseLoading(const std::string& path);

// The refusal of a file that cannot be written: the message that lists the
// possible causes, then the file and the cause the system gave (error, none
// for 0).
DocOutcome RefuseSaving(const std::string& path, int error);

// What Open reads a file as, by the last three characters of its name: "vtx"
// or "VTX" a text model, "vxl" or "VXL" a binary model, "vsh" or "VSH" a slide
// show; any other name nothing.
enum class DocumentKind { None, TextModel, BinaryModel, SlideShow };
DocumentKind DocumentKindOf(const std::string& path);

// The name a file of the kind (a binary model, or a slide show) is saved under,
// from the name the user chose: the name itself when it ends in the kind's
// extension (".vxl" or ".VXL", ".vsh" or ".VSH"), else the name with the
// extension in lower case added. So a file is never written under a name Open
// would read as another kind or as nothing, and Save As replaces the model
// opened only when that is itself a binary model.
std::string FileNameOfKind(const std::string& chosen, DocumentKind kind);

// What a file holds, read without touching any document: the outcome opening it
// will have and, for a model, the model itself.
struct DocReading {
    std::string path;
    DocOutcome outcome;
    std::optional<ModelContents> model;  // set when outcome is Loaded
};

class CViewerDoc {
   public:
    CViewerDoc();

    CScene& Scene() { return *scene_; }
    bool IsLoaded() const { return loaded_; }
    const std::string& ModelPath() const { return modelPath_; }

    // Opens a file by the last three characters of its name ("vtx" or "VTX",
    // "vxl" or "VXL", "vsh" or "VSH"). A model that cannot be read leaves the
    // model on show as it was.
    DocOutcome OnOpenDocument(const std::string& path);

    // The two halves of OnOpenDocument. ReadDocument touches no document nor
    // anything the window shares, so it may run on another thread.
    // AdoptDocument puts a reading on show; it loads the model's textures, so
    // it runs with the window's OpenGL context current.
    static DocReading ReadDocument(const std::string& path);
    DocOutcome AdoptDocument(DocReading reading);

    // Empties the document (new document, close).
    void DeleteContents();

    // The name the Save As dialog starts with: the model's folder and name with
    // ".vxl" in place of its extension; empty without a model or when that is
    // longer than 260 characters.
    std::string SaveAsInitialName() const;

    // Writes the model as a version 5 binary file through a temporary file, so
    // that saving over the open model cannot lose it. Refused with the message
    // when there is no model or the file cannot be written.
    DocOutcome SaveAs(const std::string& path);

   private:
    std::unique_ptr<CScene> scene_;
    bool loaded_ = false;
    std::string modelPath_;
};

}  // namespace tessaro
