// The formwork accessory generators: each family built at a turned origin and
// read back in its local frame, rebuilt elsewhere and back, at the tables' caps,
// and from damaged parameters.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "fixtures/message_log.h"
#include "fixtures/model_builders.h"
#include "fixtures/model_invariants.h"
#include "korvane/accessories/console_cp3.h"
#include "korvane/accessories/console_cp3_1720.h"
#include "korvane/accessories/console_cph.h"
#include "korvane/accessories/equipment_placement.h"
#include "korvane/accessories/generator_frame.h"
#include "korvane/accessories/platform_ppf.h"
#include "korvane/accessories/scs_shoring.h"
#include "korvane/base/cote_store.h"
#include "korvane/base/fixed_text.h"
#include "korvane/base/records.h"
#include "korvane/base/vues.h"
#include "korvane/model/bloc_table.h"
#include "korvane/model/colis_table.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/plan_file.h"
#include "korvane/model/texte_table.h"

using namespace korvane;

namespace {

constexpr float kPi = 3.1415927f;
// Tolerance for every coordinate comparison. Values are rotated into world coordinates near
// 1000..2000 and back, and float rounding over that round trip stays far below 0.05.
constexpr float kTol = 0.05f;

// Frame a generator is built in. The tests build at a Place and read results back with ToLocal, so
// the expected numbers are the same whatever the origin and turn.
struct Place {
    float x0, y0, a;  // a in radians
};
// A 30-degree turn mixes both axes into every coordinate. The half turn flips both axes and gives
// text angles near 180, so AngleOnceDrawn's upside-down correction is exercised.
const Place kTurned{1000.0f, 2000.0f, 30.0f * kPi / 180.0f};
const Place kHalfTurn{1000.0f, 2000.0f, kPi};

// Inverse of the frame: translate by the origin, then rotate by -a. Example with kHalfTurn: world
// (900, 2000) gives dx = -100, dy = 0, c = -1, s ≈ 0, hence local (100, ~0).
std::pair<float, float> ToLocal(const Place& f, float x, float y)
{
    const float dx = x - f.x0, dy = y - f.y0, c = std::cos(f.a), s = std::sin(f.a);
    return {dx * c + dy * s, -dx * s + dy * c};
}

// Members of block b of the given kind (elements or texts) and code, in member order.
std::vector<int32_t> MembersOf(int32_t b, int32_t kind, const char* code)
{
    // Results keep block member order, so index [0] in the tests is the first matching member as
    // the generator added it.
    std::vector<int32_t> out;
    // Member lists are 1-based, from 1 through memberCount inclusive.
    for (int32_t k = 1; k <= gBlocTable.memberCount[b]; ++k) {
        const int32_t n = gBlocTable.memberIndex[b][k];
        if (gBlocTable.memberKind[b][k] != kind) continue;
        // Codes are compared over exactly four characters. The kind picks whether the index is
        // looked up in the element table or the text table.
        if (FieldEquals(kind == kMembreElem ? gElemTable.code[n] : gTexteTable.code[n], code, 4))
            out.push_back(n);
    }
    return out;
}

// Element members of block b with the given four-character code.
std::vector<int32_t> ElemsOf(int32_t b, const char* code)
{
    return MembersOf(b, kMembreElem, code);
}

// Text members of block b with the given four-character code.
std::vector<int32_t> TextesOf(int32_t b, const char* code)
{
    return MembersOf(b, kMembreTexte, code);
}

// Codes of the element members in order.
std::string ElemCodes(int32_t b)
{
    // Space-joined codes, for example "CP3E CP3F CP3F CP3Z". Text members are skipped, so
    // comparing this string pins both which elements exist and their order.
    std::string out;
    for (int32_t k = 1; k <= gBlocTable.memberCount[b]; ++k) {
        if (gBlocTable.memberKind[b][k] != kMembreElem) continue;
        if (!out.empty()) out += ' ';
        // Exactly four characters are copied, the same width FieldEquals compares.
        out.append(gElemTable.code[gBlocTable.memberIndex[b][k]], 4);
    }
    return out;
}

std::string TexteString(int32_t t)
{
    // Built from the stored length, not from a terminator, so a check such as "5000" with length 4
    // also pins the length field.
    return std::string(gTexteTable.text[t], static_cast<size_t>(gTexteTable.length[t]));
}

// Vertices of e in the local frame.
std::vector<std::pair<float, float>> LocalVertices(int32_t e, const Place& f)
{
    // Vertices 1..vertexCount of element e, each mapped into the frame f.
    std::vector<std::pair<float, float>> out;
    for (int32_t i = 1; i <= gElemTable.vertexCount[e]; ++i)
        out.push_back(ToLocal(f, gElemTable.x[e][i], gElemTable.y[e][i]));
    return out;
}

// Compares every vertex of e in the frame f against the expected list, with the element code and
// 1-based vertex number in each failure message.
void ExpectVertices(int32_t e, const Place& f, std::initializer_list<std::pair<float, float>> expected)
{
    // ASSERT on the count first, so the loop below never indexes got past its end when the counts
    // differ.
    auto got = LocalVertices(e, f);
    ASSERT_EQ(got.size(), expected.size()) << std::string(gElemTable.code[e], 4);
    size_t i = 0;
    for (const auto& [u, v] : expected) {
        EXPECT_NEAR(got[i].first, u, kTol) << std::string(gElemTable.code[e], 4) << " vertex " << i + 1;
        EXPECT_NEAR(got[i].second, v, kTol) << std::string(gElemTable.code[e], 4) << " vertex " << i + 1;
        ++i;
    }
}

// The plan drawing turns a text flagged "O" that would read upside down and
// keeps the half turn, so once drawn such a text holds its upright angle.
int32_t AngleOnceDrawn(int32_t t, int32_t angle)
{
    // Texts not flagged 'O' keep the angle the generator wrote.
    if (gTexteTable.flag1[t] != 'O') return angle;
    int32_t d = angle;
    if (d > 360) d -= 360;
    if (d < -360) d += 360;
    if (d > 270) d -= 360;
    if (d <= -270) d += 360;
    // Inside (-90, 90] the angle is returned unchanged, otherwise it is turned half a turn.
    // Traces: 270 stays 270 after folding and gives 90; 180 gives 0; 120 gives -60; 30 stays 30.
    return d > -90 && d <= 90 ? angle : d - 180;
}

// Checks a generated text's string, its local position, its angle after the drawing correction,
// and status 15, the same status the tests expect of generated elements.
void ExpectTexte(int32_t t, const Place& f, const char* text, float u, float v, int32_t angle)
{
    EXPECT_EQ(TexteString(t), text);
    auto [lu, lv] = ToLocal(f, gTexteTable.x[t], gTexteTable.y[t]);
    EXPECT_NEAR(lu, u, kTol) << text;
    EXPECT_NEAR(lv, v, kTol) << text;
    EXPECT_EQ(gTexteTable.angle[t], AngleOnceDrawn(t, angle)) << text;
    EXPECT_EQ(gTexteTable.status[t], 15);
}

// The x extent of element e in the local frame.
std::pair<float, float> LocalXRange(int32_t e, const Place& f)
{
    // The sentinels are replaced by the first vertex. An element with no vertices would return
    // (1e9, -1e9).
    float lo = 1e9f, hi = -1e9f;
    // The comma operator updates both bounds in one statement.
    for (const auto& [u, v] : LocalVertices(e, f)) lo = std::min(lo, u), hi = std::max(hi, u);
    return {lo, hi};
}

// Common fixture. Each test starts from a reset model, so the first package and block it creates
// are number 1, which many assertions rely on.
class GeneratorsTest : public ::testing::Test {
   protected:
    void SetUp() override
    {
        // Reset before each test, so table counts start empty; the next lines then set the view
        // count, scale, phase and generator globals.
        fixtures::ResetModel(1);
        gCurrentCalque.vueCount = 3;
        gPlanSettings.scale = 100;
        // Phase starts at 0. The CP3 worked case expects generation to advance it to 1.
        PhaseCourante() = 0;
        // Generator parameter structs are globals that the generators both read and overwrite (SCS
        // rewrites left, right and total). They are reset so one test's values never leak into the
        // next.
        gConsoleCP3Tailles = TextSizes{};
        gConsoleCP3ModelTailles = TextSizes{};
        gSCSParam = SCSParam{};
        gConsoleCPHParam = ConsoleCPHParam{};
        gPlateformePPFParam = PlateformePPFParam{};
    }
    // Reset again after each test so no model state outlives it.
    void TearDown() override { fixtures::ResetModel(); }

    // Collects the messages emitted during a test, queried with Starting, Has and Empty.
    fixtures::MessageLog messages_;
};

// ---------------------------------------------------------------- CP3

class CP3WorkedCase : public GeneratorsTest, public ::testing::WithParamInterface<Place> {};

// Two brackets on a 3200 console, checked member by member in both frames.
TEST_P(CP3WorkedCase, TwoBracketsAtTurnedOrigin)
{
    const Place f = GetParam();
    // Only the first two positions are read, since the bracket count passed is 2.
    const int32_t pos[3] = {600, 2600, 0};
    // A 0 is passed in the slot that later tests fill with 1 and 7 as package numbers, and here a
    // new package appears: the count goes from 0 to 1.
    GenConsoleCP3(f.x0, f.y0, 3200, f.a, 2, pos, 0, 0, 0, "CP3E", 0, 0);

    // Exactly one package, pointing at block 1.
    ASSERT_EQ(gColisTable.count, 1);
    const int32_t b = gColisTable.block[1];
    ASSERT_EQ(b, 1);
    EXPECT_EQ(gColisTable.presence[1][1], 1);
    EXPECT_EQ(gColisTable.generated[1], 1);
    // The block's plane word at [1][1] is 1.
    EXPECT_EQ(gBlocTable.plane[b][1][1], 1);
    // Outline first, then the two brackets, then one strip element. Texts are not listed here.
    EXPECT_EQ(ElemCodes(b), "CP3E CP3F CP3F CP3Z");

    const int32_t outline = ElemsOf(b, "CP3E")[0];
    // Closed rectangle 3200 long and 1910 deep below the origin; the fifth vertex repeats the
    // first.
    ExpectVertices(outline, f, {{0, 0}, {3200, 0}, {3200, -1910}, {0, -1910}, {0, 0}});
    EXPECT_EQ(gElemTable.subKind[outline], 'M');
    EXPECT_EQ(gElemTable.status[outline], 15);
    // The outline takes phase 1, and the current phase moved from 0, set in SetUp, to 1.
    EXPECT_EQ(gElemTable.phase[outline], 1);
    EXPECT_EQ(PhaseCourante(), 1);
    // Outline params[2] holds the bracket count, 2, and params[16] holds 1.
    EXPECT_EQ(gElemTable.params[outline][2], 2);
    EXPECT_EQ(gElemTable.params[outline][16], 1);
    const auto brackets = ElemsOf(b, "CP3F");
    EXPECT_EQ(gElemTable.params[brackets[0]][1], 600);  // the second element keeps the positions
    EXPECT_EQ(gElemTable.params[brackets[0]][2], 2600);
    // Each bracket runs from its position out 52 on either side (548..652), down the full 1910
    // depth, and closes back at 600.
    ExpectVertices(brackets[0], f, {{600, 0}, {548, 0}, {548, -1910}, {652, -1910}, {652, 0}, {600, 0}});
    ExpectVertices(brackets[1], f,
                   {{2600, 0}, {2548, 0}, {2548, -1910}, {2652, -1910}, {2652, 0}, {2600, 0}});

    const int32_t strips = ElemsOf(b, "CP3Z")[0];
    // Four strips of four vertices, each 50 deep. Every strip starts 150 from its bracket (600 ±
    // 150, 2600 ± 150). Outer strips end 79 from the console ends; inner strips are 400 long.
    ExpectVertices(strips, f,
                   {{450, 0},
                    {450, -50},
                    {79, -50},
                    {79, 0},  // left of bracket 1: 600 - 229 = 371
                    {750, 0},
                    {750, -50},
                    {1150, -50},
                    {1150, 0},  // inner 400
                    {2450, 0},
                    {2450, -50},
                    {2050, -50},
                    {2050, 0},  // inner 400
                    {2750, 0},
                    {2750, -50},
                    {3121, -50},
                    {3121, 0}});  // right: 3200 - 2600 - 229 = 371
    // Vertices 1, 5, 9 and 13, the first of each four-vertex strip, carry kind 1.
    for (int32_t i = 1; i <= 16; i += 4) EXPECT_EQ(gElemTable.kind[strips][i], 1);

    // Whole degrees rounded half up: 30 degrees gives 30, the half turn gives 180.
    const int32_t deg = static_cast<int32_t>(f.a * 180.0f / kPi + 0.5f);
    const auto numc = TextesOf(b, "NUMC");
    ASSERT_EQ(numc.size(), 1u);
    // The label sits at mid-length, 1600, and 2200 below the origin, 290 past the 1910 depth.
    auto [nu, nv] = ToLocal(f, gTexteTable.x[numc[0]], gTexteTable.y[numc[0]]);
    EXPECT_NEAR(nu, 1600, kTol);
    EXPECT_NEAR(nv, -2200, kTol);
    const auto texts = TextesOf(b, "TCP3");
    ASSERT_EQ(texts.size(), 3u);
    // End texts lie a third of the depth down (-636.67) and are turned a quarter from the console.
    // The middle text "2000" is the bracket spacing 2600 - 600, placed at mid-length.
    ExpectTexte(texts[0], f, "600", 900, -1910.0f / 3.0f, deg + 90);
    ExpectTexte(texts[1], f, "2000", 1600, -1500, deg);
    ExpectTexte(texts[2], f, "600", 2300, -1910.0f / 3.0f, deg + 90);
    // Cross-table consistency checked by the shared fixture macro.
    EXPECT_MODEL_CONSISTENT();
}

// Runs the worked case at 30 degrees and at a half turn.
INSTANTIATE_TEST_SUITE_P(Frames, CP3WorkedCase, ::testing::Values(kTurned, kHalfTurn));

TEST_F(GeneratorsTest, CP3WalkwayReturnsAndStrips)
{
    // Deep console, three brackets, a left return with its panel and post.
    gGeneratorSettings.variantCP3 = 1;  // 15: every panel, unfolded
    // Three brackets 2000 apart on a 5200 console, with -1910 in the first extension slot and code
    // "CP3M".
    const int32_t pos[3] = {600, 2600, 4600};
    // The variant setting is read during the call and restored right after, so later generator
    // calls in this process are unaffected.
    GenConsoleCP3(0, 0, 5200, 0, 3, pos, -1910, 0, 0, "CP3M", 4, 0);
    gGeneratorSettings.variantCP3 = 0;
    const int32_t b = gColisTable.block[1];
    // Setting 1 is stored in the package as variant 15.
    EXPECT_EQ(gColisTable.variant[1][1], 15);
    const Place o{0, 0, 0};
    // The outline is deeper (2575) and gains the diagonal return from (0, -1910) to (-1910, 0).
    // Vertices 8..11 add two segments at -1910 between the brackets, each started by kind 1
    // (checked below).
    ExpectVertices(ElemsOf(b, "CP3M")[0], o,
                   {{0, 0},
                    {5200, 0},
                    {5200, -2575},
                    {0, -2575},
                    {0, -1910},
                    {-1910, 0},
                    {0, 0},
                    {655, -1910},
                    {2545, -1910},
                    {2655, -1910},
                    {4545, -1910}});
    EXPECT_EQ(gElemTable.kind[ElemsOf(b, "CP3M")[0]][8], 1);
    EXPECT_EQ(gElemTable.kind[ElemsOf(b, "CP3M")[0]][10], 1);
    const auto panels = ElemsOf(b, "CP3G");
    // Five netting panels, the last being the return panel.
    ASSERT_EQ(panels.size(), 5u);  // four netting panels and the left return
    // Netting panels use hatch 102.
    EXPECT_EQ(gElemTable.hatch[panels[0]], 102);
    // The return panel is a quadrilateral kept 20 inside the axes and parallel to the diagonal.
    ExpectVertices(panels[4], o, {{-1665, -20}, {-20, -1660}, {-20, -2460}, {-2465, -20}, {-1665, -20}});
    const auto posts = ElemsOf(b, "SCPP");
    ASSERT_EQ(posts.size(), 1u);
    // Post params[1] is 11.
    EXPECT_EQ(gElemTable.params[posts[0]][1], 11);
    // h = 800 (no folded netting), Yb = -1910 - 665 + 85
    ExpectVertices(posts[0], o, {{-40, -1690}, {-40, -3290}, {40, -3290}, {40, -1690}, {-40, -1690}});
    // The brackets reach 225 deeper than the console.
    EXPECT_NEAR(gElemTable.y[ElemsOf(b, "CP3F")[0]][3], -2800.0f, kTol);
}

TEST_F(GeneratorsTest, CP3StripThresholdAndNarrowSpacing)
{
    // One case per left position, with the vertex count expected for the strip element.
    struct Case {
        int32_t pos1;
        int32_t strips;  // points of the strip element
    };
    // Left strip of bracket 1: pos1 - 229 below 113 is left out.
    for (Case c : {Case{341, 12}, Case{342, 16}}) {
        // Reset per case, since each generation appends a package and ElemsOf reads block 1.
        fixtures::ResetModel(1);
        const int32_t pos[3] = {c.pos1, c.pos1 + 2000, 0};
        // The length is pos1 + 2600, so the right end always leaves 600 past bracket 2 and only
        // the left strip changes.
        GenConsoleCP3(0, 0, c.pos1 + 2600, 0, 2, pos, 0, 0, 0, "CP3E", 0, 0);
        EXPECT_EQ(gElemTable.vertexCount[ElemsOf(gColisTable.block[1], "CP3Z")[0]], c.strips) << c.pos1;
    }
    // Spacing 1250: no outer strips, inner strips of 250.
    fixtures::ResetModel(1);
    // Brackets 1250 apart. Each end leaves 371, above the 113 threshold, yet no outer strips
    // appear, so narrow spacing alone removes them.
    const int32_t pos[3] = {600, 1850, 0};
    GenConsoleCP3(0, 0, 2450, 0, 2, pos, 0, 0, 0, "CP3E", 0, 0);
    const int32_t z = ElemsOf(gColisTable.block[1], "CP3Z")[0];
    // The inner strips are 250 long (750..1000 and 1450..1700), still starting 150 from the
    // brackets.
    ExpectVertices(
        z, {0, 0, 0},
        {{750, 0}, {750, -50}, {1000, -50}, {1000, 0}, {1700, 0}, {1700, -50}, {1450, -50}, {1450, 0}});
}

TEST_F(GeneratorsTest, CP3FoldedNettingWarnsAndGoesOn)
{
    // Setting 2 is stored as variant 31. It is restored after the call, as in the walkway test.
    gGeneratorSettings.variantCP3 = 2;  // 31: folded netting included
    const int32_t pos[3] = {600, 2600, 0};
    GenConsoleCP3(0, 0, 3200, 0, 2, pos, 0, 0, 0, "CP3E", 4, 1);
    gGeneratorSettings.variantCP3 = 0;
    // Matched by prefix only. A warning is emitted, yet generation continues and both brackets are
    // still made.
    EXPECT_FALSE(messages_.Starting("Votre grillage repli").empty());
    EXPECT_EQ(ElemsOf(gColisTable.block[1], "CP3F").size(), 2u);
    // Folded netting: panels of 340.
    const int32_t g = ElemsOf(gColisTable.block[1], "CP3G")[1];
    // The second netting panel is 340 high between vertices 1 and 3.
    EXPECT_NEAR(gElemTable.y[g][1] - gElemTable.y[g][3], 340.0f, kTol);
}

TEST_F(GeneratorsTest, CP3ShortRunMakesOnlyThePackage)
{
    const int32_t pos[3] = {600, 2600, 0};
    // Zero length: the package is made, but its block has no members, and no element or text is
    // written.
    GenConsoleCP3(0, 0, 0, 0, 2, pos, 0, 0, 0, "CP3E", 0, 0);
    EXPECT_EQ(gColisTable.count, 1);
    EXPECT_EQ(gBlocTable.memberCount[gColisTable.block[1]], 0);
    EXPECT_EQ(gElemTable.count, 0);
    EXPECT_EQ(gTexteTable.count, 0);
}

// A generated CP3 console rebuilt by the equipment re-placement at another place.
void RebuildCP3(int32_t p, const Place& f)
{
    gColisTable.generated[p] = 1;
    int32_t done = 0;
    PlaceConsoleCP3(p, f.x0, f.y0, f.a, done);
    EXPECT_EQ(done, 1);
}

// World coordinates of every element member, in order.
std::vector<float> Snapshot(int32_t b)
{
    // Flattened world coordinates in member order: every vertex of each element, one point per
    // text. Two snapshots compare only if counts and order match.
    std::vector<float> out;
    for (int32_t k = 1; k <= gBlocTable.memberCount[b]; ++k) {
        const int32_t n = gBlocTable.memberIndex[b][k];
        if (gBlocTable.memberKind[b][k] == kMembreElem) {
            for (int32_t i = 1; i <= gElemTable.vertexCount[n]; ++i)
                out.push_back(gElemTable.x[n][i]), out.push_back(gElemTable.y[n][i]);
        } else if (gBlocTable.memberKind[b][k] == kMembreTexte) {
            out.push_back(gTexteTable.x[n]), out.push_back(gTexteTable.y[n]);
        }
    }
    return out;
}

void ExpectSameSnapshot(const std::vector<float>& a, const std::vector<float>& b)
{
    // ASSERT on the size first, so the element-wise loop never reads past the shorter vector.
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], b[i], kTol) << i;
}

TEST_F(GeneratorsTest, CP3RebuildRoundTripKeepsNumbersNamesAndWords)
{
    // The second place is both moved and turned a half turn, so a frame error cannot cancel out.
    const Place a = kTurned, bPlace{-5000.0f, 300.0f, kPi};
    const int32_t pos[3] = {600, 2600, 0};
    GenConsoleCP3(a.x0, a.y0, 3200, a.a, 2, pos, -400, 300, 0, "CP3E", 0, 0);
    const int32_t p = 1, blk = gColisTable.block[1];
    // The package name is written to the package text field, 20 characters wide. The rebuilt label
    // must show it.
    SetField(gColisTable.text[p], 20, "C-17");
    // Variant 7 for view 1, which must survive every rebuild.
    gColisTable.variant[1][p] = 7;
    // A first build in view 1 with the name and variant, as the dressing gives them.
    RebuildCP3(p, a);
    const int32_t first = gBlocTable.memberIndex[blk][1];
    gElemTable.params[first][13] = 2;  // upright on bracket 1
    gElemTable.params[first][14] = 3;  // cross mark on bracket 2
    gElemTable.z[first][1] = 250.0f;
    gElemTable.vueWord[first][2] = 22;
    const int32_t numc = TextesOf(blk, "NUMC")[0];
    gTexteTable.height[numc] = 3.5f, gTexteTable.width[numc] = 2.5f;
    // Copies the 1-based member list and kinds, so the old members can be checked after the block
    // is rebuilt.
    const auto oldMembers = std::vector<int32_t>(
        gBlocTable.memberIndex[blk] + 1, gBlocTable.memberIndex[blk] + 1 + gBlocTable.memberCount[blk]);
    const auto oldKinds = std::vector<int32_t>(gBlocTable.memberKind[blk] + 1,
                                               gBlocTable.memberKind[blk] + 1 + gBlocTable.memberCount[blk]);

    RebuildCP3(p, bPlace);
    // A rebuild reuses the package and the block number; no new package or block is created.
    EXPECT_EQ(gColisTable.count, 1);
    EXPECT_EQ(gBlocTable.count, 1);
    EXPECT_EQ(gColisTable.block[p], blk);
    // Every old member's status drops to 0: the rebuild retires the previous members instead of
    // moving them.
    for (size_t k = 0; k < oldMembers.size(); ++k) {
        const int32_t status =
            oldKinds[k] == kMembreElem ? gElemTable.status[oldMembers[k]] : gTexteTable.status[oldMembers[k]];
        EXPECT_EQ(status, 0) << k;
    }
    // A→B→A→B→A. Comparing each place's snapshot with its earlier one shows the coordinates do not
    // drift across rebuilds.
    const std::vector<float> afterB = Snapshot(blk);
    RebuildCP3(p, a);
    const std::vector<float> backAtA = Snapshot(blk);
    RebuildCP3(p, bPlace);
    ExpectSameSnapshot(Snapshot(blk), afterB);  // no drift
    RebuildCP3(p, a);
    ExpectSameSnapshot(Snapshot(blk), backAtA);

    // Names, words and sizes survived three rebuilds.
    const int32_t e1 = gBlocTable.memberIndex[blk][1];
    EXPECT_EQ(gElemTable.params[e1][13], 2);
    EXPECT_EQ(gElemTable.params[e1][14], 3);
    EXPECT_EQ(gElemTable.params[e1][3], -400);
    EXPECT_EQ(gElemTable.params[e1][4], 300);
    EXPECT_EQ(gElemTable.z[e1][1], 250.0f);
    // The z and view word set on the first element also reach other members (CP3Z vertex 2, a
    // CP3F).
    EXPECT_EQ(gElemTable.z[ElemsOf(blk, "CP3Z")[0]][2], 250.0f);
    EXPECT_EQ(gElemTable.vueWord[e1][2], 22);
    EXPECT_EQ(gElemTable.vueWord[ElemsOf(blk, "CP3F")[0]][2], 22);
    EXPECT_EQ(gColisTable.variant[1][p], 7);
    // Params 13 and 14 add one CP3X element and give the second bracket its 12-point mark.
    EXPECT_EQ(ElemsOf(blk, "CP3X").size(), 1u);
    EXPECT_EQ(gElemTable.vertexCount[ElemsOf(blk, "CP3F")[1]], 12);  // the mark
    EXPECT_EQ(ElemsOf(blk, "CP3G").size(), 3u);
    const int32_t label = TextesOf(blk, "NUMC")[0];
    EXPECT_EQ(TexteString(label), "C-17");
    EXPECT_EQ(gTexteTable.height[label], 3.5f);
    EXPECT_EQ(gTexteTable.width[label], 2.5f);
    // Extensions: the left top (400) and the right bottom (300) give two texts each at their ends.
    const auto texts = TextesOf(blk, "TCP3");
    // Each extension adds a second text at its end. The left "1000" spans -400..600, the right
    // "900" spans 2600..3500, hence five texts.
    ASSERT_EQ(texts.size(), 5u);
    // Angles are given directly as 30 because kTurned is 30 degrees and these texts are not turned
    // a quarter.
    ExpectTexte(texts[0], a, "1000", 100, -200, 30);  // over -400..600
    ExpectTexte(texts[1], a, "600", 300, -1500, 30);
    ExpectTexte(texts[2], a, "2000", 1600, -1500, 30);
    ExpectTexte(texts[3], a, "600", 2900, -200, 30);
    ExpectTexte(texts[4], a, "900", 3050, -1500, 30);  // 2600..3500
    EXPECT_MODEL_CONSISTENT();
}

// ---------------------------------------------------------------- SCS

class SCSWorkedCase : public GeneratorsTest, public ::testing::WithParamInterface<Place> {};

// A span of 2400 with posts at 800 and 1600, checked in both frames.
TEST_P(SCSWorkedCase, SpanOf24WithTwoPosts)
{
    const Place f = GetParam();
    SCSParam& s = gSCSParam;
    // Span word 24 yields a 2400 length, as the axis and the "2400" text show.
    s.spanWord = 24, s.postCount = 2, s.posts[0] = 800, s.posts[1] = 1600;
    s.x0 = f.x0, s.y0 = f.y0, s.angle = f.a;
    BuildSCS(0, 0);
    ASSERT_EQ(gColisTable.count, 1);
    const int32_t b = gColisTable.block[1];
    EXPECT_EQ(ElemCodes(b), "SCSA SCSC SCSU SCSU SCSZ");
    const int32_t axis = ElemsOf(b, "SCSA")[0];
    // The axis line is drawn twice, then a 1750-deep rectangle. Vertices 1..3 have kind 1 and 4..7
    // kind 2.
    ExpectVertices(axis, f, {{0, 0}, {2400, 0}, {0, 0}, {2400, 0}, {2400, -1750}, {0, -1750}, {0, 0}});
    for (int32_t i = 1; i <= 7; ++i) EXPECT_EQ(gElemTable.kind[axis][i], i <= 3 ? 1 : 2);
    EXPECT_EQ(gElemTable.subKind[axis], 'M');
    // params[20] holds the span word and params[9] the first post position.
    EXPECT_EQ(gElemTable.params[axis][20], 24);
    EXPECT_EQ(gElemTable.params[axis][9], 800);
    EXPECT_EQ(gElemTable.flag[axis][4], 1);
    // A 60-high strip lies just below the 1750 body.
    ExpectVertices(ElemsOf(b, "SCSC")[0], f,
                   {{0, -1750}, {2400, -1750}, {2400, -1810}, {0, -1810}, {0, -1750}});
    // Each post extends 45 on either side and 1810 deep, closing back at its position.
    ExpectVertices(ElemsOf(b, "SCSU")[1], f,
                   {{1600, 0}, {1555, 0}, {1555, -1810}, {1645, -1810}, {1645, 0}, {1600, 0}});
    // Two strips meet at 1200, midway between the posts; their outer ends are 380 beyond the posts
    // (420 and 1980).
    ExpectVertices(
        ElemsOf(b, "SCSZ")[0], f,
        {{420, 0}, {420, -50}, {1200, -50}, {1200, 0}, {1200, 0}, {1200, -50}, {1980, -50}, {1980, 0}});
    const auto numc = TextesOf(b, "NUMC");
    ASSERT_EQ(numc.size(), 1u);
    auto [u, v] = ToLocal(f, gTexteTable.x[numc[0]], gTexteTable.y[numc[0]]);
    // The label sits at mid-span and half the body depth.
    EXPECT_NEAR(u, 1200, kTol);
    EXPECT_NEAR(v, -875, kTol);
    const auto texts = TextesOf(b, "TSCS");
    ASSERT_EQ(texts.size(), 1u);
    const int32_t deg = static_cast<int32_t>(f.a * 180.0f / kPi + 0.5f);
    ExpectTexte(texts[0], f, "2400", 1200, -1400, deg);
    EXPECT_EQ(gTexteTable.height[texts[0]], 1.5f);  // by the scale, 1/100
    EXPECT_MODEL_CONSISTENT();
}

INSTANTIATE_TEST_SUITE_P(Frames, SCSWorkedCase, ::testing::Values(kTurned, kHalfTurn));

TEST_F(GeneratorsTest, SCSEndsNettingAndOptions)
{
    SCSParam& s = gSCSParam;
    // End kinds 1 and 2 are given together with left 5 and right 7. The asserts below show the end
    // kinds override those lengths.
    s.spanWord = 20, s.leftEnd = 1, s.rightEnd = 2, s.left = 5, s.right = 7, s.variant = 7, s.options = 1;
    BuildSCS(0, 0);
    const int32_t b = gColisTable.block[1];
    const Place o{0, 0, 0};
    EXPECT_EQ(gSCSParam.left, 1810);  // forced by the end kinds
    EXPECT_EQ(gSCSParam.right, 650);
    // Total 4460 = 2000 span + 1810 + 650. The right end outline below reaches 4460.
    EXPECT_EQ(gSCSParam.total, 2000 + 1810 + 650);
    EXPECT_EQ(ElemCodes(b), "SCSA SCSB SCSC SCSJ SCSM SCST SCST SCST SCSU SCSZ");
    // Shifted right by the forced left 1810 and lowered to -2350.
    ExpectVertices(ElemsOf(b, "SCSC")[0], o,
                   {{1810, -2350}, {3810, -2350}, {3810, -2410}, {1810, -2410}, {1810, -2350}});
    // Right end outline: 650 along, up 650, out to 6270 (3810 + 650 + 1810), then down and back by
    // a diagonal.
    ExpectVertices(ElemsOf(b, "SCSM")[0], o,
                   {{3810, 0},
                    {4460, 0},
                    {4460, 650},
                    {6270, 650},
                    {6270, -465},
                    {4925, -1810},
                    {3810, -1810},
                    {3810, 0}});
    const auto nets = ElemsOf(b, "SCST");
    EXPECT_EQ(gElemTable.hatch[nets[0]], 102);
    // The left end netting, hatch 102, follows the 1810 end's diagonal 10 below the top.
    ExpectVertices(nets[0], o, {{60, -10}, {1800, -1750}, {1800, -2270}, {-460, -10}, {60, -10}});
    ExpectVertices(nets[1], o, {{1820, -2350}, {3800, -2350}, {3800, -2870}, {1820, -2870}, {1820, -2350}});
    ExpectVertices(ElemsOf(b, "SCSU")[0], o,
                   {{4010, 0}, {3965, 0}, {3965, -1810}, {4055, -1810}, {4055, 0}, {4010, 0}});
    // Span word 20 takes the row of 12.
    ExpectVertices(ElemsOf(b, "SCSZ")[0], o,
                   {{1910, 0},
                    {1910, -50},
                    {1910, -50},
                    {1910, 0},
                    {2210, 0},
                    {2210, -50},
                    {2410, -50},
                    {2410, 0},
                    {2910, 0},
                    {2910, -50},
                    {2910, -50},
                    {2910, 0}});
    // Only the middle text: the ends are not of kind 0.
    ASSERT_EQ(TextesOf(b, "TSCS").size(), 1u);
    EXPECT_EQ(TexteString(TextesOf(b, "TSCS")[0]), "2000");

    // Low panels, no texts, plain ends with their three texts.
    fixtures::ResetModel(1);
    // The parameter struct is reset by hand here; ResetModel alone leaves gSCSParam as it was.
    s = SCSParam{};
    // Equal top and bottom ends give plain end pieces, and variant 15 adds the low panels.
    s.spanWord = 24, s.left = 1200, s.leftBottom = 1200, s.right = 900, s.rightBottom = 900, s.variant = 15;
    BuildSCS(0, 0);
    const int32_t b2 = gColisTable.block[1];
    EXPECT_EQ(ElemCodes(b2), "SCSA SCSC SCSD SCSF SCSG SCSI SCST SCST SCST SCSZ");
    ExpectVertices(ElemsOf(b2, "SCSG")[0], o,
                   {{3600, 0}, {4500, 0}, {4500, -1750}, {3600, -1750}, {3600, 0}});
    const auto low = ElemsOf(b2, "SCST");
    // The second netting panel is only 60 high.
    EXPECT_NEAR(gElemTable.y[low[1]][1] - gElemTable.y[low[1]][3], 60.0f, kTol);
    ExpectVertices(low[2], o, {{3490, -1750}, {4490, -1750}, {4490, -1810}, {3490, -1810}, {3490, -1750}});
    const auto texts = TextesOf(b2, "TSCS");
    ASSERT_EQ(texts.size(), 3u);
    // Each end text sits at the middle of its part: 1200 at 600, the span at 1200 + 1200, and 900
    // at 3600 + 450.
    ExpectTexte(texts[0], o, "1200", 600, -1400, 0);
    ExpectTexte(texts[1], o, "2400", 2400, -1400, 0);
    ExpectTexte(texts[2], o, "900", 4050, -1400, 0);

    fixtures::ResetModel(1);
    s = SCSParam{};
    // Options 2 suppresses every span text.
    s.spanWord = 24, s.options = 2;
    BuildSCS(0, 0);
    EXPECT_TRUE(TextesOf(gColisTable.block[1], "TSCS").empty());
}

TEST_F(GeneratorsTest, SCSKeptEndPiecesAndTheirPanels)
{
    // An object whose ends are pieces of their own (kinds 4 and 5), as a dressing holds them.
    SCSParam& s = gSCSParam;
    // End kinds 4 and 5 with variant 5. The first build makes no end netting because the end
    // pieces do not exist yet.
    s.spanWord = 24, s.leftEnd = 4, s.rightEnd = 5, s.variant = 5;
    BuildSCS(0, 0);
    const int32_t b = gColisTable.block[1];
    EXPECT_TRUE(ElemsOf(b, "SCST").empty());  // no end piece yet: no end panel
    // Hand-made end pieces with status 15, added to the block as a stored drawing would hold them.
    const int32_t r = fixtures::AddTestElem(
        "SCSR", {{0, 0}, {0, -100}, {0, -200}, {-100, -200}, {-100, -100}, {-100, 0}}, 15);
    const int32_t q = fixtures::AddTestElem("SCSQ", {{2400, 0}, {2400, -1810}, {2500, -1810}, {2500, 0}}, 15);
    AddBlocElem(b, r);
    AddBlocElem(b, q);
    gColisTable.generated[1] = 1;

    // Reads the block's parameters back into gSCSParam. Only the origin is changed before
    // rebuilding package 1 into block b.
    ASSERT_TRUE(GetSCSParam(b));
    gSCSParam.x0 = 500, gSCSParam.y0 = 500;
    BuildSCS(1, b);
    // The package keeps block b, and both kept pieces remain its members with their own numbers.
    EXPECT_EQ(gColisTable.block[1], b);
    EXPECT_EQ(ElemsOf(b, "SCSR"), std::vector<int32_t>{r});
    EXPECT_EQ(ElemsOf(b, "SCSQ"), std::vector<int32_t>{q});
    EXPECT_EQ(gElemTable.status[r], 15);
    // The kept piece stays at its coordinates although the origin moved to (500, 500).
    EXPECT_EQ(gElemTable.x[r][4], -100.0f);  // unmoved
    const auto nets = ElemsOf(b, "SCST");
    ASSERT_EQ(nets.size(), 2u);
    const Place world{0, 0, 0};
    const float t0 = -60.0f / 1810.0f, t1 = 460.0f / 1810.0f;
    // Left: from SCSR's sides V3V4, V2V5, V1V6.
    ExpectVertices(nets[0], world,
                   {{-100 + t0 * -100, -200},
                    {-100 + t0 * -100, -100},
                    {-100 + t0 * -100, 0},
                    {-100 + t1 * -100, 0},
                    {-100 + t1 * -100, -100},
                    {-100 + t1 * -100, -200},
                    {-100 + t0 * -100, -200}});
    // Right: from SCSQ's V2V3 and V1V4.
    ExpectVertices(nets[1], world,
                   {{2500 + t0 * 100, -1810},
                    {2500 + t0 * 100, 0},
                    {2500 + t1 * 100, 0},
                    {2500 + 520.0f / 1870.0f * 100, -1810},
                    {2500 + t0 * 100, -1810}});
    EXPECT_MODEL_CONSISTENT();
}

TEST_F(GeneratorsTest, SCSRebuildRoundTripAndPostCountFromData)
{
    SCSParam& s = gSCSParam;
    s.spanWord = 36, s.postCount = 3, s.posts[0] = 700, s.posts[1] = 1800, s.posts[2] = 2900,
    s.further[3] = 77;
    s.left = 1000, s.leftBottom = 600, s.variant = 2;
    s.x0 = kTurned.x0, s.y0 = kTurned.y0, s.angle = kTurned.a;
    BuildSCS(0, 0);
    const int32_t b = gColisTable.block[1];
    SetField(gColisTable.text[1], 20, "S-4");
    gColisTable.generated[1] = 1;
    // The SCS re-placement must report done for package 1 on every call.
    auto rebuild = [&](const Place& f) {
        int32_t done = 0;
        PlaceSCS(1, f.x0, f.y0, f.a, done);
        EXPECT_EQ(done, 1);
    };
    rebuild(kTurned);
    const auto atA = Snapshot(b);
    rebuild(kHalfTurn);
    // Element count before the second rebuild, to show that a rebuild appends new elements instead
    // of reusing slots.
    const int32_t old = gElemTable.count;
    rebuild(kTurned);
    // Back at kTurned, after the half-turn rebuild, the coordinates match the first snapshot.
    ExpectSameSnapshot(Snapshot(b), atA);
    EXPECT_GT(gElemTable.count, old);  // a rebuild appends
    EXPECT_EQ(gBlocTable.count, 1);
    EXPECT_EQ(gColisTable.count, 1);
    EXPECT_EQ(TexteString(TextesOf(b, "NUMC")[0]), "S-4");
    EXPECT_EQ(gElemTable.params[BlocFirstElem(b)][16], 77);
    EXPECT_EQ(ElemsOf(b, "SCSU").size(), 3u);
    // Left 1000 with bottom 600 and variant 2 produce SCSN and one SCST besides the three posts.
    EXPECT_EQ(ElemCodes(b), "SCSA SCSC SCSN SCST SCSU SCSU SCSU SCSZ");

    // A post count beyond the four positions reads as four.
    gElemTable.params[BlocFirstElem(b)][2] = 9;
    rebuild(kTurned);
    EXPECT_EQ(ElemsOf(b, "SCSU").size(), 4u);
    EXPECT_MODEL_CONSISTENT();
}

// ---------------------------------------------------------------- CPH

class CPHWorkedCase : public GeneratorsTest, public ::testing::WithParamInterface<Place> {};

TEST_P(CPHWorkedCase, SpanOf20)
{
    const Place f = GetParam();
    ConsoleCPHParam& r = gConsoleCPHParam;
    // Span 20 with 500 at each end, so the total is 2000 + 500 + 500.
    r.span = 20, r.a = 500, r.c = 500, r.leftBottom = 500, r.rightBottom = 500, r.variant = 7;
    // Two values, of which only 2100 produces a dimension text.
    r.leftValue = 2100, r.rightValue = 2250;
    r.x0 = f.x0, r.y0 = f.y0, r.angle = f.a;
    GenConsoleCPH(0, 0, 0);
    EXPECT_EQ(r.total, 3000);
    const int32_t b = gColisTable.block[1];
    EXPECT_EQ(ElemCodes(b), "CPHL CPHG CPHG CPHG CPHF CPHF CPHZ");
    ExpectVertices(ElemsOf(b, "CPHL")[0], f, {{0, 0}, {3000, 0}, {3000, -1900}, {0, -1900}, {0, 0}});
    const auto panels = ElemsOf(b, "CPHG");
    // Three netting panels overlap: 0..1130, 570..2430 and 1870..3000.
    EXPECT_NEAR(LocalXRange(panels[0], f).first, 0, kTol);
    EXPECT_NEAR(LocalXRange(panels[0], f).second, 1130, kTol);
    EXPECT_NEAR(LocalXRange(panels[1], f).first, 570, kTol);
    EXPECT_NEAR(LocalXRange(panels[1], f).second, 2430, kTol);
    EXPECT_NEAR(LocalXRange(panels[2], f).first, 1870, kTol);
    EXPECT_NEAR(LocalXRange(panels[2], f).second, 3000, kTol);
    ExpectVertices(panels[1], f, {{570, -1760}, {2430, -1760}, {2430, -2550}, {570, -2550}, {570, -1760}});
    const auto brackets = ElemsOf(b, "CPHF");
    // The brackets stand at a = 500 and total - c = 2500.
    EXPECT_NEAR(LocalVertices(brackets[0], f)[0].first, 500, kTol);
    EXPECT_NEAR(LocalVertices(brackets[1], f)[0].first, 2500, kTol);
    // Strips start 150 from each bracket. Outer strips stop 100 from the ends (350 to 100 is 500 -
    // 250 long); inner strips are 350.
    ExpectVertices(ElemsOf(b, "CPHZ")[0], f,
                   {{350, 0},
                    {350, -50},
                    {100, -50},
                    {100, 0},
                    {650, 0},
                    {650, -50},
                    {1000, -50},
                    {1000, 0},
                    {2350, 0},
                    {2350, -50},
                    {2000, -50},
                    {2000, 0},
                    {2650, 0},
                    {2650, -50},
                    {2900, -50},
                    {2900, 0}});
    const int32_t deg = static_cast<int32_t>(f.a * 180.0f / kPi + 0.5f);
    const auto dims = TextesOf(b, "TDIM");
    ASSERT_EQ(dims.size(), 1u);  // 2250 shows nothing
    // The dimension's angle is cast toward zero after subtracting 89.5. At 30 degrees, -59.5
    // becomes -59, not -60; at 180, 90.5 becomes 90.
    ExpectTexte(dims[0], f, "2100", 500, -1000, static_cast<int32_t>(f.a * 180.0f / kPi - 89.5f));
    // Dimension text height 0.75, label frame 5.
    EXPECT_EQ(gTexteTable.height[dims[0]], 0.75f);
    const auto numc = TextesOf(b, "NUMC");
    EXPECT_EQ(gTexteTable.frame[numc[0]], 5);
    auto [u, v] = ToLocal(f, gTexteTable.x[numc[0]], gTexteTable.y[numc[0]]);
    EXPECT_NEAR(u, 1500, kTol);
    EXPECT_NEAR(v, -2200, kTol);
    const auto texts = TextesOf(b, "TCPH");
    ASSERT_EQ(texts.size(), 3u);
    // Same layout as the CP3 span texts: ends a third down and turned a quarter, span "2000" at
    // mid-length.
    ExpectTexte(texts[0], f, "500", 800, -1910.0f / 3.0f, deg + 90);
    ExpectTexte(texts[1], f, "2000", 1500, -1500, deg);
    ExpectTexte(texts[2], f, "500", 2200, -1910.0f / 3.0f, deg + 90);
    // The overhangs and values are the block's words of the view.
    EXPECT_EQ(gBlocTable.plane[b][2][1], 500);
    EXPECT_EQ(gBlocTable.plane[b][7][1], 2100);
    EXPECT_EQ(gElemTable.params[ElemsOf(b, "CPHL")[0]][20], 20);
    // Variant 7 is written for views 1, 2 and 200.
    for (int32_t v2 : {1, 2, 200}) EXPECT_EQ(gColisTable.variant[v2][1], 7);
    EXPECT_MODEL_CONSISTENT();
}

INSTANTIATE_TEST_SUITE_P(Frames, CPHWorkedCase, ::testing::Values(kTurned, kHalfTurn));

TEST_F(GeneratorsTest, CPHStripsEndBlocksAndGuardRail)
{
    const Place o{0, 0, 0};
    struct Case {
        int32_t span, a, left;  // left: length of the left outer strip, 0 none
    };
    // With span 20 the left outer strip is a - 250 long. 250 leaves 0 and no strip; 251 keeps even
    // a 1-long strip. The span 14 case gives 150.
    for (Case c : {Case{20, 250, 0}, Case{20, 251, 1}, Case{14, 600, 150}}) {
        fixtures::ResetModel(1);
        ConsoleCPHParam& r = gConsoleCPHParam;
        r = ConsoleCPHParam{};
        // Both end kinds and the guard rail flag are set on a fresh parameter struct for each
        // case.
        r.span = c.span, r.a = c.a, r.c = 200, r.leftBottom = c.a, r.rightBottom = 200, r.leftEnd = 5,
        r.rightEnd = 6;
        r.guardRail = 1;
        GenConsoleCPH(0, 0, 0);
        const int32_t b = gColisTable.block[1];
        const int32_t z = ElemsOf(b, "CPHZ")[0];
        const int32_t w2 = c.span == 14 ? 150 : 350;
        // c = 200 never yields a right outer strip, so 8 points means the two inner strips alone.
        ASSERT_EQ(gElemTable.vertexCount[z], c.left != 0 ? 12 : 8) << c.a;
        if (c.left != 0) {
            EXPECT_NEAR(gElemTable.x[z][1] - gElemTable.x[z][3], static_cast<float>(c.left), kTol);
        }
        // The first inner strip starts at vertex 5 after a left strip and at vertex 1 otherwise.
        // It is 350 long for span 20 and 150 for span 14.
        const int32_t inner = c.left != 0 ? 5 : 1;
        EXPECT_NEAR(gElemTable.x[z][inner + 2] - gElemTable.x[z][inner], static_cast<float>(w2), kTol);
        // Both end blocks given: the left one only, filled in the phase colour.
        const auto ends = ElemsOf(b, "CPHI");
        ASSERT_EQ(ends.size(), 1u);
        ExpectVertices(ends[0], o, {{200, -1500}, {-200, -1500}, {-200, -1600}, {200, -1600}, {200, -1500}});
        // The end block's hatch equals its colour.
        EXPECT_EQ(gElemTable.hatch[ends[0]], gElemTable.colour[ends[0]]);
        const auto rail = TextesOf(b, "TEX1");
        ASSERT_EQ(rail.size(), 1u);
        EXPECT_EQ(TexteString(rail[0]), "Lisse");
    }
    // The value GetConsoleCPHBout returns after these builds is 5.
    EXPECT_EQ(GetConsoleCPHBout(), 5.0f);
}

TEST_F(GeneratorsTest, CPHRebuildRoundTripChangesOnlyTheCurrentView)
{
    ConsoleCPHParam& r = gConsoleCPHParam;
    // The left overhang is 2050 and flags 4 adds an SCPP member, as the codes below show.
    r.span = 30, r.a = 2050, r.c = 700, r.leftBottom = 300, r.rightBottom = 100, r.variant = 5, r.flags = 4;
    r.leftValue = 2400, r.rightValue = 2000;
    r.x0 = kTurned.x0, r.y0 = kTurned.y0, r.angle = kTurned.a;
    GenConsoleCPH(0, 0, 0);
    const int32_t b = gColisTable.block[1];
    SetField(gColisTable.text[1], 20, "H-2");
    EXPECT_EQ(ElemCodes(b), "CPHL CPHG CPHG CPHG SCPP CPHF CPHF CPHZ");
    // Counts of span and dimension texts, expected unchanged after the rebuilds.
    const auto before = std::make_pair(TextesOf(b, "TCPH").size(), TextesOf(b, "TDIM").size());
    auto rebuild = [&](const Place& f, int32_t variant) {
        // The placement reads its variant from the package's current-view word, so it is set
        // before each call.
        gColisTable.variant[CurrentVue()][1] = variant;
        PlaceConsoleCPH(1, f.x0, f.y0, f.a);
        EXPECT_EQ(gConsoleCPHParam.package, 1);
    };
    rebuild(kTurned, 5);
    const auto atA = Snapshot(b);
    rebuild(kHalfTurn, 5);
    rebuild(kTurned, 5);
    ExpectSameSnapshot(Snapshot(b), atA);
    EXPECT_EQ(std::make_pair(TextesOf(b, "TCPH").size(), TextesOf(b, "TDIM").size()), before);
    EXPECT_EQ(TexteString(TextesOf(b, "NUMC")[0]), "H-2");
    EXPECT_EQ(gColisTable.generated[1], 1);
    // Rebuilding with variant 1 changes only view 1; view 2 keeps 5. The total is 3000 + 2050 +
    // 700.
    rebuild(kTurned, 1);
    EXPECT_EQ(gColisTable.variant[1][1], 1);
    EXPECT_EQ(gColisTable.variant[2][1], 5);
    EXPECT_EQ(gConsoleCPHParam.total, 3000 + 2050 + 700);
    EXPECT_MODEL_CONSISTENT();
}

// ---------------------------------------------------------------- PPF

class PPFBrackets : public GeneratorsTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(PPFBrackets, EachBracketCount)
{
    const int32_t count = GetParam();
    const Place f = kTurned;
    PlateformePPFParam& r = gPlateformePPFParam;
    // Positions for all three brackets are always given. The count decides how many are used, and
    // marks[1] puts a cross mark on the second.
    r.span = 60, r.count = count, r.pos[0] = 205, r.pos[1] = 3100, r.pos[2] = 5800, r.marks[1] = 1;
    r.a = 400, r.c = 300, r.m = 10, r.variant = 3, r.leftGuard = 1, r.rightGuard = 2;
    r.x0 = f.x0, r.y0 = f.y0, r.angle = f.a;
    BuildPlateformePPF(0, 0);
    const int32_t b = gColisTable.block[1];
    // Total 6700 for span 60 with overhangs 400 and 300.
    EXPECT_EQ(r.total, 6700);
    const auto brackets = ElemsOf(b, "PPFF");
    ASSERT_EQ(static_cast<int32_t>(brackets.size()), count);
    // The first bracket stands at 615, 60 on either side, 1820 deep.
    ExpectVertices(brackets[0], f, {{615, 0}, {555, 0}, {555, -1820}, {675, -1820}, {675, 0}, {615, 0}});
    if (count >= 2) {
        EXPECT_EQ(gElemTable.vertexCount[brackets[1]], 12);  // the cross mark
        EXPECT_EQ(gElemTable.kind[brackets[1]][7], 1);
    }
    ExpectVertices(ElemsOf(b, "PPFL")[0], f, {{0, 0}, {6700, 0}, {6700, -1820}, {0, -1820}, {0, 0}});
    EXPECT_EQ(gElemTable.subKind[ElemsOf(b, "PPFL")[0]], 'M');
    const auto nets = ElemsOf(b, "PPFG");
    ASSERT_EQ(nets.size(), 3u);
    // The netting runs 400..6420, which is 100 × 60 + 2 × 10 long, matching the "6020" span text.
    ExpectVertices(nets[0], f, {{400, -1770}, {6420, -1770}, {6420, -2441}, {400, -2441}, {400, -1770}});
    EXPECT_EQ(gElemTable.hatch[nets[0]], 102);
    // Guards: long on the left (1000, rail), short on the right (50, upright); the left symbol is mirrored.
    const auto guards = ElemsOf(b, "PPFP");
    ASSERT_EQ(guards.size(), 2u);
    EXPECT_NEAR(LocalXRange(guards[0], f).first, -1000, kTol);
    EXPECT_NEAR(LocalXRange(guards[0], f).second, 0, kTol);
    EXPECT_NEAR(LocalXRange(guards[1], f).second, 6750, kTol);
    const auto posts = ElemsOf(b, "PPFA");
    ASSERT_EQ(posts.size(), 2u);
    // Posts are 40 wide at each end, from -2170 up to -1545. The left post has subKind 'V' and
    // params[1] = 1.
    ExpectVertices(posts[0], f, {{40, -2170}, {0, -2170}, {0, -1545}, {40, -1545}, {40, -2170}});
    ExpectVertices(posts[1], f, {{6660, -2170}, {6700, -2170}, {6700, -1545}, {6660, -1545}, {6660, -2170}});
    EXPECT_EQ(gElemTable.subKind[posts[0]], 'V');
    EXPECT_EQ(gElemTable.params[posts[0]][1], 1);
    const auto rails = ElemsOf(b, "PPFC");
    ASSERT_EQ(rails.size(), 2u);
    EXPECT_NEAR(LocalXRange(rails[0], f).first, -981, kTol);
    EXPECT_NEAR(LocalXRange(rails[1], f).second, 6700, kTol);  // the upright 0..40 at the right end
    // Texts: overhangs, span, and bracket offsets other than 0.
    const auto texts = TextesOf(b, "TPPF");
    const int32_t deg = 30;
    // Three texts always, plus one offset text for each of brackets 2 and 3 when present.
    ASSERT_EQ(static_cast<int32_t>(texts.size()), 3 + (count >= 2 ? 1 : 0) + (count >= 3 ? 1 : 0));
    // -606.67 is a third of the 1820 depth.
    ExpectTexte(texts[0], f, "400", 300, -606.6667f, deg + 90);
    ExpectTexte(texts[1], f, "6020", 3410, -606.6667f, deg);
    ExpectTexte(texts[2], f, "300", 6450, -606.6667f, deg + 90);
    if (count >= 2) ExpectTexte(texts[3], f, "100", 3510, -1212, deg + 90);
    if (count >= 3) ExpectTexte(texts[4], f, "5", 6210, -1212, deg + 90);
    EXPECT_EQ(gTexteTable.frame[TextesOf(b, "NUMC")[0]], 5);
    EXPECT_MODEL_CONSISTENT();
}

INSTANTIATE_TEST_SUITE_P(Counts, PPFBrackets, ::testing::Values(1, 2, 3));

TEST_F(GeneratorsTest, PPFNettingVariantsAndRebuild)
{
    PlateformePPFParam& r = gPlateformePPFParam;
    // Variant 1 has bit 0 but not bit 1, and the first build makes no netting.
    r.span = 15, r.count = 2, r.pos[0] = 205, r.pos[1] = 1400, r.a = 200, r.c = 0, r.m = 50, r.variant = 1;
    r.x0 = kTurned.x0, r.y0 = kTurned.y0, r.angle = kTurned.a;
    BuildPlateformePPF(0, 0);
    const int32_t b = gColisTable.block[1];
    // Total 1800 for span 15 with a = 200 and c = 0.
    EXPECT_EQ(r.total, 1500 + 200 + 100);
    EXPECT_TRUE(ElemsOf(b, "PPFG").empty());  // bit 0 without bit 1
    SetField(gColisTable.text[1], 20, "P-9");
    // Variant 3 for view 1 is read by the next re-placement, which then makes netting.
    gColisTable.variant[1][1] = 3;

    auto rebuild = [&](const Place& f) { PlacePlateformePPF(1, f.x0, f.y0, f.a); };
    rebuild(kTurned);
    // Two panels: the middle one and the left. The right overhang is 0.
    EXPECT_EQ(ElemsOf(b, "PPFG").size(), 2u);  // middle and left (the right overhang is 0)
    const auto atA = Snapshot(b);
    rebuild(kHalfTurn);
    rebuild(kTurned);
    ExpectSameSnapshot(Snapshot(b), atA);
    EXPECT_EQ(TexteString(TextesOf(b, "NUMC")[0]), "P-9");
    EXPECT_EQ(gBlocTable.count, 1);
    EXPECT_EQ(gPlateformePPFParam.count, 2);
    EXPECT_EQ(gPlateformePPFParam.m, 50);
    // The middle panel spans 100 S + 2 m from a.
    const auto middle = LocalXRange(ElemsOf(b, "PPFG")[0], kTurned);
    // The middle panel is 1600 long, 100 × 15 + 2 × 50.
    EXPECT_NEAR(middle.second - middle.first, 1600, kTol);
    // Standard position 205: no offset text for bracket 1; bracket 2: 1400 - (1500 - 205).
    const auto texts = TextesOf(b, "TPPF");
    ASSERT_EQ(texts.size(), 3u);
    // Bracket 1 at the standard 205 gets no offset text. Bracket 2's text is 1400 - (1500 - 205) =
    // 105.
    EXPECT_EQ(TexteString(texts[2]), "105");

    // A bracket count beyond the three positions reads as three.
    gElemTable.params[BlocFirstElem(b)][2] = 5;
    rebuild(kTurned);
    EXPECT_EQ(ElemsOf(b, "PPFF").size(), 3u);
    EXPECT_MODEL_CONSISTENT();
}

// ---------------------------------------------------------------- CP3 1720 model

TEST_F(GeneratorsTest, CP3ModelOutlineReturnsAndNominalTexts)
{
    const Place f = kTurned;
    // Two spans of 2280. Spacing other than 1560 selects the nominal "5000" text and 1500-wide end
    // panels.
    const int32_t pos[3] = {300, 2580, 4860};    // two spans of 2280
    // Setting 1 is stored as variant 15, and the setting is restored after the call.
    gGeneratorSettings.variantCP3Model1720 = 1;  // 15
    BuildConsoleCP3(f.x0, f.y0, 5200, f.a, 3, pos, 1720, 1720, 1720, 1720, 0, "PR20", 4, 0);
    gGeneratorSettings.variantCP3Model1720 = 0;
    const int32_t b = gColisTable.block[1];
    EXPECT_EQ(ElemCodes(b),
              "PR20 CP3G CP3G CP3G CP3G CP3G SCPP CP3G CP3G CP3G CP3G CP3G SCPP CP3F CP3F CP3F CP3Z");
    const int32_t outline = ElemsOf(b, "PR20")[0];
    // The outline has both 1720 returns with their 300 chamfers, then interior lines at the 2520
    // and 1720 depths.
    ExpectVertices(outline, f,
                   {{0, 0},
                    {5200, 0},
                    {6920, 0},
                    {6920, -300},
                    {5500, -1720},
                    {5200, -2520},
                    {5200, -2520},
                    {0, -2520},
                    {0, -2520},
                    {-300, -2520},
                    {-1720, -300},
                    {-1720, 0},
                    {0, 0},
                    {0, -2520},
                    {5200, -2520},
                    {5200, 0},
                    {0, -1720},
                    {5200, -1720}});
    // params[3] and params[12] keep 1720, and the brackets use line type 2.
    EXPECT_EQ(gElemTable.kind[outline][17], 1);
    EXPECT_EQ(gElemTable.params[outline][3], 1720);
    EXPECT_EQ(gElemTable.params[outline][12], 1720);
    EXPECT_EQ(gElemTable.lineType[ElemsOf(b, "CP3F")[0]], 2);
    // Spacing other than 1560: end panels 1500 wide.
    EXPECT_NEAR(LocalXRange(ElemsOf(b, "CP3G")[0], f).first, -1720, kTol);
    EXPECT_NEAR(LocalXRange(ElemsOf(b, "CP3G")[0], f).second, -220, kTol);
    const auto texts = TextesOf(b, "TCP3");
    ASSERT_EQ(texts.size(), 3u);  // left end, one "5000" for both 2280 spans, right end
    // End texts are a third of 1720 down and a quarter turned (30 + 90). The left one is 1720 / 4
    // out from 0; the right one sits at the last bracket + 220 + 430.
    ExpectTexte(texts[0], f, "1720", -430, -573.3333f, 120);
    ExpectTexte(texts[1], f, "5000", 2580, -1500, 30);
    // A single "5000" of length 4 covers both 2280 spans.
    EXPECT_EQ(gTexteTable.length[texts[1]], 4);
    ExpectTexte(texts[2], f, "1720", 4860 + 220 + 430, -573.3333f, 120);
    EXPECT_MODEL_CONSISTENT();
}

TEST_F(GeneratorsTest, CP3ModelSpansAndRebuild)
{
    const int32_t pos[3] = {500, 2060, 0};  // 1560 shows as "2000"
    // Four extension lengths, 300, 200, 400 and 400, each reappearing in texts or strips below.
    BuildConsoleCP3(0, 0, 2600, 0, 2, pos, 300, 200, 400, 400, 0, "PR20", 0, 0);
    const int32_t b = gColisTable.block[1];
    const Place o{0, 0, 0};
    const auto texts = TextesOf(b, "TCP3");
    ASSERT_EQ(texts.size(), 4u);
    // One text for each extension or span. The right end text sits at 2060 + 220 + 400 / 4 and is
    // turned a quarter.
    ExpectTexte(texts[0], o, "300", 150, -200, 0);
    ExpectTexte(texts[1], o, "200", -100, -1500, 0);
    ExpectTexte(texts[2], o, "2000", 1280, -1500, 0);
    EXPECT_EQ(gTexteTable.length[texts[2]], 4);
    ExpectTexte(texts[3], o, "400", 2380, -573.3333f, 90);  // 2060 + 220 + 400 / 4
    // Strips at 200 from the brackets; outer lengths from the extensions.
    ExpectVertices(ElemsOf(b, "CP3Z")[0], o,
                   {{300, 0},
                    {300, -50},
                    {-100, -50},
                    {-100, 0},
                    {700, 0},
                    {700, -50},
                    {1100, -50},
                    {1100, 0},
                    {1860, 0},
                    {1860, -50},
                    {1460, -50},
                    {1460, 0},
                    {2260, 0},
                    {2260, -50},
                    {2660, -50},
                    {2660, 0}});

    // The re-placement's reading of this model, rebuilt elsewhere and back.
    SetField(gColisTable.text[1], 20, "M-1");
    // The re-placement for this model must report done for package 1 on every call.
    auto rebuild = [&](const Place& f) {
        int32_t done = 0;
        PlaceConsolePR20(1, f.x0, f.y0, f.a, done);
        EXPECT_EQ(done, 1);
    };
    rebuild(kTurned);
    const auto atA = Snapshot(b);
    rebuild(kHalfTurn);
    rebuild(kTurned);
    ExpectSameSnapshot(Snapshot(b), atA);
    EXPECT_EQ(TexteString(TextesOf(b, "NUMC")[0]), "M-1");
    // The first member's params[5] keeps 200 through the rebuilds.
    EXPECT_EQ(gElemTable.params[gBlocTable.memberIndex[b][1]][5], 200);
    EXPECT_MODEL_CONSISTENT();
}

// The span texts' whole-degree angle: the direction rounded half up and cut
// toward zero, plus a quarter turn for the end-marked texts; between -90.5 and
// -0.5 degrees the quarter turn comes after the cut.
TEST_F(GeneratorsTest, CP3ModelEndTextsTurnAQuarterFromTheWholeDegrees)
{
    // Each case gives the turn in degrees, the expected span-text angle, and the expected end-text
    // angle. Trace for -10: -10 + 0.5 = -9.5, cut to -9; the end text is -9 + 90 = 81.
    const struct {
        float degrees;
        int32_t span, end;
    } cases[] = {{30.0f, 30, 120}, {-10.0f, -9, 81}, {-45.2f, -44, 46},
                 {-90.2f, -89, 1}, {-0.2f, 0, 90},   {-100.0f, -99, -9}};
    const int32_t pos[3] = {500, 2060, 0};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degrees);
        fixtures::ResetModel(1);
        // A longer pi literal here, so these degree values convert closer to exact.
        const Place f{1000.0f, 2000.0f, c.degrees * 3.14159265f / 180.0f};
        BuildConsoleCP3(f.x0, f.y0, 2600, f.a, 2, pos, 300, 300, 400, 400, 0, "PR20", 0, 0);
        const auto texts = TextesOf(gColisTable.block[1], "TCP3");
        ASSERT_EQ(texts.size(), 3u);  // left end, the span of 1560, right end
        EXPECT_EQ(gTexteTable.angle[texts[0]], AngleOnceDrawn(texts[0], c.end));
        // The span text is only checked above -90 degrees. At -90.2 only the end texts are
        // compared.
        if (c.degrees > -90.0f) EXPECT_EQ(gTexteTable.angle[texts[1]], AngleOnceDrawn(texts[1], c.span));
        EXPECT_EQ(gTexteTable.angle[texts[2]], AngleOnceDrawn(texts[2], c.end));
    }
}

// ---------------------------------------------------------------- Shared routines and caps

TEST_F(GeneratorsTest, BlockRoutines)
{
    float x, y;
    // From (10, 20) past the first point by half the segment: 10 + 0.5 × 10 = 15, 20 + 0.5 × 20 =
    // 30.
    PointProlonge(0, 0, 10, 20, x, y, 0.5f);
    EXPECT_EQ(x, 15.0f);
    EXPECT_EQ(y, 30.0f);

    const int32_t pos[3] = {600, 2600, 0};
    GenConsoleCP3(0, 0, 3200, 0, 2, pos, 0, 0, 0, "CP3E", 0, 0);
    const int32_t b = gColisTable.block[1];
    const int32_t bracket = ElemsOf(b, "CP3F")[0];
    // The member's element number is returned as a float. -1 is returned when the code is not
    // found, and also for block 0.
    EXPECT_EQ(FindBlocMembreCode(b, "CP3F"), static_cast<float>(bracket));
    EXPECT_EQ(FindBlocMembreCode(b, "SCSR"), -1.0f);
    EXPECT_EQ(FindBlocMembreCode(0, "CP3F"), -1.0f);
    // The z value is set on the package's elements; the last vertex (6) of the 6-point bracket is
    // checked.
    SetColisVertexZ(1, 12.5f);
    EXPECT_EQ(gElemTable.z[bracket][6], 12.5f);
    // The view mode goes into view word 1 of each element.
    SetColisVueMode(1, 22);
    EXPECT_EQ(gElemTable.vueWord[bracket][1], 22);

    // A marker dimension attached to a member goes with the member; others stay.
    const int32_t marker = fixtures::AddTestCote(11, 0, 0, 10, 10, 5);
    const int32_t other = fixtures::AddTestCote(11, 0, 0, 10, 10, 5);
    const int32_t member = fixtures::AddTestCote(1, 0, 0, 10, 10, 5);
    GetCote(marker);
    gCoteBlock.current.attach1Elem = bracket;
    PutCote(marker);
    AddBlocCote(b, member);
    GetCote(other);  // the current record is kept across the clear
    const int32_t members = gBlocTable.memberCount[b];
    // Clearing sets the count to 0 but leaves the member list in place, and retires the bracket
    // and the label.
    ClearBlocMembres(b);
    EXPECT_EQ(gBlocTable.memberCount[b], 0);
    EXPECT_EQ(gBlocTable.memberIndex[b][members], member);  // the list stays
    EXPECT_EQ(gElemTable.status[bracket], 0);
    EXPECT_EQ(gTexteTable.status[1], 0);  // the label
    // The current record still shows the untouched dimension's status 5, while the stored marker
    // and member now read 0.
    EXPECT_EQ(gCoteBlock.current.status, 5);
    GetCote(marker);
    EXPECT_EQ(gCoteBlock.current.status, 0);
    GetCote(member);
    EXPECT_EQ(gCoteBlock.current.status, 0);
    GetCote(other);
    EXPECT_EQ(gCoteBlock.current.status, 5);
}

TEST_F(GeneratorsTest, FullTablesDropTheExcessAndReuseNoSlot)
{
    const int32_t pos[3] = {600, 2600, 0};
    // Elements: three slots left; the rest of the console is dropped, the last real element kept.
    gElemTable.count = kMaxElems - 3;
    GenConsoleCP3(0, 0, 3200, 0, 2, pos, 0, 0, 0, "CP3E", 0, 0);
    EXPECT_EQ(gElemTable.count, kMaxElems);
    EXPECT_EQ(ElemCodes(gColisTable.block[1]), "CP3E CP3F CP3F");
    EXPECT_EQ(TextesOf(gColisTable.block[1], "TCP3").size(), 3u);  // texts still fit
    const int32_t last = gElemTable.count;
    // A second console on the full table adds no element. Its block holds only the label and the
    // three span texts.
    GenConsoleCP3(0, 0, 3200, 0, 2, pos, 0, 0, 0, "CP3E", 0, 0);
    EXPECT_EQ(gElemTable.count, last);
    EXPECT_EQ(gBlocTable.memberCount[gColisTable.block[2]], 4);  // the label and three texts

    // Texts: the table is full; nothing is written over text 4,000.
    fixtures::ResetModel(1);
    // The last text slot carries a recognisable string, so an overwrite would show.
    gTexteTable.count = kMaxTextes;
    SetField(gTexteTable.text[kMaxTextes], kTexteChars, "last");
    GenConsoleCP3(0, 0, 3200, 0, 2, pos, 0, 0, 0, "CP3E", 0, 0);
    EXPECT_EQ(gTexteTable.count, kMaxTextes);
    EXPECT_EQ(std::string(gTexteTable.text[kMaxTextes], 4), "last");
    EXPECT_TRUE(TextesOf(gColisTable.block[1], "TCP3").empty());

    // Packages: a full table makes nothing and says so.
    fixtures::ResetModel(1);
    // A full package table, whose last package points at block 0.
    gColisTable.count = kMaxColis;
    gColisTable.block[kMaxColis] = 0;
    GenConsoleCP3(0, 0, 3200, 0, 2, pos, 0, 0, 0, "CP3E", 0, 0);
    EXPECT_EQ(gElemTable.count, 0);
    EXPECT_EQ(gBlocTable.count, 0);
    // No element or block is made, and the full-table message is emitted.
    EXPECT_TRUE(messages_.Has("Trop de colis!"));

    // Blocks: likewise, silently.
    fixtures::ResetModel(1);
    // A full block table stops SCS before any element or package is made, with no message checked.
    gBlocTable.count = kMaxBlocs;
    gSCSParam.spanWord = 24;
    BuildSCS(0, 0);
    EXPECT_EQ(gElemTable.count, 0);
    EXPECT_EQ(gColisTable.count, 0);
}

TEST_F(GeneratorsTest, DamagedParametersBuildNothingOrStayInBounds)
{
    // A package whose block is out of range, or a package number past the table: nothing is made.
    gColisTable.count = 1;
    gColisTable.block[1] = 3000;
    const int32_t pos[3] = {600, 2600, 0};
    GenConsoleCP3(0, 0, 3200, 0, 2, pos, 0, 0, 1, "CP3E", 0, 0);
    GenConsoleCP3(0, 0, 3200, 0, 2, pos, 0, 0, 7, "CP3E", 0, 0);
    BuildSCS(1, 0);
    GenConsoleCPH(1, 0, 0);
    BuildPlateformePPF(600, 0);
    EXPECT_EQ(gElemTable.count, 0);

    // A block whose first member is not an element reads as nothing.
    fixtures::ResetModel(1);
    // A block whose first member is a text: every parameter reader returns false.
    NewBloc();
    AddBlocTexte(1, fixtures::AddTestTexte("NUMC", 0, 0));
    EXPECT_FALSE(GetSCSParam(1));
    EXPECT_FALSE(GetConsoleCPHParam(1));
    EXPECT_FALSE(GetPlateformePPFParam(1));
    // Members that name elements past the table are skipped.
    gBlocTable.memberCount[1] = 2;
    gBlocTable.memberKind[1][2] = kMembreElem;
    gBlocTable.memberIndex[1][2] = 49000;
    EXPECT_EQ(BlocFirstElem(1), 0);
    EXPECT_EQ(FindBlocMembreCode(1, "    "), -1.0f);
    ClearBlocMembres(1);
    EXPECT_EQ(gBlocTable.memberCount[1], 0);

    // Bracket counts beyond the positions are cut to them.
    fixtures::ResetModel(1);
    // Nine brackets requested, three made. params[2] stores the cut count, 3.
    GenConsoleCP3(0, 0, 7000, 0, 9, pos, 0, 0, 0, "CP3E", 0, 0);
    EXPECT_EQ(ElemsOf(gColisTable.block[1], "CP3F").size(), 3u);
    EXPECT_EQ(gElemTable.params[gBlocTable.memberIndex[1][1]][2], 3);
    EXPECT_MODEL_CONSISTENT();
}

// Lengths that no formwork has (a damaged dressing) build within bounds, without overflow.
TEST_F(GeneratorsTest, AbsurdLengthsStayWithinBounds)
{
    // The extreme int32 values, mixed across lengths, positions and extensions of all five
    // generators.
    constexpr int32_t big = 2147483647, small = -2147483647 - 1;
    const int32_t pos[3] = {big, small, big};
    GenConsoleCP3(0, 0, big, 0, 3, pos, small, big, 0, "CP3E", 4, 0);
    BuildConsoleCP3(0, 0, big, 0, 3, pos, big, small, big, small, 0, "PR20", 0, 0);
    gSCSParam = SCSParam{};
    gSCSParam.spanWord = big, gSCSParam.left = small, gSCSParam.leftBottom = big, gSCSParam.right = big;
    gSCSParam.postCount = 4, gSCSParam.posts[0] = small;
    BuildSCS(0, 0);
    gConsoleCPHParam.span = big, gConsoleCPHParam.a = big, gConsoleCPHParam.c = small;
    gConsoleCPHParam.leftBottom = small, gConsoleCPHParam.rightBottom = big;
    GenConsoleCPH(0, 0, 0);
    gPlateformePPFParam.span = big, gPlateformePPFParam.count = 3, gPlateformePPFParam.a = small;
    gPlateformePPFParam.m = big, gPlateformePPFParam.pos[0] = big;
    BuildPlateformePPF(0, 0);
    // One package per generator call.
    EXPECT_EQ(gColisTable.count, 5);
    // The span word is clamped to kMaxGenLength.
    EXPECT_EQ(gSCSParam.spanWord, kMaxGenLength);
    // The span counts 100 times the clamped word, a is clamped to +max and c to -max, so those two
    // cancel.
    EXPECT_EQ(gConsoleCPHParam.total, 100 * kMaxGenLength + kMaxGenLength - kMaxGenLength);
    for (int32_t e = 1; e <= gElemTable.count; ++e)
        for (int32_t i = 1; i <= gElemTable.vertexCount[e]; ++i) {
            // Every vertex of every element is finite and below 2e8 in magnitude.
            ASSERT_TRUE(std::isfinite(gElemTable.x[e][i]) && std::abs(gElemTable.x[e][i]) < 2.0e8f) << e;
        }
    EXPECT_MODEL_CONSISTENT();
}

// The demo plan holds one object of each family, whose first element reads back.
TEST_F(GeneratorsTest, DemoPlanHoldsEachFamily)
{
    // The sample plan is found relative to the source tree given by KORVANE_SOURCE_DIR.
    const std::string name =
        (std::filesystem::path(KORVANE_SOURCE_DIR) / "samples/TALV/PLANS/Demo equipement.KRD").string();
    // The name length is passed explicitly alongside the pointer.
    ReadPlanFile(name.c_str(), static_cast<int32_t>(name.size()));
    // Reading the plan emits no message.
    EXPECT_TRUE(messages_.Empty());
    std::string firsts;
    // The first element code of each block, in block order, shows which family each block holds.
    for (int32_t b = 1; b <= gBlocTable.count; ++b)
        firsts += std::string(gElemTable.code[BlocFirstElem(b)], 4) + " ";
    EXPECT_EQ(firsts, "CP3E PR20 CPHL PPFL SCSA ");
    // Block 5 holds the SCS, with span word 36 and left 650.
    ASSERT_TRUE(GetSCSParam(5));
    EXPECT_EQ(gSCSParam.spanWord, 36);
    EXPECT_EQ(gSCSParam.left, 650);
    ASSERT_TRUE(GetPlateformePPFParam(4));
    EXPECT_EQ(gPlateformePPFParam.count, 3);
    // Block 4's PPF angle reads back in radians, 10 degrees.
    EXPECT_NEAR(gPlateformePPFParam.angle, 10.0f * kPi / 180.0f, 1e-4f);
}

}  // namespace
