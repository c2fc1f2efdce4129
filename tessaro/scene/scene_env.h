// Program-wide values that the scene code shares with the rest of Tessaro: the
// program folder that library and texture paths start from, the ground height
// that reading a model sets and the library-model reader adds to its heights,
// and the next texture slot for library-model materials, and the view's display
// state that the drawing reads. The application sets
// the program folder at start-up.
#pragma once

#include <cstdint>
#include <string>

namespace tessaro {

struct SceneEnvironment {
    std::string programFolder;
    float groundHeight = 0;
    int32_t nextModelTextureSlot = 300;
    // The view's display state read by the scene drawing: the texturing flag (4
    // while the display mode is 4, else 3) and the bounding-box flag.
    int32_t texturingFlag = 4;
    int32_t boundingBoxFlag = 0;
};

extern SceneEnvironment gSceneEnv;

// "<program folder>\data\library\NNNN.ms3d" for library model number b.
std::string LibraryModelPath(int32_t b);

// "<program folder>\data\texture\".
std::string TextureFolder();

}  // namespace tessaro
