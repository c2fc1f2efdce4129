// libFuzzer target: the settings as the program applies them at start-up: the
// settings file (TALV.INI) read into the model by the program's start-up, the
// paper format and the drawing layer set from it; the drive table (drives.ini)
// that maps Windows names; the presentation section of the user's win.ini. The
// input is the three files one after the other, split at 0xFF bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/fuzz_files.h"
#include "korvane/shell/paper_format.h"
#include "korvane/shell/plan_reset.h"
#include "platform/app/message_box.h"
#include "platform/files/ini.h"
#include "platform/files/paths.h"

namespace {

std::string_view NextPart(std::string_view& rest)
{
    const size_t cut = rest.find('\xFF');
    std::string_view part = rest.substr(0, cut);
    rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
    return part;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace korvane;
    static plat::ScriptedBoxes boxes;
    boxes.Clear();
    fuzzing::StartDrawing();
    const std::filesystem::path config = fuzzing::Scratch() / "config";
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    fuzzing::WriteInput(fuzzing::Scratch() / "TALV" / "TALV.INI", NextPart(rest));
    fuzzing::WriteInput(config / "korvane" / "drives.ini", NextPart(rest));
    fuzzing::WriteInput(config / "korvane" / "win.ini", NextPart(rest));

    gModeRecord.programMode = kModeInteractive;
    gFolderRecord.installRoot = fuzzing::Scratch().string();
    InitProgram();
    SetFormat(gPlanSettings.paperFormat);
    InitGraphics();

    for (char drive = 'A'; drive <= 'Z'; ++drive) {
        const std::string windows = std::string(1, drive) + ":\\TALV\\..\\Plans\\b1.krd";
        if (plat::NativePath(windows).empty()) __builtin_trap();
    }
    for (const char* key : {"Timer", "TimerTps", "Boucle", "Operation"})
        plat::GetProfileInt(plat::UserWinIniPath(), "TALV_KORVANE", key, 0);
    return 0;
}
