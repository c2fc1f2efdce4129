/*
 * Tests reading the text zones stored in the trailer at the end of a plan file into the global
 * zone list, in both trailer layouts. The fixture empties the list and the message log before each
 * test and empties the list after it. Reading appends to the list, and ClearZonesTexte empties it
 * and sets onceFlag back to 1. A damaged trailer makes the reader return false and log "Lecture
 * zones", keeping the zones read before the damage. A file with no trailer reads as success with
 * no zones and no message, and out-of-range numbers are clamped.
 */
#include "korvane/base/zone_texte.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "fixtures/format_writer.h"
#include "fixtures/message_log.h"
#include "fixtures/plan_builder.h"
#include "korvane/base/byte_cursor.h"
#include "support/test_support.h"

using namespace korvane;

namespace {

class ZoneTexteTest : public ::testing::Test {
   protected:
    void SetUp() override
    {
        ClearZonesTexte();
        log_.Clear();
    }
    void TearDown() override { ClearZonesTexte(); }
    fixtures::MessageLog log_;
};

// Compares every field of a zone read back with the description the fixture wrote; the kind is
// passed in because the first layout replaces it.
void ExpectZone(const ZoneTexte& z, const fixtures::ZoneDesc& d, uint8_t kind)
{
    EXPECT_EQ(z.flag, d.flag);
    EXPECT_EQ(z.kind, kind);
    EXPECT_EQ(z.deviceUnits, 0);  // every zone added to the list is in plan units
    EXPECT_EQ(z.left, d.left);
    EXPECT_EQ(z.top, d.top);
    EXPECT_EQ(z.right, d.right);
    EXPECT_EQ(z.bottom, d.bottom);
    EXPECT_EQ(z.calque, d.calque);
    EXPECT_EQ(z.style, d.style);
    EXPECT_EQ(z.frameColour, d.frameColour);
    EXPECT_EQ(z.backgroundColour, d.backgroundColour);
    EXPECT_EQ(z.textColour, d.textColour);
    EXPECT_EQ(z.height, d.height);
    EXPECT_EQ(z.face, d.face);
    EXPECT_EQ(z.text, d.text);
}

}  // namespace

TEST_F(ZoneTexteTest, ReadsBothTrailerLayouts)
{
    auto zones = fixtures::SampleZones();
    for (bool v1 : {true, false}) {
        ClearZonesTexte();
        std::string file = fixtures::AppendZoneTrailer("plan body bytes", zones, v1);
        ASSERT_TRUE(ReadZonesTexteBytes(file));
        ASSERT_EQ(ZoneTexteCount(), 2);
        for (size_t i = 0; i < zones.size(); ++i) {
            // "ZDT" zones always have kind 50, "ZD2" zones keep the kind of the file.
            ExpectZone(*gZoneTexteList.zones[i], zones[i], v1 ? kZoneKindV1 : zones[i].kind);
        }
    }
    EXPECT_TRUE(log_.Empty());
}

TEST_F(ZoneTexteTest, ReadingAppendsAndClearingEmpties)
{
    std::string file = fixtures::AppendZoneTrailer("x", fixtures::SampleZones(), false);
    // Two reads of a two-zone trailer leave four zones.
    ReadZonesTexteBytes(file);
    ReadZonesTexteBytes(file);
    EXPECT_EQ(ZoneTexteCount(), 4);
    // onceFlag is set to 0 first so the test can see ClearZonesTexte set it back to 1.
    gZoneTexteList.onceFlag = 0;
    ClearZonesTexte();
    EXPECT_EQ(ZoneTexteCount(), 0);
    EXPECT_EQ(gZoneTexteList.onceFlag, 1);
}

TEST_F(ZoneTexteTest, FilesWithoutTrailerHaveNoZonesAndNoMessage)
{
    // Empty bytes, a bare "ZDT\x01", short text, 200 filler bytes and a trailer with a count of 0
    // all read as success with no zones.
    std::string withZeroCount = fixtures::AppendZoneTrailer("body", {}, true);
    for (std::string bytes : {std::string(""), std::string("ZDT\x01"), std::string("short file"),
                              std::string(200, 'a'), withZeroCount}) {
        EXPECT_TRUE(ReadZonesTexteBytes(bytes));
    }
    EXPECT_EQ(ZoneTexteCount(), 0);
    EXPECT_TRUE(log_.Empty());
}

TEST_F(ZoneTexteTest, DamagedRecordsKeepTheZonesBeforeThem)
{
    auto zones = fixtures::SampleZones();
    zones.push_back(zones[0]);
    // Three zones are written and the second has an empty face, so only the first is kept and the
    // read fails.
    zones[1].face = "";  // a length of 0 stops the reading
    std::string file = fixtures::AppendZoneTrailer("body", zones, false);
    EXPECT_FALSE(ReadZonesTexteBytes(file));
    EXPECT_EQ(ZoneTexteCount(), 1);
    EXPECT_TRUE(log_.Has("Lecture zones"));

    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string good = fixtures::AppendZoneTrailer("body", fixtures::SampleZones(), true);
    fixtures::ByteWriter bigCount;
    // The last two ints of a good trailer are replaced by a count of 1000000 and 4. The next two
    // cases replace only the last int with -5 or with 1 << 30.
    bigCount.Raw(good.substr(0, good.size() - 8)).Int(1000000).Int(4);
    fixtures::ByteWriter badOffset;
    badOffset.Raw(good.substr(0, good.size() - 4)).Int(-5);
    fixtures::ByteWriter pastEnd;
    pastEnd.Raw(good.substr(0, good.size() - 4)).Int(1 << 30);
    fixtures::ByteWriter hugeLength;
    // One body byte, 44 zero bytes and then a length of 0x7fffffff or -1, followed by a trailer
    // giving one record at offset 1.
    hugeLength.Raw("b").Raw(std::string(44, '\0')).Int(0x7fffffff).Raw("ZD2").Int(1).Int(1);
    fixtures::ByteWriter negativeLength;
    negativeLength.Raw("b").Raw(std::string(44, '\0')).Int(-1).Raw("ZD2").Int(1).Int(1);
    const Case cases[] = {{"count beyond the records", bigCount.Bytes()},
                          {"negative offset", badOffset.Bytes()},
                          {"offset past the end", pastEnd.Bytes()},
                          {"length beyond the file", hugeLength.Bytes()},
                          {"negative length", negativeLength.Bytes()}};
    for (const Case& c : cases) {
        ClearZonesTexte();
        log_.Clear();
        EXPECT_FALSE(ReadZonesTexteBytes(c.bytes)) << c.what;
        EXPECT_TRUE(log_.Has("Lecture zones")) << c.what;
    }
}

// A damaged trailer whose numbers read as blanks (0x20202020) or any extreme
// value: the zones are kept with their rectangles and heights within bounds.
TEST_F(ZoneTexteTest, AbsurdRectanglesAndHeightsAreBoundedWhereRead)
{
    // Four blank bytes read as an int. That value, its negation and INT32_MIN clamp to
    // kMaxZoneCoordinate and kMaxZoneHeight with the matching sign, while 12345 is kept.
    constexpr int32_t kBlanks = 0x20202020;
    struct Case {
        int32_t value, coordinate, height;
    };
    const Case cases[] = {
        {kBlanks, kMaxZoneCoordinate, kMaxZoneHeight},
        {-kBlanks, -kMaxZoneCoordinate, -kMaxZoneHeight},
        {INT32_MIN, -kMaxZoneCoordinate, -kMaxZoneHeight},
        {12345, 12345, 12345},  // plausible values stay as they are
    };
    for (bool v1 : {true, false}) {
        for (const Case& c : cases) {
            std::vector<fixtures::ZoneDesc> zones = fixtures::SampleZones();
            fixtures::ZoneDesc& z = zones[0];
            z.left = z.top = z.right = z.bottom = z.height = c.value;
            ClearZonesTexte();
            EXPECT_TRUE(ReadZonesTexteBytes(fixtures::AppendZoneTrailer("body", zones, v1)));
            ASSERT_EQ(ZoneTexteCount(), 2);
            const ZoneTexte& read = *gZoneTexteList.zones[0];
            for (int32_t v : {read.left, read.top, read.right, read.bottom})
                EXPECT_EQ(v, c.coordinate) << c.value;
            EXPECT_EQ(read.height, c.height) << c.value;
        }
    }
    EXPECT_TRUE(log_.Empty());
}

TEST_F(ZoneTexteTest, ReadLengthStringRefusesEmptyAndShort)
{
    fixtures::ByteWriter w;
    // Length 3 with "abc" reads. Length 0 is refused and empties out, and length 5 followed by
    // only 2 bytes is refused.
    w.Int(3).Raw("abc").Int(0).Int(5).Raw("ab");
    ByteCursor cur(w.Bytes());
    std::string out;
    EXPECT_EQ(ReadLengthString(cur, out), 1);
    EXPECT_EQ(out, "abc");
    EXPECT_EQ(ReadLengthString(cur, out), 0);
    EXPECT_EQ(out, "");
    EXPECT_EQ(ReadLengthString(cur, out), 0);
}

TEST_F(ZoneTexteTest, ReadsTheTrailerOfAFileByName)
{
    fixtures::ScratchDir dir("zones");
    std::string file = fixtures::AppendZoneTrailer("body", fixtures::SampleZones(), true);
    fixtures::WriteFile(dir / "plan.krd", file);
    std::string name = (dir / "plan.krd").string();
    // A missing file leaves the list as it was and logs "Ouverture Lecture", two newlines and the
    // system text for ENOENT.
    ReadZonesTexte(name.c_str(), static_cast<int32_t>(name.size()));
    EXPECT_EQ(ZoneTexteCount(), 2);

    std::string missing = (dir / "none.krd").string();
    ReadZonesTexte(missing.c_str(), static_cast<int32_t>(missing.size()));
    EXPECT_EQ(ZoneTexteCount(), 2);
    EXPECT_TRUE(log_.Has(std::string("Ouverture Lecture\n\n") + std::strerror(ENOENT)));
}

TEST_F(ZoneTexteTest, AddZoneTexteCopiesIntoGivenZone)
{
    ZoneTexte source;
    source.deviceUnits = 16;
    source.text = "abc";
    ZoneTexte target;
    // Given a target, AddZoneTexte copies into it, returns it and sets deviceUnits to 0, but adds
    // nothing to the list.
    EXPECT_EQ(AddZoneTexte(&target, source), &target);
    EXPECT_EQ(target.text, "abc");
    EXPECT_EQ(target.deviceUnits, 0);
    EXPECT_EQ(ZoneTexteCount(), 0);
}
