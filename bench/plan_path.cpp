// What a user waits for, as one whole process without a display: Korvane starts
// (settings, model, drawing layer on a 1280 x 1024 window buffer), opens a plan
// file, shows it (the first capture and replay), then prints it into a PDF file
// or exports it as a DXF file. The path benchmark runs it as a child process,
// and it can be timed beside other programs the same way.
//
//   korvane_plan_path make N PLAN [V]  writes the benchmark plan of N elements
//                                      (walls of 5 vertices, or zigzags of V),
//                                      whole on its A3 sheet
//   korvane_plan_path open PLAN        opens and shows the plan
//   korvane_plan_path print PLAN PDF   ... then prints it into the PDF file, as the
//                                      viewer does (the paper follows the format);
//                                      exits 1 when no file was printed
//   korvane_plan_path dxf PLAN DXF     ... then exports it as the DXF file
//   korvane_plan_path makecell N V ROOT  writes cell 1 of N elements of V
//                                      vertices and the largest dressing under
//                                      the data root ROOT
//   korvane_plan_path cell ROOT DXF    shows them (ShowCellPhase), then exports
//                                      the cell as the DXF file
// A plan that holds more than the tables leaves the status 3 (what is left out
// written on stderr) once the rest is done; memory that runs out, the status 4
// and a line on stderr; any other exception, the status 5 and its text.
#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <new>
#include <string>

#include "fixtures/dressing_builder.h"
#include "fixtures/files.h"
#include "fixtures/korvane_start.h"
#include "fixtures/plan_builder.h"
#include "korvane/base/image_files.h"
#include "korvane/base/records.h"
#include "korvane/base/support.h"
#include "korvane/graphics/captured_drawing.h"
#include "korvane/graphics/transformations.h"
#include "korvane/model/table_overflow.h"
#include "korvane/shell/cells.h"
#include "korvane/shell/commons.h"
#include "korvane/shell/dxf_export.h"
#include "korvane/shell/plan_list.h"
#include "korvane/shell/plan_reset.h"
#include "korvane/shell/seams.h"
#include "korvane/shell/settings.h"
#include "korvane/view/printing.h"
#include "platform/gdi/cairo_device.h"
#include "platform/gdi/font_set_up.h"
#include "platform/memory/large_page_image.h"
#include "platform/print/printer.h"

namespace {

int Usage()
{
    std::fprintf(stderr,
                 "usage: korvane_plan_path make N PLAN [V] | open PLAN | print PLAN PDF | dxf PLAN DXF | "
                 "makecell N V ROOT | cell ROOT DXF\n");
    return 2;
}

// The benchmark plan's grid reaches 250 m across (and 200 m up at 50,000
// elements): at 1/1000 it lies whole on its A3 sheet, clear of the frame and of
// the title band, so that showing and printing the sheet draw all of it.
constexpr int32_t kGridScale = 1000;
constexpr float kGridMargin = 40000.0f;

fixtures::PlanDesc BenchPlan(int elements, int vertices)
{
    fixtures::PlanDesc plan = fixtures::GridPlan(elements);
    plan.scale = kGridScale;
    plan.scaleFactor = static_cast<float>(kGridScale);
    for (fixtures::ElemDesc& e : plan.elems) {
        const auto first = e.vertices.front();
        if (vertices >= 2) {
            e.vertices.clear();
            for (int i = 0; i < vertices; ++i)
                e.vertices.push_back({first.x + 4.0f * static_cast<float>(i),
                                      first.y + (i % 2 == 0 ? 0.0f : 150.0f), 0.0f, i == 0 ? 1 : 2, 0});
        }
        for (auto& v : e.vertices) {
            v.x += kGridMargin;
            v.y += kGridMargin;
        }
    }
    for (fixtures::TexteDesc& t : plan.textes) {
        t.x += kGridMargin;
        t.y += kGridMargin;
    }
    for (fixtures::CoteDesc& c : plan.cotes) {
        for (float& x : c.x) x += kGridMargin;
        for (float& y : c.y) y += kGridMargin;
    }
    return plan;
}

bool WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    try {
        fixtures::WriteFile(path, bytes);
        return true;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return false;
    }
}

int MakePlan(int elements, const char* path, int vertices)
{
    return WriteBytes(path, fixtures::WritePlanBinary(BenchPlan(elements, vertices))) ? 0 : 1;
}

// Study 12's cell 1 of that many elements and vertices and its proposal 1, the
// largest dressing, under the data root.
int MakeCell(int elements, int vertices, const std::filesystem::path& root)
{
    return WriteBytes(root / "TALV/BETON/B000012_01.KRD",
                      fixtures::WriteCellBinary(BenchPlan(elements, vertices))) &&
                   WriteBytes(root / "TALV/HABI/H000012_01.HAB",
                              fixtures::WriteDressingTags(fixtures::LargeDressing()))
               ? 0
               : 1;
}

// That cell and proposal shown as the cell and phase command shows them.
bool ShowCell(const std::filesystem::path& root)
{
    using namespace korvane;
    const std::string dressing = (root / "TALV/HABI/H000012_01.HAB").string();
    gModeRecord.folderMode = 0;  // the cells of the data root, not of a study folder
    gFolderRecord.dataRoot = root.string();
    gPlanIdentity.studyNumber = 12;
    gPlanIdentity.proposalNumber = 1;
    StringToPaddedText(dressing, gPlanIdentity.fileName, static_cast<int32_t>(sizeof gPlanIdentity.fileName));
    gVueTable.requestedCell = 1;
    gVueTable.requestedPhase = 1;
    ShowCellPhase(3, 0);
    RefreshPlan();
    return gElemTable.count > 0;
}

// The command of the line.
int RunCommand(int argc, char** argv)
{
    if (argc < 3) return Usage();
    const std::string command = argv[1];
    if (command == "make")
        return argc == 4 || argc == 5
                   ? MakePlan(std::atoi(argv[2]), argv[3], argc == 5 ? std::atoi(argv[4]) : 0)
                   : Usage();
    if (command == "makecell")
        return argc == 5 ? MakeCell(std::atoi(argv[2]), std::atoi(argv[3]), argv[4]) : Usage();
    if (command != "open" && argc != 4) return Usage();

    // As the program: the fonts are set up while it starts.
    plat::StartFontSetUp(korvane::kFixedFontFace);
    korvane::InstallKorvaneSeams();
    // The window's buffer, made as the program makes it.
    cairo_surface_t* window = plat::CreateLargeImageSurface(CAIRO_FORMAT_RGB24, 1280, 1024);
    fixtures::StartKorvaneOnSurface(window);
    if (command == "cell") {
        if (!ShowCell(argv[2])) {
            std::fprintf(stderr, "the cell was not shown\n");
            return 1;
        }
        const std::string dxf = argv[3];
        return korvane::ExportDxf(dxf.c_str(), static_cast<int32_t>(dxf.size())) == 1 ? 0 : 1;
    }
    const std::string plan = argv[2];
    // Opening shows the plan (its first capture and replay), as in the program.
    korvane::OpenPlan(plan.c_str(), static_cast<int32_t>(plan.size()), -1, 0);
    if (korvane::gElemTable.count <= 0) {
        std::fprintf(stderr, "no element read from %s\n", plan.c_str());
        return 1;
    }

    int result = 0;
    if (command == "print") {
        // A failed print leaves the file that was there: none, so that it tells.
        const std::filesystem::path pdf = argv[3];
        std::error_code ignored;
        std::filesystem::remove(pdf, ignored);
        plat::UsePdfFilePrinter(pdf.string());
        // As the viewer's print command: the plan is printed, then the drawing
        // layer set up again for the screen.
        korvane::PrintPlan(1, 0);
        korvane::InitGraphics();
        if (!std::filesystem::is_regular_file(pdf, ignored) ||
            std::filesystem::file_size(pdf, ignored) == 0) {
            std::fprintf(stderr, "the plan was not printed into %s\n", pdf.c_str());
            result = 1;
        }
    } else if (command == "dxf") {
        const std::string dxf = argv[3];
        result = korvane::ExportDxf(dxf.c_str(), static_cast<int32_t>(dxf.size())) == 1 ? 0 : 1;
    } else if (command != "open") {
        return Usage();
    }
    // An over-full plan is shown and printed as far as its tables go: opening
    // it said so on stderr, and the status says it too.
    if (result == 0 && korvane::AnyTableOverflow()) result = 3;
    return result;
}

}  // namespace

int main(int argc, char** argv)
{
    // Memory that runs out, or any other exception, ends the command with a word
    // and its own status, the print's temporary file removed on the way out, not
    // with an abort.
    try {
        return RunCommand(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "korvane_plan_path: out of memory\n");
        return 4;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "korvane_plan_path: %s\n", e.what());
        return 5;
    }
}
