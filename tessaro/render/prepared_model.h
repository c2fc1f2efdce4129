// The model drawn from geometry prepared once: the scene's drawing compiled
// into OpenGL display lists, compiled again only when the model or what its
// picture depends on changes (the display mode, texturing, the textures' names,
// the switches the drawing starts from). Every frame then replays the lists.
// Camera-facing squares turn with each frame's camera: a list ends before each
// such turn, which is made between two lists.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "tessaro/scene/gl/opengl_scene.h"
#include "tessaro/scene/scene.h"
#include "tessaro/scene/texture_table.h"

namespace tessaro {

class PreparedModel {
   public:
    // Draws the scene's model in displayMode, as CScene::DrawModel through gl
    // would, from the lists (compiled first when the picture changed). The
    // context must stay the one of the last call until Forget.
    void Draw(CScene& scene, int32_t displayMode, OpenGlScene& gl);
    // Deletes the lists (in their context, current now).
    void Release();
    // Drops the lists without deleting them: their context is gone or not current.
    void Forget();

    // Compilations so far (tests and benchmarks).
    int64_t compilations = 0;

   private:
    struct Key {
        const CScene* scene = nullptr;
        uint64_t sceneStamp = 0;
        int32_t displayMode = 0;
        int32_t texturingFlag = 0;
        OpenGlScene::State start;
        std::array<int32_t, kTextureSlots> textureNames{};
        bool operator==(const Key&) const = default;
    };

    void Compile(CScene& scene, int32_t displayMode, OpenGlScene& gl);
    void NewList();

    Key key_;
    std::vector<uint32_t> lists_;
    // The lists could not be made (no memory): the model is drawn as it comes.
    bool unprepared_ = false;
};

}  // namespace tessaro
