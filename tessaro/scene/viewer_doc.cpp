#include "tessaro/scene/viewer_doc.h"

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
    return {DocOutcome::Refused, text};
}

}  // namespace

CViewerDoc::CViewerDoc() : scene_(std::make_unique<CScene>()) {}

DocOutcome CViewerDoc::OnOpenDocument(const std::string& path)
{
    const std::string ending = path.size() >= 3 ? path.substr(path.size() - 3) : path;
    int32_t ok = 0;
    ModelProblem problem = ModelProblem::NotAModel;
    if (ending == "vtx" || ending == "VTX") {
        const std::optional<int32_t> version = ReadVtxVersion(path, &problem);
        if (!version)
            return RefuseFile("Erreur : Impossible de déterminer la version du fichier VTX !", path, problem);
        switch (*version) {
            case 1:
            case 2:
                ok = ReadVtxV1V2(*scene_, path, &problem);
                break;
            case 3:
                ok = ReadVtxV3(*scene_, path, &problem);
                break;
            case 4:
                ok = ReadVtxV4(*scene_, path, &problem);
                break;
            default:
                return Refuse("version de fichier VTX non prise en charge par le programme !");
        }
    } else if (ending == "vxl" || ending == "VXL") {
        const std::optional<int32_t> version = ReadVxlVersion(path, &problem);
        if (!version)
            return RefuseFile("Erreur : Impossible de déterminer la version du fichier VXL !", path, problem);
        switch (*version) {
            case 1:
                ok = ReadVxlV1(*scene_, path, &problem);
                break;
            case 2:
                ok = ReadVxlV2(*scene_, path, &problem);
                break;
            case 3:
                ok = ReadVxlV3(*scene_, path, &problem);
                break;
            case 4:
                ok = ReadVxlV4(*scene_, path, &problem);
                break;
            case 5:
                ok = ReadVxlV5(*scene_, path, &problem);
                break;
            default:
                return Refuse("version de fichier VXL non prise en charge par le programme !");
        }
    } else if (ending == "vsh" || ending == "VSH") {
        return {DocOutcome::SlideShow, ""};
    }
    if (!ok) return RefuseFile(kCannotLoad, path, problem);
    loaded_ = true;
    modelPath_ = path;
    return {DocOutcome::Loaded, ""};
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
