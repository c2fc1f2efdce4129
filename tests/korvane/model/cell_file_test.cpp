// Cell files of both layouts: only the structure stays, packed in file order;
// the older layout shows its stairs with status 0 and takes its phase colours
// from the colour file; a "TEXTE" file and an empty cell give no structure.
#include "korvane/model/cell_file.h"

#include <gtest/gtest.h>

#include <string>

#include "fixtures/model_invariants.h"
#include "fixtures/plan_builder.h"
#include "korvane/base/calques.h"
#include "korvane/base/cote_store.h"
#include "korvane/base/vues.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/phase_couleurs.h"
#include "korvane/model/texte_table.h"
#include "korvane/shell/plan_reset.h"

using namespace korvane;

namespace {

fixtures::PlanDesc CellPlan()
{
    fixtures::PlanDesc p = fixtures::SamplePlan();
    fixtures::ElemDesc prop = p.elems[0];
    prop.code = "ETAI";  // equipment: dropped
    p.elems.insert(p.elems.begin() + 1, prop);
    fixtures::ElemDesc stair = p.elems[0];
    stair.code = "ESCA";
    p.elems.push_back(stair);
    fixtures::TexteDesc concrete = p.textes[0];
    concrete.code = "TBET";
    p.textes.push_back(concrete);
    return p;
}

}  // namespace

TEST(CellFile, BinaryCellKeepsTheStructurePacked)
{
    ResetPlan();
    gCurrentCalque.vueCount = 0;
    fixtures::PlanDesc p = CellPlan();
    for (int i = 0; i < 22; ++i) (*p.phaseColours)[static_cast<size_t>(i)] = 60 + i;
    ReadCelluleBytes(fixtures::WriteCellBinary(p));
    EXPECT_MODEL_CONSISTENT();
    ASSERT_EQ(gElemTable.count, 5);  // the prop is dropped
    EXPECT_EQ(std::string(gElemTable.code[2], 4), "POTO");
    EXPECT_EQ(std::string(gElemTable.code[5], 4), "ESCA");
    EXPECT_EQ(gElemTable.vertexCount[2], 2);
    ASSERT_EQ(gTexteTable.count, 1);
    EXPECT_EQ(std::string(gTexteTable.code[1], 4), "TBET");
    EXPECT_EQ(gCoteBlock.count, 2);
    EXPECT_EQ(gPhaseCouleurTable.entry[1], 60);  // "ICOULPHA"
    EXPECT_EQ(std::string(gCalqueTable.name[2], 10), "Ouvertures");
    EXPECT_FLOAT_EQ(gVueTable.originX[2], 100.0f);
}

TEST(CellFile, OlderLayoutStairsAtStatusZero)
{
    ResetPlan();
    gCurrentCalque.vueCount = 0;
    gPhaseCouleurTable.entry[1] = 77;  // an earlier plan's colours
    fixtures::PlanDesc p = CellPlan();
    p.zpl = true;
    ReadCelluleBytes(fixtures::WriteCellText(p));
    EXPECT_MODEL_CONSISTENT();
    ASSERT_EQ(gElemTable.count, static_cast<int32_t>(p.elems.size()));
    EXPECT_EQ(gElemTable.status[1], 2);
    EXPECT_EQ(gElemTable.status[2], 0);  // the prop
    EXPECT_EQ(gElemTable.status[6], 0);  // the stair
    EXPECT_FLOAT_EQ(gElemTable.z[1][3], 2700.0f);
    EXPECT_NE(gPhaseCouleurTable.entry[1], 77);  // loaded afresh
}

TEST(CellFile, TexteHeaderAndEmptyCell)
{
    ResetPlan();
    InitElem(NextElemSlot(), 1, 0, 2, "MUR ", 0.0f);
    ReadCelluleBytes("TEXTE  whatever");
    EXPECT_EQ(gElemTable.count, 0);
    fixtures::PlanDesc empty = fixtures::SamplePlan();
    empty.elems.clear();
    empty.textes.clear();
    empty.blocs.clear();
    ReadCelluleBytes(fixtures::WriteCellBinary(empty));
    EXPECT_EQ(gElemTable.count, 0);
    EXPECT_MODEL_CONSISTENT();
}
