// libFuzzer target: a model opened as the viewer's document opens it (a binary
// or text model, or a slide-show file, by the name's extension; the first byte
// chooses), drawn in every display mode through OpenGL on an off-screen
// context, saved, and opened again: what was saved must open.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_files.h"
#include "platform/gl/offscreen.h"
#include "tessaro/scene/gl/opengl_scene.h"
#include "tessaro/scene/scene.h"
#include "tessaro/scene/scene_env.h"
#include "tessaro/scene/texture_table.h"
#include "tessaro/scene/viewer_doc.h"

namespace {

// The off-screen context, made once; null when this machine has none (the
// drawing is then left out).
plat::GLOffscreen* Context()
{
    static plat::GLOffscreen* context = [] {
        auto* c = new plat::GLOffscreen;
        if (!c->Create(64, 64)) return static_cast<plat::GLOffscreen*>(nullptr);
        static tessaro::OpenGlTextures textures;
        tessaro::SetTextureGl(&textures);
        tessaro::SetImageDecoder(tessaro::DefaultImageDecoder());
        tessaro::gSceneEnv.texturingFlag = 4;
        return c;
    }();
    return context;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace tessaro;
    if (size < 1) return 0;
    static const char* const kNames[] = {"model.vxl", "model.vtx", "show.vsh"};
    const std::filesystem::path& root = fuzzing::Scratch();
    const std::filesystem::path path = root / kNames[data[0] % 3];
    fuzzing::WriteInput(path, std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    CViewerDoc doc;
    const DocOutcome opened = doc.OnOpenDocument(path.string());
    std::filesystem::remove(path);
    if (opened.kind != DocOutcome::Loaded) return 0;
    if (plat::GLOffscreen* context = Context()) {
        context->MakeCurrent();
        OpenGlScene gl;
        for (int32_t mode : {kDisplayPoints, kDisplayWireFrame, kDisplayFilled, kDisplayTextured}) {
            doc.Scene().DrawModel(gl, mode);
            doc.Scene().DrawBoundingBoxes(gl);
            doc.Scene().DrawEdges(gl);
            doc.Scene().DrawNormals(gl);
        }
        DeleteAllTextures();
    }
    const std::string saved = (root / "saved.vxl").string();
    if (doc.SaveAs(saved).kind != DocOutcome::Loaded) return 0;
    CViewerDoc reopened;
    if (reopened.OnOpenDocument(saved).kind != DocOutcome::Loaded) __builtin_trap();
    return 0;
}
