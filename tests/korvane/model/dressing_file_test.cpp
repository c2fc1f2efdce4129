// Dressing proposals of both layouts: what they put in the model, their damaged
// forms (a truncation sweep, counts beyond the tables, cyclic nesting), the two
// sizes of the settings group, and the sections that end at the text-zone trailer.
#include "korvane/model/dressing_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "fixtures/dressing_builder.h"
#include "fixtures/message_log.h"
#include "fixtures/model_invariants.h"
#include "fixtures/plan_builder.h"
#include "korvane/base/cote_store.h"
#include "korvane/base/generator_state.h"
#include "korvane/base/image_store.h"
#include "korvane/base/records.h"
#include "korvane/base/vues.h"
#include "korvane/base/zone_texte.h"
#include "korvane/model/bloc_table.h"
#include "korvane/model/colis_table.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/plan_records.h"
#include "korvane/model/record_readers.h"
#include "korvane/model/table_overflow.h"
#include "korvane/model/texte_table.h"
#include "korvane/shell/plan_reset.h"
#include "support/test_support.h"

using namespace korvane;
using fixtures::DressingDesc;

namespace {

class DressingTest : public ::testing::Test {
   protected:
    void SetUp() override
    {
        ResetPlan();
        gModeRecord.folderMode = 0;
    }
    // Reads bytes over a plan of `elems` elements and `textes` texts.
    void Read(const std::string& bytes, int32_t elems = 0, int32_t textes = 0)
    {
        ResetPlan();
        for (int32_t e = 1; e <= elems; ++e) InitElem(NextElemSlot(), 1, 0, 2, "MUR ", 0.0f);
        for (int32_t t = 1; t <= textes; ++t) NextTexteSlot();
        log_.Clear();
        ReadHabillageBytes(bytes);
    }
    fixtures::MessageLog log_;
};

void ExpectSampleRead(const DressingDesc& d, int32_t planElems, bool tagged)
{
    EXPECT_MODEL_CONSISTENT();
    EXPECT_EQ(gCurrentCalque.vueCount, 2);
    EXPECT_EQ(gCurrentCalque.phase[2], 2);
    EXPECT_FLOAT_EQ(gVueTable.originX[1], 1000.0f);
    EXPECT_EQ(gVueTable.scale[2], 100);
    // Elements: two block members and a loose one, after the plan's, hidden.
    ASSERT_EQ(gElemTable.count, planElems + 3);
    EXPECT_EQ(std::string(gElemTable.code[planElems + 1], 4), "CP3 ");
    EXPECT_EQ(gElemTable.status[planElems + 1], 101);
    // A half wall outside every package becomes a cut line (tagged layout).
    EXPECT_EQ(std::string(gElemTable.code[planElems + 3], 4), tagged ? "COUP" : "1/2V");
    EXPECT_EQ(gBlocTable.count, 2);
    ASSERT_EQ(gBlocTable.memberCount[1], 2);
    EXPECT_EQ(gBlocTable.memberIndex[1][1], planElems + 1);
    EXPECT_EQ(gColisTable.count, 2);
    EXPECT_EQ(gColisTable.block[2], 2);
    EXPECT_EQ(gColisTable.presence[2][2], 1);
    EXPECT_EQ(gColisTable.presence[1][2], 0);
    EXPECT_EQ(std::string(gColisTable.text[1], 3), d.colisTexts ? "R10" : "101");
    EXPECT_EQ(FindBlocOfElem(planElems + 1), 1);
    EXPECT_EQ(FindColisOfMember(1, planElems + 2), 2);
    EXPECT_EQ(gCompositionTable.count, 1);
    EXPECT_EQ(gCompositionTable.heights[1][3], 30);
    ASSERT_EQ(gImageArea.count, 1);
    GetImage(1);
    EXPECT_EQ(gImageArea.current.state, 101);
    if (tagged) {
        EXPECT_EQ(gBlocTable.memberKind[2][2], 4);
        EXPECT_FLOAT_EQ(gBlocTable.extra[1][2][2], 40.0f);
        EXPECT_EQ(std::string(gCurrentCalque.title1[2], 7), "Phase 2");
        EXPECT_EQ(gCoteBlock.count, 1);
        GetCote(1);
        EXPECT_EQ(gCoteBlock.current.status, 101);
    }
}

}  // namespace

TEST_F(DressingTest, TaggedLayoutsOfBothSignaturesAndSettingsSizes)
{
    for (const char* signature : {"HABI1", "HABE1"}) {
        for (bool settings46 : {false, true}) {
            SCOPED_TRACE(std::string(signature) + (settings46 ? " 46" : " 42"));
            DressingDesc d = fixtures::SampleDressing();
            d.signature = signature;
            d.settings46 = settings46;
            d.colisTexts = settings46;
            const std::string bytes = fixtures::WriteDressingTags(d);
            EXPECT_EQ(HabillageSettingsBytes(bytes), settings46 ? 46 : 42);
            Read(bytes, 120);
            EXPECT_TRUE(log_.Empty()) << log_.Messages().front();
            ExpectSampleRead(d, 120, true);
            EXPECT_EQ(gGeneratorState.familyWord1, 11);
        }
    }
}

TEST_F(DressingTest, OldLayout)
{
    DressingDesc d = fixtures::SampleDressing();
    d.blocs[1].members.pop_back();  // no nesting in the old layout
    d.looseCotes.resize(4, d.looseCotes[0]);
    Read(fixtures::WriteDressingOld(d), 120, 10);
    EXPECT_TRUE(log_.Empty()) << log_.Messages().front();
    ExpectSampleRead(d, 120, false);
    EXPECT_EQ(gTexteTable.count, 12);  // a member text and a loose text after the plan's ten
    EXPECT_EQ(gCoteBlock.count, 4);    // the dressing's dimensions replace the plan's
    EXPECT_EQ(gElemTable.view[123], 2);
}

// Every cut of each layout reads what is whole before it, gives the read
// message and leaves a consistent model.
TEST_F(DressingTest, TruncationSweep)
{
    DressingDesc d = fixtures::SampleDressing();
    d.blocs[1].members.pop_back();
    for (bool tagged : {true, false}) {
        const std::string bytes = tagged ? fixtures::WriteDressingTags(d) : fixtures::WriteDressingOld(d);
        const size_t sections = bytes.find("IHABINUM");  // a file may end before any section
        for (size_t cut = 0; cut < bytes.size(); cut += tagged ? 7 : 13) {
            SCOPED_TRACE(cut);
            Read(bytes.substr(0, cut), 5);
            EXPECT_MODEL_CONSISTENT();
            EXPECT_GE(gElemTable.count, 5);
            for (int32_t p = 1; p <= gColisTable.count; ++p)
                EXPECT_TRUE(gColisTable.block[p] == 0 || gColisTable.block[p] <= gBlocTable.count);
            if (tagged && cut < sections) {
                EXPECT_FALSE(log_.Empty());
            }
        }
    }
}

// A status word of the largest integer, in each record a dressing hides by
// raising its word by 100: the word is bounded first, so the object stays
// hidden at the largest value and nothing overflows (the sanitizer build
// stops on an overflow). fuzz/corpus/dressing_tags keeps this file.
DressingDesc LargestStatuses()
{
    DressingDesc d = fixtures::SampleDressing();
    constexpr int32_t kLargest = std::numeric_limits<int32_t>::max();
    d.looseElems[0].status = kLargest;
    d.looseTextes[0].status = kLargest;
    d.looseCotes[0].status = kLargest;
    d.images[0].state = kLargest;
    d.blocs[0].members[0].elem.status = kLargest - 50;
    return d;
}

TEST_F(DressingTest, LargestStatusWordsStayHiddenWithoutOverflow)
{
    constexpr int32_t kLargest = std::numeric_limits<int32_t>::max();
    // The tagged layout: the older one's fields of five columns hold no such word.
    Read(fixtures::WriteDressingTags(LargestStatuses()));
    {
        EXPECT_MODEL_CONSISTENT();
        ASSERT_EQ(gElemTable.count, 3);
        EXPECT_EQ(gElemTable.status[1], kLargest);  // the first block member
        EXPECT_EQ(gElemTable.status[3], kLargest);  // the loose element
        EXPECT_EQ(gTexteTable.status[gTexteTable.count], kLargest);
        ASSERT_GE(gCoteBlock.count, 1);
        GetCote(gCoteBlock.count);
        EXPECT_EQ(gCoteBlock.current.status, kLargest);
        ASSERT_EQ(gImageArea.count, 1);
        GetImage(1);
        EXPECT_EQ(gImageArea.current.state, kLargest);
    }
    EXPECT_EQ(HiddenWord(1), 101);
    EXPECT_EQ(HiddenWord(-5), 95);
    EXPECT_EQ(HiddenWord(kLargest - 100), kLargest);
}

TEST_F(DressingTest, DamagedCountsAndNestingAreRefused)
{
    DressingDesc many = fixtures::SampleDressing();
    many.vues.resize(kMaxVues + 1, many.vues[0]);
    Read(fixtures::WriteDressingTags(many), 3);
    // One box: the failure, then what failed.
    EXPECT_EQ(log_.Messages(),
              std::vector<std::string>{
                  "Erreur!|Une erreur est survenue lors de la lecture\n\nErreur lecture Datas"});
    EXPECT_EQ(gElemTable.count, 3);
    EXPECT_MODEL_CONSISTENT();

    DressingDesc cyclic = fixtures::SampleDressing();
    fixtures::DressingMember back;
    back.kind = 4;
    back.nested = 2;
    cyclic.blocs[0].members.push_back(back);  // 1 holds 2, which holds 1
    fixtures::DressingMember nowhere = back;
    nowhere.nested = 9;
    cyclic.blocs[0].members.push_back(nowhere);
    Read(fixtures::WriteDressingTags(cyclic));
    EXPECT_TRUE(log_.Empty());
    int32_t nested = 0;
    for (int32_t b = 1; b <= 2; ++b)
        for (int32_t k = 1; k <= gBlocTable.memberCount[b]; ++k) nested += gBlocTable.memberKind[b][k] == 4;
    EXPECT_EQ(nested, 1);  // the link that closes the cycle and the one to no block are dropped

    DressingDesc unknown = fixtures::SampleDressing();
    unknown.signature = "HABI9";
    Read(fixtures::WriteDressingTags(unknown));
    EXPECT_TRUE(log_.Has("Le format du fichier d'habillage n'est pas connu."));

    DressingDesc folder = fixtures::SampleDressing();
    folder.folderMarker = true;
    folder.colis[1].bloc = 9;  // a block the file does not hold
    Read(fixtures::WriteDressingTags(folder));
    EXPECT_TRUE(
        log_.Has("Vous essayez de lire un habillage qui n'est pas compatible avec le mode dans lequel vous "
                 "\xC3\xAAtes actuellement (habillage / habillage en mode gestion par dossier)"));
    // Refused, but what was read stays consistent until a new drawing replaces it.
    EXPECT_EQ(gColisTable.block[2], 0);
}

// A proposal file that cannot be read says so in one box, which names the file
// and the cause: the system's reason when it cannot be opened, what could not
// be read when its bytes are not a proposal's. Read whole, it says nothing.
TEST_F(DressingTest, AFileNotReadIsToldOnceWithItsNameAndCause)
{
    namespace fs = std::filesystem;
    const fixtures::ScratchDir dir("dressing_named");
    const fs::path file = dir / "H010042_01.HAB";
    const std::string whole = fixtures::WriteDressingTags(fixtures::SampleDressing());
    DressingDesc unknown = fixtures::SampleDressing();
    unknown.signature = "HABI9";
    const auto write = [&](std::string bytes) {
        return [&file, bytes] { fixtures::WriteFile(file, bytes); };
    };
    const std::string named = std::string(kDressingReadError) + "\n\n" + file.string();
    struct Case {
        const char* what;
        std::function<void()> make;
        std::string told;  // empty: no box
    };
    std::vector<Case> cases = {
        {"read whole", write(whole), ""},
        {"a folder in its place", [&] { fs::create_directories(file); },
         named + "\n\n" + std::strerror(EISDIR)},
        {"its settings cut short", write(whole.substr(0, 60)), named + "\n\nErreur lecture Datas"},
        {"its records cut short", write(whole.substr(0, whole.find("IHABINUM") - 1)),
         named + "\n\nErreur lecture c\xC3\xB4tes"},
        {"not a proposal of this program", write(fixtures::WriteDressingTags(unknown)),
         "Le format du fichier d'habillage n'est pas connu.\n\n" + file.string()},
    };
    // Root reads a file of any mode: the refusal is met only by other users.
    if (::geteuid() != 0) {
        cases.push_back({"a file its user may not read",
                         [&] {
                             fixtures::WriteFile(file, whole);
                             ::chmod(file.c_str(), 0);
                         },
                         named + "\n\n" + std::strerror(EACCES)});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(file);
        c.make();
        ResetPlan();
        log_.Clear();
        ReadHabillage(file.c_str(), static_cast<int32_t>(file.string().size()));
        EXPECT_EQ(log_.Messages(), c.told.empty() ? std::vector<std::string>{}
                                                  : std::vector<std::string>{"Erreur!|" + c.told});
        EXPECT_MODEL_CONSISTENT();
    }
    ::chmod(file.c_str(), 0600);
}

// More packages than the table holds: the first 500 are kept with their
// per-view lists, generated flags and texts, the rest read past and counted
// as left out; the objects after them read as in any proposal.
TEST_F(DressingTest, PackagesBeyondTheTableAreReadPast)
{
    DressingDesc d = fixtures::SampleDressing();
    d.colisTexts = true;
    d.colisGenerated = true;
    d.colis.resize(kMaxColis + 4, d.colis[1]);
    d.colis[kMaxColis - 1].number = 777;
    d.colis[kMaxColis - 1].generated = 1;
    d.colis[kMaxColis].number = 888;
    for (bool tagged : {true, false}) {
        SCOPED_TRACE(tagged ? "tagged" : "old");
        Read(tagged ? fixtures::WriteDressingTags(d) : fixtures::WriteDressingOld(d));
        EXPECT_TRUE(log_.Empty()) << log_.Starting("");
        EXPECT_MODEL_CONSISTENT();
        EXPECT_EQ(gColisTable.count, kMaxColis);
        EXPECT_EQ(gTableOverflows.dropped[static_cast<int>(OverflowTable::Colis)], 4);
        EXPECT_EQ(std::string(gColisTable.text[kMaxColis], 4), tagged ? "R777" : "777 ");
        if (tagged) EXPECT_EQ(gColisTable.generated[kMaxColis], 1);
        EXPECT_EQ(gColisTable.presence[2][kMaxColis], 1);
        EXPECT_EQ(gElemTable.count, 3);
        EXPECT_EQ(gImageArea.count, 1);
    }
}

// Without "FIN_FICH" the sections end where the text-zone trailer begins: the
// file reads whole, without a message, and its zones are read.
TEST_F(DressingTest, SectionsStopAtTheTextZoneTrailer)
{
    DressingDesc d = fixtures::SampleDressing();
    d.finFich = false;
    const std::string bytes =
        fixtures::AppendZoneTrailer(fixtures::WriteDressingTags(d), fixtures::SampleZones(), false);
    Read(bytes);
    EXPECT_TRUE(log_.Empty());
    EXPECT_EQ(ZoneTexteCount(), static_cast<int32_t>(fixtures::SampleZones().size()));
    EXPECT_EQ(gColisTable.count, 2);
}

// The demo's dressing proposals read without a message.
TEST_F(DressingTest, DemoProposalsRead)
{
    int proposals = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(
             std::filesystem::path(KORVANE_SOURCE_DIR) / "samples")) {
        if (entry.path().extension() != ".HAB") continue;
        SCOPED_TRACE(entry.path().string());
        const std::string name = entry.path().string();
        ResetPlan();
        log_.Clear();
        ReadHabillage(name.c_str(), static_cast<int32_t>(name.size()));
        EXPECT_TRUE(log_.Empty());
        EXPECT_GT(gCurrentCalque.vueCount, 0);
        EXPECT_MODEL_CONSISTENT();
        ++proposals;
    }
    EXPECT_GE(proposals, 1);
}
