// `CDiaporamaDlg`, the slide-show editor: a private copy of the slide table
// shown as lines "Diapositive <n>", with each slide's model path, caption,
// tempo and rotation; store, add, delete, move up and down; OK writes the copy
// back into the application's table, Cancel leaves the show as it was.
//
// DiaporamaEditor holds the copy and the lines and does every operation with
// its bounds; the dialog only moves values between it and the controls.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/app/window.h"
#include "tessaro/app/diaporama.h"

namespace tessaro {

inline constexpr size_t kCaptionMax = 39;

// The fields of the controls.
struct SlideFields {
    std::string modelPath;
    std::string caption;
    int32_t tempo = 0;
    int32_t rotation = 0;
};

class DiaporamaEditor {
   public:
    explicit DiaporamaEditor(const DiapositiveTable& table);

    int32_t Count() const { return static_cast<int32_t>(slides_.size()); }
    const std::vector<DiapositiveRecord>& Slides() const { return slides_; }
    // The label numbers of the lines, in line order, and a line's text:
    // "Diapositive <n>" ("Slide <n>" in English).
    const std::vector<int32_t>& Lines() const { return lines_; }
    std::string LineText(int32_t line, uint16_t language) const;

    // What the controls show for a selection (several lines: " " as path and
    // caption); false when nothing is selected.
    bool FieldsFor(const std::vector<int32_t>& selected, SlideFields& fields) const;
    // Stores the fields into the selected slides (path and caption only when
    // one line is selected, cut to 254 and 39 characters).
    void Store(const std::vector<int32_t>& selected, const SlideFields& fields);
    // Adds a slide from the fields at the end; false at 200 slides.
    bool Add(const SlideFields& fields);
    // Moves the current line; the line selected afterwards, or -1 when nothing moved.
    int32_t MoveUp(int32_t current);
    int32_t MoveDown(int32_t current);
    // Deletes the current line's slide; false with no current line.
    bool Delete(int32_t current);
    // The edited table.
    DiapositiveTable Result() const { return slides_; }

   private:
    void Exchange(int32_t a, int32_t b);

    std::vector<DiapositiveRecord> slides_;
    std::vector<int32_t> lines_;
    int32_t lastLabel_ = 0;
};

// Where the show finds its slides' models: the folder and the version of the
// slide-show file read last, and the program folder beside the models' folder.
struct SlideFolders {
    std::string diaporamaFolder;
    int32_t version = 0;
    std::string programFolder;
};

// The folder "Browse..." opens in: that of the model the model-path field
// names, found as the show finds it, when that folder exists; else the models'
// folder of File Open (VUE3D beside the program folder, else the program folder).
std::string SlideBrowseFolder(const SlideFolders& folders, const std::string& modelPath);

// The model path a browsed file goes into the field as: the path by which the
// show finds it (SlideModelPathFor), else the file's full path as it was chosen.
std::string SlideModelPathOf(const SlideFolders& folders, const std::string& file);

// Runs the editor on the application's slide table; true when OK changed it.
bool RunDiaporamaDialog(plat::Window* owner, DiapositiveTable& table, int32_t& slideCount,
                        const SlideFolders& folders, uint16_t language);

}  // namespace tessaro
