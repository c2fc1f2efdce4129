// libFuzzer target: a plan of either layout read and then printed into a PDF
// file as the viewer's print command prints it, through the real print path
// (the stroke splice and the packer, or cairo alone). It traps when the print
// fails, or when a stand-in's mark or a stand-in's path is left on the page
// (every stream inflated).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "fixtures/files.h"
#include "fuzz/fuzz_files.h"
#include "korvane/base/records.h"
#include "korvane/graphics/graphics_state.h"
#include "korvane/shell/paper_format.h"
#include "korvane/shell/plan_reset.h"
#include "korvane/view/printing.h"
#include "platform/print/pdf_content_lexer.h"
#include "platform/print/pdf_page_comparison.h"
#include "platform/print/printer.h"

namespace {

// Whether a stroke of the content has a stand-in's path: a box's outline as
// two open corners and its diagonal ("m l l m l l m l S"), which no drawing of
// the device layer strokes (its strokes are segments, "m l" each).
bool HasStandInPath(const std::string& content)
{
    static const std::string kStandIn = "mllmllml";
    const auto endsToken = [](char c) {
        return plat::IsPdfSpace(c) || std::string_view("()<>[]{}/%").find(c) != std::string_view::npos;
    };
    std::string operators;  // the path's operators since the last other operator
    plat::PdfContentLexer lexer;
    for (size_t at = 0; at < content.size();) {
        size_t end = at;
        if (lexer.TokenStarts())
            while (end < content.size() && !endsToken(content[end])) ++end;
        if (end == at) {
            at += lexer.Read(content, at, true);
            continue;
        }
        const std::string_view token(content.data() + at, end - at);
        if (token == "m" || token == "l") {
            operators += token;
        } else if (token == "S") {
            if (operators == kStandIn) return true;
            operators.clear();
        } else if (token.find_first_not_of("0123456789.-") != std::string_view::npos) {
            operators.clear();
        }
        while (at < end) at += lexer.Read(content, at, true);
    }
    return false;
}

// The sheet, scale and mapping a plan starts from, as the viewer's new-plan reset
// gives them: a plan that sets no usable format or scale of its own is printed
// from these, never from what the plan before it left.
struct SheetState {
    static SheetState AfterReset()
    {
        korvane::ResetPlan();
        korvane::SetFormat(korvane::gPlanSettings.paperFormat);
        return {};
    }

    korvane::PlanSettings settings = korvane::gPlanSettings;
    korvane::PlanFlags flags = korvane::gPlanFlags;
    korvane::PlanIdentity identity = korvane::gPlanIdentity;
    korvane::TransfoTable transfos = korvane::gTransfoTable;
    korvane::PeripheriqueBlock device = korvane::gPeripheriqueBlock;

    void Restore() const
    {
        korvane::gPlanSettings = settings;
        korvane::gPlanFlags = flags;
        korvane::gPlanIdentity = identity;
        korvane::gTransfoTable = transfos;
        korvane::gPeripheriqueBlock = device;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace korvane;
    static const SheetState start = SheetState::AfterReset();
    start.Restore();
    fuzzing::ReadPlanToDraw(std::string_view(reinterpret_cast<const char*>(data), size));

    SetFormat(gPlanSettings.paperFormat);
    const std::filesystem::path pdf = fuzzing::Scratch() / "plan.pdf";
    std::error_code ignored;
    std::filesystem::remove(pdf, ignored);
    const size_t boxesBefore = fuzzing::Boxes().Shown().size();
    plat::UsePdfFilePrinter(pdf.string());
    PrintPlan(1, 0);
    plat::UsePdfFilePrinter(std::nullopt);
    InitGraphics();
    fuzzing::CheckCounts();

    if (!std::filesystem::is_regular_file(pdf, ignored)) {
        // No page: only a plan refused before any job, with its reason, is not a fault.
        const auto& shown = fuzzing::Boxes().Shown();
        const bool refused =
            shown.size() > boxesBefore && shown.back().text.find("n'est pas imprim") != std::string::npos;
        if (!refused) __builtin_trap();  // the print failed
        return 0;
    }
    const std::string file = fixtures::ReadFile(pdf);
    if (file.rfind("%PDF-", 0) != 0 || file.find("%%EOF") == std::string::npos) __builtin_trap();
    for (const std::string& content : plat::PdfStreamTexts(file))
        if (plat::HasStrokeMark(content) || HasStandInPath(content)) __builtin_trap();
    return 0;
}
