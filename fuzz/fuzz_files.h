// What the fuzz targets that read real files share: a scratch folder of this
// process (removed at exit), the input written as a file there, and the drawing
// layer started on an off-screen window as the viewer starts it.
#pragma once

#include <cairo.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "fixtures/files.h"
#include "fuzz/fuzz_reset.h"
#include "korvane/base/byte_cursor.h"
#include "korvane/base/calques.h"
#include "korvane/base/records.h"
#include "korvane/base/zone_texte.h"
#include "korvane/graphics/captured_drawing.h"
#include "korvane/graphics/transformations.h"
#include "korvane/model/plan_file.h"
#include "platform/gdi/cairo_device.h"
#include "platform/gdi/gdi.h"

namespace fuzzing {

inline const std::filesystem::path& Scratch()
{
    static const std::filesystem::path folder = [] {
        const char* shm = "/dev/shm";
        std::filesystem::path base = std::filesystem::is_directory(shm)
                                         ? std::filesystem::path(shm)
                                         : std::filesystem::temp_directory_path();
        std::filesystem::path path = base / ("korvane-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        static const std::string removed = path.string();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(removed, ignored);
        });
        return path;
    }();
    return folder;
}

inline void WriteInput(const std::filesystem::path& path, std::string_view bytes)
{
    fixtures::WriteFile(path, bytes);
}

// The drawing layer on a 640 x 480 off-screen window, with the captured drawing
// on, an install and data root in the scratch folder: once per process.
inline void StartDrawing()
{
    static const bool started = [] {
        using namespace korvane;
        cairo_surface_t* window = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 640, 480);
        plat::TheCairoGdiDevice().AttachWindowSurface(window, nullptr);
        plat::GdiInit();
        gModeRecord.programMode = kModeInteractive;
        gFolderRecord.installRoot = Scratch().string();
        gFolderRecord.dataRoot = Scratch().string();
        gPlanSettings.backgroundColour = 1;
        gPlanSettings.scale = 50;
        gPlanSettings.currentScale = 50.0f;
        gPlanSettings.scaleFactor = 0.002f;
        gPlanFlags.sheetWidth = 21000.0f;
        gPlanFlags.sheetHeight = 14850.0f;
        InitGraphics();
        EnableMetafileCapture();
        return true;
    }();
    (void)started;
}

// A plan of either layout read as the viewer opens it (its text zones and
// default calques too), on the drawing layer started; the counts checked.
inline void ReadPlanToDraw(std::string_view bytes)
{
    using namespace korvane;
    StartDrawing();
    ResetReadState();
    InvalidatePlanMetafile();
    int32_t ok = 0;
    if (bytes.substr(0, 5) == "BINAI") {
        ByteCursor file(bytes);
        file.Skip(7);
        ReadPlanBinaire(file, ok);
    } else {
        ReadPlanTexteBytes(bytes, ok);
    }
    if (ok) ReadZonesTexteBytes(bytes);
    if (gCalqueTable.count == 0) CreateDefaultCalques();
    CheckCounts();
}

}  // namespace fuzzing
