/*
 * Opens and saves Tessaro documents and builds the two-language messages that their refusals
 * carry. Opening happens in two steps. ReadDocument chooses a reader by the last three characters
 * of the name, checks the version, parses the file into a DocReading and never touches a
 * CViewerDoc. AdoptDocument then hands a Loaded model to the scene, setting loaded_ and modelPath_
 * only once that has succeeded. Refusals are built by Refuse, RefuseLoading and RefuseFile, with
 * French in message and English in englishMessage.
 */
#include "tessaro/scene/viewer_doc.h"

#include <cerrno>
#include <new>

#include "platform/files/codepage.h"
#include "platform/files/file_failure.h"
#include "platform/files/paths.h"
#include "tessaro/scene/interface_text.h"
#include "tessaro/scene/vtx_file.h"
#include "tessaro/scene/vxl_file.h"

namespace tessaro {
namespace {

constexpr InterfaceText kVtxVersionUnknown{"Erreur : Impossible de déterminer la version du fichier VTX !",
                                           "Error: Unable to determine the version of the VTX file!"};
constexpr InterfaceText kVxlVersionUnknown{"Erreur : Impossible de déterminer la version du fichier VXL !",
                                           "Error: Unable to determine the version of the VXL file!"};
constexpr InterfaceText kVtxVersionRefused{"version de fichier VTX non prise en charge par le programme !",
                                           "VTX file version not supported by the program!"};
constexpr InterfaceText kVxlVersionRefused{"version de fichier VXL non prise en charge par le programme !",
                                           "VXL file version not supported by the program!"};
constexpr InterfaceText kNotFound{"Fichier introuvable !", "File not found!"};
constexpr InterfaceText kNotReadable{"Fichier illisible !", "File cannot be read!"};
constexpr InterfaceText kSaveFailed{
    "ERREUR : Impossible de sauvegarder le fichier !\n\nCauses possibles\n1 - Le fichier est protégé en "
    "écriture.\n2 - Le disque ou lecteur réseau sur lequel il se trouve\nn'est plus accessible",
    "ERROR: Unable to save the file!\n\nPossible causes\n1 - The file is write-protected.\n2 - The disk or "
    "network drive it is on\nis no longer accessible"};

DocOutcome Refuse(const InterfaceText& message)
{
    return {DocOutcome::Refused, message.french, message.english};
}

// The kind of a file as its messages name it: the extension of its name in
// lower case ("vxl", "vtx"), empty when it has none.
std::string FileKindOf(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    const size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a folder, so "a.d/model" has no kind, and "Car.VXL"
    // gives "vxl".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    std::string kind = path.substr(dot + 1);
    for (char& c : kind)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return kind;
}

// The message, then the file's name and what went wrong with it. A file that
// is missing or cannot be read is refused for that alone: what it holds was
// never seen.
DocOutcome RefuseFile(DocOutcome refused, const std::string& path, ModelProblem problem)
{
    // A missing or unreadable file replaces the caller's message entirely and gets only the file
    // name, with no problem text.
    const bool unseen = problem == ModelProblem::NotFound || problem == ModelProblem::NotReadable;
    if (unseen) refused = Refuse(problem == ModelProblem::NotFound ? kNotFound : kNotReadable);
    for (const uint16_t language : {plat::kLanguageFrench, plat::kLanguageEnglish}) {
        std::string& text = language == plat::kLanguageEnglish ? refused.englishMessage : refused.message;
        text += "\n\n" + plat::DisplayFileName(path);
        if (!unseen && problem != ModelProblem::None)
            text += "\n" + std::string(ModelProblemText(problem, language));
    }
    // outOfMemory is set only for NoMemory, whatever message the caller passed.
    refused.outOfMemory = problem == ModelProblem::NoMemory;
    return refused;
}

}  // namespace

DocOutcome RefuseLoading(const std::string& path)
{
    const std::string kind = FileKindOf(path);
    // Example: "car.VXL" gives "Impossible de charger ce fichier vxl !" and "Unable to load this
    // vxl file!". A name without an extension gives "Unable to load this file!".
    DocOutcome refused{DocOutcome::Refused, "Impossible de charger ce fichier", "Unable to load this"};
    if (!kind.empty()) {
        refused.message.append(" ").append(kind);
        refused.englishMessage.append(" ").append(kind);
    }
    refused.message.append(" !");
    refused.englishMessage.append(" file!");
    return refused;
}

DocOutcome RefuseSaving(const std::string& path, int error)
{
    return {DocOutcome::Refused, plat::FileFailureText(kSaveFailed.french, path, error),
            plat::FileFailureText(kSaveFailed.english, path, error)};
}

DocumentKind DocumentKindOf(const std::string& path)
{
    // Only an all-lower or all-upper ending matches, so "a.Vtx" gives None. No dot is required
    // before the three letters.
    const std::string ending = path.size() >= 3 ? path.substr(path.size() - 3) : path;
    if (ending == "vtx" || ending == "VTX") return DocumentKind::TextModel;
    if (ending == "vxl" || ending == "VXL") return DocumentKind::BinaryModel;
    if (ending == "vsh" || ending == "VSH") return DocumentKind::SlideShow;
    return DocumentKind::None;
}

std::string FileNameOfKind(const std::string& chosen, DocumentKind kind)
{
    // Example for BinaryModel: "scene.VXL" is kept, "scene.vtx" becomes "scene.vtx.vxl" and
    // "scene" becomes "scene.vxl". Every kind other than SlideShow gets ".vxl".
    const bool named = chosen.size() >= 4 && chosen[chosen.size() - 4] == '.';
    if (named && DocumentKindOf(chosen) == kind) return chosen;
    return chosen + (kind == DocumentKind::SlideShow ? ".vsh" : ".vxl");
}

CViewerDoc::CViewerDoc() : scene_(std::make_unique<CScene>()) {}

DocOutcome CViewerDoc::OnOpenDocument(const std::string& path)
{
    return AdoptDocument(ReadDocument(path));
}

DocReading CViewerDoc::ReadDocument(const std::string& path)
{
    DocReading reading{path, {}, std::nullopt};
    const DocumentKind kind = DocumentKindOf(path);
    // This starting value is what a file of no known kind is refused with at the end.
    ModelProblem problem = ModelProblem::NotAModel;
    if (kind == DocumentKind::TextModel) {
        const std::optional<int32_t> version = ReadVtxVersion(path, &problem);
        if (!version) {
            reading.outcome = RefuseFile(Refuse(kVtxVersionUnknown), path, problem);
            return reading;
        }
        // Versions 1 and 2 are parsed with either one allowed, while 3 and 4 are parsed only as
        // themselves. The parser refuses a file whose head gives a version outside that range.
        int32_t lowest = *version, highest = *version;
        switch (*version) {
            case 1:
            case 2:
                lowest = 1;
                highest = 2;
                break;
            case 3:
            case 4:
                break;
            default:
                // A version refused here carries no file name, unlike the refusals that pass
                // through RefuseFile.
                reading.outcome = Refuse(kVtxVersionRefused);
                return reading;
        }
        reading.model = ParseModelFile(path, VtxParser(lowest, highest), &problem);
    } else if (kind == DocumentKind::BinaryModel) {
        const std::optional<int32_t> version = ReadVxlVersion(path, &problem);
        if (!version) {
            reading.outcome = RefuseFile(Refuse(kVxlVersionUnknown), path, problem);
            return reading;
        }
        if (*version < 1 || *version > 5) {
            reading.outcome = Refuse(kVxlVersionRefused);
            return reading;
        }
        reading.model = ParseModelFile(path, VxlParser(*version), &problem);
    } else if (kind == DocumentKind::SlideShow) {
        // A slide show is only recognised here: no model is read, and the outcome tells the
        // application to play it.
        reading.outcome = {DocOutcome::SlideShow, "", ""};
        return reading;
    }
    // problem holds what the version probe or the parser reported, so the refusal says why the
    // file failed.
    reading.outcome = reading.model ? DocOutcome{DocOutcome::Loaded, "", ""}
                                    : RefuseFile(RefuseLoading(path), path, problem);
    return reading;
}

DocOutcome CViewerDoc::AdoptDocument(DocReading reading)
{
    // Refusals and slide shows pass through unchanged and leave the model on show as it was.
    if (reading.outcome.kind != DocOutcome::Loaded || !reading.model) return reading.outcome;
    try {
        scene_->Adopt(std::move(*reading.model));
    } catch (const std::bad_alloc&) {
        // An allocation failure while adopting becomes a refusal with outOfMemory set, and loaded_
        // and modelPath_ keep their earlier values.
        return RefuseFile(RefuseLoading(reading.path), reading.path, ModelProblem::NoMemory);
    }
    loaded_ = true;
    modelPath_ = reading.path;
    return reading.outcome;
}

void CViewerDoc::DeleteContents()
{
    // modelPath_ is kept, so SaveAsInitialName still offers the name of the last model.
    loaded_ = false;
    scene_->Clear();
}

std::string CViewerDoc::SaveAsInitialName() const
{
    if (modelPath_.empty()) return {};
    std::string name = modelPath_;
    const size_t slash = name.find_last_of("/\\");
    const size_t dot = name.rfind('.');
    // A name's leading dot (a hidden file's) starts no extension.
    if (dot != std::string::npos && dot > 0 && (slash == std::string::npos || dot > slash + 1))
        name.resize(dot);
    // Example: "C:/m/car.vtx" gives "C:/m/car.vxl", while "/m/.car" gives "/m/.car.vxl".
    name += ".vxl";
    return name.size() > 260 ? std::string() : name;
}

DocOutcome CViewerDoc::SaveAs(const std::string& path)
{
    // Without a loaded model the refusal has an empty message, so the window has nothing to show.
    if (!loaded_) return {DocOutcome::Refused, "", ""};
    // errno is read straight after the write, before any other call can change it.
    if (!WriteVxl(*scene_, path)) return RefuseSaving(path, errno);
    return {DocOutcome::Loaded, "", ""};
}

}  // namespace tessaro
