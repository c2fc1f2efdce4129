/*
 * Collects polygons, given vertex by vertex, into one client-side vertex array and draws them with
 * few OpenGL calls, while every other primitive goes straight to OpenGL in immediate mode. The
 * wanted switches (texturing, blending, alpha test, lighting) and the bound texture are kept in
 * desired_ and reach OpenGL only in Sync, which compares them with applied_. Before a state
 * change, a matrix change, an attribute push or pop, or a non-polygon primitive, the pending batch
 * is flushed so that it is drawn under the state and matrix it was built with. A frame must open
 * with BeginFrame, which reads the live state, and close with EndFrame, which draws what remains.
 */
#include "tessaro/render/batched_scene_gl.h"

#include <cstddef>

#include "tessaro/scene/gl/opengl_scene.h"

namespace tessaro {

namespace {

// The tracked switches; each one's bit in State::caps is its enum value, through Bit.
constexpr GlCap kCaps[] = {GlCap::Texture2D, GlCap::Blend, GlCap::AlphaTest, GlCap::Lighting};

// One bit per switch, so every GlCap value used here must stay below 32 for the shift to be
// defined.
uint32_t Bit(GlCap cap)
{
    return 1u << static_cast<uint32_t>(cap);
}

}  // namespace

// Starting from what OpenGL has now makes desired_ and applied_ agree, so a Sync changes nothing
// until a switch or texture is asked for; the attribute stack and draw counter start again.
void BatchedSceneGl::BeginFrame(bool polygonsFilled)
{
    polygonsFilled_ = polygonsFilled;
    alphaBlendingSet_ = false;
    desired_ = State();
    for (GlCap cap : kCaps)
        if (glIsEnabled(GlCapOf(cap))) desired_.caps |= Bit(cap);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    desired_.texture = static_cast<uint32_t>(bound);
    applied_ = desired_;
    saved_.clear();
    drawCalls = 0;
}

void BatchedSceneGl::EndFrame()
{
    Flush();
    Sync();
}

void BatchedSceneGl::SetCap(GlCap cap, bool on)
{
    if (on)
        desired_.caps |= Bit(cap);
    else
        desired_.caps &= ~Bit(cap);
}

void BatchedSceneGl::Enable(GlCap cap)
{
    SetCap(cap, true);
}

void BatchedSceneGl::Disable(GlCap cap)
{
    SetCap(cap, false);
}

void BatchedSceneGl::BindTexture(uint32_t name)
{
    desired_.texture = name;
}

// The alpha and blend functions are set once, until a whole-attribute pop restores the flag;
// earlier polygons are flushed first because these functions act when they are drawn.
void BatchedSceneGl::UseAlphaBlending()
{
    if (alphaBlendingSet_) return;
    Flush();
    glAlphaFunc(GL_NOTEQUAL, 0);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    alphaBlendingSet_ = true;
}

// Only switches that differ are touched, and the batch is flushed before them, so a batch never
// mixes two states.
void BatchedSceneGl::Sync()
{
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

// Draws the batch as interleaved arrays: each pointer starts at a member of the first vertex, with
// the vertex size as stride. Filled batches are indexed fans; unfilled ones already hold expanded
// triangles with edge flags. Client arrays are switched off and the buffers emptied afterwards.
void BatchedSceneGl::Flush()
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
    // Only unfilled batches have one edge flag per vertex of batch_.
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

// The colour is stored for later batched vertices, and passed on at once only inside an immediate
// primitive.
void BatchedSceneGl::Color(float r, float g, float b, float a)
{
    colour_[0] = r;
    colour_[1] = g;
    colour_[2] = b;
    colour_[3] = a;
    if (immediate_) glColor4f(r, g, b, a);
}

// A polygon only marks where its vertices begin in batch_ after a Sync. Any other primitive
// flushes, syncs and re-sends the stored colour, since colours given while batching never reached
// OpenGL.
void BatchedSceneGl::Begin(GlPrimitive primitive)
{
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
    glColor4fv(colour_);
    glBegin(GlPrimitiveOf(primitive));
}

void BatchedSceneGl::End()
{
    if (immediate_) {
        glEnd();
        immediate_ = false;
        return;
    }
    if (!inPolygon_) return;
    inPolygon_ = false;
    // In filled mode the vertices are already in batch_. For example, 5 vertices from index 10
    // give the triangles (10,11,12), (10,12,13) and (10,13,14); fewer than 3 are dropped.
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
        return;
    }
    // For example, with 4 vertices the triangles are v0 v1 v2 with flags T T F and v0 v2 v3 with
    // flags F T T. A flag marks the edge leaving its vertex, so the diagonal v2 to v0 is hidden
    // both times.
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
}

void BatchedSceneGl::Normal(float x, float y, float z)
{
    normal_[0] = x;
    normal_[1] = y;
    normal_[2] = z;
    if (immediate_) glNormal3f(x, y, z);
}

void BatchedSceneGl::TexCoord(float s, float t)
{
    tex_[0] = s;
    tex_[1] = t;
    if (immediate_) glTexCoord2f(s, t);
}

// A vertex outside Begin and End is dropped; in unfilled mode it is held in polygon_ until End
// expands the polygon.
void BatchedSceneGl::Vertex(float x, float y, float z)
{
    if (immediate_) {
        glVertex3f(x, y, z);
        return;
    }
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

// Batched vertices are transformed when they are drawn, so they must be drawn before the matrix
// changes.
void BatchedSceneGl::PushMatrix()
{
    Flush();
    glPushMatrix();
}

void BatchedSceneGl::PopMatrix()
{
    Flush();
    glPopMatrix();
}

void BatchedSceneGl::Translate(float x, float y, float z)
{
    Flush();
    glTranslatef(x, y, z);
}

void BatchedSceneGl::Rotate(float degrees, float x, float y, float z)
{
    Flush();
    glRotatef(degrees, x, y, z);
}

void BatchedSceneGl::GetModelview(float matrix[16])
{
    glGetFloatv(GL_MODELVIEW_MATRIX, matrix);
}

void BatchedSceneGl::LoadMatrix(const float matrix[16])
{
    Flush();
    glLoadMatrixf(matrix);
}

// Flushing and syncing first makes OpenGL match applied_, which is recorded with both flags so
// that PopAttribs can learn what glPopAttrib brought back.
void BatchedSceneGl::PushAttribs(GlAttribs which)
{
    Flush();
    Sync();
    saved_.push_back({which, applied_, alphaBlendingSet_, polygonsFilled_});
    glPushAttrib(which == GlAttribs::All ? GL_ALL_ATTRIB_BITS : GL_LINE_BIT | GL_LIGHTING_BIT);
}

void BatchedSceneGl::PopAttribs()
{
    Flush();
    Sync();
    glPopAttrib();
    // With nothing recorded, only OpenGL is popped and the tracked state stays as it was.
    if (saved_.empty()) return;
    const Saved saved = saved_.back();
    saved_.pop_back();
    // What OpenGL gave back: every switch and the texture after a whole save;
    // only lighting after a save of the line and lighting attributes.
    if (saved.which == GlAttribs::All) {
        applied_ = saved.state;
        alphaBlendingSet_ = saved.alphaBlendingSet;
        polygonsFilled_ = saved.polygonsFilled;
    } else {
        // The line and lighting save restores the lighting switch, which belongs to
        // GL_LIGHTING_BIT, and none of the other tracked switches.
        const uint32_t lightingBit = Bit(GlCap::Lighting);
        applied_.caps = (applied_.caps & ~lightingBit) | (saved.state.caps & lightingBit);
    }
    // Changes asked before the pop are dropped, because the pop has already decided the state.
    desired_ = applied_;
}

// The flush comes first because filled and unfilled batches are stored differently. The unfilled
// flag stays until the next BeginFrame or a whole-attribute pop.
void BatchedSceneGl::PolygonModeLine()
{
    Flush();
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    polygonsFilled_ = false;
}

void BatchedSceneGl::LineWidth(float width)
{
    Flush();
    glLineWidth(width);
}

}  // namespace tessaro
