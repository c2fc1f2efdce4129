// Text zones: framed, filled rectangles of multi-line text that the planning
// package appends to plan and dressing files in a trailer (ZoneTexteTrailer),
// kept in ZoneTexteList for the plan on show.
//
// Trailer: the last 11 bytes of the file are a 3-character tag ("ZDT" or "ZD2"),
// the record count and the file offset of the first record (32-bit little
// endian); the records follow one another from that offset. "ZDT" records are
// 332 bytes with zero-terminated text (256) and face (32); "ZD2" records are a
// 44-byte head followed by the text and the face as length-prefixed strings.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace korvane {

class ByteCursor;

// Style flags of a zone.
inline constexpr int32_t kZoneFrame = 0x1;
inline constexpr int32_t kZoneNoBackground = 0x2;
inline constexpr int32_t kZoneWordBreak = 0x4;
inline constexpr int32_t kZoneBold = 0x100;
inline constexpr int32_t kZoneUnderline = 0x200;
inline constexpr int32_t kZoneItalic = 0x400;
inline constexpr int32_t kZoneRight = 0x1000;
inline constexpr int32_t kZoneCentred = 0x2000;

inline constexpr int32_t kZoneKindV1 = 50;  // kind of every zone read from "ZDT"
inline constexpr size_t kZoneV1RecordSize = 332;
inline constexpr size_t kZoneV2HeadSize = 44;
inline constexpr size_t kZoneTrailerSize = 11;
// The numbers of a zone as read are kept within these bounds (plan units, and
// paper length units for the height): a damaged trailer reads blanks as
// 0x20202020, which no drawing survives unbounded.
inline constexpr int32_t kMaxZoneCoordinate = 10000000;
inline constexpr int32_t kMaxZoneHeight = 100000;

struct ZoneTexte {
    uint8_t flag = 0;
    uint8_t kind = 0;
    uint8_t deviceUnits = 0;                           // 16: rectangle and height in pixels; 0: plan units
    int32_t left = 0, top = 0, right = 0, bottom = 0;  // plan units
    int32_t calque = 0;                                // compared with the calque number on show (from 0)
    int32_t style = 0;                                 // kZone... flags
    uint32_t frameColour = 0;                          // RGB values
    uint32_t backgroundColour = 0;
    uint32_t textColour = 0;
    int32_t height = 0;  // text height in paper length units
    std::string face;    // font name
    std::string text;    // code-page bytes, lines as the file gives them
};

// The zones of the plan on show, in file order.
struct ZoneTexteList {
    std::vector<std::unique_ptr<ZoneTexte>> zones;
    int32_t onceFlag = 1;  // 1 after each clearing and each reading
};

extern ZoneTexteList gZoneTexteList;

// Appends the zones of the trailer of file name(1:length) to the list.
void ReadZonesTexte(const char* name, int32_t length);
// The same over the bytes of a whole file already in memory; false after a
// failure that ReadZonesTexte reports ("Lecture zones").
bool ReadZonesTexteBytes(std::string_view bytes);

// Where the trailer begins (its first zone record, or its tail when it holds
// none): the end of the file's own sections. The file size when there is no
// trailer.
size_t ZoneTrailerStart(std::string_view bytes);

// Copies source into zone, or into a new zone appended to the list when zone is
// null; the copy's device-units byte is cleared. Returns the zone written.
ZoneTexte* AddZoneTexte(ZoneTexte* zone, const ZoneTexte& source);
void CopyZoneTexte(ZoneTexte& destination, const ZoneTexte& source);
// Fills zone from a 332-byte "ZDT" record.
void ConvertZoneTexteV1(ZoneTexte& zone, const unsigned char* record);
// A 32-bit byte count and that many bytes; 1, or 0 (out empty) when the count is
// 0 or less or the bytes are not all there.
int32_t ReadLengthString(ByteCursor& file, std::string& out);

void ClearZonesTexte();
int32_t ZoneTexteCount();

// The message box of the text zones: the English text under "Text Zone Error"
// when the interface language is 2 and one is given, else the French text under
// "Erreur Zone de Texte".
void ZoneTexteError(const char* french, const char* english = nullptr);

// Whether the zone belongs to the calque on show.
bool ZoneOnShownCalque(const ZoneTexte& zone);
// The zones of the calque on show: text height times factor, or the box moved;
// values truncated toward zero.
void ScaleZonesTexte(float factor);
void MoveZonesTexte(float dx, float dy);

}  // namespace korvane
