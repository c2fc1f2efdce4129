// Formwork piece counts, lengths and areas over a small dressed plan.
#include "korvane/model/piece_counts.h"

#include <gtest/gtest.h>

#include <string>

#include "fixtures/model_builders.h"
#include "korvane/base/generator_state.h"
#include "korvane/base/records.h"
#include "korvane/model/bloc_table.h"
#include "korvane/model/colis_table.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/plan_records.h"

using namespace korvane;

namespace {

// A panel of the given code: a rectangle length x 300 along X from (x0, 0).
int32_t Panel(const char* code, float x0, float length, int32_t composition = 0, char subKind = ' ',
              int32_t status = 1)
{
    const int32_t e =
        fixtures::AddTestElem(code, {{x0, 0}, {x0 + length, 0}, {x0 + length, 300}, {x0, 300}}, status);
    gElemTable.params[e][2] = composition;
    gElemTable.subKind[e] = subKind;
    return e;
}

// A package whose block holds the given elements (and a text of the same code when asked).
int32_t Package(std::initializer_list<int32_t> elems)
{
    NewBloc();
    const int32_t b = gBlocTable.count;
    for (int32_t e : elems) AddBlocElem(b, e);
    NewColis();
    const int32_t p = gColisTable.count;
    gColisTable.block[p] = b;
    return p;
}

class PieceCounts : public ::testing::Test {
   protected:
    void SetUp() override
    {
        fixtures::ResetModel(1);
        gCompositionTable.count = 2;
        gCompositionTable.wordCount[1] = 2;
        gCompositionTable.heights[1][1] = 1200;
        gCompositionTable.heights[1][2] = 1500;  // H(1) = 2700
        gCompositionTable.wordCount[2] = 0;      // H(2) = 0
    }
};

}  // namespace

TEST_F(PieceCounts, PackageMembersByCode)
{
    const int32_t a = Panel("1/2M", 0, 2500, 1, 'M', 15);
    const int32_t dead = Panel("1/2M", 2500, 2500, 1, 'M', 0);
    const int32_t other = Panel("1/2M", 5000, 2500);
    const int32_t p = Package({a, dead});
    Package({other});
    const int32_t t = fixtures::AddTestTexte("1/2M", 0, 0);
    AddBlocTexte(gColisTable.block[p], t);  // a text member is not counted
    EXPECT_EQ(CountColisElemCode(p, "1/2M"), 1);
    EXPECT_EQ(CountColisElems(p), 1);
    EXPECT_EQ(CountColisElemCode(p, "1/2C"), 0);
    EXPECT_EQ(CountColisElemCode(99, "1/2M"), 0);  // no such package
    EXPECT_EQ(CountColisDemiM(), 2);
    EXPECT_EQ(ColisHasDemiM(p), 1);
    EXPECT_EQ(ColisHasDemiC(p), 0);
    char code[4];
    GetColisTunCode(p, code);
    EXPECT_EQ(std::string(code, 4), "TUNM");
    GetColisTunCode(99, code);
    EXPECT_EQ(std::string(code, 4), "    ");
}

TEST_F(PieceCounts, StandardPanelsAndAreas)
{
    // A side of 2500.6: rounded 2501 and snapped onto 2500; counted with a composition above 1 only.
    Panel("1/2M", 0, 2500.6f, 2);
    Panel("1/2M", 0, 2500.6f, 1);
    Panel("1/2M", 0, 1250, 3);
    Panel("1/2M", 0, 700, 3);
    Panel("FOND", 0, 90, 2);
    Panel("FONB", 0, 90, 2);
    Panel("FONM", 0, 90, 2, ' ', 0);  // not live
    EXPECT_EQ(CountDemiM2500(), 1);
    EXPECT_EQ(CountDemiM1250(), 1);
    EXPECT_EQ(CountDemiM625(), 1);
    EXPECT_EQ(CountFondFonb(), 2);
    EXPECT_EQ(CountFonm(), 0);
    EXPECT_EQ(CountElemCode("FONM"), 0);
    EXPECT_EQ(CountElemCode("1/2M"), 4);
    int32_t x = 9;
    EXPECT_EQ(HasElemFond(x), 1);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(HasElemFonm(x), 0);

    fixtures::ResetModel(1);
    EXPECT_EQ(GetCompositionHauteur(1), 2700);
    EXPECT_EQ(GetCompositionHauteur(2), 0);
    EXPECT_EQ(GetCompositionHauteur(77), 0);
    // A half panel is added twice: with its composition height, and with its side 2-3.
    Panel("1/2C", 0, 2000, 1);
    EXPECT_NEAR(GetSurfaceDemiC(), 2.0f * 2.7f, 1e-4);
    EXPECT_NEAR(GetSurfaceCoffrage(), 2.0f * 2.7f + 2.0f * 0.3f, 1e-4);
    Panel("1/2M", 0, 1000, 2);  // composition without heights: only the side rule
    EXPECT_NEAR(GetSurfaceDemiM(), 0.0f, 1e-6);
    EXPECT_NEAR(GetSurfaceCoffrage(), 5.4f + 0.6f + 0.3f, 1e-4);
    Panel("BC  ", 0, 400);
    Panel("BCH1", 0, 600);
    EXPECT_EQ(GetLongueurBC(), 1000);
}

TEST_F(PieceCounts, ChainsOfShortAndLongPieces)
{
    auto chain = [](std::initializer_list<float> lengths) {
        fixtures::ResetModel(1);
        NewBloc();
        NewColis();
        const int32_t b = gBlocTable.count;
        gColisTable.block[gColisTable.count] = b;
        for (float l : lengths) AddBlocElem(b, Panel("PHCL", 0, l));
        return std::pair{CountColisShortPieces("PHCL"), CountColisLongPairs("PHCL")};
    };
    EXPECT_EQ(chain({200, 300, 100}), (std::pair{2, 0}));
    EXPECT_EQ(chain({200, 100}), (std::pair{1, 0}));
    EXPECT_EQ(chain({300, 400, 260}), (std::pair{0, 2}));
    EXPECT_EQ(chain({300}), (std::pair{0, 0}));
    // A chain longer than twenty pieces is counted whole.
    std::initializer_list<float> many = {100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100,
                                         100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100};
    EXPECT_EQ(chain(many).first, 21);
}

TEST_F(PieceCounts, DevelopedLengthOfAPackage)
{
    gPlanIdentity.offsetWord = 4;
    // Two panels in line, one running back along the same line (skipped), a bottom of 93.
    const int32_t a = Panel("1/2M", 0, 2500, 1, 'M');
    const int32_t b = Panel("1/2M", 2500, 1250, 1, 'M');
    const int32_t back = fixtures::AddTestElem("1/2M", {{5000, 0}, {4000, 0}});
    gElemTable.subKind[back] = 'M';
    const int32_t bottom = Panel("FOND", 3750, 93, 1, 'M');
    const int32_t notMain = Panel("1/2M", 0, 600, 1, ' ');
    const int32_t p = Package({a, b, back, bottom, notMain});
    EXPECT_EQ(GetColisLongueur(p), 2500 + 1250 + 94);
    // A turn ends the run.
    const int32_t turn = fixtures::AddTestElem("1/2M", {{0, 0}, {0, 900}});
    gElemTable.subKind[turn] = 'M';
    const int32_t after = Panel("1/2M", 0, 700, 1, 'M');
    EXPECT_EQ(GetColisLongueur(Package({a, turn, after})), 2500);
    EXPECT_EQ(GetColisLongueurDemiM(p), 2500 + 1250 + 1000);
    EXPECT_EQ(GetColisDemiMLength(p), 300);  // side 4-1 of the first "1/2M"
    EXPECT_EQ(FindColisLastDemi(p), notMain);
    EXPECT_EQ(GetColisLongueur(99), 0);
}

TEST_F(PieceCounts, PieceSpanSideAndElementQueries)
{
    const int32_t half = Panel("1/2M", 0, 2500, 1, 'M');
    const int32_t phcl = fixtures::AddTestElem("PHCL", {{0, 0}, {0, 0}, {2500, 800}});
    const int32_t p = Package({half, phcl});
    // From vertex 2 of the half panel (2500, 0) to vertex 3 of the "PHCL" (2500, 800).
    EXPECT_EQ(GetColisPieceSpan(p), 800);
    EXPECT_EQ(GetColisPieceSide(p), -1);  // vertex 3 lies left of side 1-2
    EXPECT_EQ(FindColisLastPhcl(p), phcl);
    EXPECT_EQ(FindNextPhcl(half), phcl);
    EXPECT_EQ(FindNextPhcl(phcl), 0);
    const int32_t stray = Panel("PLAT", 0, 100);
    EXPECT_EQ(GetColisPieceSpan(Package({stray, half})), 0);  // the block does not start with a panel

    gGeneratorState.familyWord1 = 11;
    gGeneratorState.familyWord2 = 22;
    EXPECT_EQ(GetElemFamilleParam(Panel("BCH1", 0, 100)), 11);
    EXPECT_EQ(GetElemFamilleParam(half), 22);
    EXPECT_EQ(GetElemFamilleParam(stray), 0);
    gGeneratorState.familyWord1 = gGeneratorState.familyWord2 = 0;
    struct Gamme {
        const char* code;
        int32_t digit;
    } gammes[] = {{"PRA3", 0}, {"CP31", 1}, {"PR25", 2}, {"SCS2", 3}, {"CP3 ", 0}, {"XX12", 0}};
    for (const Gamme& g : gammes) EXPECT_EQ(GetElemGammeChiffre(Panel(g.code, 0, 10)), g.digit) << g.code;

    // The composition of a piece: its block's word for the view, else the main piece's before it.
    const int32_t main = Panel("1/2M", 0, 100, 5, 'M');
    const int32_t follower = Panel("FER ", 0, 100, 9);
    Package({main, follower});
    EXPECT_EQ(GetElemComposition(follower), 5);
    SetBlocPlane(FindBlocOfElem(follower), 6, 1, 8);
    EXPECT_EQ(GetElemComposition(follower), 8);
    EXPECT_EQ(CountNextFerElems(main), 1);
    EXPECT_EQ(CountBlocElemPrefix(FindBlocOfElem(main), "FERX", 3), 1);
}
