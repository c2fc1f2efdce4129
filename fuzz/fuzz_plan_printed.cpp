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
#include "korvane/shell/paper_format.h"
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace korvane;
    fuzzing::ReadPlanToDraw(std::string_view(reinterpret_cast<const char*>(data), size));

    SetFormat(gPlanSettings.paperFormat);
    const std::filesystem::path pdf = fuzzing::Scratch() / "plan.pdf";
    std::error_code ignored;
    std::filesystem::remove(pdf, ignored);
    plat::UsePdfFilePrinter(pdf.string());
    PrintPlan(1, 0);
    plat::UsePdfFilePrinter(std::nullopt);
    InitGraphics();
    fuzzing::CheckCounts();

    if (!std::filesystem::is_regular_file(pdf, ignored)) __builtin_trap();  // the print failed
    const std::string file = fixtures::ReadFile(pdf);
    if (file.rfind("%PDF-", 0) != 0 || file.find("%%EOF") == std::string::npos) __builtin_trap();
    for (const std::string& content : plat::PdfStreamTexts(file))
        if (plat::HasForeignMiterLimit(content) || HasStandInPath(content)) __builtin_trap();
    return 0;
}
