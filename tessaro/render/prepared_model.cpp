#include "tessaro/render/prepared_model.h"

#include <algorithm>
#include <new>
#include <optional>
#include <utility>

#include "platform/gl/gl_api.h"
#include "tessaro/scene/scene_env.h"
#include "tessaro/scene/texture_table.h"

namespace tessaro {
namespace {

// The vertices a 16-bit index reaches from its run's window.
constexpr size_t kWindowVertices = size_t{1} << 16;
// Triangles handed to the renderer at a time. A software renderer sorts a
// frame's triangles into the tiles of the picture before drawing any, and
// holds them all until then: tens of megabytes for a model of a million
// triangles. Handed over in parts, each part is drawn while the next is
// sorted (fewer triangles a part begin to cost time).
constexpr size_t kTrianglesPerPart = 65536;

// Hands the triangles given so far to the renderer as one part, and waits
// until it has drawn the part handed over before, so that it never holds more
// than two parts however many the frame has (without waiting, a renderer that
// falls behind keeps every part of the frame). Where the context has no
// fences, the parts are only handed over.
class PartHandover {
   public:
    PartHandover() = default;
    PartHandover(const PartHandover&) = delete;
    PartHandover& operator=(const PartHandover&) = delete;
    ~PartHandover()
    {
        if (drawing_) glDeleteSync(drawing_);
    }

    void Next()
    {
        if (!fences_) fences_ = HasFences();
        GLsync handed = *fences_ ? glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0) : nullptr;
        glFlush();
        if (drawing_) {
            // Bounded, so that a renderer that never answers cannot freeze the view.
            glClientWaitSync(drawing_, 0, 1'000'000'000);
            glDeleteSync(drawing_);
        }
        drawing_ = handed;
    }

   private:
    // Fences came with OpenGL 3.2.
    static bool HasFences()
    {
        int major = 0, minor = 0;
        return plat::CurrentContextVersion(major, minor) && std::pair(major, minor) >= std::pair(3, 2);
    }

    std::optional<bool> fences_;  // known at the first part
    GLsync drawing_ = nullptr;
};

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
    to.tex[0] = from.u, to.tex[1] = from.v;
}

}  // namespace

size_t PreparedModel::Bytes() const
{
    return indices_.capacity() * sizeof(uint16_t) + lines_.capacity() * sizeof(LineVertex) +
           edges_.capacity() + colours_.capacity() * sizeof(Colour) +
           colourStarts_.capacity() * sizeof(size_t) + runs_.capacity() * sizeof(Run) +
           byScene_.capacity() * sizeof(const CPolygon*);
}

void PreparedModel::Release()
{
    runs_ = {};
    indices_ = {};
    lines_ = {};
    edges_ = {};
    colourArrays_ = false;
    colours_ = {};
    colourStarts_ = {};
    byScene_ = {};
    key_ = Key();
    drawsPolygons_ = false;
    endsWithPolygon_ = false;
    unprepared_ = false;
}

PreparedModel::Run& PreparedModel::RunFor(RunKind kind, int32_t textureSlot, bool blended, int32_t group,
                                          const Colour& colour, size_t first, size_t base, size_t n)
{
    if (!runs_.empty()) {
        Run& last = runs_.back();
        const bool inWindow = last.window <= base && base + n <= last.window + kWindowVertices;
        if (last.kind == kind && last.textureSlot == textureSlot && last.blended == blended &&
            last.group == group && (colourArrays_ || last.colour == colour) && inWindow)
            return last;
    }
    Run run;
    run.kind = kind;
    run.textureSlot = textureSlot;
    run.blended = blended || BoundTextureHasAlpha();
    run.group = group;
    run.window = base;
    run.colour = colour;
    run.first = first;
    runs_.push_back(run);
    return runs_.back();
}

void PreparedModel::AddPolygon(const CPolygonGroup& group, int32_t groupIndex, const CPolygon& polygon,
                               const PolygonLook& look)
{
    const std::span<const CVertex> v = polygon.vertices;
    const size_t n = v.size();
    const bool blended = !OpaqueColour(look);
    const int32_t slot = look.textured ? look.textureSlot : -1;
    const RunKind kind = look.textured ? RunKind::Textured : RunKind::Plain;
    const Colour colour{{look.colour[0], look.colour[1], look.colour[2], look.colour[3]}};
    if (!filled_) {
        // The fan OpenGL makes of the polygon; in point and line display a side
        // is drawn only when it is one of the polygon's own.
        Run& run = RunFor(kind, slot, blended, -1, colour, lines_.size());
        for (size_t i = 1; i + 1 < n; ++i) {
            for (size_t corner : {size_t{0}, i, i + 1}) CopyCorner(lines_.emplace_back(), v[corner]);
            edges_.push_back(i == 1 ? GL_TRUE : GL_FALSE);
            edges_.push_back(GL_TRUE);
            edges_.push_back(i + 2 == n ? GL_TRUE : GL_FALSE);
            run.count += 3;
        }
        if (colourArrays_) colours_.insert(colours_.end(), 3 * (n - 2), colour);
        return;
    }
    // Filled: the polygon's fan over its stretch of the group's pool.
    const size_t base = group.FirstVertexOf(polygon);
    Run& run = RunFor(kind, slot, blended, groupIndex, colour, indices_.size(), base, n);
    if (colourArrays_) {
        const auto at = colours_.begin() + static_cast<std::ptrdiff_t>(colourStarts_[groupIndex] + base);
        std::fill(at, at + static_cast<std::ptrdiff_t>(n), colour);
    }
    const size_t from = base - run.window;
    for (size_t i = 1; i + 1 < n; ++i) {
        indices_.push_back(static_cast<uint16_t>(from));
        indices_.push_back(static_cast<uint16_t>(from + i));
        indices_.push_back(static_cast<uint16_t>(from + i + 1));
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
    size_t corners = 0, indices = 0, colourChanges = 0;
    std::optional<Colour> last;
    scene.ForEachDrawStep([&](const CPolygon* polygon, const CPolygonGroup*) {
        if (!polygon || IsBillboardName(*polygon) || polygon->vertices.size() < 3) return;
        const size_t n = polygon->vertices.size();
        if (filled_ && n > kWindowVertices) return;
        const PolygonLook look = scene.LookOf(*polygon);
        const Colour colour{{look.colour[0], look.colour[1], look.colour[2], look.colour[3]}};
        if (last && !(*last == colour)) ++colourChanges;
        last = colour;
        if (filled_)
            indices += 3 * (n - 2);
        else
            corners += 3 * (n - 2);
    });
    colourArrays_ = colourChanges > colourChangeLimit;
    indices_.reserve(indices);
    lines_.reserve(corners);
    edges_.reserve(corners);
    if (colourArrays_ && filled_) {
        size_t total = 0;
        for (const CPolygonGroup& group : scene.groups) {
            colourStarts_.push_back(total);
            total += group.vertexPool.size();
        }
        colours_.resize(total);
    } else if (colourArrays_) {
        colours_.reserve(corners);
    }

    scene.drawnCount = 0;
    scene.ForEachDrawStep([&](const CPolygon* polygon, const CPolygonGroup* group) {
        if (!polygon) {
            if (scene.HasPlacements()) {
                RunFor(RunKind::LibraryModels, -1, true, -1, {}, 0);
                endsWithPolygon_ = false;
            }
            return;
        }
        scene.drawnCount += polygon->repeat;
        drawsPolygons_ = true;
        endsWithPolygon_ = true;
        const bool billboard = IsBillboardName(*polygon);
        if (billboard && !IsDrawnBillboard(*polygon, displayMode)) return;
        if (billboard || (filled_ && polygon->vertices.size() > kWindowVertices)) {
            RunFor(RunKind::ByScene, -1, true, -1, {}, byScene_.size()).count += 1;
            byScene_.push_back(polygon);
            return;
        }
        if (polygon->vertices.size() >= 3)
            AddPolygon(*group, static_cast<int32_t>(group - scene.groups.data()), *polygon,
                       scene.LookOf(*polygon));
    });
}

void PreparedModel::PointArrays(const CScene& scene, const Run& run) const
{
    if (filled_) {
        const GLsizei stride = sizeof(CVertex);
        const CVertex* first = scene.groups[static_cast<size_t>(run.group)].vertexPool.data() + run.window;
        glVertexPointer(3, GL_FLOAT, stride, &first->x);
        glNormalPointer(GL_FLOAT, stride, &first->nx);
        glTexCoordPointer(2, GL_FLOAT, stride, &first->u);
        if (colourArrays_)
            glColorPointer(4, GL_FLOAT, sizeof(Colour),
                           colours_.data() + colourStarts_[static_cast<size_t>(run.group)] + run.window);
    } else {
        const GLsizei stride = sizeof(LineVertex);
        const LineVertex* first = lines_.data();
        glVertexPointer(3, GL_FLOAT, stride, first->position);
        glNormalPointer(GL_FLOAT, stride, first->normal);
        glTexCoordPointer(2, GL_FLOAT, stride, first->tex);
        if (colourArrays_) glColorPointer(4, GL_FLOAT, sizeof(Colour), colours_.data());
    }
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
    const Run* pointed = nullptr;  // a run of the group and window the arrays point into
    PartHandover handover;
    size_t pending = 0;  // triangles given since the last part was handed over
    for (const Run& run : runs_) {
        if (run.kind == RunKind::ByScene || run.kind == RunKind::LibraryModels) {
            if (arrays) {
                DisableVertexArrays();
                arrays = false;
            }
            gl.BeginFrame(filled_);
            if (run.kind == RunKind::LibraryModels) {
                scene.DrawLibraryModels(gl);
            } else {
                for (size_t i = run.first; i < run.first + run.count; ++i)
                    scene.DrawPolygon(gl, *byScene_[i], displayMode);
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
        if (!arrays) {
            glEnableClientState(GL_VERTEX_ARRAY);
            glEnableClientState(GL_NORMAL_ARRAY);
            if (colourArrays_) glEnableClientState(GL_COLOR_ARRAY);
            if (!filled_) {
                glEnableClientState(GL_EDGE_FLAG_ARRAY);
                glEdgeFlagPointer(0, edges_.data());
            }
            arrays = true;
            pointed = nullptr;
        }
        if (!pointed || pointed->group != run.group || pointed->window != run.window) {
            PointArrays(scene, run);
            pointed = &run;
        }
        if (textured)
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        else
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        if (!colourArrays_) glColor4fv(run.colour.rgba);
        for (size_t done = 0; done < run.count;) {
            const size_t part = std::min(run.count - done, 3 * (kTrianglesPerPart - pending));
            if (filled_)
                glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(part), GL_UNSIGNED_SHORT,
                               indices_.data() + run.first + done);
            else
                glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first + done), static_cast<GLsizei>(part));
            done += part;
            pending += part / 3;
            if (pending == kTrianglesPerPart) {
                handover.Next();
                pending = 0;
            }
        }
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
