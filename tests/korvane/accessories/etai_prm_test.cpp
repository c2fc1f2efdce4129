/*
 * Tests for building a prop frame from the global gEtaiPRMParam, reading its parameters back and
 * placing it again. BuildEtaiPRM turns those parameters into one package whose block holds coded
 * elements and texts. GetEtaiPRMParam fills the parameters again from a built block, and
 * PlaceEtaiPRM rebuilds a package at a new point and angle. Every check finds members through the
 * block's membership lists and converts their world coordinates into the frame's own axes. All
 * model tables are global, so SetUp and TearDown reset them around each test.
 */
#include "korvane/accessories/etai_prm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fixtures/model_builders.h"
#include "korvane/accessories/equipment_placement.h"
#include "korvane/base/records.h"
#include "korvane/model/bloc_table.h"
#include "korvane/model/colis_table.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/texte_table.h"

using namespace korvane;

namespace {

// Origin and angle given to the frame in SetUp; ToLocal uses them so the expected values do not
// depend on where the frame was put.
constexpr float kX0 = 1000.0f, kY0 = 2000.0f, kAngle = 0.3f;

struct Local {
    float u, v;
};

// Rotates by -kAngle about (kX0, kY0). The world point (kX0 + 100 cos 0.3, kY0 + 100 sin 0.3)
// comes back as (100, 0).
Local ToLocal(float x, float y)
{
    const float dx = x - kX0, dy = y - kY0;
    return {dx * std::cos(kAngle) + dy * std::sin(kAngle), -dx * std::sin(kAngle) + dy * std::cos(kAngle)};
}

class EtaiPRMTest : public ::testing::Test {
   protected:
    // The parameters are reassigned from a default EtaiPRMParam, so values left by an earlier
    // test, or by a build that writes back into them such as lastPos, do not carry over.
    void SetUp() override
    {
        fixtures::ResetModel();
        gPlanSettings.scale = 50;
        gPlanSettings.scaleFactor = 0.002f;
        EtaiPRMParam& r = gEtaiPRMParam;
        r = EtaiPRMParam{};
        r.spanCode = 2;
        // Bit 0 is left clear here; one test sets it later to move the netting out of the extents.
        r.flags = 4 | 8 | (1 << 8) | (1 << 11);
        r.count = 2;
        r.pos[0] = 1500, r.pos[1] = 4500;
        r.propKinds[0] = 1, r.propKinds[1] = 2;
        r.w3 = 300, r.w4 = 1500, r.w5 = 300, r.w8 = 200;
        r.leftEnd = 2, r.rightEnd = 2;
        r.x0 = kX0, r.y0 = kY0, r.angle = kAngle;
    }
    void TearDown() override { fixtures::ResetModel(); }

    // The element members of package p's block with the given code.
    static std::vector<int32_t> Members(int32_t p, const char* code)
    {
        // Block members are numbered from 1 to memberCount, and the result keeps block order. Only
        // element members whose first four code characters match are kept.
        std::vector<int32_t> out;
        const int32_t b = gColisTable.block[p];
        for (int32_t k = 1; k <= gBlocTable.memberCount[b]; ++k)
            if (gBlocTable.memberKind[b][k] == kMembreElem &&
                ElemCodeIs(gBlocTable.memberIndex[b][k], code, 4))
                out.push_back(gBlocTable.memberIndex[b][k]);
        return out;
    }
    static std::vector<int32_t> Textes(int32_t p, const char* code)
    {
        std::vector<int32_t> out;
        const int32_t b = gColisTable.block[p];
        for (int32_t k = 1; k <= gBlocTable.memberCount[b]; ++k) {
            const int32_t t = gBlocTable.memberIndex[b][k];
            // The text code is read as exactly four characters, so a shorter code such as "NUM"
            // never matches.
            if (gBlocTable.memberKind[b][k] == kMembreTexte && std::string(gTexteTable.code[t], 4) == code)
                out.push_back(t);
        }
        return out;
    }
    static Local Vertex(int32_t e, int32_t i) { return ToLocal(gElemTable.x[e][i], gElemTable.y[e][i]); }
};

TEST_F(EtaiPRMTest, AFrameWithItsNettingPropsSymbolsAndTexts)
{
    BuildEtaiPRM(0);
    ASSERT_EQ(gColisTable.count, 1);
    const int32_t p = 1;
    const auto outline = Members(p, "PRMC");
    ASSERT_EQ(outline.size(), 1u);
    const int32_t e = outline[0];
    EXPECT_EQ(gElemTable.subKind[e], 'M');
    EXPECT_EQ(gElemTable.status[e], 15);
    EXPECT_EQ(gElemTable.params[e][2], 2);
    EXPECT_EQ(gElemTable.params[e][10], 4500);
    EXPECT_EQ(gElemTable.params[e][14], 2);
    EXPECT_EQ(gElemTable.params[e][20], 2);
    for (int32_t i = 1; i <= gElemTable.vertexCount[e]; ++i) EXPECT_EQ(gElemTable.flag[e][i], 1);
    // The top runs to T = 4500 + 1500, the right side down to (4800, -1775).
    EXPECT_NEAR(Vertex(e, 2).u, 6000.0f, 0.05f);
    EXPECT_NEAR(Vertex(e, 3).u, 4800.0f, 0.05f);
    EXPECT_NEAR(Vertex(e, 3).v, -1775.0f, 0.05f);
    EXPECT_EQ(gEtaiPRMParam.lastPos, 4500);

    // Both ends straight: end widths of 150 on both sides.
    const auto netting = Members(p, "PRMG");
    ASSERT_EQ(netting.size(), 1u);
    // With both ends at 2 the netting runs from 1500 - 300 + 50 - 150 = 1100 to 4500 + 300 - 50 +
    // 150 = 4900.
    EXPECT_NEAR(Vertex(netting[0], 1).u, 1500 - 300 + 50 - 150, 0.05f);
    EXPECT_NEAR(Vertex(netting[0], 2).u, 4500 + 300 - 50 + 150, 0.05f);
    EXPECT_EQ(gElemTable.status[netting[0]], 15);
    EXPECT_EQ(gElemTable.hatch[netting[0]], 102);
    EXPECT_EQ(Members(p, "PRGG").size(), 1u);
    EXPECT_EQ(Members(p, "PRGD").size(), 1u);
    EXPECT_EQ(Members(p, "PRAV").size(), 2u);
    EXPECT_EQ(Members(p, "PRCG").size(), 1u);
    EXPECT_EQ(Members(p, "PRCD").size(), 1u);
    EXPECT_EQ(Members(p, "PRMF").size(), 2u);
    EXPECT_EQ(Members(p, "PRMA").size(), 1u);
    EXPECT_EQ(Members(p, "PRMP").size(), 1u);
    EXPECT_EQ(Members(p, "PRMZ").size(), 1u);

    // The numbering label at (T/2, -2200); one span text, 3000 at its middle.
    const auto numero = Textes(p, "NUMC");
    ASSERT_EQ(numero.size(), 1u);
    EXPECT_NEAR(ToLocal(gTexteTable.x[numero[0]], gTexteTable.y[numero[0]]).u, 3000.0f, 0.05f);
    EXPECT_NEAR(ToLocal(gTexteTable.x[numero[0]], gTexteTable.y[numero[0]]).v, -2200.0f, 0.05f);
    const auto spans = Textes(p, "TPRM");
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_EQ(std::string(gTexteTable.text[spans[0]], gTexteTable.length[spans[0]]), "3000");
    EXPECT_NEAR(ToLocal(gTexteTable.x[spans[0]], gTexteTable.y[spans[0]]).u, 3000.0f, 0.05f);
}

TEST_F(EtaiPRMTest, EndWidthsNettingStatusAndPositions)
{
    // Only the left end straight: 250 on the left, none on the right.
    gEtaiPRMParam.rightEnd = 1;
    // Each BuildEtaiPRM(0) adds a new package. The three builds in this test are therefore read
    // back as packages 1, 2 and 3.
    BuildEtaiPRM(0);
    auto netting = Members(1, "PRMG");
    ASSERT_EQ(netting.size(), 1u);
    // Left end 2 and right end 1: the netting runs from 1500 - 300 + 50 - 250 = 1000 to 4500 + 300
    // - 50 = 4750.
    EXPECT_NEAR(Vertex(netting[0], 1).u, 1500 - 300 + 50 - 250, 0.05f);
    EXPECT_NEAR(Vertex(netting[0], 2).u, 4500 + 300 - 50, 0.05f);

    // Flags bit 0: netting out of the extents, no guard posts.
    gEtaiPRMParam.flags |= 1;
    BuildEtaiPRM(0);
    for (const char* code : {"PRMG", "PRGG", "PRGD"})
        for (int32_t g : Members(2, code)) EXPECT_EQ(gElemTable.status[g], 50) << code;
    EXPECT_TRUE(Members(2, "PRAV").empty());

    // One position with no prop kind: its prop, no symbol, only the first strips.
    gEtaiPRMParam.count = 1;
    gEtaiPRMParam.propKinds[0] = 0;
    BuildEtaiPRM(0);
    EXPECT_EQ(Members(3, "PRMF").size(), 1u);
    EXPECT_TRUE(Members(3, "PRMA").empty());
    EXPECT_TRUE(Members(3, "PRMP").empty());
    const auto strips = Members(3, "PRMZ");
    ASSERT_EQ(strips.size(), 1u);
    // T = 3000, a third of it 1000: one strip from 1500 - 800 to 1000.
    ASSERT_EQ(gElemTable.vertexCount[strips[0]], 4);
    // The strip starts 800 before the single position (1500 - 800 = 700) and ends at a third of T,
    // which is 1000.
    EXPECT_NEAR(Vertex(strips[0], 1).u, 700.0f, 0.05f);
    EXPECT_NEAR(Vertex(strips[0], 2).u, 1000.0f, 0.05f);
    EXPECT_NEAR(Vertex(strips[0], 3).v, -50.0f, 0.05f);
}

TEST_F(EtaiPRMTest, ReadBackAndRebuiltInPlace)
{
    BuildEtaiPRM(0);
    const int32_t b = gColisTable.block[1];
    const int32_t members = gBlocTable.memberCount[b];
    // The parameters are cleared before reading back, so every value checked must come from the
    // block and not from the earlier build.
    gEtaiPRMParam = EtaiPRMParam{};
    ASSERT_TRUE(GetEtaiPRMParam(b));
    const EtaiPRMParam& r = gEtaiPRMParam;
    EXPECT_EQ(r.count, 2);
    EXPECT_EQ(r.pos[1], 4500);
    EXPECT_EQ(r.propKinds[1], 2);
    EXPECT_EQ(r.w8, 200);
    EXPECT_EQ(r.leftEnd, 2);
    EXPECT_NEAR(r.angle, kAngle, 1e-4f);
    EXPECT_NEAR(r.x0, kX0, 0.05f);
    // Rebuilding in place keeps a single package and the same number of block members.
    BuildEtaiPRM(1);
    EXPECT_EQ(gColisTable.count, 1);
    EXPECT_EQ(gBlocTable.memberCount[gColisTable.block[1]], members);

    // A count from a damaged file is kept to the four positions; none builds nothing.
    gElemTable.params[gEtaiPRMParam.firstElem][2] = 99;
    ASSERT_TRUE(GetEtaiPRMParam(gColisTable.block[1]));
    EXPECT_EQ(gEtaiPRMParam.count, 4);
    // With no positions the build adds no element.
    gEtaiPRMParam.count = 0;
    const int32_t elems = gElemTable.count;
    BuildEtaiPRM(0);
    EXPECT_EQ(gElemTable.count, elems);
    // Block 0 reads back as failure.
    EXPECT_FALSE(GetEtaiPRMParam(0));
}

// The re-placement of a frame rebuilds it at the new point and direction; put
// back, it is the frame it was, member for member.
TEST_F(EtaiPRMTest, PlacedElsewhereAndBack)
{
    BuildEtaiPRM(0);
    const int32_t b = gColisTable.block[1];
    // Collects the local coordinates of every element vertex and every text point, in block order;
    // other member kinds are skipped. Comparing two such lists compares the whole frame member for
    // member.
    auto shape = [b] {
        std::vector<float> out;
        for (int32_t k = 1; k <= gBlocTable.memberCount[b]; ++k) {
            const int32_t n = gBlocTable.memberIndex[b][k];
            if (gBlocTable.memberKind[b][k] == kMembreElem) {
                for (int32_t i = 1; i <= gElemTable.vertexCount[n]; ++i) {
                    const Local l = ToLocal(gElemTable.x[n][i], gElemTable.y[n][i]);
                    out.push_back(l.u), out.push_back(l.v);
                }
            } else if (gBlocTable.memberKind[b][k] == kMembreTexte) {
                const Local l = ToLocal(gTexteTable.x[n], gTexteTable.y[n]);
                out.push_back(l.u), out.push_back(l.v);
            }
        }
        return out;
    };
    const std::vector<float> before = shape();

    // The first element's vertex 1 lands on the new point and its first edge lies along 1.2
    // radians.
    PlaceEtaiPRM(1, -5000.0f, 800.0f, 1.2f);
    const int32_t first = gEtaiPRMParam.firstElem;
    EXPECT_NEAR(gElemTable.x[first][1], -5000.0f, 0.05f);
    EXPECT_NEAR(gElemTable.y[first][1], 800.0f, 0.05f);
    EXPECT_NEAR(std::atan2(gElemTable.y[first][2] - gElemTable.y[first][1],
                           gElemTable.x[first][2] - gElemTable.x[first][1]),
                1.2f, 1e-3f);
    // Placing again reuses the same package instead of adding another.
    EXPECT_EQ(gColisTable.count, 1);

    // Back at the original point and angle, every member's local coordinates match those taken
    // before the move to within 0.05.
    PlaceEtaiPRM(1, kX0, kY0, kAngle);
    const std::vector<float> after = shape();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) EXPECT_NEAR(after[i], before[i], 0.05f) << i;

    // Nothing for a package without a block.
    PlaceEtaiPRM(7, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(gColisTable.count, 1);
}

}  // namespace
