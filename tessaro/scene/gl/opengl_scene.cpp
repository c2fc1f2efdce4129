#include "tessaro/scene/gl/opengl_scene.h"

#include <GL/gl.h>
#include <GL/glu.h>

namespace tessaro {

uint32_t GlCapOf(GlCap cap)
{
    switch (cap) {
        case GlCap::Texture2D:
            return GL_TEXTURE_2D;
        case GlCap::Blend:
            return GL_BLEND;
        case GlCap::AlphaTest:
            return GL_ALPHA_TEST;
        case GlCap::Lighting:
            return GL_LIGHTING;
    }
    return GL_TEXTURE_2D;
}

uint32_t GlPrimitiveOf(GlPrimitive primitive)
{
    switch (primitive) {
        case GlPrimitive::Lines:
            return GL_LINES;
        case GlPrimitive::Triangles:
            return GL_TRIANGLES;
        case GlPrimitive::Quads:
            return GL_QUADS;
        case GlPrimitive::Polygon:
            return GL_POLYGON;
    }
    return GL_POLYGON;
}

void OpenGlScene::Enable(GlCap cap)
{
    glEnable(GlCapOf(cap));
}
void OpenGlScene::Disable(GlCap cap)
{
    glDisable(GlCapOf(cap));
}
void OpenGlScene::UseAlphaBlending()
{
    glAlphaFunc(GL_NOTEQUAL, 0);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}
void OpenGlScene::BindTexture(uint32_t name)
{
    glBindTexture(GL_TEXTURE_2D, name);
}
void OpenGlScene::Color(float r, float g, float b, float a)
{
    glColor4f(r, g, b, a);
}
void OpenGlScene::Begin(GlPrimitive primitive)
{
    glBegin(GlPrimitiveOf(primitive));
}
void OpenGlScene::End()
{
    glEnd();
}
void OpenGlScene::Normal(float x, float y, float z)
{
    glNormal3f(x, y, z);
}
void OpenGlScene::TexCoord(float s, float t)
{
    glTexCoord2f(s, t);
}
void OpenGlScene::Vertex(float x, float y, float z)
{
    glVertex3f(x, y, z);
}
void OpenGlScene::PushMatrix()
{
    glPushMatrix();
}
void OpenGlScene::PopMatrix()
{
    glPopMatrix();
}
void OpenGlScene::Translate(float x, float y, float z)
{
    glTranslatef(x, y, z);
}
void OpenGlScene::Rotate(float degrees, float x, float y, float z)
{
    glRotatef(degrees, x, y, z);
}
void OpenGlScene::GetModelview(float matrix[16])
{
    glGetFloatv(GL_MODELVIEW_MATRIX, matrix);
}
void OpenGlScene::LoadMatrix(const float matrix[16])
{
    glLoadMatrixf(matrix);
}
void OpenGlScene::PushAttribs(GlAttribs which)
{
    glPushAttrib(which == GlAttribs::All ? GL_ALL_ATTRIB_BITS : GL_LINE_BIT | GL_LIGHTING_BIT);
}
void OpenGlScene::PopAttribs()
{
    glPopAttrib();
}
void OpenGlScene::PolygonModeLine()
{
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
}
void OpenGlScene::LineWidth(float width)
{
    glLineWidth(width);
}

uint32_t OpenGlTextures::MakeTexture(const Picture& picture, TextureFiltering filtering)
{
    GLuint name = 0;
    glGenTextures(1, &name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (filtering == TextureFiltering::Trilinear) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    const GLenum format = picture.channels == 4 ? GL_RGBA : GL_RGB;
    if (gluBuild2DMipmaps(GL_TEXTURE_2D, picture.channels, picture.width, picture.height, format,
                          GL_UNSIGNED_BYTE, picture.pixels.data()) != 0) {
        glDeleteTextures(1, &name);
        return 0;
    }
    return name;
}

void OpenGlTextures::DeleteTexture(uint32_t name)
{
    glDeleteTextures(1, &name);
}

}  // namespace tessaro
