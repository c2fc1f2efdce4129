#include "tessaro/render/prepared_model.h"

#include <algorithm>
#include <new>
#include <optional>

#include "platform/gl/gl_api.h"
#include "tessaro/scene/scene_env.h"
#include "tessaro/scene/texture_table.h"

namespace tessaro {
namespace {

// Every vertex array the prepared model may have turned on, off again.
void DisableVertexArrays()
{
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_EDGE_FLAG_ARRAY);
}

bool IsBillboardName(const CPolygon& polygon)
{
    return polygon.entityName == kBillboardName;
}

// The polygon's colour is opaque: with no texture, or one without alpha, every
// fragment has alpha 1, and blending and the alpha test leave its pixels as
// they are. Without them the renderer can test depth before shading.
bool OpaqueColour(const PolygonLook& look)
{
    return look.colour[3] >= 1.0f;
}

template <typename Vertex>
void CopyCorner(Vertex& to, const CVertex& from)
{
    to.position[0] = from.x, to.position[1] = from.y, to.position[2] = from.z;
    to.normal[0] = from.nx, to.normal[1] = from.ny, to.normal[2] = from.nz;
    if constexpr (requires { to.tex; }) to.tex[0] = from.u, to.tex[1] = from.v;
}

}  // namespace

size_t PreparedModel::Bytes() const
{
    return plain_.capacity() * sizeof(PlainVertex) + textured_.capacity() * sizeof(TexturedVertex) +
           (plainColours_.capacity() + texturedColours_.capacity()) * sizeof(Colour) +
           indices_.capacity() * sizeof(uint32_t) + edges_.capacity() + runs_.capacity() * sizeof(Run) +
           billboards_.capacity() * sizeof(const CPolygon*);
}

void PreparedModel::Release()
{
    runs_ = {};
    plain_ = {};
    textured_ = {};
    colourArrays_ = false;
    plainColours_ = {};
    texturedColours_ = {};
    indices_ = {};
    edges_ = {};
    billboards_ = {};
    key_ = Key();
    drawsPolygons_ = false;
    endsWithPolygon_ = false;
    unprepared_ = false;
}

PreparedModel::Run& PreparedModel::RunFor(RunKind kind, int32_t textureSlot, bool blended,
                                          const Colour& colour, size_t first)
{
    if (!runs_.empty()) {
        Run& last = runs_.back();
        if (last.kind == kind && last.textureSlot == textureSlot && last.blended == blended &&
            (colourArrays_ || last.colour == colour))
            return last;
    }
    Run run;
    run.kind = kind;
    run.textureSlot = textureSlot;
    run.colour = colour;
    run.blended = blended || BoundTextureHasAlpha();
    run.first = first;
    runs_.push_back(run);
    return runs_.back();
}

void PreparedModel::AddPolygon(const CPolygon& polygon, const PolygonLook& look)
{
    const std::vector<CVertex>& v = polygon.vertices;
    const size_t n = v.size();
    const bool blended = !OpaqueColour(look);
    const int32_t slot = look.textured ? look.textureSlot : -1;
    const RunKind kind = look.textured ? RunKind::Textured : RunKind::Plain;
    const Colour colour{{look.colour[0], look.colour[1], look.colour[2], look.colour[3]}};
    if (!filled_) {
        // The fan OpenGL makes of the polygon; in point and line display a side
        // is drawn only when it is one of the polygon's own. These displays are
        // rare: one layout with texture coordinates serves every run.
        Run& run = RunFor(kind, slot, blended, colour, textured_.size());
        for (size_t i = 1; i + 1 < n; ++i) {
            for (size_t corner : {size_t{0}, i, i + 1}) CopyCorner(textured_.emplace_back(), v[corner]);
            edges_.push_back(i == 1 ? GL_TRUE : GL_FALSE);
            edges_.push_back(GL_TRUE);
            edges_.push_back(i + 2 == n ? GL_TRUE : GL_FALSE);
            run.count += 3;
        }
        if (colourArrays_) texturedColours_.insert(texturedColours_.end(), 3 * (n - 2), colour);
        return;
    }
    // Filled: the polygon's vertices once, its fan by indices.
    Run& run = RunFor(kind, slot, blended, colour, indices_.size());
    const size_t base = look.textured ? textured_.size() : plain_.size();
    for (const CVertex& corner : v) {
        if (look.textured)
            CopyCorner(textured_.emplace_back(), corner);
        else
            CopyCorner(plain_.emplace_back(), corner);
    }
    if (colourArrays_) {
        std::vector<Colour>& colours = look.textured ? texturedColours_ : plainColours_;
        colours.insert(colours.end(), n, colour);
    }
    for (size_t i = 1; i + 1 < n; ++i) {
        indices_.push_back(static_cast<uint32_t>(base));
        indices_.push_back(static_cast<uint32_t>(base + i));
        indices_.push_back(static_cast<uint32_t>(base + i + 1));
    }
    run.count += 3 * (n - 2);
}

void PreparedModel::Prepare(CScene& scene, int32_t displayMode)
{
    Release();
    ++preparations;
    filled_ = displayMode > kDisplayWireFrame;
    // Sizes first, so that each array is allocated once, and how often the
    // colour changes along the order.
    size_t plain = 0, textured = 0, indices = 0, colourChanges = 0;
    std::optional<Colour> last;
    scene.ForEachDrawStep([&](const CPolygon* polygon) {
        if (!polygon || IsBillboardName(*polygon) || polygon->vertices.size() < 3) return;
        const size_t n = polygon->vertices.size();
        const PolygonLook look = scene.LookOf(*polygon);
        const Colour colour{{look.colour[0], look.colour[1], look.colour[2], look.colour[3]}};
        if (last && !(*last == colour)) ++colourChanges;
        last = colour;
        if (!filled_)
            textured += 3 * (n - 2);
        else if (look.textured)
            textured += n, indices += 3 * (n - 2);
        else
            plain += n, indices += 3 * (n - 2);
    });
    colourArrays_ = colourChanges > colourChangeLimit;
    plain_.reserve(plain);
    textured_.reserve(textured);
    indices_.reserve(indices);
    if (!filled_) edges_.reserve(textured);
    if (colourArrays_) {
        plainColours_.reserve(plain);
        texturedColours_.reserve(textured);
    }

    scene.drawnCount = 0;
    scene.ForEachDrawStep([&](const CPolygon* polygon) {
        if (!polygon) {
            if (scene.HasPlacements()) {
                RunFor(RunKind::LibraryModels, -1, true, {}, 0);
                endsWithPolygon_ = false;
            }
            return;
        }
        ++scene.drawnCount;
        drawsPolygons_ = true;
        endsWithPolygon_ = true;
        if (IsBillboardName(*polygon)) {
            if (!IsDrawnBillboard(*polygon, displayMode)) return;
            RunFor(RunKind::Billboards, -1, true, {}, billboards_.size()).count += 1;
            billboards_.push_back(polygon);
            return;
        }
        if (polygon->vertices.size() >= 3) AddPolygon(*polygon, scene.LookOf(*polygon));
    });
}

void PreparedModel::PointArrays(RunKind layout) const
{
    const bool textured = layout == RunKind::Textured;
    if (textured || !filled_) {
        const GLsizei stride = sizeof(TexturedVertex);
        const TexturedVertex* first = textured_.data();
        glVertexPointer(3, GL_FLOAT, stride, first->position);
        glNormalPointer(GL_FLOAT, stride, first->normal);
        glTexCoordPointer(2, GL_FLOAT, stride, first->tex);
        if (colourArrays_) glColorPointer(4, GL_FLOAT, sizeof(Colour), texturedColours_.data());
    } else {
        const GLsizei stride = sizeof(PlainVertex);
        const PlainVertex* first = plain_.data();
        glVertexPointer(3, GL_FLOAT, stride, first->position);
        glNormalPointer(GL_FLOAT, stride, first->normal);
        if (colourArrays_) glColorPointer(4, GL_FLOAT, sizeof(Colour), plainColours_.data());
    }
    if (textured)
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    else
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}

void PreparedModel::Draw(CScene& scene, int32_t displayMode, OpenGlScene& gl)
{
    const Key key{&scene, scene.ChangeStamp(), displayMode, gSceneEnv.texturingFlag};
    if (!(key == key_)) {
        try {
            Prepare(scene, displayMode);
        } catch (const std::bad_alloc&) {
            Release();
            unprepared_ = true;
        }
        key_ = key;
    }
    if (unprepared_) {
        gl.BeginFrame(displayMode > kDisplayWireFrame);
        scene.DrawModel(gl, displayMode);
        gl.EndFrame();
        return;
    }
    // Each polygon sets the alpha test and blending functions and ends with
    // texturing, blending and the alpha test off, as DrawPolygon does.
    if (drawsPolygons_) {
        glAlphaFunc(GL_NOTEQUAL, 0);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    bool arrays = false;
    RunKind layout = RunKind::Plain;
    for (const Run& run : runs_) {
        if (run.kind == RunKind::Billboards || run.kind == RunKind::LibraryModels) {
            if (arrays) {
                DisableVertexArrays();
                arrays = false;
            }
            gl.BeginFrame(filled_);
            if (run.kind == RunKind::LibraryModels) {
                scene.DrawLibraryModels(gl);
            } else {
                for (size_t i = run.first; i < run.first + run.count; ++i)
                    scene.DrawPolygon(gl, *billboards_[i], displayMode);
            }
            gl.EndFrame();
            continue;
        }
        const bool textured = run.kind == RunKind::Textured;
        SetGlSwitch(GL_TEXTURE_2D, textured);
        bool blended = run.blended;
        if (textured) {
            glBindTexture(GL_TEXTURE_2D,
                          static_cast<GLuint>(std::max(0, gTextureTable.names[run.textureSlot])));
            blended = blended || BoundTextureHasAlpha();
        }
        SetGlSwitch(GL_BLEND, blended);
        SetGlSwitch(GL_ALPHA_TEST, blended);
        if (!arrays || layout != run.kind) {
            if (!arrays) {
                glEnableClientState(GL_VERTEX_ARRAY);
                glEnableClientState(GL_NORMAL_ARRAY);
                if (colourArrays_) glEnableClientState(GL_COLOR_ARRAY);
                if (!filled_) {
                    glEnableClientState(GL_EDGE_FLAG_ARRAY);
                    glEdgeFlagPointer(0, edges_.data());
                }
            }
            PointArrays(run.kind);
            arrays = true;
            layout = run.kind;
        }
        if (!colourArrays_) glColor4fv(run.colour.rgba);
        if (filled_)
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.count), GL_UNSIGNED_INT,
                           indices_.data() + run.first);
        else
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
    }
    if (arrays) {
        DisableVertexArrays();
    }
    if (endsWithPolygon_) {
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_BLEND);
        glDisable(GL_ALPHA_TEST);
    }
}

}  // namespace tessaro
