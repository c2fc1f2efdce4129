// Slide-show files: what is read from them, where a slide's model is, what is
// written back, and the slide timer's period.
#include "tessaro/app/diaporama.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "fixtures/file_names.h"
#include "fixtures/files.h"
#include "platform/files/codepage.h"
#include "platform/files/paths.h"
#include "support/test_support.h"
#include "tessaro/app/tessaro_app.h"

namespace {

namespace fs = std::filesystem;

using tessaro::ParseDiaporama;

TEST(Diaporama, ReadsSlidesByTheKeyRules)
{
    const std::string text =
        "[Version]\r\nNum=1\r\n[Global]\r\nNb=6\r\n[Preferences]\r\nSol=0\r\n"
        "[File0]\r\nFichierDemo=a.vxl\r\nRotation=1\r\nTempo=10\r\nInfo=Premier\r\n"
        "[File1]\r\nFichierDemo=vide\r\n"
        "[File2]\r\nFichierDemo=C:\\videos\\b.vxl\r\n"
        "[File3]\r\nFichierDemo=c.vtx\r\nRotation=2\r\nTempo=abc\r\n"
        "[File4]\r\nFichierDemo=d.vxl\r\nTempo=vide\r\nInfo=vide\r\n"
        "[file5]\r\nfichierdemo = e.vxl \r\nROTATION=1x\r\n";
    const tessaro::DiaporamaContents read = ParseDiaporama(text);
    EXPECT_EQ(read.version, 1);
    EXPECT_EQ(read.count, 6);
    EXPECT_TRUE(read.ground);
    struct Expected {
        const char* model;
        const char* caption;
        int32_t tempo;
        int32_t rotation;
    };
    const Expected expected[] = {
        {"a.vxl", "Premier", 10, 1},
        {"c.vtx", "c.vtx", 0, 0},  // Rotation 2 is no rotation; Tempo "abc" reads 0
        {"d.vxl", "d.vxl", 4, 0},  // "vide" counts as absent
        {"e.vxl", "e.vxl", 4, 1},  // names without regard to case, the leading integer
    };
    ASSERT_EQ(read.slides.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read.slides[i].modelPath, expected[i].model);
        EXPECT_EQ(read.slides[i].caption, expected[i].caption);
        EXPECT_EQ(read.slides[i].tempo, expected[i].tempo);
        EXPECT_EQ(read.slides[i].rotation, expected[i].rotation);
    }
}

// A slide without a caption of its own is captioned with its model's path:
// drawn as the letters of its names, whatever their kind and the form of the
// path's text, and saved again with the path's very bytes.
TEST(Diaporama, APathCaptionIsDrawnAsItsLettersAndSavedAsItsBytes)
{
    for (const fixtures::FileNameCase& name : fixtures::FileNameCases()) {
        SCOPED_TRACE(name.shown);
        for (const std::string& form : {name.onDisk, plat::TextFromFileName(name.onDisk)}) {
            const std::string path = "..\\" + form + "\\VUE3D\\maison.vtx";
            const tessaro::DiaporamaContents read =
                ParseDiaporama("[Global]\r\nNb=1\r\n[File0]\r\nFichierDemo=" + path + "\r\n");
            ASSERT_EQ(read.slides.size(), 1u);
            EXPECT_EQ(read.slides[0].modelPath, path);
            EXPECT_EQ(tessaro::CaptionToDraw(read.slides[0]),
                      plat::FromUtf8("..\\" + name.shown + "\\VUE3D\\maison.vtx"));
            const tessaro::DiaporamaContents saved = ParseDiaporama(tessaro::FormatDiaporama(2, read.slides));
            ASSERT_EQ(saved.slides.size(), 1u);
            EXPECT_EQ(saved.slides[0].modelPath, path);
            EXPECT_EQ(saved.slides[0].caption, path);
        }
    }
    // A caption of the show's code page is drawn as it stands.
    tessaro::DiapositiveRecord slide;
    slide.caption =
        "Fa\xE7"
        "ade \xAB Est \xBB";
    EXPECT_EQ(tessaro::CaptionToDraw(slide), slide.caption);
}

// Every key read as text answers "vide" when it is missing, so a value that
// holds "vide" (anywhere, in lower case) reads as a missing key.
TEST(Diaporama, VideReadsAsAnAbsentKey)
{
    struct Case {
        const char* sol;    // the [Preferences] "Sol" line, if any
        const char* slide;  // the keys of [File0] besides FichierDemo=a.vxl
        bool ground;
        int32_t tempo;
        int32_t rotation;
        const char* caption;
    };
    const Case cases[] = {
        {"Sol=vide\n", "", false, 4, 0, "a.vxl"},
        {"Sol=devidez\n", "", false, 4, 0, "a.vxl"},
        {"Sol=VIDE\n", "", true, 4, 0, "a.vxl"},
        {"Sol=0\n", "", true, 4, 0, "a.vxl"},
        {"", "", false, 4, 0, "a.vxl"},
        {"", "Tempo=vide\nRotation=vide1\nInfo=vide\n", false, 4, 0, "a.vxl"},
        {"", "Tempo=7\nRotation=1\nInfo=Les videos\n", false, 7, 1, "a.vxl"},
        {"", "Tempo=7\nRotation=1\nInfo=Salle\n", false, 7, 1, "Salle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sol) + c.slide);
        const std::string text =
            std::string("[Global]\nNb=1\n[Preferences]\n") + c.sol + "[File0]\nFichierDemo=a.vxl\n" + c.slide;
        const tessaro::DiaporamaContents read = ParseDiaporama(text);
        EXPECT_EQ(read.ground, c.ground);
        ASSERT_EQ(read.slides.size(), 1u);
        EXPECT_EQ(read.slides[0].tempo, c.tempo);
        EXPECT_EQ(read.slides[0].rotation, c.rotation);
        EXPECT_EQ(read.slides[0].caption, c.caption);
    }
}

TEST(Diaporama, CountsAndBounds)
{
    struct Case {
        const char* what;
        std::string text;
        int32_t count;
        size_t slides;
        int32_t version;
        bool ground;
    };
    std::string many = "[Global]\nNb=250\n";
    for (int i = 0; i < 250; ++i)
        many += "[File" + std::to_string(i) + "]\nFichierDemo=m" + std::to_string(i) + ".vxl\n";
    const Case cases[] = {
        {"Nb missing", "[File0]\nFichierDemo=a.vxl\n", -1, 0, -1, false},
        {"no section read past Nb",
         "[Global]\nNb=1\n[File0]\nFichierDemo=a.vxl\n[File1]\nFichierDemo=b.vxl\n", 1, 1, -1, false},
        {"every slide skipped", "[Global]\nNb=2\n[File0]\nFichierDemo=vide\n", 2, 0, -1, false},
        {"a huge Nb reads what is there, at once", "[Global]\nNb=2147483647\n[File3]\nFichierDemo=a.vxl\n",
         2147483647, 1, -1, false},
        {"a huge section number beside a huge Nb is read at once",
         "[Global]\nNb=2147483647\n[File88888888888888888]\nFichierDemo=a.vxl\n[File2]\nFichierDemo=b.vxl\n",
         2147483647, 1, -1, false},
        {"at most 200 slides", many, 250, 200, -1, false},
        {"Num 0, ground key empty", "[Version]\nNum=0\n[Global]\nNb=0\n[Preferences]\nSol=\n", 0, 0, 0, true},
        {"missing file", "", -1, 0, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const tessaro::DiaporamaContents read = ParseDiaporama(c.text);
        EXPECT_EQ(read.count, c.count);
        EXPECT_EQ(read.slides.size(), c.slides);
        EXPECT_EQ(read.version, c.version);
        EXPECT_EQ(read.ground, c.ground);
    }
    EXPECT_EQ(ParseDiaporama(many).slides.back().modelPath, "m199.vxl");
}

TEST(Diaporama, SlidePathsFromTheFolderAndVersion)
{
    EXPECT_EQ(tessaro::DiaporamaFolderOf("/data/shows/diaporama.vsh"), "/data/shows");
    EXPECT_EQ(tessaro::DiaporamaFolderOf("C:\\TALV\\show.vsh"), "C:\\TALV");
    EXPECT_EQ(tessaro::ResolveSlidePath("/p", -1, "a.vxl"), "/p\\vue3D\\a.vxl");
    EXPECT_EQ(tessaro::ResolveSlidePath("/p", 0, "a.vxl"), "/p\\vue3D\\a.vxl");
    EXPECT_EQ(tessaro::ResolveSlidePath("/p", 1, "a.vxl"), "/p\\a.vxl");
    EXPECT_EQ(tessaro::ResolveSlidePath("/p", 2, "sub\\a.vxl"), "/p\\sub\\a.vxl");
    // A whole path of this system names its file from any folder.
    EXPECT_EQ(tessaro::ResolveSlidePath("/p", 2, "/m/a.vxl"), "/m/a.vxl");
    EXPECT_EQ(tessaro::ResolveSlidePath("/p", 0, "/m/a.vxl"), "/m/a.vxl");
}

// A show saved into a file of another folder, or of its own, finds the models
// it found: read again, each slide leads from the saved file's folder to the
// model it led to. A path that still leads there is kept as it stands; else it
// is made relative to the folder the saved show resolves slides from, else the
// model's whole path is written. A slide no path the file can hold leads to
// (longer than 254 characters, or holding "vide") keeps its path and is told.
// The show's own file is left as it was.
TEST(Diaporama, AShowSavedAnywhereFindsItsModels)
{
    const fixtures::ScratchDir dir("diaporama_save");
    const fs::path& root = dir.Path();
    for (const char* model :
         {"VUE3D/maison.vtx", "VUE3D/structure.vtx", "TALV/vue3D/a.vxl", "videos/clip.vxl"})
        fixtures::WriteFile(root / model, model);
    fs::path deep = root / "deep";
    for (int i = 0; i < 90; ++i) deep /= "d";
    fs::create_directories(deep);
    for (const char* folder : {"shows/mine", "TESSARO"}) fs::create_directories(root / folder);
    // A whole path is written as the programs' text of it (cp1252 letters).
    const std::string maison = plat::TextFromFileName((root / "VUE3D/maison.vtx").string());
    ASSERT_LT(maison.size(), 200u);

    struct Case {
        const char* what;
        fs::path show;  // the file the show was read from
        int32_t version;
        std::vector<std::string> slides;
        fs::path savedAs;
        std::vector<std::string> written;  // the model paths in the saved file
        std::vector<int32_t> unreachable;
        int32_t savedVersion;
    };
    const Case cases[] = {
        {"another folder",
         root / "TESSARO/diaporama.vsh",
         1,
         {"..\\VUE3D\\maison.vtx", "..\\vue3d\\STRUCTURE.vtx"},
         root / "shows/mine/x.vsh",
         {"..\\..\\VUE3D\\maison.vtx", "..\\..\\VUE3D\\structure.vtx"},
         {},
         2},
        {"its own folder",
         root / "TESSARO/diaporama.vsh",
         1,
         {"..\\VUE3D\\maison.vtx", "..\\vue3d\\STRUCTURE.vtx"},
         root / "TESSARO/copy.vsh",
         {"..\\VUE3D\\maison.vtx", "..\\vue3d\\STRUCTURE.vtx"},
         {},
         2},
        {"version 0, another folder: from its vue3D folder",
         root / "TALV/show.vsh",
         0,
         {"a.vxl"},
         root / "shows/x.vsh",
         {"..\\..\\TALV\\vue3D\\a.vxl"},
         {},
         0},
        {"no version, its own folder: written as version 2",
         root / "TALV/show.vsh",
         -1,
         {"a.vxl"},
         root / "TALV/copy.vsh",
         {"vue3D\\a.vxl"},
         {},
         2},
        {"no relative path within 254 characters: the whole path",
         root / "TESSARO/diaporama.vsh",
         1,
         {"..\\VUE3D\\maison.vtx"},
         deep / "x.vsh",
         {maison},
         {},
         2},
        {"every path would hold vide: kept and told",
         root / "videos/show.vsh",
         1,
         {"clip.vxl", "..\\VUE3D\\maison.vtx"},
         root / "shows/x.vsh",
         {"clip.vxl", "..\\VUE3D\\maison.vtx"},
         {0},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tessaro::DiapositiveTable slides;
        for (const std::string& modelPath : c.slides) slides.push_back({modelPath, "Vue", 6, 1});
        const std::string original = tessaro::FormatDiaporama(c.version, slides);
        fixtures::WriteFile(c.show, original);
        const std::string folder = tessaro::DiaporamaFolderOf(c.show.string());

        const tessaro::DiaporamaSaving saving =
            tessaro::SaveDiaporamaAs(c.savedAs.string(), folder, c.version, slides);
        EXPECT_TRUE(saving.written);
        EXPECT_EQ(saving.unreachable, c.unreachable);
        if (c.savedAs != c.show) EXPECT_EQ(fixtures::ReadFile(c.show), original);

        const tessaro::DiaporamaContents read = tessaro::ReadDiaporamaFile(c.savedAs.string());
        EXPECT_EQ(read.version, c.savedVersion);
        ASSERT_EQ(read.slides.size(), c.written.size());
        for (size_t j = 0; j < read.slides.size(); ++j) {
            EXPECT_EQ(read.slides[j].modelPath, c.written[j]) << j;
            EXPECT_EQ(read.slides[j].caption, "Vue");
            if (std::count(c.unreachable.begin(), c.unreachable.end(), static_cast<int32_t>(j)) != 0)
                continue;
            const std::string was = tessaro::ResolveSlidePath(folder, c.version, slides[j].modelPath);
            const std::string found = tessaro::ResolveSlidePath(
                tessaro::DiaporamaFolderOf(c.savedAs.string()), read.version, read.slides[j].modelPath);
            EXPECT_TRUE(plat::RegularFileExists(found)) << found;
            EXPECT_TRUE(plat::IsSameFile(found, was)) << found;
        }
    }
}

// "cd link; tessaro ../show.vsh": the show opened is the one beside the link's
// target, and its slides are found from that show's folder, not from the
// folder above the link that $PWD names.
TEST(Diaporama, AShowNamedThroughALinkedWorkingFolderFindsItsSlides)
{
    fixtures::ScratchDir dir("diaporama-link");
    fixtures::WriteFile(
        dir / "real/show.vsh",
        "[Version]\r\nNum=1\r\n[Global]\r\nNb=1\r\n[File0]\r\nFichierDemo=VUE3D\\maison.vtx\r\n");
    fixtures::WriteFile(dir / "real/VUE3D/maison.vtx", "model");
    fs::create_directories(dir / "real/TESSARO");
    fs::create_directory_symlink(dir / "real/TESSARO", dir / "link");
    fixtures::WorkingFolder linked(dir / "link");
    tessaro::CTessaroApp app;
    ASSERT_TRUE(app.LoadDiaporama("../show.vsh"));
    EXPECT_EQ(app.DiaporamaFolder, fs::canonical(dir / "real").string());
    const std::string slide =
        tessaro::ResolveSlidePath(app.DiaporamaFolder, app.DiaporamaVersion, app.CurrentSlide()->modelPath);
    EXPECT_TRUE(plat::RegularFileExists(slide)) << slide;
}

TEST(Diaporama, WritesTheFileTheReaderReadsBack)
{
    tessaro::DiapositiveTable slides(2);
    slides[0] = {"a.vxl", "Premier", 10, 1};
    slides[1] = {"b.vtx", "b.vtx", 4, 0};
    const std::string text = tessaro::FormatDiaporama(-1, slides);
    EXPECT_EQ(text,
              "[Version]\r\nnum = 2\r\n"
              "[File0]\r\nFichierDemo = a.vxl\r\nRotation = 1\r\nTempo = 10\r\nInfo = Premier\r\n"
              "[File1]\r\nFichierDemo = b.vtx\r\nRotation = 0\r\nTempo = 4\r\nInfo = b.vtx\r\n"
              "[Global]\r\nNb = 2\r\n");
    EXPECT_EQ(tessaro::FormatDiaporama(0, {}).substr(0, 22), "[Version]\r\nnum = 0\r\n[G");
    const tessaro::DiaporamaContents back = ParseDiaporama(text);
    ASSERT_EQ(back.slides.size(), 2u);
    EXPECT_EQ(back.version, 2);
    EXPECT_EQ(back.slides[0].caption, "Premier");
    EXPECT_EQ(back.slides[0].rotation, 1);
    EXPECT_EQ(back.slides[1].tempo, 4);
}

TEST(Diaporama, TimerPeriodNeverRacesNorOverflows)
{
    struct Case {
        int32_t tempo;
        uint32_t period;
    };
    const Case cases[] = {{4, 4000},
                          {10, 10000},
                          {0, 1000},
                          {-5, 1000},
                          {2147483, 2147483000},
                          {2147484, 2147483647u},
                          {INT32_MAX, 2147483647u}};
    for (const Case& c : cases) EXPECT_EQ(tessaro::SlideTimerPeriod(c.tempo), c.period) << c.tempo;
}

}  // namespace
