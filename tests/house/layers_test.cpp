// The layers of the source tree point one way: every quoted include of a source
// names a header of its own layer or of a layer below it (but a few headers
// withheld from a layer), and the lower layers of korvane/ and tessaro/ include
// no window-system or drawing-library header. platform/'s folders are layers
// too, below all of korvane/, tessaro/ and start/.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "program_sources.h"

namespace {

namespace fs = std::filesystem;

// A folder of the tree and the folders its sources may include. A file belongs
// to the longest folder that prefixes its path.
struct Layer {
    std::string folder;
    std::vector<std::string> mayInclude;  // the folders of the layers below, besides its own
    bool windowHeaders;                   // may include GTK, GDK, cairo, pango or X headers
};

// platform/'s folders bottom-up: a folder includes the folders before it in this
// list. All of them may include window headers.
const std::pair<const char*, bool> kPlatformStack[] = {
    {"platform/memory/", true}, {"platform/files/", true}, {"platform/numeric/", true},
    {"platform/app/", true},    {"platform/image/", true}, {"platform/gdi/", true},
    {"platform/ui/", true},     {"platform/print/", true}, {"platform/gl/", true},
};

// Korvane's folders bottom-up, each with whether it may include window headers:
// a folder includes platform/ and the folders before it in this list.
const std::pair<const char*, bool> kKorvaneStack[] = {
    {"korvane/base/", false},        {"korvane/model/", false}, {"korvane/graphics/", true},
    {"korvane/accessories/", false}, {"korvane/plan/", false},  {"korvane/view/", true},
    {"korvane/shell/", true},
};

// Tessaro's folders bottom-up, the same way; the files of tessaro/ itself (the
// program's entry) stand above them all.
const std::pair<const char*, bool> kTessaroStack[] = {
    {"tessaro/scene/", false},
    {"tessaro/render/", false},
    {"tessaro/app/", true},
    {"tessaro/frame/", true},
};

// Headers of a lower layer that a folder above may still not include: Tessaro's
// frame gets the application through its context (tessaro/app/frame_context.h),
// never the application object itself, which only the program's main sees.
const std::pair<const char*, const char*> kWithheldHeaders[] = {
    {"tessaro/frame/", "tessaro/app/tessaro_app.h"},
};

// platform/'s folders.
std::vector<std::string> PlatformFolders()
{
    std::vector<std::string> folders;
    for (const auto& layer : kPlatformStack) folders.push_back(layer.first);
    return folders;
}

// The layers of a stack on the folders below, then its top folder above them all.
template <size_t N>
void AddStack(std::vector<Layer>& all, const std::pair<const char*, bool> (&stack)[N], const char* top,
              std::vector<std::string> below)
{
    for (const auto& [folder, windowHeaders] : stack) {
        all.push_back({folder, below, windowHeaders});
        below.push_back(folder);
    }
    if (top) all.push_back({top, below, true});
}

const std::vector<Layer>& Layers()
{
    static const std::vector<Layer> layers = [] {
        std::vector<Layer> all;
        AddStack(all, kPlatformStack, nullptr, {});
        AddStack(all, kKorvaneStack, nullptr, PlatformFolders());
        AddStack(all, kTessaroStack, "tessaro/", PlatformFolders());
        all.push_back({"start/", PlatformFolders(), true});
        return all;
    }();
    return layers;
}

bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

const Layer* LayerOf(const std::string& path)
{
    const Layer* best = nullptr;
    for (const Layer& layer : Layers())
        if (StartsWith(path, layer.folder) && (!best || layer.folder.size() > best->folder.size()))
            best = &layer;
    return best;
}

// Whether a source of layer from may include header.
bool IncludeAllowed(const Layer& from, const std::string& header)
{
    const Layer* to = LayerOf(header);
    if (!to) return true;  // not a header of a layered folder (e.g. a generated one)
    if (to == &from) return true;
    return std::find(from.mayInclude.begin(), from.mayInclude.end(), to->folder) != from.mayInclude.end();
}

bool Withheld(const Layer& from, const std::string& header)
{
    for (const auto& [folder, withheld] : kWithheldHeaders)
        if (from.folder == folder && header == withheld) return true;
    return false;
}

// Every fault of one source text: "path:line: what".
std::vector<std::string> CheckSource(const std::string& path, std::istream& text)
{
    std::vector<std::string> faults;
    const Layer* layer = LayerOf(path);
    if (!layer) return faults;
    static const std::regex quoted(R"(^\s*#\s*include\s*"([^"]+)\")");
    static const std::regex windowSystem(
        R"(^\s*#\s*include\s*<(gtk/|gdk/|gdk-pixbuf/|cairo|pango|X11/|epoxy/))");
    std::string line;
    for (int number = 1; std::getline(text, line); ++number) {
        std::smatch match;
        if (std::regex_search(line, match, quoted)) {
            const std::string header = match[1];
            if (!IncludeAllowed(*layer, header))
                faults.push_back(path + ":" + std::to_string(number) + ": includes " + header +
                                 " from a layer above " + layer->folder);
            else if (Withheld(*layer, header))
                faults.push_back(path + ":" + std::to_string(number) + ": includes " + header + ", which " +
                                 layer->folder + " does not see");
        } else if (!layer->windowHeaders && std::regex_search(line, match, windowSystem)) {
            faults.push_back(path + ":" + std::to_string(number) + ": includes a window-system header in " +
                             layer->folder);
        }
    }
    return faults;
}

std::vector<std::string> CheckSource(const std::string& path, const std::string& text)
{
    std::istringstream stream(text);
    return CheckSource(path, stream);
}

TEST(LayersTest, EveryIncludePointsDown)
{
    std::vector<std::string> faults;
    int checked = 0;
    for (const house::SourceFile& source : house::ProgramSources()) {
        std::ifstream in(source.file);
        for (std::string& fault : CheckSource(source.path, in)) faults.push_back(std::move(fault));
        ++checked;
    }
    EXPECT_GT(checked, 100);
    std::string report;
    for (const std::string& fault : faults) report += fault + "\n";
    EXPECT_TRUE(faults.empty()) << report;
}

// Every folder of platform/, korvane/ and tessaro/ is one layer of its stack, and every
// layer a folder: a new folder must take its place in the stack before it
// holds code.
template <size_t N>
void ExpectFoldersAreTheStack(const std::string& program, const std::pair<const char*, bool> (&stack)[N])
{
    std::set<std::string> folders;
    for (const auto& entry : fs::directory_iterator(fs::path(KORVANE_SOURCE_DIR) / program))
        if (entry.is_directory()) folders.insert(program + "/" + entry.path().filename().string() + "/");
    std::set<std::string> layers;
    for (const auto& layer : stack) layers.insert(layer.first);
    EXPECT_EQ(folders, layers) << program;
}

TEST(LayersTest, FoldersAreTheStacks)
{
    ExpectFoldersAreTheStack("platform", kPlatformStack);
    ExpectFoldersAreTheStack("korvane", kKorvaneStack);
    ExpectFoldersAreTheStack("tessaro", kTessaroStack);
}

// The checker itself: which includes it lets through and which it names.
TEST(LayersTest, RulesOfTheCheck)
{
    struct Case {
        const char* path;
        const char* line;
        bool fault;
    };
    const Case cases[] = {
        {"korvane/model/a.cpp", "#include \"korvane/base/records.h\"", false},
        {"korvane/model/a.cpp", "#include \"korvane/shell/app.h\"", true},
        {"korvane/base/a.cpp", "#include \"korvane/model/elem_table.h\"", true},
        {"korvane/base/a.cpp", "  #  include \"korvane/base/vues.h\"", false},
        {"korvane/graphics/a.cpp", "#include \"korvane/view/printing.h\"", true},
        {"korvane/view/a.cpp", "#include \"korvane/plan/plan_drawing.h\"", false},
        {"korvane/graphics/a.cpp", "#include \"korvane/accessories/copy_move.h\"", true},
        {"korvane/accessories/a.cpp", "#include \"korvane/graphics/pens.h\"", false},
        {"korvane/accessories/a.cpp", "#include \"korvane/plan/symbols.h\"", true},
        {"korvane/plan/a.cpp", "#include \"korvane/accessories/copy_move.h\"", false},
        {"korvane/plan/a.cpp", "#include \"korvane/view/printing.h\"", true},
        {"korvane/shell/a.cpp", "#include \"korvane/view/printing.h\"", false},
        {"platform/gdi/a.cpp", "#include \"korvane/base/records.h\"", true},
        {"platform/image/a.cpp", "#include \"platform/gdi/dc.h\"", true},
        {"platform/image/a.cpp", "#include \"platform/numeric/saturate.h\"", false},
        {"platform/print/a.cpp", "#include \"platform/gdi/dc.h\"", false},
        {"platform/gdi/a.cpp", "#include \"platform/print/printer.h\"", true},
        {"korvane/base/a.cpp", "#include \"platform/files/paths.h\"", false},
        {"tessaro/a.cpp", "#include \"platform/gl/context.h\"", false},
        {"tessaro/a.cpp", "#include \"korvane/model/numbers.h\"", true},
        {"tessaro/main.cpp", "#include \"tessaro/frame/main_frame.h\"", false},
        {"tessaro/app/a.cpp", "#include \"tessaro/frame/main_frame.h\"", true},
        {"tessaro/app/a.cpp", "#include \"tessaro/scene/scene.h\"", false},
        {"tessaro/frame/a.cpp", "#include \"tessaro/app/frame_context.h\"", false},
        {"tessaro/frame/a.cpp", "#include \"tessaro/app/tessaro_app.h\"", true},
        {"tessaro/render/a.cpp", "#include \"tessaro/app/tessaro_app.h\"", true},
        {"tessaro/scene/gl/a.cpp", "#include \"tessaro/render/camera.h\"", true},
        {"tessaro/scene/a.cpp", "#include <gtk/gtk.h>", true},
        {"tessaro/frame/a.cpp", "#include <gtk/gtk.h>", false},
        {"start/a.cpp", "#include \"tessaro/a.h\"", true},
        {"korvane/plan/a.cpp", "#include <cairo.h>", true},
        {"korvane/base/a.cpp", "#include <gtk/gtk.h>", true},
        {"korvane/base/a.cpp", "#include <glib.h>", false},
        {"korvane/graphics/a.cpp", "#include <gtk/gtk.h>", false},
        {"korvane/model/a.cpp", "// #include \"korvane/shell/app.h\" in a comment", false},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> faults = CheckSource(c.path, std::string("\n") + c.line + "\n");
        EXPECT_EQ(!faults.empty(), c.fault) << c.path << ": " << c.line;
        if (!faults.empty()) {
            EXPECT_EQ(faults[0].rfind(std::string(c.path) + ":2: ", 0), 0u) << faults[0];
        }
    }
}

}  // namespace
