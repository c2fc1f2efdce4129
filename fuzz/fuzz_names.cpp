// libFuzzer target: names and command lines. Windows names mapped onto a folder
// that holds names equal but for case and names that are not UTF-8 (mapping
// twice changes nothing); wildcard patterns matched and listed; the cp1252
// texts and the names for the screen; a file of the input's name found again
// from the text the programs make of it, and from its listed name taken
// exactly; study and cell numbers of plan names;
// Korvane's command line.
#include <glib.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz/fuzz_files.h"
#include "korvane/base/support.h"
#include "korvane/model/plan_file.h"
#include "korvane/shell/app.h"
#include "platform/files/codepage.h"
#include "platform/files/paths.h"

namespace {

const std::string& Tree()
{
    static const std::string tree = [] {
        const std::filesystem::path root = fuzzing::Scratch() / "tree";
        for (const char* name : {"B010042_01.KRD", "b010042_01.krd", "B010042_\xE9.KRD", "\xFF\xFE.KRD"})
            fuzzing::WriteInput(root / "TALV" / "BETON" / name, "x");
        std::filesystem::create_directories(root / "TALV" / "Plans");
        std::filesystem::create_directories(root / "TALV" / "PLANS");
        std::filesystem::create_directories(root / "TALV" / "\xC3\x89tage");
        fuzzing::WriteInput(fuzzing::Scratch() / "config" / "korvane" / "drives.ini",
                            "[Drives]\nC=" + root.string());
        return root.string();
    }();
    return tree;
}

bool HasUndefinedCp1252(std::string_view bytes)
{
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace korvane;
    ::setenv("XDG_CONFIG_HOME", (fuzzing::Scratch() / "config").c_str(), 1);
    const std::string& tree = Tree();
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    // Mapping Windows names, under the drive and as they are.
    for (const std::string& name : {"C:\\TALV\\" + std::string(input), std::string(input)}) {
        const std::string native = plat::NativePath(name);
        if (plat::NativePath(native) != native) __builtin_trap();
    }

    // Wildcards: the pattern before the first '|', the name after it.
    const size_t bar = input.find('|');
    const std::string_view pattern = input.substr(0, bar);
    const std::string_view name = bar == std::string_view::npos ? input : input.substr(bar + 1);
    const bool matches = plat::MatchesWildcard(name, pattern);
    if (plat::MatchesWildcard(name, "*") != true) __builtin_trap();
    if (pattern == name && name.find_first_of("*?") == std::string_view::npos && !matches) __builtin_trap();
    plat::ListFiles(tree + "/TALV/BETON", pattern);

    // Texts and names for the screen.
    if (!HasUndefinedCp1252(input) && plat::FromUtf8(plat::ToUtf8(input)) != input) __builtin_trap();
    const std::string shown = plat::DisplayFileName(input);
    if (!g_utf8_validate(shown.data(), static_cast<gssize>(shown.size()), nullptr)) __builtin_trap();

    // A file of that name is found again from the programs' text for it (names
    // that Windows cannot hold, with a backslash or ending in a blank or a dot,
    // aside).
    std::string fileName(name.substr(0, 200));
    for (char& c : fileName)
        if (c == '/' || c == '\0') c = '_';
    if (!fileName.empty() && fileName != "." && fileName != ".." && fileName.back() != ' ' &&
        fileName.back() != '.' && fileName.find('\\') == std::string::npos) {
        const std::filesystem::path folder = fuzzing::Scratch() / "one";
        std::filesystem::create_directories(folder);
        fuzzing::WriteInput(folder / fileName, "x");
        for (const std::string& listed : plat::ListFiles(folder.string())) {
            const std::string text = plat::TextFromFileName(listed);
            if (FileExists(folder.string() + "\\" + text) != 1) __builtin_trap();
        }
        std::error_code ignored;
        std::filesystem::remove(folder / fileName, ignored);
    }

    // A name the folder lists is found as it stands, whatever it holds (a
    // backslash, blanks or dots at its end), while it is taken exactly.
    if (!fileName.empty() && fileName != "." && fileName != "..") {
        const std::filesystem::path folder = fuzzing::Scratch() / "exact";
        std::filesystem::create_directories(folder);
        fuzzing::WriteInput(folder / fileName, "x");
        for (const std::string& listed : plat::ListFiles(folder.string())) {
            const std::string path = folder.string() + "/" + listed;
            const plat::ExactName exact(path);
            if (plat::NativePath(path) != path || !plat::RegularFileExists(path)) __builtin_trap();
        }
        std::error_code ignored;
        std::filesystem::remove(folder / fileName, ignored);
    }

    // Study and cell numbers of plan names; cell file names.
    int32_t study = -1, cell = -1;
    StudyCellFromName(input, study, cell);
    int32_t number = 0;
    StudyNumberFromName(input.data(), static_cast<int32_t>(input.size()), number);
    IndexFromName(input.data(), static_cast<int32_t>(input.size()), number);
    if (size >= 8) {
        int32_t s = 0, c = 0;
        std::memcpy(&s, data, 4);
        std::memcpy(&c, data + 4, 4);
        std::string path;
        int32_t length = 0;
        gModeRecord.folderMode = 0;
        Bet_Nom2(s, c, path, length);
        Bet_Nom3(s, c, path, length);
        if (length < 0 || static_cast<size_t>(length) > path.size()) __builtin_trap();
    }

    // Korvane's command line.
    const ViewerCommandLine line = ParseViewerCommandLine(input);
    PlaylistPath(line.playlistName, tree);
    return 0;
}
