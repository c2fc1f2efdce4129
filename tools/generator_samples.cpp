// Writes the demo plan of formwork equipment: a CP3 console, a CP3 console of
// the 1720 model, a CPH console, a PPF platform and an SCS shoring frame, each
// generated into the plan model by its generator and then written as plain
// elements, texts and blocks of a binary plan file.
#include "tools/generator_samples.h"

#include <string>

#include "fixtures/plan_builder.h"
#include "korvane/accessories/console_cp3.h"
#include "korvane/accessories/console_cp3_1720.h"
#include "korvane/accessories/console_cph.h"
#include "korvane/accessories/platform_ppf.h"
#include "korvane/accessories/scs_shoring.h"
#include "korvane/base/fixed_text.h"
#include "korvane/base/records.h"
#include "korvane/base/vues.h"
#include "korvane/model/bloc_table.h"
#include "korvane/model/colis_table.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/texte_table.h"
#include "korvane/shell/plan_reset.h"
#include "tools/model_description.h"
#include "tools/sample_output.h"

using namespace korvane;

namespace {

constexpr float kPi = 3.1415927f;

void Name(int32_t p, const char* name)
{
    SetField(gColisTable.text[p], kColisTextChars, name);
}

// Generates the five objects into the model, one package each.
void Generate()
{
    ResetPlan();
    gCurrentCalque.current = 0;
    gPlanSettings.scale = 50;
    PhaseCourante() = 1;

    const int32_t cp3[3] = {600, 2600, 0};
    gGeneratorSettings.variantCP3 = 1;  // every netting panel
    GenConsoleCP3(1000, 11000, 3200, 0, 2, cp3, -400, 0, 0, "CP3E", 0, 0);
    Name(gColisTable.count, "CP3-01");

    const int32_t model[3] = {500, 2060, 4620};
    gGeneratorSettings.variantCP3Model1720 = 1;
    BuildConsoleCP3(13400, 11000, 5120, 0, 3, model, 1720, 1720, 600, 300, 0, "PR20", 0, 0);
    Name(gColisTable.count, "PR20-01");
    gGeneratorSettings = GeneratorSettings{};

    ConsoleCPHParam& cph = gConsoleCPHParam;
    cph.span = 20, cph.a = 500, cph.c = 500, cph.leftBottom = 500, cph.rightBottom = 500, cph.variant = 7;
    cph.leftValue = 2100, cph.rightValue = 2250, cph.guardRail = 1, cph.rightEnd = 1;
    cph.x0 = 7000, cph.y0 = 11000, cph.angle = 0;
    GenConsoleCPH(0, 0, 0);
    Name(gColisTable.count, "CPH-01");

    PlateformePPFParam& ppf = gPlateformePPFParam;
    ppf.span = 60, ppf.count = 3, ppf.pos[0] = 205, ppf.pos[1] = 3100, ppf.pos[2] = 5800, ppf.marks[1] = 1;
    ppf.a = 400, ppf.c = 300, ppf.m = 10, ppf.variant = 3, ppf.leftGuard = 1, ppf.rightGuard = 2;
    ppf.x0 = 11000, ppf.y0 = 4500, ppf.angle = 10.0f * kPi / 180.0f;
    BuildPlateformePPF(0, 0);
    Name(gColisTable.count, "PPF-01");

    SCSParam& scs = gSCSParam;
    scs.spanWord = 36, scs.postCount = 2, scs.posts[0] = 1800, scs.posts[1] = 3600, scs.leftEnd = 2,
    scs.rightEnd = 1;
    scs.options = 1, scs.variant = 7;
    scs.x0 = 3500, scs.y0 = 5000, scs.angle = 0;
    BuildSCS(0, 0);
    Name(gColisTable.count, "SCS-01");
}

// The model's elements, texts and blocks as a plan description.
fixtures::PlanDesc Describe()
{
    fixtures::PlanDesc p;
    p.version = "6.10";
    p.designation1 = "EQUIPEMENTS DE COFFRAGE";
    p.designation2 = "Consoles, plateforme et etaiement";
    p.client = "Demonstration";
    p.paperFormat = 3;
    p.scale = 50;
    p.scaleFactor = 50.0f;
    p.planKind = 1;
    for (int32_t e = 1; e <= gElemTable.count; ++e) p.elems.push_back(DescribeElem(e));
    for (int32_t t = 1; t <= gTexteTable.count; ++t) p.textes.push_back(DescribeTexte(t));
    for (int32_t b = 1; b <= gBlocTable.count; ++b) {
        fixtures::BlocDesc d;
        for (int32_t k = 1; k <= gBlocTable.memberCount[b]; ++k)
            d.members.emplace_back(gBlocTable.memberKind[b][k], gBlocTable.memberIndex[b][k]);
        p.blocs.push_back(d);
    }
    return p;
}

}  // namespace

void WriteGeneratorSamples(const std::filesystem::path& talv)
{
    Generate();
    WriteSample(talv / "PLANS" / "Demo equipement.KRD", fixtures::WritePlanBinary(Describe()));
    ResetPlan();
}
