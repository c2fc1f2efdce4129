/*
 * Holds the one shared SceneEnvironment and builds paths under its program folder.
 */
#include "tessaro/scene/scene_env.h"

#include <cstdio>

namespace tessaro {

SceneEnvironment gSceneEnv;

std::string LibraryModelPath(int32_t b)
{
    char name[32];
    // Four-digit zero padding: model 7 becomes 0007.ms3d.
    std::snprintf(name, sizeof name, "%04lu.ms3d", static_cast<unsigned long>(b));
    return gSceneEnv.programFolder + "\\data\\library\\" + name;
}

std::string TextureFolder()
{
    return gSceneEnv.programFolder + "\\data\\texture\\";
}

}  // namespace tessaro
