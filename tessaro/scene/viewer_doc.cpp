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

}  // namespace

CViewerDoc::CViewerDoc() : scene_(std::make_unique<CScene>()) {}

DocOutcome CViewerDoc::OnOpenDocument(const std::string& path)
{
    const std::string ending = path.size() >= 3 ? path.substr(path.size() - 3) : path;
    int32_t ok = 0;
    if (ending == "vtx" || ending == "VTX") {
        const std::optional<int32_t> version = ReadVtxVersion(path);
        if (!version) return Refuse("Erreur : Impossible de déterminer la version du fichier VTX !");
        if (*version < 1 || *version > 4)
            return Refuse("version de fichier VTX non prise en charge par le programme !");
        ok = ReadVtx(*scene_, path);
    } else if (ending == "vxl" || ending == "VXL") {
        const std::optional<int32_t> version = ReadVxlVersion(path);
        if (!version) return Refuse("Erreur : Impossible de déterminer la version du fichier VXL !");
        if (*version < 1 || *version > 5)
            return Refuse("version de fichier VXL non prise en charge par le programme !");
        ok = ReadVxl(*scene_, path, *version);
    } else if (ending == "vsh" || ending == "VSH") {
        return {DocOutcome::SlideShow, ""};
    }
    if (!ok) return Refuse(kCannotLoad);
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
