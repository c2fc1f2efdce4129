/*
 * Reads the text zones stored in the trailer at the end of a plan or dressing file and keeps them
 * in gZoneTexteList, in file order. ReadZonesTexte maps the file and hands its bytes to
 * ReadZonesTexteBytes. That function locates the trailer, decodes each record in the "ZDT" or
 * "ZD2" layout, clamps its numbers and appends a copy through AddZoneTexte. ZoneTrailerStart reads
 * the same trailer to find where the file's own data ends. ScaleZonesTexte and MoveZonesTexte
 * change only the zones whose calque matches the number on show, with saturating integer
 * arithmetic.
 */
#include "korvane/base/zone_texte.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "korvane/base/byte_cursor.h"
#include "korvane/base/messages.h"
#include "korvane/base/support.h"
#include "korvane/base/vues.h"
#include "platform/app/message_box.h"
#include "platform/files/codepage.h"
#include "platform/files/mapped_file.h"
#include "platform/files/paths.h"

namespace korvane {

ZoneTexteList gZoneTexteList;

namespace {

// Builds the value byte by byte, so the little-endian layout reads the same on any host and needs
// no alignment.
int32_t Le32(const unsigned char* p)
{
    return static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                                uint32_t(p[3]) << 24);
}

// The bytes of a zero-terminated field of n bytes, up to the terminator.
std::string TerminatedText(const unsigned char* p, size_t n)
{
    // When the field has no zero byte, all n bytes are kept.
    size_t len = 0;
    while (len < n && p[len] != 0) ++len;
    return std::string(reinterpret_cast<const char*>(p), len);
}

// The 44-byte head of a "ZD2" record.
void ConvertZoneTexteHead(ZoneTexte& zone, const unsigned char* head)
{
    // Byte 3 of the head is not read; the coordinates start at offset 4.
    zone.flag = head[0];
    zone.kind = head[1];
    zone.deviceUnits = head[2];
    zone.left = Le32(head + 4);
    zone.top = Le32(head + 8);
    zone.right = Le32(head + 12);
    zone.bottom = Le32(head + 16);
    zone.calque = Le32(head + 20);
    zone.style = Le32(head + 24);
    zone.frameColour = static_cast<uint32_t>(Le32(head + 28));
    zone.backgroundColour = static_cast<uint32_t>(Le32(head + 32));
    zone.textColour = static_cast<uint32_t>(Le32(head + 36));
    zone.height = Le32(head + 40);
}

// Rectangle and height within their bounds.
void BoundZoneTexte(ZoneTexte& zone)
{
    // Clamping limits damaged values: a blank-filled field read as 0x20202020 (538976288) becomes
    // 10000000.
    for (int32_t* v : {&zone.left, &zone.top, &zone.right, &zone.bottom})
        *v = std::clamp(*v, -kMaxZoneCoordinate, kMaxZoneCoordinate);
    zone.height = std::clamp(zone.height, -kMaxZoneHeight, kMaxZoneHeight);
}

}  // namespace

void ConvertZoneTexteV1(ZoneTexte& zone, const unsigned char* record)
{
    zone.flag = record[0];
    // The kind byte of a "ZDT" record is not read, and every such zone gets kZoneKindV1.
    zone.kind = kZoneKindV1;
    zone.deviceUnits = record[2];
    zone.left = Le32(record + 4);
    zone.top = Le32(record + 8);
    zone.right = Le32(record + 12);
    zone.bottom = Le32(record + 16);
    zone.calque = Le32(record + 20);
    // The text occupies bytes 24 to 279 and the face bytes 296 to 327, each ending at its first
    // zero byte. The height at 328 ends the 332-byte record.
    zone.text = TerminatedText(record + 24, 256);
    zone.style = Le32(record + 280);
    zone.frameColour = static_cast<uint32_t>(Le32(record + 284));
    zone.backgroundColour = static_cast<uint32_t>(Le32(record + 288));
    zone.textColour = static_cast<uint32_t>(Le32(record + 292));
    zone.face = TerminatedText(record + 296, 32);
    zone.height = Le32(record + 328);
}

int32_t ReadLengthString(ByteCursor& file, std::string& out)
{
    out.clear();
    // out is cleared before anything is read, so every failure leaves it empty.
    int32_t n = 0;
    if (!file.Int32(n)) return 0;
    // The count is checked against the bytes left before the resize, so a damaged count cannot
    // allocate more than the data holds.
    if (n <= 0 || !file.Has(static_cast<size_t>(n))) return 0;
    out.resize(static_cast<size_t>(n));
    file.TakeChars(out.data(), static_cast<size_t>(n));
    return 1;
}

void CopyZoneTexte(ZoneTexte& destination, const ZoneTexte& source)
{
    destination = source;
}

// The list owns the zone through a unique_ptr. The returned pointer stays valid when the vector
// grows, since only the owning pointers move.
ZoneTexte* AddZoneTexte(ZoneTexte* zone, const ZoneTexte& source)
{
    if (!zone) {
        gZoneTexteList.zones.push_back(std::make_unique<ZoneTexte>());
        zone = gZoneTexteList.zones.back().get();
    }
    CopyZoneTexte(*zone, source);
    // Every zone added this way is marked as being in plan units, whatever the source said.
    zone->deviceUnits = 0;
    return zone;
}

size_t ZoneTrailerStart(std::string_view bytes)
{
    // A file too short for a trailer, or one without a recognised tag, is all data of its own.
    if (bytes.size() < kZoneTrailerSize) return bytes.size();
    ByteCursor trailer(bytes.substr(bytes.size() - kZoneTrailerSize));
    char tag[3];
    trailer.Chars(tag, 3);
    if (std::memcmp(tag, "ZDT", 3) != 0 && std::memcmp(tag, "ZD2", 3) != 0) return bytes.size();
    int32_t count = 0;
    int32_t offset = 0;
    trailer.Int32(count);
    trailer.Int32(offset);
    const size_t tail = bytes.size() - kZoneTrailerSize;
    // A trailer with no records, or with an offset past its own start, ends the data at the
    // trailer: for a 1000-byte file that is 989.
    if (count <= 0 || offset < 0 || static_cast<size_t>(offset) > tail) return tail;
    return static_cast<size_t>(offset);
}

bool ReadZonesTexteBytes(std::string_view bytes)
{
    // Set before any check, so it is 1 after every reading, successful or not.
    gZoneTexteList.onceFlag = 1;
    if (bytes.size() < kZoneTrailerSize) return true;
    ByteCursor trailer(bytes.substr(bytes.size() - kZoneTrailerSize));
    char tag[3];
    trailer.Chars(tag, 3);
    bool v1 = std::memcmp(tag, "ZDT", 3) == 0;
    if (!v1 && std::memcmp(tag, "ZD2", 3) != 0) return true;  // no zones
    int32_t count = 0;
    int32_t offset = 0;
    trailer.Int32(count);
    // A count of 0 or less means a trailer with no zones, which is not an error.
    if (count <= 0) return true;
    trailer.Int32(offset);
    // The offset may equal the file size; the first record read below then fails and reports the
    // error.
    if (offset < 0 || static_cast<size_t>(offset) > bytes.size()) {
        ZoneTexteError("Lecture zones");
        return false;
    }
    ByteCursor file(bytes);
    file.Skip(static_cast<size_t>(offset));
    // Records are read one after another from the offset. At the first one that does not fit,
    // false is returned and the zones already appended stay in the list.
    for (int32_t i = 0; i < count; ++i) {
        ZoneTexte zone;
        bool read = false;
        if (v1) {
            if (file.Has(kZoneV1RecordSize)) {
                unsigned char record[kZoneV1RecordSize];
                file.TakeChars(reinterpret_cast<char*>(record), kZoneV1RecordSize);
                ConvertZoneTexteV1(zone, record);
                read = true;
            }
        } else if (file.Has(kZoneV2HeadSize)) {
            unsigned char head[kZoneV2HeadSize];
            file.TakeChars(reinterpret_cast<char*>(head), kZoneV2HeadSize);
            ConvertZoneTexteHead(zone, head);
            // The face is read only after the text was read, so a missing text fails the record at
            // once.
            read = ReadLengthString(file, zone.text) && ReadLengthString(file, zone.face);
        }
        if (!read) {
            ZoneTexteError("Lecture zones");
            return false;
        }
        BoundZoneTexte(zone);
        AddZoneTexte(nullptr, zone);
    }
    return true;
}

void ReadZonesTexte(const char* name, int32_t length)
{
    gZoneTexteList.onceFlag = 1;
    // The name is not zero-terminated, so the path takes exactly length bytes.
    std::string path(name, length > 0 ? static_cast<size_t>(length) : 0);
    plat::MappedFile file;  // only the trailer at the end is read
    // A file larger than kMaxPlanFileBytes is refused with the same open-failure message as an
    // unreadable one.
    if (length <= 0 || !file.Open(path, kMaxPlanFileBytes)) {
        std::string text = IsEnglish() ? "Open Reading" : "Ouverture Lecture";
        AppendSystemError(text);
        ZoneTexteError(text.c_str());
        return;
    }
    // The result is not used: ReadZonesTexteBytes has already shown any error.
    ReadZonesTexteBytes(file.Bytes());
}

void ClearZonesTexte()
{
    gZoneTexteList.zones.clear();
    gZoneTexteList.onceFlag = 1;
}

int32_t ZoneTexteCount()
{
    return static_cast<int32_t>(gZoneTexteList.zones.size());
}

void ZoneTexteError(const char* french, const char* english)
{
    // English is used only when the interface is in English and an English text was passed;
    // otherwise the French one is shown.
    const bool inEnglish = IsEnglish() && english;
    ShowBox(MainWindow(), plat::DisplayMessageText(inEnglish ? english : french),
            inEnglish ? "Text Zone Error" : "Erreur Zone de Texte", plat::BoxButtons::Ok,
            plat::BoxIcon::Warning);
}

namespace {

// A real truncated toward zero into a 32-bit integer, saturated.
int32_t Truncate(double v)
{
    // NaN and infinities give 0 and values beyond the int32_t range saturate. The rest truncate
    // toward zero, so 3.9 gives 3 and -3.9 gives -3.
    if (!std::isfinite(v)) return 0;
    if (v >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (v <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

int32_t Add(int32_t a, int32_t b)
{
    // The sum is formed in double, so it cannot overflow before saturating: INT32_MAX + 1 stays
    // INT32_MAX.
    return Truncate(static_cast<double>(a) + static_cast<double>(b));
}

}  // namespace

bool ZoneOnShownCalque(const ZoneTexte& zone)
{
    // Plain equality with the number on show, whether that number is a calque or a view.
    return zone.calque == gCurrentCalque.current;
}

void ScaleZonesTexte(float factor)
{
    for (const auto& zone : gZoneTexteList.zones) {
        // Only zones of the shown calque change: a height of 120 with factor 1.5 becomes 180.
        if (zone && ZoneOnShownCalque(*zone))
            zone->height = Truncate(static_cast<double>(zone->height) * factor);
    }
}

void MoveZonesTexte(float dx, float dy)
{
    // The move is truncated once, before the loop, so dx 2.7 moves every zone by 2 units.
    const int32_t ix = Truncate(dx);
    const int32_t iy = Truncate(dy);
    for (const auto& zone : gZoneTexteList.zones) {
        if (!zone || !ZoneOnShownCalque(*zone)) continue;
        zone->left = Add(zone->left, ix);
        zone->right = Add(zone->right, ix);
        zone->top = Add(zone->top, iy);
        zone->bottom = Add(zone->bottom, iy);
    }
}

}  // namespace korvane
