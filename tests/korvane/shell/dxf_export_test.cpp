#include "korvane/shell/dxf_export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <utility>

#include "fixtures/dxf_audit.h"
#include "fixtures/dxf_reader.h"
#include "fixtures/file_names.h"
#include "fixtures/model_builders.h"
#include "korvane/base/records.h"
#include "korvane/graphics/dxf_file.h"
#include "korvane/graphics/graphics_state.h"
#include "korvane/graphics/stroke_budget.h"
#include "korvane/model/elem_table.h"
#include "korvane/shell/plan_list.h"
#include "platform/app/message_box.h"
#include "platform/ui/folder_browser.h"
#include "platform/ui/save_dialog.h"
#include "support/test_support.h"

using namespace korvane;

namespace {

// Keeps the data root of the records as the test found it.
struct DataRoot {
    explicit DataRoot(const std::string& root) : saved(gFolderRecord.dataRoot)
    {
        gFolderRecord.dataRoot = root;
    }
    ~DataRoot() { gFolderRecord.dataRoot = saved; }
    std::string saved;
};

void SetSheet()
{
    gPlanFlags.sheetWidth = 21000.0f;
    gPlanFlags.sheetHeight = 14850.0f;
    gPlanSettings.scaleFactor = 0.002f;
    gPlanSettings.currentScale = 50.0f;
    gPlanSettings.titleBlockType = 0;
}

// Walls in rows inside the sheet of SetSheet, nearly three megabytes of LINE entities,
// the whole sheet in view as the window's view leaves it.
void AddWallsInsideTheSheet()
{
    TransfoTable& view = gTransfoTable;
    view.extensionXMin = 0.0f, view.extensionXMax = gPlanFlags.sheetWidth;
    view.extensionYMin = 0.0f, view.extensionYMax = gPlanFlags.sheetHeight;
    for (int i = 0; i < 8000; ++i) {
        const float x = 1000.0f + static_cast<float>(i % 100) * 150.0f;
        const float y = 1000.0f + static_cast<float>(i / 100) * 150.0f;
        fixtures::AddTestElem("MUR ",
                              {{x, y}, {x + 100.0f, y}, {x + 100.0f, y + 20.0f}, {x, y + 20.0f}, {x, y}});
    }
}

}  // namespace

TEST(DxfExportNames, ExtensionAddedUnlessPresentInAnyCase)
{
    EXPECT_EQ(WithDxfExtension("/d/PLAN"), "/d/PLAN.DXF");
    EXPECT_EQ(WithDxfExtension("/d/plan.dxf"), "/d/plan.dxf");
    EXPECT_EQ(WithDxfExtension("/d/plan.Dxf"), "/d/plan.Dxf");
    EXPECT_EQ(WithDxfExtension("/d/plan.dx"), "/d/plan.dx.DXF");
    EXPECT_EQ(WithDxfExtension("DXF"), "DXF.DXF");  // shorter than 4 characters
    EXPECT_EQ(WithDxfExtension(""), ".DXF");
}

TEST(DxfExportNames, ListEntriesByPhaseAndCellOrViewOrPlan)
{
    // The names the list's DXF files and printed pages bear (".DXF" or ".pdf" after them).
    EXPECT_EQ(ListEntryName("B12", 'H', 0, 3, 7, 4), "B12_03_07");
    EXPECT_EQ(ListEntryName("B12", 'H', 0, 12, 105, 0), "B12_12_105");
    EXPECT_EQ(ListEntryName("B12", 'H', 1, 3, 7, 4), "B12 - Vue 5");
    EXPECT_EQ(ListEntryName("B12", 'P', 0, 3, 7, 4), "B12");
    EXPECT_EQ(ListEntryName("B12", 'P', 1, 3, 7, 4), "B12");
    // A file without a name is named all the same.
    EXPECT_EQ(ListEntryName("", 'P', 0, 3, 7, 4), "Sans nom");
    EXPECT_EQ(ListEntryName("", 'H', 0, 3, 7, 4), "Sans nom_03_07");
}

TEST(DxfExport, WritesAReadableDrawingWhole)
{
    SetSheet();
    fixtures::ScratchDir dir("dxf_export");
    const std::string path = (dir / "B12.DXF").string();
    ASSERT_EQ(ExportDxf(path.c_str(), static_cast<int32_t>(path.size())), 1);
    const std::string text = fixtures::ReadFile(path);
    const fixtures::DxfDrawing d = fixtures::ReadDxfStrict(text);
    EXPECT_TRUE(d.Ok()) << d.ErrorText();
    EXPECT_EQ(text.substr(text.size() - 23), "  0\r\nENDSEC\r\n  0\r\nEOF\r\n");
    EXPECT_TRUE(fixtures::EzdxfAudit(path).clean);
    EXPECT_EQ(gSortieMode, kSortieEcran);
    // Only the first `length` characters of the name count.
    const std::string longer = (dir / "C7.DXFxyz").string();
    ASSERT_EQ(ExportDxf(longer.c_str(), static_cast<int32_t>(longer.size()) - 3), 1);
    EXPECT_TRUE(std::filesystem::exists(dir / "C7.DXF"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 2);
}

// Every name the system takes for a file is exported, up to its longest: the
// temporary file beside it has a short name of its own.
TEST(DxfExport, ANameOfAnyLengthTheSystemTakesIsExported)
{
    SetSheet();
    fixtures::ScratchDir dir("dxf_export_long");
    for (const size_t length : {size_t{250}, size_t{255}}) {
        SCOPED_TRACE(length);
        const std::string name = std::string(length - 4, 'B') + ".DXF";
        const std::string path = (dir / name).string();
        ASSERT_EQ(ExportDxf(path.c_str(), static_cast<int32_t>(path.size())), 1);
        EXPECT_TRUE(fixtures::ReadDxfStrict(fixtures::ReadFile(path)).Ok());
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
        std::filesystem::remove(path);
    }
}

// Plans of a few walls whose hatching (seven bands 60 units apart over
// overlapping squares of 5 km) asks for 580,000 lines each: one wall draws as many as an element
// may, eight as many as a plan may, and the export writes no more.
TEST(DxfExport, DenseHatchingIsBoundedPerElementAndPerPlan)
{
    fixtures::ScratchDir dir("dxf_dense_hatching");
    const struct {
        int walls;
        int64_t lines;
    } cases[] = {{1, kMaxElemStrokes}, {8, kMaxPlanStrokes}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.walls << " walls");
        fixtures::ResetModel();
        SetSheet();
        // The visible area of the whole sheet, as the window's view leaves it: the
        // walls reach beyond it and all cross it.
        TransfoTable& view = gTransfoTable;
        view.extensionXMin = 0.0f, view.extensionXMax = gPlanFlags.sheetWidth;
        view.extensionYMin = 0.0f, view.extensionYMax = gPlanFlags.sheetHeight;
        for (int i = 0; i < c.walls; ++i) {
            const float x = static_cast<float>(i) * 100.0f;
            const int32_t wall = fixtures::AddTestElem(
                "MUR ", {{x, 0}, {x + 5.0e6f, 0}, {x + 5.0e6f, 5.0e6f}, {x, 5.0e6f}, {x, 0}});
            gElemTable.hatch[wall] = 150;
        }
        const std::string path = (dir / "DENSE.DXF").string();
        ASSERT_EQ(ExportDxf(path.c_str(), static_cast<int32_t>(path.size())), 1);
        const std::string text = fixtures::ReadFile(path);
        EXPECT_EQ(text.substr(text.size() - 23), "  0\r\nENDSEC\r\n  0\r\nEOF\r\n");
        int64_t hatchLines = 0;
        for (size_t at = text.find("LINE\r\n"); at != std::string::npos; at = text.find("LINE\r\n", at + 1)) {
            const size_t layer = text.find("\r\n  8\r\n", at);
            if (layer != std::string::npos && text.compare(layer + 7, 10, "HACHURES\r\n") == 0) ++hatchLines;
        }
        EXPECT_EQ(hatchLines, c.lines);
        EXPECT_LT(text.size(), static_cast<size_t>(c.lines) * 160);
    }
    fixtures::ResetModel();
}

TEST(DxfExport, AFileThatCannotBeWrittenIsReportedAndLeavesNothing)
{
    SetSheet();
    fixtures::ScratchDir dir("dxf_export_fail");
    plat::ScriptedBoxes boxes;
    const std::string missing = (dir / "absent" / "B12.DXF").string();
    EXPECT_EQ(ExportDxf(missing.c_str(), static_cast<int32_t>(missing.size())), 0);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_NE(boxes.Shown()[0].text.find("n'a pas pu"), std::string::npos) << boxes.Shown()[0].text;
    EXPECT_NE(boxes.Shown()[0].text.find("B12.DXF"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir / "absent"));
    EXPECT_EQ(gSortieMode, kSortieEcran);
    EXPECT_EQ(CurrentDxfExportFile(), nullptr);

    // A folder in place of the file: the folder stays as it was.
    std::filesystem::create_directories(dir / "PLAN.DXF");
    const std::string folder = (dir / "PLAN.DXF").string();
    EXPECT_EQ(ExportDxf(folder.c_str(), static_cast<int32_t>(folder.size())), 0);
    EXPECT_EQ(boxes.Shown().size(), 2u);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "PLAN.DXF"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

// An export of walls inside the sheet, nearly three megabytes of them so that the
// head goes out before the title block and the plan are drawn. The title
// block's ownership notice reaches past the sheet's right edge: the header's
// extents, written first as the sheet, are widened to its right end in place,
// in one temporary file with nothing read back; without a title block they
// stay the sheet's.
TEST(DxfExport, TheTitleBlockNoticeWidensTheExtentsInPlace)
{
    using Call = fixtures::ReplacingFileCalls::Call;
    fixtures::ScratchDir dir("dxf_export_extents");
    for (const int32_t titleBlock : {0, -1}) {
        SCOPED_TRACE(testing::Message() << "title block " << titleBlock);
        fixtures::ResetModel();
        SetSheet();
        gPlanSettings.titleBlockType = titleBlock;
        AddWallsInsideTheSheet();
        const std::string path = (dir / "B12.DXF").string();
        fixtures::ReplacingFileCalls calls;
        ASSERT_EQ(ExportDxf(path.c_str(), static_cast<int32_t>(path.size())), 1);
        const std::string text = fixtures::ReadFile(path);
        const fixtures::DxfDrawing d = fixtures::ReadDxfStrict(text);
        ASSERT_TRUE(d.Ok()) << d.ErrorText();
        ASSERT_GT(text.size(), size_t{2} << 20);  // in three chunks
        EXPECT_EQ(calls.Count(Call::kCreate), 1);
        EXPECT_EQ(calls.Count(Call::kWrite), static_cast<int>(text.size() >> 20) + 1);
        EXPECT_EQ(calls.Count(Call::kReadBack), 0);
        EXPECT_EQ(calls.Count(Call::kWriteAt), titleBlock == -1 ? 0 : 1);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);

        const auto extMin = d.HeaderVariable("$EXTMIN"), extMax = d.HeaderVariable("$EXTMAX");
        ASSERT_EQ(extMin.size(), 3u);
        ASSERT_EQ(extMax.size(), 3u);
        EXPECT_EQ(extMin[0].value, "      0.00");
        EXPECT_EQ(extMin[1].value, "      0.00");
        EXPECT_EQ(extMax[1].value, "  14850.00");
        if (titleBlock == -1) {
            EXPECT_EQ(extMax[0].value, "  21000.00");
            continue;
        }
        // The notice: the widest text of the title block, each character as wide
        // as the text is high times the width factor.
        double right = 0.0;
        for (const fixtures::DxfEntity* t : d.Entities("TEXT"))
            if (t->Layer() == "CARTOUCHE" && t->Real(50) == 0.0)
                right = std::max(right,
                                 t->Real(10) + static_cast<double>(t->Text(1).size()) * 0.84 * t->Real(40));
        ASSERT_GT(right, 21000.0);
        EXPECT_NEAR(std::stod(extMax[0].value), right, 0.01);
        for (const fixtures::DxfEntity* line : d.Entities("LINE"))
            EXPECT_LE(line->Real(11), std::stod(extMax[0].value));
    }
    fixtures::ResetModel();
}

// A write that fails mid-export, or over the extents at its end, as on a full
// disk: the failure is told, the file that was there is kept and nothing is
// left beside it.
TEST(DxfExport, AFullDiskKeepsTheOldFile)
{
    using Call = fixtures::ReplacingFileCalls::Call;
    fixtures::ScratchDir dir("dxf_export_full");
    fixtures::ResetModel();
    SetSheet();
    AddWallsInsideTheSheet();
    const std::string path = (dir / "B12.DXF").string();
    for (const auto& [call, n] : {std::pair{Call::kWrite, 2}, std::pair{Call::kWriteAt, 1}}) {
        SCOPED_TRACE(static_cast<int>(call));
        fixtures::WriteFile(path, "old");
        plat::ScriptedBoxes boxes;
        fixtures::ReplacingFileCalls calls;
        calls.Fail(call, n, ENOSPC);
        EXPECT_EQ(ExportDxf(path.c_str(), static_cast<int32_t>(path.size())), 0);
        EXPECT_EQ(calls.Count(call), n);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_NE(boxes.Shown()[0].text.find("n'a pas pu"), std::string::npos) << boxes.Shown()[0].text;
        EXPECT_EQ(fixtures::ReadFile(path), "old");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
        EXPECT_EQ(gSortieMode, kSortieEcran);
        EXPECT_EQ(CurrentDxfExportFile(), nullptr);
    }
    fixtures::ResetModel();
}

TEST(DxfExportCurrent, SaveDialogThenTheCompletedName)
{
    SetSheet();
    fixtures::ScratchDir dir("dxf_export_current");
    DataRoot root(dir.Path().string());
    plat::ScriptedBoxes boxes;

    plat::ScriptSaveFileChoice((dir / "PLAN").string());
    ExportDxfCurrent();
    EXPECT_TRUE(std::filesystem::exists(dir / "PLAN.DXF"));
    const plat::SaveFileRequest request = plat::LastSaveFileRequest();
    EXPECT_EQ(request.title,
              "Nom du fichier DXF \xC3\xA0 cr\xC3\xA9"
              "er...");
    EXPECT_EQ(request.filterName, "Plans DXF");
    EXPECT_EQ(request.pattern, "*.DXF");
    EXPECT_TRUE(boxes.Shown().empty());

    plat::ScriptSaveFileChoice((dir / "autre.dxf").string());
    ExportDxfCurrent();
    EXPECT_TRUE(std::filesystem::exists(dir / "autre.dxf"));
    EXPECT_FALSE(std::filesystem::exists(dir / "autre.dxf.DXF"));

    // Cancel: no file.
    plat::ScriptSaveFileChoice(std::nullopt);
    ExportDxfCurrent();
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 2);
}

TEST(DxfExportCurrent, TheOverwriteQuestionIsAskedAgainForTheCompletedName)
{
    SetSheet();
    fixtures::ScratchDir dir("dxf_export_overwrite");
    fixtures::WriteFile(dir / "PLAN.DXF", "old");
    plat::ScriptedBoxes boxes;

    boxes.Answer(plat::kIdNo);
    plat::ScriptSaveFileChoice((dir / "PLAN").string());
    ExportDxfCurrent();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_NE(boxes.Shown()[0].text.find("existe d\xC3\xA9j\xC3\xA0"), std::string::npos)
        << boxes.Shown()[0].text;
    EXPECT_EQ(fixtures::ReadFile(dir / "PLAN.DXF"), "old");

    boxes.Answer(plat::kIdYes);
    plat::ScriptSaveFileChoice((dir / "PLAN").string());
    ExportDxfCurrent();
    EXPECT_EQ(boxes.Shown().size(), 2u);
    EXPECT_NE(fixtures::ReadFile(dir / "PLAN.DXF"), "old");

    // A name typed complete was asked about by the dialog itself.
    plat::ScriptSaveFileChoice((dir / "PLAN.DXF").string());
    ExportDxfCurrent();
    EXPECT_EQ(boxes.Shown().size(), 2u);
}

// A name typed that differs only in case from a drawing of the folder stands
// for it, as on Windows, as does one that a backslash or ".." leads to it:
// the export asks, naming that drawing, and replaces it on Yes only; the name
// typed is never made beside it. Typed without its
// extension, the completed name is asked about the same way.
TEST(DxfExportCurrent, ANameAlikeButForCaseAsksNamingTheDrawingItReplaces)
{
    SetSheet();
    fixtures::ScratchDir dir("dxf_export_case");
    plat::ScriptedBoxes boxes;
    const std::filesystem::path out = dir / "out";
    for (const fixtures::CaseOnlyPair& pair : fixtures::NamesStandingForAnother()) {
        const std::filesystem::path onDisk = out / (pair.onDisk + ".DXF");
        for (const std::filesystem::path& typed :
             {out / (pair.typed + ".dxf"), out / (pair.typed + ".DXF"), out / pair.typed}) {
            if (typed == onDisk) continue;  // the very file: the dialog asked
            for (const int answer : {plat::kIdNo, plat::kIdYes}) {
                std::filesystem::remove_all(out);
                fixtures::WriteFile(onDisk, "old");
                boxes.Clear();
                boxes.Answer(answer);
                plat::ScriptSaveFileChoice(typed.string());
                ExportDxfCurrent();
                ASSERT_EQ(boxes.Shown().size(), 1u) << typed;
                EXPECT_NE(boxes.Shown()[0].text.find(onDisk.string()), std::string::npos)
                    << boxes.Shown()[0].text;
                if (answer == plat::kIdYes)
                    EXPECT_NE(fixtures::ReadFile(onDisk).find("ENTITIES"), std::string::npos) << typed;
                else
                    EXPECT_EQ(fixtures::ReadFile(onDisk), "old") << typed;
                EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out), {}), 1) << typed;
            }
        }
    }
    // A new name is written as typed, unasked.
    boxes.Clear();
    plat::ScriptSaveFileChoice((out / "neuf.dxf").string());
    ExportDxfCurrent();
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_TRUE(std::filesystem::exists(out / "neuf.dxf"));
}

TEST(DxfExportList, CancelledFolderBrowserExportsNothing)
{
    fixtures::ScratchDir dir("dxf_export_list");
    DataRoot root(dir.Path().string());
    plat::ScriptFolderChoice(std::nullopt);
    ExportDxfList();
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 0);
}
