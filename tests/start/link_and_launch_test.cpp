// The link's addresses and failure texts, and the viewers' starts: found in the
// launcher's folder whatever its name, started with their exact arguments.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/app/resources.h"
#include "start/launch.h"
#include "start/link_label.h"
#include "start/start_app.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// Every target is checked with IsWebAddress, and every target it refuses must also make OpenLink
// return kLinkNoAssociation.
TEST(LinkLabel, OnlyWebAddressesAreOpened)
{
    struct Case {
        const char* target;
        bool web;
    };
    // The table sets the accepted form: an http or https scheme in any letter case, then a host.
    // An empty host, a space, a line break, other schemes, bare paths and the empty string are
    // refused. Shell characters such as $( ) inside an otherwise valid address do not make it
    // refused.
    const Case cases[] = {
        {"https://www.korvane.example/", true},
        {"HTTP://www.korvane.example", true},
        {"http://host/path?q=1&r=$(x)", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"/usr/bin/xterm", false},
        {"https://", false},
        {"https:///path", false},
        {"https://host/a b", false},
        {"https://host/\n--help", false},
        {"ftp://host/", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(start::IsWebAddress(c.target), c.web) << c.target;
        // OpenLink is only reached here for refused targets, and for each of them it must return
        // kLinkNoAssociation.
        if (!c.web) EXPECT_EQ(start::CLinkLabel::OpenLink(c.target), start::kLinkNoAssociation) << c.target;
    }
}

TEST(LinkLabel, FailureTextsInBothLanguages)
{
    struct Case {
        int32_t code;
        const char* english;
        const char* french;
    };
    // Known codes map to fixed texts in each language, and kLinkNoWebProgram has its own text. Any
    // other code, 7 or -5 here, gets an unknown-error text that quotes the number. The text for
    // code 26 ends with a space in both languages, and the expected values keep it.
    const Case cases[] = {
        {0, "The operating system is out\nof memory or resources.",
         "Le système d'exploitation manque\nde mémoire ou de ressources."},
        {2, "The specified file was not found.", "Le fichier indiqué est introuvable."},
        {26, "A sharing violation occurred. ", "Une violation de partage s'est produite. "},
        {31, "There is no application associated\nwith the given filename extension.",
         "Aucune application n'est associée\nà l'extension de ce nom de fichier."},
        {32, "The specified dynamic-link library was not found.",
         "La bibliothèque de liens dynamiques indiquée est introuvable."},
        {start::kLinkNoWebProgram, "There is no program on this computer\nthat opens web addresses.",
         "Aucun programme de cet ordinateur\nn'ouvre les adresses web."},
        {7, "Unknown Error (7) occurred.", "Une erreur inconnue (7) s'est produite."},
        {-5, "Unknown Error (-5) occurred.", "Une erreur inconnue (-5) s'est produite."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(start::LinkErrorText(c.code, plat::kLanguageEnglish), c.english) << c.code;
        EXPECT_EQ(start::LinkErrorText(c.code, plat::kLanguageFrench), c.french) << c.code;
        // The full message is the language's heading, a blank line, then the failure text. For
        // example, code 2 in English gives "Unable to open hyperlink:\n\nThe specified file was
        // not found."
        EXPECT_EQ(start::LinkErrorMessage(c.code, plat::kLanguageEnglish),
                  std::string("Unable to open hyperlink:\n\n") + c.english);
        EXPECT_EQ(start::LinkErrorMessage(c.code, plat::kLanguageFrench),
                  std::string("Impossible d'ouvrir le lien :\n\n") + c.french);
    }
}

// On a desktop where no program opens web addresses or folders (empty data and
// configuration folders), the link and "Parcourir le CD" say so.
TEST(LinkLabel, NoBrowserNorFileManagerIsSaidAsSuch)
{
    // Every XDG data and configuration variable is pointed at these empty folders, so the lookup
    // finds no desktop entries and no default applications.
    fixtures::ScratchDir dir("no-handlers");
    fs::create_directories(dir / "data");
    fs::create_directories(dir / "config");
    setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    setenv("XDG_DATA_DIRS", (dir / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    setenv("XDG_CONFIG_DIRS", (dir / "config").c_str(), 1);
    // Removing GTK_USE_PORTAL keeps GTK from handing the lookup to a desktop portal.
    unsetenv("GTK_USE_PORTAL");
    // A well-formed address with no program to take it gives kLinkNoWebProgram, not the
    // kLinkNoAssociation that refused targets get.
    EXPECT_EQ(start::CLinkLabel::OpenLink("https://www.korvane.example/"), start::kLinkNoWebProgram);
    struct Case {
        uint16_t language;
        const char* missing;
        const char* noFileManager;
    } cases[] = {
        {plat::kLanguageFrench, "Il n'y a rien à parcourir : le dossier du CD est introuvable.",
         "Il n'y a rien à parcourir : aucun programme de cet ordinateur n'ouvre les dossiers."},
        {plat::kLanguageEnglish, "There is nothing to browse: the CD folder cannot be found.",
         "There is nothing to browse: no program on this computer opens folders."},
    };
    for (const Case& c : cases) {
        // An empty path and a path that does not exist both give the "cannot be found" text. Only
        // an existing folder reaches the file-manager lookup, which fails here with the no-program
        // text.
        EXPECT_EQ(start::BrowseFolder("", c.language), c.missing);
        EXPECT_EQ(start::BrowseFolder((dir / "absent").string(), c.language), c.missing);
        EXPECT_EQ(start::BrowseFolder(dir.Path().string(), c.language), c.noFileManager);
    }
}

// A fake viewer that writes its arguments, each ended by a NUL, beside itself.
void MakeRecorder(const fs::path& path)
{
    // The script writes its own path ($0) and then each argument, each ended by a NUL, to a .tmp
    // file, then renames it to .args. The reader therefore never sees a half-written record. Mode
    // 0755 makes the script executable so that StartViewer can run it.
    fixtures::WriteFile(path,
                        "#!/bin/sh\n"
                        "printf '%s\\0' \"$0\" \"$@\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.args\"\n");
    ::chmod(path.c_str(), 0755);
}

std::vector<std::string> WaitForArguments(const fs::path& record)
{
    // The record is polled up to 100 times, 50 ms apart (about five seconds), because the viewer
    // runs on its own after StartViewer returns. When the wait runs out, the file is read anyway
    // and the comparison fails.
    for (int i = 0; i < 100 && !fs::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const std::string bytes = fixtures::ReadFile(record);
    std::vector<std::string> args;
    size_t start = 0;
    // The bytes are split at each NUL. Every field ends with its own NUL, so no trailing empty
    // field is added: "a\0b\0" gives {"a", "b"}.
    for (size_t end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1)
        args.push_back(bytes.substr(start, end - start));
    return args;
}

TEST(LaunchViewer, ArgumentsReachTheViewerUnchangedWhateverTheFolderName)
{
    fixtures::ScratchDir dir("launch");
    // The folder names hold spaces, quotes, a semicolon, a command substitution, a wildcard and a
    // backslash. The recorded arguments must still match exactly, and the checks on "pwned" at the
    // end show that no command in a name was run, whether relative to the scratch folder or to the
    // working directory.
    const char* folders[] = {"CD 1", "it's \"quoted\"", "a;b", "$(touch pwned)", "star*", "back\\slash"};
    struct Viewer {
        const char* file;
        const char* name;
        const char* argument;
    };
    // Each file name differs in letter case from the viewer name passed, yet StartViewer is
    // expected to find and run the file.
    const Viewer viewers[] = {{"korvane", "Korvane", "LISTE.INI"}, {"TESSARO", "Tessaro", "-d"}};
    for (const char* name : folders) {
        const fs::path folder = dir / name;
        fs::create_directories(folder);
        for (const Viewer& v : viewers) {
            SCOPED_TRACE(std::string(name) + " / " + v.file);
            MakeRecorder(folder / v.file);
            ASSERT_TRUE(start::StartViewer(folder.string(), v.name, v.argument));
            // The first recorded field is the full path of the file that was run, so the viewer
            // gets that path as argv[0] and then the single argument.
            const std::vector<std::string> expected = {(folder / v.file).string(), v.argument};
            EXPECT_EQ(WaitForArguments(folder / (std::string(v.file) + ".args")), expected);
        }
        // With an executable TESSARO in the folder, TessaroMissing must report the viewer as
        // present.
        EXPECT_FALSE(start::TessaroMissing(folder.string()));
    }
    EXPECT_FALSE(fs::exists(dir / "pwned"));
    EXPECT_FALSE(fs::exists("pwned"));
}

TEST(LaunchViewer, MissingViewersStartNothing)
{
    fixtures::ScratchDir dir("launch-missing");
    // A tessaro file without the execute bit counts as missing, so starting Tessaro fails. Korvane
    // has no file at all in this folder.
    fixtures::WriteFile(dir / "tessaro", "#!/bin/sh\n");  // not executable
    EXPECT_TRUE(start::TessaroMissing(dir.Path().string()));
    EXPECT_FALSE(start::StartViewer(dir.Path().string(), "Tessaro", "-d"));
    EXPECT_FALSE(start::StartViewer(dir.Path().string(), "Korvane", "LISTE.INI"));
    // An empty folder means no folder is known, and TessaroMissing then answers false, so the
    // button stays shown.
    EXPECT_FALSE(start::TessaroMissing(""));  // no folder known: the button shows
    // OpenFolder refuses a relative path.
    EXPECT_FALSE(start::OpenFolder("relative/folder"));
}

}  // namespace
