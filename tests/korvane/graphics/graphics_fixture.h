// A drawing layer started on a recording device: an 800 x 600 window showing a
// sheet of 1000 x 750 plan units (one pixel per 1.25 units), white background.
#pragma once

#include <gtest/gtest.h>

#include "fixtures/recording_device.h"
#include "korvane/base/records.h"
#include "korvane/graphics/captured_drawing.h"
#include "korvane/graphics/graphics_state.h"
#include "korvane/graphics/transformations.h"

namespace korvane {

class GraphicsTest : public ::testing::Test {
   protected:
    void SetUp() override
    {
        gModeRecord = ModeRecord{};
        gModeRecord.programMode = kModeInteractive;
        gPlanSettings = PlanSettings{};
        gPlanSettings.backgroundColour = 1;
        gPlanSettings.scale = 50;
        gPlanSettings.currentScale = 50.0f;
        gPlanSettings.scaleFactor = 0.1f / 50.0f;
        gPlanSettings.paperFormat = 4;
        gPlanFlags = PlanFlags{};
        gPlanFlags.sheetWidth = 1000.0f;
        gPlanFlags.sheetHeight = 750.0f;
        gZoomState = ZoomState{};
        gPlanMetafile = PlanMetafile{};
        gPlumeState = PlumeState{};
        SetDxfCalque("0");
        device.Init();
        InitGraphics();
        // The paper-format routine fitted an A4 sheet into the drawing area; the
        // tests' sheet of 1000 x 750 fills the whole window instead.
        gPlanFlags.sheetWidth = 1000.0f;
        gPlanFlags.sheetHeight = 750.0f;
        gTransfoTable.areaXMin = 0.0f, gTransfoTable.areaXMax = 1.0f;
        gTransfoTable.areaYMin = 0.0f, gTransfoTable.areaYMax = 1.0f;
        SetCloture(1, 0.0f, 1.0f, 0.0f, 1.0f);
        SetFenetre(1, 0.0f, 1000.0f, 0.0f, 750.0f);
        SetDecoupeMode(1, 0.0f, 0.0f, 1.0f, 1.0f);
        gTransfoTable.sheetWidth = 1000.0f / 50.0f;
        gTransfoTable.sheetHeight = 750.0f / 50.0f;
        device.Clear();
    }
    void TearDown() override { gSortieMode = kSortieEcran; }

    fixtures::RecordingDevice device{800, 600};
};

}  // namespace korvane
