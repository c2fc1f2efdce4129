// Damaged plan files: counts beyond the tables, negative counts, bad numbers,
// every truncation of the fixtures. Each must give the reader's message and a
// consistent model, never a crash.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "fixtures/format_writer.h"
#include "fixtures/message_log.h"
#include "fixtures/model_builders.h"
#include "fixtures/model_invariants.h"
#include "fixtures/plan_builder.h"
#include "korvane/base/byte_cursor.h"
#include "korvane/base/calques.h"
#include "korvane/base/cote_store.h"
#include "korvane/base/image_store.h"
#include "korvane/base/messages.h"
#include "korvane/base/records.h"
#include "korvane/base/vues.h"
#include "korvane/base/zone_texte.h"
#include "korvane/model/bloc_table.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/formatted_input.h"
#include "korvane/model/plan_file.h"
#include "korvane/model/plan_records.h"
#include "korvane/model/record_readers.h"
#include "korvane/model/table_overflow.h"
#include "korvane/model/texte_table.h"
#include "korvane/shell/plan_reset.h"
#include "support/test_support.h"

using namespace korvane;
using fixtures::PlanDesc;

namespace {

class PlanFileDamageTest : public ::testing::Test {
   protected:
    void SetUp() override
    {
        ResetPlan();
        gModeRecord.folderMode = 0;
        log_.Clear();
    }

    void Read(const std::string& bytes)
    {
        std::string path = (dir_ / "plan.krd").string();
        fixtures::WriteFile(path, bytes);
        ResetPlan();
        log_.Clear();
        ReadPlanFile(path.c_str(), static_cast<int32_t>(path.size()));
        // "Erreur 1 <path>", then where the reading stopped or why the file is refused.
        failed_ = !log_.Starting("Erreur 1 " + path + "\n\n").empty();
    }

    fixtures::ScratchDir dir_{"plandamage"};
    fixtures::MessageLog log_;
    bool failed_ = false;
};

// Offset of the element count in a binary plan: header, version, titles, then
// the 27 words of the drawing state before the counts (field 7 has 2 bytes).
constexpr size_t kCountsOffset = 7 + 10 + 1232 + 1046 + 26 * 4 + 2;

std::string WithWord(std::string bytes, size_t offset, int32_t value)
{
    fixtures::ByteWriter w;
    w.Int(value);
    bytes.replace(offset, 4, w.Bytes());
    return bytes;
}

}  // namespace

TEST_F(PlanFileDamageTest, CountsBeyondTheTablesKeepTheFirstObjects)
{
    PlanDesc p = fixtures::SamplePlan();
    p.textes.resize(kMaxTextes + 3, p.textes[1]);
    p.textes[kMaxTextes - 1].text = "last kept";
    p.calques.resize(kMaxCalques + 2, p.calques[1]);
    p.phaseColours.reset();
    for (bool binary : {true, false}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        Read(binary ? fixtures::WritePlanBinary(p) : fixtures::WritePlanText(p));
        EXPECT_FALSE(failed_);
        EXPECT_MODEL_CONSISTENT();
        EXPECT_EQ(gTexteTable.count, kMaxTextes);
        EXPECT_EQ(std::string(gTexteTable.text[kMaxTextes], 9), "last kept");
        EXPECT_EQ(gElemTable.count, 4);
        if (binary) {
            EXPECT_EQ(gCalqueTable.count, kMaxCalques);
        }
    }
}

// A record whose own count is beyond what its slot holds (an element of more
// than 200 vertices, a string beyond 128 characters, a dimension text beyond
// its field, a block of more than 3,000 members) is damaged: it is refused with
// the read error, and every whole object before it stays.
TEST_F(PlanFileDamageTest, RecordsBeyondTheirCapacityAreRefused)
{
    struct Case {
        const char* what;
        bool textLayout;  // the text layout has no count of its own for strings and dimension texts
        void (*damage)(PlanDesc&);
        void (*check)();
    };
    const Case cases[] = {
        {"element of 250 vertices", true,
         [](PlanDesc& p) {
             fixtures::ElemDesc many = p.elems[0];
             many.vertices.resize(kMaxElemVertices + 50, many.vertices[1]);
             p.elems.insert(p.elems.begin() + 2, many);
         },
         [] { EXPECT_EQ(gElemTable.count, 2); }},
        {"text of 200 characters", false, [](PlanDesc& p) { p.textes[1].text = std::string(200, 'x'); },
         [] {
             EXPECT_EQ(gElemTable.count, 4);
             EXPECT_EQ(gTexteTable.count, 1);
         }},
        {"dimension text of 100 characters", false,
         [](PlanDesc& p) { p.cotes[1].textB = std::string(100, 'b'); },
         [] { EXPECT_EQ(gCoteBlock.count, 1); }},
        {"block of 3,005 members", true,
         [](PlanDesc& p) {
             fixtures::BlocDesc big;
             big.members.assign(kMaxBlocMembres + 5, {1, 1});
             p.blocs.insert(p.blocs.begin() + 1, big);
         },
         [] { EXPECT_EQ(gBlocTable.count, 1); }},
    };
    for (const Case& c : cases) {
        for (bool binary : {true, false}) {
            if (!binary && !c.textLayout) continue;
            SCOPED_TRACE(std::string(c.what) + (binary ? " (binary)" : " (text)"));
            PlanDesc p = fixtures::SamplePlan();
            c.damage(p);
            Read(binary ? fixtures::WritePlanBinary(p) : fixtures::WritePlanText(p));
            EXPECT_TRUE(failed_);
            EXPECT_MODEL_CONSISTENT();
            c.check();
            for (int32_t e = 1; e <= gElemTable.count; ++e) {
                for (int32_t i = 1; i <= gElemTable.vertexCount[e]; ++i) {
                    EXPECT_LT(std::fabs(gElemTable.x[e][i]), 1.0e6f);
                    EXPECT_TRUE(gElemTable.kind[e][i] >= 0 && gElemTable.kind[e][i] <= 5);
                }
            }
        }
    }
}

// A calque section cut inside its second entry keeps the first entry; the
// entries it did not bring hold their defaults, never an earlier plan's data.
TEST_F(PlanFileDamageTest, CalqueEntriesNotReadHoldTheirDefaults)
{
    PlanDesc earlier = fixtures::SamplePlan();
    for (fixtures::CalqueDesc& c : earlier.calques) c.name = "EARLIER";
    earlier.calques.resize(4, earlier.calques[0]);
    Read(fixtures::WritePlanBinary(earlier));
    ASSERT_FALSE(failed_);
    ASSERT_EQ(std::string(gCalqueTable.name[3], 7), "EARLIER");

    PlanDesc p = fixtures::SamplePlan();
    p.calques.resize(4, p.calques[0]);
    p.calques[0].name = "FIRST";
    p.moye.reset();
    p.cart.reset();
    p.infoCote = false;
    const std::string bytes = fixtures::WritePlanBinary(p);
    const size_t section = bytes.find("INFOCALQ") + 8;
    Read(bytes.substr(0, section + 184 + 60));  // inside the second entry
    EXPECT_TRUE(failed_);
    EXPECT_EQ(gCalqueTable.count, 4);
    EXPECT_EQ(std::string(gCalqueTable.name[1], 5), "FIRST");
    for (int32_t i = 2; i <= 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(std::string(gCalqueTable.name[i], 20), std::string(20, ' '));
        EXPECT_EQ(gCalqueTable.scale[i], static_cast<float>(kCalqueUnset));
        EXPECT_EQ(gCalqueTable.paperFormat[i], kCalqueUnset);
        EXPECT_EQ(gCalqueTable.unlisted[i], 1);
        EXPECT_EQ(gVueTable.originX[i], 0.0f);
    }
}

// Every failure names the file and says why: the system's reason when the file
// cannot be read, a refusal before reading for a file far larger than any plan,
// and the section, record and place where a damaged plan stopped.
TEST_F(PlanFileDamageTest, MessagesNameTheFileAndTheCause)
{
    const std::string folder = (dir_ / "folder.krd").string();
    std::filesystem::create_directories(folder);
    const std::string huge = (dir_ / "huge.krd").string();
    fixtures::WriteFile(huge, "BINAIRE5.00");
    std::filesystem::resize_file(huge, 1ull << 30);  // sparse: 1 GiB of zeros after the header
    struct Case {
        std::string path, message;
    };
    const Case cases[] = {
        {folder, "Erreur!|Erreur Lecture Binaire " + folder + "\n\n" + std::strerror(EISDIR)},
        {huge, "Erreur!|Erreur Lecture Binaire " + huge + "\n\n" + std::strerror(EFBIG)},
    };
    for (const Case& c : cases) {
        ResetPlan();
        log_.Clear();
        ReadPlanFile(c.path.c_str(), static_cast<int32_t>(c.path.size()));
        EXPECT_EQ(log_.Messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(gElemTable.count, 0);
    }

    // Damaged plans of both layouts, cut in their second element.
    PlanDesc p = fixtures::SamplePlan();
    ASSERT_GE(p.elems.size(), 2u);
    p.elems[1].code = "ZZZZ";
    const std::string elements =
        "Section : \xC3\xA9l\xC3\xA9ments, enregistrement 2 sur " + std::to_string(p.elems.size());
    const std::string binary = fixtures::WritePlanBinary(p);
    const size_t second = binary.find("ZZZZ") - 28;  // seven words before the code
    const std::string text = fixtures::WritePlanText(p);
    const std::string cutText = text.substr(0, text.find('\n', text.find("ZZZZ")) + 1);
    const auto lines = std::count(cutText.begin(), cutText.end(), '\n');
    const std::string path = (dir_ / "plan.krd").string();
    // A vertex count beyond 200: the record is refused after its attributes.
    // Then what was kept of what the head announced, and what is missing.
    const std::string keptAndMissing =
        "\nConserv\xC3\xA9 : 1 \xC3\xA9l\xC3\xA9ment, 0 cote, 0 texte, 0 bloc, 0 image\nManquent : 3 "
        "\xC3\xA9l\xC3\xA9ments sur 4, 2 cotes sur 2, 2 textes sur 2, 2 blocs sur 2, 1 image sur 1";
    Read(WithWord(binary, second + 4, 100000));
    EXPECT_EQ(log_.Starting("Erreur 1 "), "Erreur 1 " + path + "\n\n" + elements + ", octet " +
                                              std::to_string(second + 37) + keptAndMissing);
    EXPECT_EQ(gElemTable.count, 1);
    Read(cutText);
    EXPECT_EQ(log_.Starting("Erreur 1 "),
              "Erreur 1 " + path + "\n\n" + elements + ", ligne " + std::to_string(lines) + keptAndMissing);
    EXPECT_EQ(gElemTable.count, 1);

    // In English when the interface is.
    gPlanSettings.interfaceLanguage = kLangueAnglais;
    Read(WithWord(binary, second + 4, 100000));
    gPlanSettings.interfaceLanguage = kLangueFrancais;
    EXPECT_EQ(
        log_.Starting("Error 1 "),
        "Error 1 " + path + "\n\nSection: elements, record 2 of 4, byte " + std::to_string(second + 37) +
            "\nKept: 1 element, 0 dimensions, 0 texts, 0 blocks, 0 pictures\nMissing: 3 elements of 4, 2 "
            "dimensions of 2, 2 texts of 2, 2 blocks of 2, 1 picture of 1");
}

TEST_F(PlanFileDamageTest, BadCountsAndValuesInTheBinaryLayout)
{
    // Counts that the bytes left cannot hold: read as far as the bytes go.
    static const char kClaimsMore[] = "\nManquent : ";
    std::string good = fixtures::WritePlanBinary(fixtures::SamplePlan());
    struct Case {
        const char* what;
        std::string bytes;
        const char* message;  // nullptr: the plan reads with success
    };
    PlanDesc negative = fixtures::SamplePlan();
    negative.elemCountOverride = 0;
    std::string nanCoords = good;
    // First vertex X of the wall: after the counts (5 words and the proposal), the
    // plan state (76 bytes), the element attributes (37) and labels (18).
    size_t firstX = kCountsOffset + 24 + 76 + 37 + 18;
    uint32_t nanBits = 0x7fc00000, infBits = 0x7f800000;
    std::memcpy(&nanCoords[firstX], &nanBits, 4);
    std::memcpy(&nanCoords[firstX + 4], &infBits, 4);
    const Case cases[] = {
        {"settings cut short", good.substr(0, 900), "Erreur lecture Datas"},
        {"element count far beyond the bytes", WithWord(good, kCountsOffset, 60000), kClaimsMore},
        {"negative element count", WithWord(good, kCountsOffset, -5), nullptr},
        {"text count beyond the bytes", WithWord(good, kCountsOffset + 4, 1000), kClaimsMore},
        {"dimension count beyond the bytes", WithWord(good, kCountsOffset + 8, 1000), kClaimsMore},
        {"block count beyond the bytes", WithWord(good, kCountsOffset + 12, 9), "Erreur lecture blocs"},
        {"picture count beyond the bytes", WithWord(good, kCountsOffset + 16, 99), kClaimsMore},
        {"huge picture count", WithWord(good, kCountsOffset + 16, std::numeric_limits<int32_t>::max()),
         kClaimsMore},
        {"negative vertex count", WithWord(good, kCountsOffset + 24 + 76 + 4, -1), nullptr},
        {"huge vertex count", WithWord(good, kCountsOffset + 24 + 76 + 4, 0x40000000), nullptr},
        {"calque count beyond the bytes", WithWord(good, kCountsOffset + 24 + 28, 100000), nullptr},
        {"NaN and infinite coordinates", nanCoords, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Read(c.bytes);
        EXPECT_MODEL_CONSISTENT();
        if (c.message) {
            const std::vector<std::string> shown = log_.Messages();
            EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](const std::string& m) {
                return m.find(c.message) != std::string::npos;
            })) << c.message;
        }
        EXPECT_GE(gCurrentCalque.current, 0);
        EXPECT_TRUE(gCurrentCalque.current == 0 || gCurrentCalque.current < gCalqueTable.count);
        for (int32_t e = 1; e <= gElemTable.count; ++e) {
            for (int32_t i = 1; i <= gElemTable.vertexCount[e]; ++i) {
                EXPECT_TRUE(std::isfinite(gElemTable.x[e][i]) && std::isfinite(gElemTable.y[e][i]));
            }
        }
    }
    // A vertex count that cannot be met is an element read error: the elements
    // before it stay, and the reading ends as a failure.
    Read(WithWord(good, kCountsOffset + 24 + 76 + 4, 0x40000000));
    EXPECT_TRUE(failed_);
    EXPECT_EQ(gElemTable.count, 0);
    Read(WithWord(good, kCountsOffset, -5));
    EXPECT_EQ(gElemTable.count, 0);
    Read(nanCoords);
    EXPECT_EQ(gElemTable.x[1][1], 0.0f);
    EXPECT_EQ(gElemTable.x[1][2], kMaxFileReal);
}

TEST_F(PlanFileDamageTest, BadLinesInTheTextLayout)
{
    PlanDesc p = fixtures::SamplePlan();
    std::string good = fixtures::WritePlanText(p);
    auto replaceLine = [&](int index, const std::string& line) {
        std::string text = good;
        size_t start = 0;
        for (int k = 0; k < index; ++k) start = text.find('\n', start) + 1;
        size_t end = text.find('\n', start);
        text.replace(start, end - start, line);
        return text;
    };
    // Line 19 is the first element's attribute line; its text record lines follow the dimensions.
    struct Case {
        const char* what;
        std::string text;
        bool ok;
    };
    const Case cases[] = {
        {"bad scale", replaceLine(6, "Echelle             xx"), false},
        {"negative vertex count", replaceLine(18, "    1   -4    0"), false},
        {"element count beyond the lines", replaceLine(14, "Lignes              9999"), false},
        {"negative counts", replaceLine(14, "Lignes                -3"), false},
        {"text attributes that are not numbers", replaceLine(18 + 16 + 2 + 1, "garbage"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Read(c.text);
        EXPECT_EQ(failed_, !c.ok);
        EXPECT_MODEL_CONSISTENT();
    }
    // The unconvertible attribute line gives the text status 0 and the reading goes on.
    EXPECT_EQ(gTexteTable.count, 2);
    EXPECT_EQ(gTexteTable.status[1], 0);
    EXPECT_EQ(gImageArea.count, 1);
}

TEST_F(PlanFileDamageTest, EveryTruncationReadsSafely)
{
    PlanDesc p = fixtures::SamplePlan();
    p.zpl = true;
    p.ior = true;
    const std::string fixturesToSweep[] = {
        fixtures::AppendZoneTrailer(fixtures::WritePlanBinary(p), fixtures::SampleZones(), true),
        fixtures::AppendZoneTrailer(fixtures::WritePlanText(p), fixtures::SampleZones(), false),
        fixtures::WritePlanText(p, {true, true, true}),
    };
    for (const std::string& full : fixturesToSweep) {
        for (size_t n = 0; n <= full.size(); ++n) {
            // A copy of exactly n bytes, so that any read past it is caught.
            std::string prefix(full, 0, n);
            fixtures::ResetReadState();
            int32_t ok = 0;
            if (prefix.compare(0, 5, "BINAI") == 0 && prefix.size() >= 7) {
                ByteCursor file(prefix);
                file.Skip(7);
                ReadPlanBinaire(file, ok);
            } else {
                ReadPlanTexteBytes(prefix, ok);
            }
            ReadZonesTexteBytes(prefix);
            std::string problems = fixtures::DescribeModelInvariants();
            ASSERT_EQ(problems, "") << "prefix of " << n << " bytes";
        }
    }
}

TEST_F(PlanFileDamageTest, DressingModeRecords)
{
    // An element, a text and a dimension in the dressing layout, read by the shared readers.
    gCurrentCalque.vueCount = 3;
    fixtures::ByteWriter w;
    w.Int(1).Int(2).Int(3).Int(4).Int(5).Int(6).Int(7).Chars("GCMU", 4).Chars("B", 1).Real(1.5f).Int(2);
    w.Int(0).Int(0).Chars("TAG1234567", 10);
    w.Real(1).Real(2).Real(3).Real(4).Real(0).Real(0).Int(1).Int(2).Int(0).Int(0);
    for (int k = 0; k < 20; ++k) w.Int(k);
    w.Int(11).Int(21).Int(22);  // per-view words of views 1..3
    w.Chars("NUMC", 4).Int(2).Raw("P7").Real(10).Real(20).Int(0).Int(725).Int(1).Int(4).Real(2).Real(1.6f);
    w.Chars("CC", 2).Int(3).Int(0).Int(1).Int(2).Raw("ON").Int(9).Int(0).Chars("", 10);
    w.Int(1).Int(1).Real(50);
    for (int k = 0; k < 8; ++k) w.Real(float(k));
    w.Int(0).Int(3).Int(0).Int(0).Int(0).Int(0).Real(0.0005f).Int(2).Int(1).Int(8);
    w.Int(1).Int(-1).Chars("", 10);
    ByteCursor file(w.Bytes());
    int32_t e = 1, t = 1, d = 1;
    ASSERT_EQ(ReadElemRecord(file, e, kReadModeDressing), 1);
    ASSERT_EQ(ReadTexteRecord(file, t, kReadModeDressing), 1);
    ASSERT_EQ(ReadCoteRecord(file, d, kReadModeDressing, 0), 1);
    EXPECT_TRUE(file.AtEnd());
    EXPECT_EQ(gElemTable.status[1], 106);
    EXPECT_EQ(gElemTable.view[1], 2);
    EXPECT_EQ(gElemTable.vueWord[1][3], 22);
    EXPECT_EQ(std::string(gElemTable.tag[1], 4), "TAG1");
    EXPECT_EQ(gTexteTable.status[1], 103);
    EXPECT_EQ(gTexteTable.angle[1], 365 - 360);
    EXPECT_FLOAT_EQ(gTexteTable.angleReal[1], 5.0f);
    EXPECT_EQ(gTexteTable.extra[1], 9);
    GetCote(1);
    EXPECT_EQ(gCoteBlock.current.status, 101);
    EXPECT_EQ(gCoteBlock.current.view, 3);
    EXPECT_EQ(gCoteBlock.current.reserve, 8);
    EXPECT_FLOAT_EQ(gCoteBlock.current.sizeFactor, 1.0f);
    EXPECT_EQ(gCoteBlock.current.frame, -1);

    // A short record: the reader reports it and the caller's number steps back.
    ByteCursor empty{std::string_view("abc")};
    t = 4;
    EXPECT_EQ(ReadTexteRecord(empty, t, kReadModePlan), 0);
    EXPECT_EQ(t, 3);
    EXPECT_TRUE(log_.Has("Erreur lecture textes"));

    // While the reader of a whole file keeps the failure, no box shows and the
    // first failure is kept as the cause of its own box; without one, every
    // short record tells its failure.
    const struct {
        const char* kept;  // code-page text
        const char* shown;
        int32_t (*read)();
    } shortRecords[] = {
        {"Erreur lecture textes", "Erreur lecture textes",
         [] {
             ByteCursor cursor{std::string_view("abc")};
             int32_t n = 4;
             return ReadTexteRecord(cursor, n, kReadModeDressing);
         }},
        {"Erreur lecture c\xF4tes", "Erreur lecture c\xC3\xB4tes",
         [] {
             ByteCursor cursor{std::string_view("abc")};
             int32_t n = 4;
             return ReadCoteRecord(cursor, n, kReadModeDressing, 5);
         }},
    };
    for (const auto& r : shortRecords) {
        SCOPED_TRACE(r.shown);
        log_.Clear();
        {
            const RecordFailureKept kept;
            EXPECT_EQ(r.read(), 0);
            EXPECT_EQ(shortRecords[0].read(), 0);
            EXPECT_TRUE(log_.Empty());
            EXPECT_EQ(kept.Text(), r.kept);
        }
        EXPECT_EQ(r.read(), 0);
        EXPECT_EQ(log_.Messages(), std::vector<std::string>{std::string("Erreur!|") + r.shown});
    }
}

// Files that are no plan, renamed .krd: each is refused with the reader's
// message, its name and the cause, before anything of it reaches the model.
TEST_F(PlanFileDamageTest, FilesThatAreNoPlanAreRefusedBeforeAnythingIsStored)
{
    std::string prose;
    for (int line = 0; line < 40; ++line)
        prose += "Compte rendu de chantier, semaine " + std::to_string(line) + " : voiles du niveau 2\n";
    std::string binary;
    for (int k = 0; k < 5000; ++k) binary += static_cast<char>((k * 7919) % 251);
    const std::string plan = fixtures::WritePlanBinary(fixtures::SamplePlan());
    struct Case {
        const char* what;
        std::string bytes;
        std::string cause;
    };
    const Case cases[] = {
        {"empty", "", "Le fichier est vide"},
        {"shorter than the header", "BIN", "Ce fichier n'est pas un plan : 3 octets"},
        {"text", prose,
         "Ce fichier n'est pas un plan : ses lignes d'en-t\xC3\xAAte ne sont pas celles d'un plan"},
        {"binary", binary,
         "Ce fichier n'est pas un plan : ses lignes d'en-t\xC3\xAAte ne sont pas celles d'un plan"},
        {"binary header, settings cut", plan.substr(0, 1000),
         "Ce fichier n'est pas un plan lisible : En-t\xC3\xAAte incomplet : 993 octets sur 2494"},
    };
    const std::string path = (dir_ / "plan.krd").string();
    const std::vector<std::pair<char*, size_t>> fields = {{gPlanIdentity.clientName, 40},
                                                          {gPlanIdentity.drawer, 16},
                                                          {gCartoucheFields.designation1, 40},
                                                          {gCartoucheFields.designation2, 40},
                                                          {gCartoucheFields.planNumber, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fixtures::WriteFile(path, c.bytes);
        ResetPlan();
        log_.Clear();
        // What the model held before: the refused file leaves it as it was.
        for (const auto& [field, size] : fields) std::memset(field, '#', size);
        ReadPlanFile(path.c_str(), static_cast<int32_t>(path.size()));
        EXPECT_EQ(log_.Starting("Erreur 1 "), "Erreur 1 " + path + "\n\n" + c.cause);
        EXPECT_EQ(gElemTable.count, 0);
        EXPECT_EQ(gTexteTable.count, 0);
        EXPECT_EQ(ZoneTexteCount(), 0);
        for (const auto& [field, size] : fields) EXPECT_EQ(std::string(field, size), std::string(size, '#'));
        EXPECT_MODEL_CONSISTENT();
    }
}

namespace {

// The file pages this process holds (kB): what a reader has looked at of a mapped file.
long ResidentFileKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("RssFile:", 0) == 0) return std::stol(line.substr(8));
    return 0;
}

}  // namespace

// 700 MB of zeros after a sound plan (a sparse file), in either layout: the
// reader reads the records the counts describe and the trailer at the end, not
// the zeros; the plan opens as it is, at once, without taking the file's length
// in memory. A plan that holds nothing after its head says so.
TEST_F(PlanFileDamageTest, ZerosPastTheLastSectionAreNotRead)
{
    fixtures::PlanDesc empty = fixtures::SamplePlan();
    empty.elems.clear();
    empty.textes.clear();
    empty.cotes.clear();
    empty.blocs.clear();
    empty.images.clear();
    const std::string path = (dir_ / "zeros.krd").string();
    for (bool binary : {true, false}) {
        for (const fixtures::PlanDesc& p : {fixtures::SamplePlan(), empty}) {
            SCOPED_TRACE(std::string(binary ? "binary" : "text") + (p.elems.empty() ? ", empty" : ""));
            fixtures::WriteFile(path, binary ? fixtures::WritePlanBinary(p) : fixtures::WritePlanText(p));
            std::filesystem::resize_file(path, 700ull << 20);
            ResetPlan();
            log_.Clear();
            const long before = ResidentFileKb();
            ReadPlanFile(path.c_str(), static_cast<int32_t>(path.size()));
            EXPECT_LT(ResidentFileKb() - before, 16 * 1024);
            EXPECT_EQ(gElemTable.count, static_cast<int32_t>(p.elems.size()));
            EXPECT_EQ(gTexteTable.count, static_cast<int32_t>(p.textes.size()));
            if (!p.elems.empty()) {
                EXPECT_TRUE(log_.Empty()) << log_.Starting("");
            } else {
                EXPECT_EQ(
                    log_.Messages(),
                    std::vector<std::string>{"Information|Ce plan ne contient rien apr\xC3\xA8s son "
                                             "en-t\xC3\xAAte : ni \xC3\xA9l\xC3\xA9ment, ni texte, ni cote, "
                                             "ni image, ni zone de texte.\n\n" +
                                             path});
            }
        }
    }
}
