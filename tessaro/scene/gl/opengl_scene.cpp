/*
 * Keeps the OpenGL switches and the bound texture as a wanted state, which reaches OpenGL only at
 * Sync; BeginFrame reads OpenGL's present state and must come first, and EndFrame draws what is
 * left and applies the rest. Polygons given between Begin(Polygon) and End are gathered, each
 * vertex with the normal, texture coordinates and colour set last, into one batch that Flush draws
 * with one call. Other primitives are drawn at once, after the batch. Each call that changes
 * matrices, attributes, line width, blending or polygon mode draws the batch first, so that its
 * polygons come out under the state they were given in.
 */
#include "tessaro/scene/gl/opengl_scene.h"

#include <cstddef>
#include <type_traits>

#include "platform/gl/gl_api.h"

namespace tessaro {

namespace {

// The arrays and texture names of the class can then be handed to OpenGL as they are.
static_assert(std::is_same_v<GLuint, uint32_t> && std::is_same_v<GLboolean, uint8_t>);

// The only switches tracked: CurrentState reads these and Sync changes only these.
constexpr GlCap kCaps[] = {GlCap::Texture2D, GlCap::Blend, GlCap::AlphaTest, GlCap::Lighting};

// Vertices a batch holds before it is drawn: bounds the memory of the arrays
// however large the model.
constexpr size_t kBatchVertices = 1 << 16;

// Each switch's bit is its enum value: a value of 3 gives 0b1000.
uint32_t Bit(GlCap cap)
{
    return 1u << static_cast<uint32_t>(cap);
}

}  // namespace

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
    // Reached only for a value outside the enum.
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

// The matrix is read from OpenGL, changed in place by KeepVerticalTurn and loaded back as the
// modelview.
void FaceCameraNow()
{
    float m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    KeepVerticalTurn(m);
    glLoadMatrixf(m);
}

OpenGlScene::State OpenGlScene::CurrentState()
{
    State state;
    for (GlCap cap : kCaps)
        if (glIsEnabled(GlCapOf(cap))) state.caps |= Bit(cap);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    state.texture = static_cast<uint32_t>(bound);
    return state;
}

// The wanted and applied states both start as OpenGL's own, so the first Sync issues only what the
// frame changed. The blending flag is cleared so that UseAlphaBlending sets its functions again in
// each frame.
void OpenGlScene::BeginFrame(bool polygonsFilled)
{
    polygonsFilled_ = polygonsFilled;
    alphaBlendingSet_ = false;
    desired_ = CurrentState();
    applied_ = desired_;
    saved_.clear();
    drawCalls = 0;
}

void OpenGlScene::EndFrame()
{
    Flush();
    Sync();
}

void OpenGlScene::SetCap(GlCap cap, bool on)
{
    if (on)
        desired_.caps |= Bit(cap);
    else
        desired_.caps &= ~Bit(cap);
}

void OpenGlScene::Enable(GlCap cap)
{
    SetCap(cap, true);
}

void OpenGlScene::Disable(GlCap cap)
{
    SetCap(cap, false);
}

void OpenGlScene::BindTexture(uint32_t name)
{
    desired_.texture = name;
}

// The batch is drawn before the functions change, so that its polygons keep the functions they
// were given under.
void OpenGlScene::UseAlphaBlending()
{
    if (alphaBlendingSet_) return;
    Flush();
    glAlphaFunc(GL_NOTEQUAL, 0);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    alphaBlendingSet_ = true;
}

void OpenGlScene::Sync()
{
    // With nothing changed the batch is kept, so that polygons drawn alike share one draw call.
    if (desired_ == applied_) return;
    Flush();
    for (GlCap cap : kCaps) {
        const bool on = (desired_.caps & Bit(cap)) != 0;
        if (on != ((applied_.caps & Bit(cap)) != 0)) {
            if (on)
                glEnable(GlCapOf(cap));
            else
                glDisable(GlCapOf(cap));
        }
    }
    if (desired_.texture != applied_.texture) glBindTexture(GL_TEXTURE_2D, desired_.texture);
    applied_ = desired_;
}

// The batch interleaves position, normal, texture coordinates and colour. Filled, its polygons are
// drawn through 32-bit index fans; in point and line display, as triangle corners with edge flags.
// Every array is turned off again afterwards, so no array is left on when later calls draw at
// once.
void OpenGlScene::Flush()
{
    if (batch_.empty()) return;
    const GLsizei stride = sizeof(BatchVertex);
    const BatchVertex* first = batch_.data();
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, stride, first->position);
    glNormalPointer(GL_FLOAT, stride, first->normal);
    glTexCoordPointer(2, GL_FLOAT, stride, first->tex);
    glColorPointer(4, GL_FLOAT, stride, first->colour);
    if (!polygonsFilled_) {
        glEnableClientState(GL_EDGE_FLAG_ARRAY);
        glEdgeFlagPointer(0, edges_.data());
    }
    if (polygonsFilled_)
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_INT, indices_.data());
    else
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch_.size()));
    ++drawCalls;
    if (!polygonsFilled_) glDisableClientState(GL_EDGE_FLAG_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    batch_.clear();
    indices_.clear();
    edges_.clear();
}

// Kept for the vertices to come; when drawing at once, it is also sent to OpenGL.
void OpenGlScene::Color(float r, float g, float b, float a)
{
    colour_[0] = r;
    colour_[1] = g;
    colour_[2] = b;
    colour_[3] = a;
    if (immediate_) glColor4f(r, g, b, a);
}

void OpenGlScene::Begin(GlPrimitive primitive)
{
    // Sync first, so that a change of state since the last polygon draws the batch before the
    // change takes effect.
    if (primitive == GlPrimitive::Polygon) {
        Sync();
        inPolygon_ = true;
        polygon_.clear();
        polygonStart_ = batch_.size();
        return;
    }
    Flush();
    Sync();
    immediate_ = true;
    // The colour may have been set while nothing was drawn at once, so OpenGL has not been given
    // it yet.
    glColor4fv(colour_);
    glBegin(GlPrimitiveOf(primitive));
}

void OpenGlScene::End()
{
    if (immediate_) {
        glEnd();
        immediate_ = false;
        return;
    }
    if (!inPolygon_) return;
    inPolygon_ = false;
    // A fan of five vertices from 100 gives (100,101,102), (100,102,103), (100,103,104); a polygon
    // of fewer than three is dropped.
    if (polygonsFilled_) {
        // The fan OpenGL makes of a polygon, over its own vertices.
        const size_t n = batch_.size() - polygonStart_;
        if (n < 3) {
            batch_.resize(polygonStart_);
            return;
        }
        const GLuint first = static_cast<GLuint>(polygonStart_);
        for (GLuint i = 1; i + 1 < n; ++i) {
            indices_.push_back(first);
            indices_.push_back(first + i);
            indices_.push_back(first + i + 1);
        }
        // Tested after a whole polygon, so a batch may pass 65,536 vertices by one polygon's
        // count.
        if (batch_.size() >= kBatchVertices) Flush();
        return;
    }
    // A corner's flag marks the side that starts at it. For four vertices that gives (0,1,2) with
    // flags true, true, false, and (0,2,3) with false, true, true.
    const size_t n = polygon_.size();
    // The same fan; an edge is drawn in point and line modes only when it is
    // one of the polygon's own sides.
    for (size_t i = 1; i + 1 < n; ++i) {
        batch_.push_back(polygon_[0]);
        batch_.push_back(polygon_[i]);
        batch_.push_back(polygon_[i + 1]);
        edges_.push_back(i == 1 ? GL_TRUE : GL_FALSE);
        edges_.push_back(GL_TRUE);
        edges_.push_back(i + 2 == n ? GL_TRUE : GL_FALSE);
    }
    if (batch_.size() >= kBatchVertices) Flush();
}

void OpenGlScene::Normal(float x, float y, float z)
{
    normal_[0] = x;
    normal_[1] = y;
    normal_[2] = z;
    if (immediate_) glNormal3f(x, y, z);
}

void OpenGlScene::TexCoord(float s, float t)
{
    tex_[0] = s;
    tex_[1] = t;
    if (immediate_) glTexCoord2f(s, t);
}

void OpenGlScene::Vertex(float x, float y, float z)
{
    if (immediate_) {
        glVertex3f(x, y, z);
        return;
    }
    // A vertex outside Begin and End is dropped.
    if (!inPolygon_) return;
    const BatchVertex vertex{{x, y, z},
                             {normal_[0], normal_[1], normal_[2]},
                             {tex_[0], tex_[1]},
                             {colour_[0], colour_[1], colour_[2], colour_[3]}};
    if (polygonsFilled_)
        batch_.push_back(vertex);
    else
        polygon_.push_back(vertex);
}

void OpenGlScene::PushMatrix()
{
    // Batched vertices take the matrix current at Flush, so the batch is drawn before any matrix
    // change.
    Flush();
    glPushMatrix();
}

void OpenGlScene::PopMatrix()
{
    Flush();
    glPopMatrix();
}

void OpenGlScene::Translate(float x, float y, float z)
{
    Flush();
    glTranslatef(x, y, z);
}

void OpenGlScene::Rotate(float degrees, float x, float y, float z)
{
    Flush();
    glRotatef(degrees, x, y, z);
}

void OpenGlScene::GetModelview(float matrix[16])
{
    glGetFloatv(GL_MODELVIEW_MATRIX, matrix);
}

void OpenGlScene::LoadMatrix(const float matrix[16])
{
    Flush();
    glLoadMatrixf(matrix);
}

void OpenGlScene::FaceCamera()
{
    Flush();
    // A set onFaceCamera takes the place of FaceCameraNow.
    if (onFaceCamera)
        onFaceCamera();
    else
        FaceCameraNow();
}

void OpenGlScene::PushAttribs(GlAttribs which)
{
    // Sync first, so that OpenGL holds the applied state when it saves, and the tracker records
    // the same state to return to.
    Flush();
    Sync();
    saved_.push_back({which, applied_, alphaBlendingSet_, polygonsFilled_});
    glPushAttrib(which == GlAttribs::All ? GL_ALL_ATTRIB_BITS : GL_LINE_BIT | GL_LIGHTING_BIT);
}

void OpenGlScene::PopAttribs()
{
    Flush();
    Sync();
    glPopAttrib();
    // With no save recorded, only OpenGL's pop happens and the tracked state stays as it was.
    if (saved_.empty()) return;
    const Saved saved = saved_.back();
    saved_.pop_back();
    // What OpenGL gave back: every switch and the texture after a whole save;
    // only lighting after a save of the line and lighting attributes.
    if (saved.which == GlAttribs::All) {
        applied_ = saved.state;
        alphaBlendingSet_ = saved.alphaBlendingSet;
        // Polygon mode and the blend functions are among all attributes, so a PolygonModeLine or
        // UseAlphaBlending after the save is undone.
        polygonsFilled_ = saved.polygonsFilled;
    } else {
        const uint32_t lightingBit = Bit(GlCap::Lighting);
        applied_.caps = (applied_.caps & ~lightingBit) | (saved.state.caps & lightingBit);
    }
    // The wanted state then matches what OpenGL holds, so the next Sync does not apply the state
    // from before the pop.
    desired_ = applied_;
}

void OpenGlScene::PolygonModeLine()
{
    Flush();
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    // Later polygons then take the outline path, with edge flags.
    polygonsFilled_ = false;
}

void OpenGlScene::LineWidth(float width)
{
    Flush();
    glLineWidth(width);
}

bool BoundTextureHasAlpha()
{
    GLint alphaBits = 0;
    // The alpha size of level 0 of the texture bound now.
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_ALPHA_SIZE, &alphaBits);
    return alphaBits > 0;
}

void SetGlSwitch(uint32_t cap, bool on)
{
    if (on)
        glEnable(cap);
    else
        glDisable(cap);
}

uint32_t OpenGlTextures::MakeTexture(const Picture& picture, TextureFiltering filtering)
{
    GLuint name = 0;
    glGenTextures(1, &name);
    // Rows are read unpadded, so RGB pictures whose row is not a multiple of 4 bytes load right.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glBindTexture(GL_TEXTURE_2D, name);
    // The texture's colour is multiplied by the vertex colour.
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
    // Mipmaps are built in both filterings; a nonzero result is a failure, and the name is deleted
    // and 0 returned. On success, the texture is left bound.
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
