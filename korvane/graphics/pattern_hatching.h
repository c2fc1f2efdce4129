// Pattern hatching of the drawing layer: area fills that are drawings rather
// than brushes. A motif (a small drawing kept in a file of the library's
// "motifs" folder, chosen by the first three characters of its name) is tiled
// over the bounding box of an area and clipped to it: by the device's clip on
// screen and printer, by geometry in a DXF file. A dot grid sets a dot at each
// node of a square grid that falls inside the area, row by row (each row cut by
// the area's sides, even-odd, its border included).
//
// Motif files come in two layouts: the text layout of the symbol files
// (recognised by its first line) and an older binary layout (little-endian;
// a header of counts, then each element's attributes and vertex arrays).
// Motifs are read once per file version: a file is read again only when its
// modification time or size changed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace korvane {

// At most this many points make one motif; the rest of a file is left out.
inline constexpr int32_t kMaxMotifPoints = 100000;

// A motif: points with the pen code that reaches each (1 move, 2 draw; other
// codes move nothing on screen and printer). Points flagged 1 still count for
// the motif's extent, so an invisible frame sets the tile size.
struct MotifPoints {
    std::vector<float> x, y;
    std::vector<int32_t> flag;
    int32_t Count() const { return static_cast<int32_t>(x.size()); }
    bool Full() const { return Count() >= kMaxMotifPoints; }
    void Clear() { x.clear(), y.clear(), flag.clear(); }
    // False, and nothing added, once the motif is full.
    bool Add(float px, float py, int32_t f)
    {
        if (Full()) return false;
        x.push_back(px), y.push_back(py), flag.push_back(f);
        return true;
    }
};

// One line element of a motif file, held in the reader's own storage (never
// in the plan's tables).
struct MotifElem {
    char code[4];
    std::vector<float> x, y;
    std::vector<int32_t> kind, flag;
};

// What the motif reader needs of the plan drawing above it, a seam that
// InstallKorvaneSeams fills: the drawn outline of an element's vertex list (curves as chords;
// appended with its pen kinds), and the reader of the symbol layout (false when
// the file's first line is no symbol header; otherwise it fills the motif, the
// two values of the counts line and ok). Until they are installed, vertex
// lists are taken as they stand and no file is of the symbol layout.
struct MotifReaderHooks {
    void (*elemOutline)(const MotifElem& elem, std::vector<float>& x, std::vector<float>& y,
                        std::vector<int32_t>& kind) = nullptr;
    bool (*readSymbolLayout)(const std::string& path, MotifPoints& motif, float& value1, float& value2,
                             int32_t& ok) = nullptr;
};
// Installs the hooks and returns the ones they replace.
MotifReaderHooks SetMotifReaderHooks(const MotifReaderHooks& hooks);

// Appends the outline of a motif element: nothing for "GROU", every point
// flagged 1 for "MOTF", else each point with its pen kind.
void AddMotifElemOutline(const MotifElem& elem, MotifPoints& motif);

// Reads the motif of one file (name with its length, trailing blanks ignored):
// ok 1 when the file had a recognised layout and was read (a symbol-layout file
// keeps ok 1 with the points read before a failing record; the binary layout
// gives ok 0 with the points read so far). value1 and value2 are the two reals
// of its counts line or header.
void ReadMotifFile(const char* name, int32_t length, MotifPoints& motif, float& value1, float& value2,
                   int32_t& ok);

// Tiles motif code (three characters of the file name) over the closed area
// of n world points; scale flag 1 multiplies the motif by the plan's scale.
// The motif is laid unrotated (the angle is not used). Width code 3 is left set.
void FillMotif(const float* x, const float* y, int32_t n, float angle, int32_t code, int32_t scaleFlag);

// Dot grid over the area in the current pen colour: spacing 0.1/f to 0.6/f for
// codes 401 to 406, 0.05/f for any other code (f the paper factor). The angle
// is not used.
void HatchPoints(const float* x, const float* y, int32_t n, float angle, int32_t code);

// New-plan state: forgets the motifs read and the motif folder listing.
void ResetMotifState();

}  // namespace korvane
