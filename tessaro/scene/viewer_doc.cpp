#include "tessaro/scene/viewer_doc.h"

#include <new>

#include "platform/files/paths.h"
#include "tessaro/scene/vtx_file.h"
#include "tessaro/scene/vxl_file.h"

namespace tessaro {
namespace {

const char* const kCannotLoad = "Impossible de charger ce fichier vtx !";
const char* const kSaveFailed =
    "ERREUR : Impossible de sauvegarder le fichier !\n\nCauses possibles\n1 - Le fichier est protégé en "
    "écriture.\n2 - Le disque ou lecteur réseau sur lequel il se trouve\nn'est plus accessible";

DocOutcome Refuse(const char* message)
{
    return {DocOutcome::Refused, message};
}

// The message, then the file's name and what went wrong with it.
DocOutcome RefuseFile(const char* message, const std::string& path, ModelProblem problem)
{
    std::string text = std::string(message) + "\n\n" + path;
    if (problem != ModelProblem::None) text += "\n" + std::string(ModelProblemText(problem));
    return {DocOutcome::Refused, text, problem == ModelProblem::NoMemory};
}

}  // namespace

CViewerDoc::CViewerDoc() : scene_(std::make_unique<CScene>()) {}

DocOutcome CViewerDoc::OnOpenDocument(const std::string& path)
{
    return AdoptDocument(ReadDocument(path));
}

DocReading CViewerDoc::ReadDocument(const std::string& path)
{
    DocReading reading{path, {}, std::nullopt};
    const std::string ending = path.size() >= 3 ? path.substr(path.size() - 3) : path;
    ModelProblem problem = ModelProblem::NotAModel;
    if (ending == "vtx" || ending == "VTX") {
        const std::optional<int32_t> version = ReadVtxVersion(path, &problem);
        if (!version) {
            reading.outcome =
                RefuseFile("Erreur : Impossible de déterminer la version du fichier VTX !", path, problem);
            return reading;
        }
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
                reading.outcome = Refuse("version de fichier VTX non prise en charge par le programme !");
                return reading;
        }
        reading.model = ParseModelFile(path, VtxParser(lowest, highest), &problem);
    } else if (ending == "vxl" || ending == "VXL") {
        const std::optional<int32_t> version = ReadVxlVersion(path, &problem);
        if (!version) {
            reading.outcome =
                RefuseFile("Erreur : Impossible de déterminer la version du fichier VXL !", path, problem);
            return reading;
        }
        if (*version < 1 || *version > 5) {
            reading.outcome = Refuse("version de fichier VXL non prise en charge par le programme !");
            return reading;
        }
        reading.model = ParseModelFile(path, VxlParser(*version), &problem);
    } else if (ending == "vsh" || ending == "VSH") {
        reading.outcome = {DocOutcome::SlideShow, ""};
        return reading;
    }
    reading.outcome =
        reading.model ? DocOutcome{DocOutcome::Loaded, ""} : RefuseFile(kCannotLoad, path, problem);
    return reading;
}

DocOutcome CViewerDoc::AdoptDocument(DocReading reading)
{
    if (reading.outcome.kind != DocOutcome::Loaded || !reading.model) return reading.outcome;
    try {
        scene_->Adopt(std::move(*reading.model));
    } catch (const std::bad_alloc&) {
        return RefuseFile(kCannotLoad, reading.path, ModelProblem::NoMemory);
    }
    loaded_ = true;
    modelPath_ = reading.path;
    return reading.outcome;
}

void CViewerDoc::DeleteContents()
{
    loaded_ = false;
    scene_->Clear();
}

std::string CViewerDoc::SaveAsInitialName() const
{
    return modelPath_.size() > 260 ? std::string() : modelPath_;
}

DocOutcome CViewerDoc::SaveAs(const std::string& path)
{
    if (!loaded_) return Refuse("");
    if (!WriteVxl(*scene_, path)) return Refuse(kSaveFailed);
    return {DocOutcome::Loaded, ""};
}

}  // namespace tessaro
