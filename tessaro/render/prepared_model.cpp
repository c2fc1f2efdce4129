#include "tessaro/render/prepared_model.h"

#include <algorithm>

#include "platform/gl/gl_api.h"
#include "tessaro/scene/scene_env.h"

namespace tessaro {

void PreparedModel::Draw(CScene& scene, int32_t displayMode, OpenGlScene& gl)
{
    Key key;
    key.scene = &scene;
    key.sceneStamp = scene.ChangeStamp();
    key.displayMode = displayMode;
    key.texturingFlag = gSceneEnv.texturingFlag;
    key.start = OpenGlScene::CurrentState();
    std::copy(std::begin(gTextureTable.names), std::end(gTextureTable.names), key.textureNames.begin());
    if (!(key == key_)) {
        Compile(scene, displayMode, gl);
        key_ = key;
    }
    if (unprepared_) {
        gl.BeginFrame(displayMode > kDisplayWireFrame);
        scene.DrawModel(gl, displayMode);
        gl.EndFrame();
        return;
    }
    for (size_t i = 0; i < lists_.size(); ++i) {
        if (i > 0) FaceCameraNow();
        glCallList(lists_[i]);
    }
}

void PreparedModel::NewList()
{
    const GLuint list = glGenLists(1);
    lists_.push_back(list);
    glNewList(list, GL_COMPILE);
}

void PreparedModel::Compile(CScene& scene, int32_t displayMode, OpenGlScene& gl)
{
    Release();
    ++compilations;
    while (glGetError() != GL_NO_ERROR) {
    }
    gl.BeginFrame(displayMode > kDisplayWireFrame);
    NewList();
    gl.onFaceCamera = [this] {
        glEndList();
        NewList();
    };
    scene.DrawModel(gl, displayMode);
    gl.EndFrame();
    gl.onFaceCamera = nullptr;
    glEndList();
    bool failed = std::find(lists_.begin(), lists_.end(), 0u) != lists_.end();
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError())
        failed = failed || error == GL_OUT_OF_MEMORY;
    if (failed) Release();
    unprepared_ = failed;
}

void PreparedModel::Release()
{
    for (uint32_t list : lists_)
        if (list != 0) glDeleteLists(list, 1);
    Forget();
}

void PreparedModel::Forget()
{
    lists_.clear();
    key_ = Key();
}

}  // namespace tessaro
