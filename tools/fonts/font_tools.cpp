// Shared helpers of the vector font generators (see font_tools.h).
#include "font_tools.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

namespace fonttools {

// Each point counts one, and a ring counts one more; a closed triangle of three points costs 4.
int PathCost(const Path& path)
{
    return static_cast<int>(path.pts.size()) + (path.ring ? 1 : 0);
}

// Projects p onto line ab and clamps the parameter t to [0, 1], so the nearest point stays on the
// segment; when a and b coincide, len2 is zero, t stays 0 and the result is the distance to a.
double DistanceToSegment(const Pt& p, const Pt& a, const Pt& b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    double t = 0;
    if (len2 > 0) t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

namespace {

// One path being simplified: its original points and the indices of those still kept.
struct Work {
    std::vector<Pt> orig;
    std::vector<int> kept;
    bool ring = false;

    // A ring keeps at least three points and an open path two; an open path also never loses its
    // first or last point, while a ring may lose any point.
    int MinKept() const { return ring ? 3 : 2; }
    bool Removable(size_t k) const
    {
        if (static_cast<int>(kept.size()) <= MinKept()) return false;
        return ring || (k > 0 && k + 1 < kept.size());
    }
    // Largest distance of the original points between the neighbours of kept[k] from the edge
    // that replaces them when kept[k] goes.
    double RemovalError(size_t k) const
    {
        // Walks the original indices from prev + 1 up to next modulo n, so in a ring it wraps past
        // the end: with n = 6, prev = 4 and next = 1 it visits 5 and 0. Neighbours that were
        // adjacent in the original leave the loop empty and the error 0.
        const int n = static_cast<int>(orig.size());
        const int prev = kept[(k + kept.size() - 1) % kept.size()];
        const int next = kept[(k + 1) % kept.size()];
        double worst = 0;
        for (int i = (prev + 1) % n; i != next; i = (i + 1) % n)
            worst = std::max(worst, DistanceToSegment(orig[i], orig[prev], orig[next]));
        return worst;
    }
};

}  // namespace

// Greedy: each round scans every removable vertex of every path, drops the one whose removal
// strays least from the original points, and lowers the cost by one. The returned cost can stay
// above budget once every path is down to its minimum.
int Simplify(std::vector<Path>& paths, int budget, double tolerance)
{
    std::vector<Work> work(paths.size());
    int cost = 0;
    for (size_t p = 0; p < paths.size(); ++p) {
        work[p].orig = paths[p].pts;
        work[p].ring = paths[p].ring;
        for (int i = 0; i < static_cast<int>(paths[p].pts.size()); ++i) work[p].kept.push_back(i);
        cost += PathCost(paths[p]);
    }
    for (;;) {
        double best = std::numeric_limits<double>::infinity();
        size_t bestPath = 0;
        size_t bestIndex = 0;
        for (size_t p = 0; p < work.size(); ++p) {
            for (size_t k = 0; k < work[p].kept.size(); ++k) {
                if (!work[p].Removable(k)) continue;
                const double error = work[p].RemovalError(k);
                if (error < best) {
                    best = error;
                    bestPath = p;
                    bestIndex = k;
                }
            }
        }
        if (!std::isfinite(best)) break;                 // nothing left to remove
        // Over budget, the cheapest vertex goes whatever its error; within budget, removal still
        // goes on while some vertex costs less than tolerance.
        if (cost <= budget && best >= tolerance) break;  // fits, and every vertex matters
        work[bestPath].kept.erase(work[bestPath].kept.begin() + static_cast<long>(bestIndex));
        --cost;
    }
    for (size_t p = 0; p < paths.size(); ++p) {
        std::vector<Pt> pts;
        for (int i : work[p].kept) pts.push_back(work[p].orig[i]);
        paths[p].pts = pts;
    }
    return cost;
}

// Removes consecutive exact duplicates. For a ring it also drops trailing copies of the first
// point, since ring indexing here wraps from the last point to the first; the size guard keeps at
// least one point.
void DropRepeats(Path& path)
{
    std::vector<Pt> out;
    for (const Pt& p : path.pts) {
        if (!out.empty() && out.back().x == p.x && out.back().y == p.y) continue;
        out.push_back(p);
    }
    if (path.ring) {
        while (out.size() > 1 && out.back().x == out.front().x && out.back().y == out.front().y)
            out.pop_back();
    }
    path.pts = out;
}

// Shoelace formula: the unit square (0,0), (1,0), (1,1), (0,1) gives +1, and the same points in
// reverse order give -1.
double SignedArea(const std::vector<Pt>& ring)
{
    double twice = 0;
    for (size_t i = 0; i < ring.size(); ++i) {
        const Pt& a = ring[i];
        const Pt& b = ring[(i + 1) % ring.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2;
}

// The x extent uses raw coordinates and the y extent uses coordinates already scaled by sy. sx
// shrinks only when the glyph is wider than the cell, and the glyph is centred on cellWidth / 2.
// Points above zero are scaled by yMax / yHi and points below by yMin / yLo: with yHi = 1200 and
// yMax = 1000, every point above zero shrinks to 5/6. The final clamps keep every point inside the
// cell, and an empty glyph is left as it is.
void FitIntoCell(std::vector<Path>& paths, double sx, double sy, double cellWidth, double yMin, double yMax)
{
    double xLo = std::numeric_limits<double>::infinity();
    double xHi = -xLo;
    double yLo = xLo;
    double yHi = -xLo;
    for (const Path& path : paths) {
        for (const Pt& p : path.pts) {
            xLo = std::min(xLo, p.x);
            xHi = std::max(xHi, p.x);
            yLo = std::min(yLo, p.y * sy);
            yHi = std::max(yHi, p.y * sy);
        }
    }
    if (!std::isfinite(xLo)) return;  // an empty glyph
    if ((xHi - xLo) * sx > cellWidth) sx = cellWidth / (xHi - xLo);
    const double xMid = (xLo + xHi) / 2;
    const double above = yHi > yMax ? yMax / yHi : 1.0;
    const double below = yLo < yMin ? yMin / yLo : 1.0;
    for (Path& path : paths) {
        for (Pt& p : path.pts) {
            p.x = cellWidth / 2 + (p.x - xMid) * sx;
            p.y *= sy;
            p.y *= p.y > 0 ? above : below;
            p.x = std::clamp(p.x, 0.0, cellWidth);
            p.y = std::clamp(p.y, yMin, yMax);
        }
    }
}

// Snaps to a 1/64 grid: 0.3 becomes round(19.2) / 64 = 0.296875.
void RoundCoordinates(std::vector<Path>& paths)
{
    for (Path& path : paths) {
        for (Pt& p : path.pts) {
            p.x = std::round(p.x * 64) / 64;
            p.y = std::round(p.y * 64) / 64;
        }
    }
}

// Bytes go out lowest first whatever the host's order: 0x01020304 is appended as 04 03 02 01.
void AppendInt32(std::string& out, int32_t value)
{
    const auto bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((bits >> shift) & 0xFF));
}

void AppendFloat32(std::string& out, float value)
{
    static_assert(sizeof(float) == 4 && std::numeric_limits<float>::is_iec559);
    int32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    AppendInt32(out, bits);
}

// Writes the bytes to path plus ".tmp", then renames that file over path, so path never holds a
// partial write. The stream is checked after close, so a failure while flushing is also reported;
// on any failure the temporary file is removed, a message goes to stderr and false is returned.
bool WriteFileAtomically(const std::string& path, const std::string& bytes)
{
    const std::string temp = path + ".tmp";
    {
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        file.close();
        if (!file) {
            std::fprintf(stderr, "cannot write %s\n", temp.c_str());
            std::filesystem::remove(temp);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temp, path, error);
    if (error) {
        std::fprintf(stderr, "cannot rename %s to %s: %s\n", temp.c_str(), path.c_str(),
                     error.message().c_str());
        std::filesystem::remove(temp);
        return false;
    }
    return true;
}

}  // namespace fonttools
