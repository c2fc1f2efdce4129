// The plan file reader: opens a plan (".krd"), recognises its layout (binary,
// header "BINAI...", or formatted text), loads the plan model (elements, texts,
// blocks, dimensions, pictures, calques, settings and title-block fields), reads
// the text zones of its trailer and takes the study and cell numbers from the
// file name. Also the names of cell files.
//
// Counts, lengths and indices read from a file are checked against the bytes
// left and the capacities of the model before use. Objects beyond a table's
// capacity are read past and dropped (the first 50,000 elements, 4,000 texts,
// 12,000 dimensions, 2,000 blocks and 10 calques are kept) and counted in
// gTableOverflows; a bad file leaves the model with counts equal to the whole
// records read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvane {

class ByteCursor;
class FixedFormat;
class TextLines;

// Reads plan file name(1:length) into the model (after ResetPlan). A file that
// is empty, or whose head is no plan's or is cut short, is refused with a
// message naming it and the cause before anything of it is stored. A file cut
// or damaged after its head keeps every whole record before the damage, and
// its message names the file, the place, what was kept and what is missing; a
// plan that holds nothing after its head says so. The file is mapped, not read
// whole: the reader looks only at the records its counts and sections describe,
// up to the text-zone trailer, and bytes past them are never read from disk.
void ReadPlanFile(const char* name, int32_t length);

// Reads the binary layout from a cursor placed after the 7-byte header; ok 1 on
// success, 0 on failure.
void ReadPlanBinaire(ByteCursor& file, int32_t& ok);

// The bytes of the settings groups (version, titles, title settings, drawing
// state, plan state) after the header.
inline constexpr size_t kPlanBinaireHeadBytes = 10 + 1232 + 1046 + 130 + 76;

// True when the settings lines of the text layout (title lines, drawing state,
// sheet line and counts) read as a plan's; nothing is stored.
bool IsPlanTexteHead(std::string_view bytes);

// Reads the text layout of file name(1:length); ok 1 on success, 0 on failure.
void ReadPlanTexte(const char* name, int32_t length, int32_t& ok);
// The same over the bytes of the whole file; stop (when given) receives the
// offset of the line after the last one read.
void ReadPlanTexteBytes(std::string_view bytes, int32_t& ok, size_t* stop = nullptr);

// The element lines of the text layouts (plan and older cell files), through
// the fixed-column engine: the attribute line in the given format (its value
// field read when withValue is set) into slot e, cleared first; the X and Y
// values, vertex kinds and flags; the 20 parameter words. An "OUVM" element gets
// its outline from its parameters. fileVertices receives the vertex count; more
// than 200 vertices is a damaged line (false), as is a line that cannot be read.
bool ReadTextElem(TextLines& lines, int32_t e, const FixedFormat& head, bool withValue,
                  int32_t& fileVertices);
// The "ZPL" trailer body: the third coordinates of each element with vertices,
// fileVertices[k] giving the vertex count of element k + 1. False on an error.
bool ReadTextHeights(TextLines& lines, const std::vector<int32_t>& fileVertices);

// Path of a cell file: "b" + study (6 digits) + "_" + cell (2 digits for
// Bet_Nom2, 3 for Bet_Nom3) + ".krd" under the data root's "\talv\beton\", or
// under the study folder's "\beton\" in folder mode (with an error box).
void Bet_Nom2(int32_t study, int32_t cell, std::string& path, int32_t& length);
void Bet_Nom3(int32_t study, int32_t cell, std::string& path, int32_t& length);

// The first two designations of a plan file (40 characters each, blank when the
// file cannot be read).
void ReadPlanTitres(const char* name, int32_t length, char* designation1, char* designation2);

// Study and cell numbers from a plan file name "bSSSSSS_CC.krd" or
// "bSSSSSS_CCC.krd" (the name without its folder); false when the name is not
// of that form (the numbers are then left as they were).
bool StudyCellFromName(std::string_view fileName, int32_t& study, int32_t& cell);

}  // namespace korvane
