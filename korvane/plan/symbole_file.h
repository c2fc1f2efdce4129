// Symbol files (the text layout of the library's symbols, stored drawings and
// motifs): a header line, a counts line, then line, text, dimension and group
// records in fixed columns, read by the fixed-column engine of the plan reader.
// The record readers serve the symbol insertion, the stored drawings and the
// motif reader. Files are read once per version: a file is read again only
// when its modification time or size changed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "korvane/model/formatted_input.h"

namespace korvane {

// Groups nest to this depth (the top level and three nested levels).
inline constexpr int32_t kMaxSymboleGroupLevels = 4;

// An open symbol file: its text (shared with the cache) and the line cursor.
class SymboleSource {
   public:
    // False when the file does not exist or cannot be read.
    bool Open(std::string_view path);
    TextLines& Lines() { return lines_; }

   private:
    std::shared_ptr<const std::string> text_;
    TextLines lines_{std::string_view()};
};

// The counts line: the numbers of records and the base point.
struct SymboleCounts {
    int32_t lines = 0, textes = 0, cotes = 0, groupes = 0;
    float baseX = 0.0f, baseY = 0.0f;
    float reals[5] = {};  // the five reals after the eleven unused integers
};

// The header: answers the file version (1, 2 or 3) with ok 1, or ok 0 for a
// read error or a header that does not begin with "SYMBOLE".
int32_t ReadSymboleEntete(TextLines& file, int32_t& ok);
// The counts line; false on a read error or a negative count.
bool ReadSymboleCounts(TextLines& file, SymboleCounts& counts);
// A line record into element slot e, with the current view: 1, or 0 on a read error.
int32_t ReadSymboleElem(int32_t e, int32_t version, TextLines& file);
// A one-line text record into text slot t, with the current view: 1 or 0.
int32_t ReadSymboleTexte(int32_t t, int32_t version, TextLines& file);
// A dimension record stored as dimension d, with the current view: 1, or 0
// when its first line cannot be read.
int32_t ReadSymboleCote(TextLines& file, int32_t d, int32_t version);
// A top-level group into a new block, its members into new slots of the
// tables (mode 3 multiplies their coordinates by factor): 1, or 0 on a read
// error, after which the block count is back to before the group.
int32_t ReadSymboleGroupe(int32_t mode, float factor, TextLines& file, int32_t version);
// A top-level group read past without touching the plan's tables: each line
// member into element slot e (handed to onElem before the next member is read),
// each text member into text slot t, each dimension member into the current
// dimension record. 1, or 0 on a read error.
int32_t ReadSymboleGroupeApart(TextLines& file, int32_t version, int32_t e, int32_t t,
                               const std::function<void(int32_t)>& onElem);

// Draws the picture named in place of a symbol, 16.9 paper millimetres high,
// centred in a cell 94 paper millimetres wide from x0.
void DrawSymboleImage(const char* name, int32_t length, float x0, float y0);

// Copies a title-block field (width characters) into text t as its string and
// its length without trailing blanks.
void SetTexteFromChamp(int32_t t, const char* field, int32_t width);
// The placeholder texts of the title-block fields: replaces the string and
// count of text t when its code is one of them.
void ApplySymbolePlaceholder(int32_t t);

// Pixel size of a picture file, read once per file version; false when it does
// not load.
bool GetPictureSize(std::string_view path, int32_t& width, int32_t& height);

// Forgets the files read (tests and the new-plan reset).
void ClearSymboleCache();
// How many times a symbol file was read from disk since the start.
int32_t SymboleFileReads();

// Draws the symbol or picture file of the first length characters of path with
// its base point at (x, y) and factor scale: each object passes through a
// scratch slot of its own and is drawn; nothing is added to the plan. The
// support library inserts the pictures and page-format symbols of the data
// root through it (a seam that InstallKorvaneSeams fills).
void InsertSymbole(const char* path, int32_t length, float& x, float& y, float& scale);

}  // namespace korvane
