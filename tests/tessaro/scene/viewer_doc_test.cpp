// The document: opening by extension through the version at the head of the
// file, messages that name the file and the cause, keeping the model on show
// when a file is refused, and Save As.
#include "tessaro/scene/viewer_doc.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "fixtures/resident_memory.h"
#include "fixtures/tessaro_files.h"
#include "support/test_support.h"

namespace {

using fixtures::SquarePolygon;
using tessaro::CViewerDoc;
using tessaro::DocOutcome;

class ViewerDocTest : public testing::Test {
   protected:
    std::string Write(const std::string& name, const std::string& bytes)
    {
        fixtures::WriteFile(dir_ / name, bytes);
        return (dir_ / name).string();
    }

    fixtures::ScratchDir dir_{"viewer_doc"};
    CViewerDoc doc_;
};

TEST_F(ViewerDocTest, OpensByExtensionAndVersion)
{
    const std::string vxl = fixtures::WriteVxl(5, {SquarePolygon(0)});
    const std::string vtx = fixtures::WriteVtx(4, {SquarePolygon(0)});
    // A file that cannot be loaded is named by its own kind.
    const std::string cannotVxl = "Impossible de charger ce fichier vxl !";
    struct Case {
        std::string name;
        std::string bytes;
        DocOutcome::Kind kind;
        std::string message;
    } cases[] = {
        {"a.vxl", vxl, DocOutcome::Loaded, ""},
        {"b.VXL", fixtures::WriteVxl(1, {SquarePolygon(0)}), DocOutcome::Loaded, ""},
        {"c.vtx", vtx, DocOutcome::Loaded, ""},
        {"d.VTX", fixtures::WriteVtx(1, {SquarePolygon(0)}, true), DocOutcome::Loaded, ""},
        {"e.Vxl", vxl, DocOutcome::Refused, cannotVxl},
        {"f.txt", vtx, DocOutcome::Refused, "Impossible de charger ce fichier txt !"},
        {"noextension", vtx, DocOutcome::Refused, "Impossible de charger ce fichier !"},
        {"g.vxl", fixtures::WriteVxl(6, {}), DocOutcome::Refused,
         "version de fichier VXL non prise en charge par le programme !"},
        {"h.vxl", std::string("\xff\xff\xff\xff", 4), DocOutcome::Refused,
         "version de fichier VXL non prise en charge par le programme !"},
        {"i.vxl", "ab", DocOutcome::Refused, "Erreur : Impossible de déterminer la version du fichier VXL !"},
        {"j.vtx", fixtures::WriteVtx(5, {SquarePolygon(0)}), DocOutcome::Refused,
         "version de fichier VTX non prise en charge par le programme !"},
        {"k.vtx", "1\n0\n", DocOutcome::Refused,
         "Erreur : Impossible de déterminer la version du fichier VTX !"},
        {"m.vsh", "[Global]\n", DocOutcome::SlideShow, ""},
    };
    const std::string notAModel = "ce n'est pas un modèle";
    for (const Case& c : cases) {
        const std::string path = Write(c.name, c.bytes);
        DocOutcome out = doc_.OnOpenDocument(path);
        EXPECT_EQ(out.kind, c.kind) << c.name;
        // A file that cannot be read: the message, the file's name and the cause.
        const bool named = c.message.starts_with("Impossible de charger") ||
                           c.message.find("déterminer") != std::string::npos;
        EXPECT_EQ(out.message, named ? c.message + "\n\n" + path + "\n" + notAModel : c.message) << c.name;
        // Every refusal has its English text.
        if (c.kind == DocOutcome::Refused) {
            EXPECT_TRUE(out.englishMessage.starts_with("Error: Unable to determine the version of the V") ||
                        out.englishMessage.starts_with("Unable to load this") ||
                        out.englishMessage.find("file version not supported by the program!") !=
                            std::string::npos)
                << out.englishMessage;
        }
    }
}

TEST_F(ViewerDocTest, UnreadableModelsSayWhichFileAndWhy)
{
    const std::string missing = (dir_ / "missing.vxl").string();
    std::filesystem::create_directories(dir_ / "folder.vtx");
    // A file of 769 MiB holding a sound head (sparse: nothing is written but the head).
    const std::string huge = Write("huge.vxl", fixtures::WriteVxl(5, {SquarePolygon(0)}));
    std::filesystem::resize_file(huge, (769ull << 20));
    // A head claiming a billion polygons in a few bytes.
    std::string claim = fixtures::WriteVxl(5, {SquarePolygon(0)});
    const int32_t billion = 1000000000;
    std::memcpy(claim.data() + 4, &billion, 4);
    const std::string vtxClaim = Write("claim.vtx", "900000000\n0\n1\n4\nx\n" + std::string(4000, '\n'));
    const std::string folder = (dir_ / "folder.vtx").string();
    const std::string claimed = Write("claim.vxl", claim);
    // A file that is missing or cannot be read is refused for that alone.
    struct Case {
        std::string path;
        std::string message;
        std::string english;
    } cases[] = {
        {missing, "Fichier introuvable !\n\n" + missing, "File not found!\n\n" + missing},
        {folder, "Fichier illisible !\n\n" + folder, "File cannot be read!\n\n" + folder},
        {huge,
         "Impossible de charger ce fichier vxl !\n\n" + huge +
             "\nfichier trop volumineux (plus de 768 Mo) : ce n'est pas un modèle",
         "Unable to load this vxl file!\n\n" + huge + "\nfile too large (over 768 MB): not a model"},
        {claimed,
         "Impossible de charger ce fichier vxl !\n\n" + claimed +
             "\nfichier tronqué : il s'arrête avant la fin du modèle",
         "Unable to load this vxl file!\n\n" + claimed + "\nfile cut short: it ends before the model does"},
        {vtxClaim,
         "Impossible de charger ce fichier vtx !\n\n" + vtxClaim +
             "\nfichier tronqué : il s'arrête avant la fin du modèle",
         "Unable to load this vtx file!\n\n" + vtxClaim + "\nfile cut short: it ends before the model does"},
    };
    for (const Case& c : cases) {
        const DocOutcome out = doc_.OnOpenDocument(c.path);
        EXPECT_EQ(out.kind, DocOutcome::Refused) << c.path;
        EXPECT_EQ(out.MessageIn(plat::kLanguageFrench), c.message);
        EXPECT_EQ(out.MessageIn(plat::kLanguageEnglish), c.english);
    }
}

// A model file cut anywhere after its version is said to be cut short, in both
// languages; a file whose values no model holds is still said to be no model.
TEST_F(ViewerDocTest, ModelsCutShortSaySo)
{
    const std::vector<fixtures::ModelPolygon> polygons = {SquarePolygon(1, 1001, "a"),
                                                          SquarePolygon(2, 0, "b")};
    const struct Model {
        const char* name;
        std::string bytes;
        size_t head;  // the bytes up to the version, and the rest of the head
    } models[] = {
        {"five.vxl", fixtures::WriteVxl(5, polygons), 8},
        {"one.vxl", fixtures::WriteVxl(1, polygons), 8},
        {"groups.vxl", fixtures::WriteVxlV2({{"a", {0, 0}, polygons}, {"b", {0, 0}, polygons}}), 16},
        {"four.vtx", fixtures::WriteVtx(4, polygons), 15},
        {"one.vtx", fixtures::WriteVtx(1, polygons), 15},
    };
    const std::string cutFrench = "fichier tronqué : il s'arrête avant la fin du modèle";
    const std::string cutEnglish = "file cut short: it ends before the model does";
    for (const Model& m : models) {
        const std::string kind = std::string(m.name).substr(std::string(m.name).size() - 3);
        const std::string& whole = m.bytes;
        // After the head, inside the first record, half-way, and the last line or value missing.
        const size_t lastValue = kind == "vtx" ? whole.rfind('\n', whole.size() - 2) + 1 : whole.size() - 4;
        for (size_t cut : {m.head, m.head + 5, whole.size() / 2, lastValue}) {
            SCOPED_TRACE(std::string(m.name) + " cut at " + std::to_string(cut));
            const std::string path = Write(m.name, whole.substr(0, cut));
            const DocOutcome out = doc_.OnOpenDocument(path);
            EXPECT_EQ(out.kind, DocOutcome::Refused);
            EXPECT_EQ(out.MessageIn(plat::kLanguageFrench),
                      "Impossible de charger ce fichier " + kind + " !\n\n" + path + "\n" + cutFrench);
            EXPECT_EQ(out.MessageIn(plat::kLanguageEnglish),
                      "Unable to load this " + kind + " file!\n\n" + path + "\n" + cutEnglish);
        }
        EXPECT_EQ(doc_.OnOpenDocument(Write(m.name, whole)).kind, DocOutcome::Loaded) << m.name;
    }
    std::string negative = fixtures::WriteVxl(5, polygons);
    const int32_t minusOne = -1;
    std::memcpy(negative.data() + 4, &minusOne, 4);
    const std::string notAModel[][2] = {
        {"negative.vxl", negative},
        {"none.vtx", "0\n0\n1\n4\ngroupe\n"},
        {"flat.vtx", "1\n0\n0\n4\ngroupe\n"},
    };
    for (const auto& [name, bytes] : notAModel) {
        const std::string path = Write(name, bytes);
        const DocOutcome out = doc_.OnOpenDocument(path);
        EXPECT_EQ(out.kind, DocOutcome::Refused) << name;
        EXPECT_TRUE(out.MessageIn(plat::kLanguageFrench).ends_with(path + "\nce n'est pas un modèle"))
            << name;
        EXPECT_TRUE(out.MessageIn(plat::kLanguageEnglish).ends_with(path + "\nnot a model")) << name;
    }
}

// 700 MB of zeros after the last polygon (a sparse file, under the size limit):
// the model opens at once, reading what its counts describe and none of the
// zeros; a head that claims more than the file holds is refused from its head.
TEST_F(ViewerDocTest, NothingPastWhatTheCountsDescribeIsRead)
{
    std::string claim = fixtures::WriteVxl(5, {SquarePolygon(0)});
    const int32_t polygons = 50000000;  // 2 GB of polygon records, at the least
    std::memcpy(claim.data() + 4, &polygons, 4);
    struct Case {
        const char* name;
        std::string bytes;
        DocOutcome::Kind kind;
    } cases[] = {
        {"five.vxl", fixtures::WriteVxl(5, {SquarePolygon(1), SquarePolygon(2)}), DocOutcome::Loaded},
        {"groups.vxl",
         fixtures::WriteVxlV2({{"a", {0, 0}, {SquarePolygon(1)}}, {"b", {0, 0}, {SquarePolygon(2)}}}),
         DocOutcome::Loaded},
        {"four.vtx", fixtures::WriteVtx(4, {SquarePolygon(1), SquarePolygon(2)}), DocOutcome::Loaded},
        {"claim.vxl", claim, DocOutcome::Refused},
        {"claim.vtx", "900000000\n0\n1\n4\nx\n", DocOutcome::Refused},
    };
    for (const Case& c : cases) {
        const std::string path = Write(c.name, c.bytes);
        std::filesystem::resize_file(path, 700ull << 20);
        const fixtures::ResidentPeak peak;
        EXPECT_EQ(doc_.OnOpenDocument(path).kind, c.kind) << c.name;
        EXPECT_LT(peak.GrowthKb(), 16 * 1024) << c.name;
        std::filesystem::remove(path);
    }
    EXPECT_EQ(doc_.Scene().groups.at(0).polygons.size(), 2u);
}

TEST_F(ViewerDocTest, RefusedFileKeepsTheModelOnShow)
{
    const std::string good = Write("good.vxl", fixtures::WriteVxl(4, {SquarePolygon(7)}));
    ASSERT_EQ(doc_.OnOpenDocument(good).kind, DocOutcome::Loaded);
    std::string cut = fixtures::WriteVtx(4, {SquarePolygon(0), SquarePolygon(0)});
    EXPECT_EQ(doc_.OnOpenDocument(Write("bad.vtx", cut.substr(0, cut.size() / 2))).kind, DocOutcome::Refused);
    EXPECT_TRUE(doc_.IsLoaded());
    EXPECT_EQ(doc_.ModelPath(), good);
    ASSERT_FALSE(doc_.Scene().groups.at(0).polygons.at(0).vertices.empty());
    EXPECT_EQ(doc_.Scene().groups[0].polygons[0].vertices[0].y, 7);
    doc_.DeleteContents();
    EXPECT_FALSE(doc_.IsLoaded());
    EXPECT_FALSE(doc_.Scene().HasModel());
}

// Save As writes a binary model, a slide show is saved as one: under a name
// Open reads as that kind, the kind's extension added to any other.
TEST(FileNameOfKind, AddsTheKindsExtensionToAnyOtherName)
{
    using tessaro::DocumentKind;
    struct Case {
        const char* chosen;
        DocumentKind kind;
        const char* saved;
    };
    const Case cases[] = {
        {"/d/structure.vtx", DocumentKind::BinaryModel, "/d/structure.vtx.vxl"},
        {"/d/structure.VTX", DocumentKind::BinaryModel, "/d/structure.VTX.vxl"},
        {"/d/show.vsh", DocumentKind::BinaryModel, "/d/show.vsh.vxl"},
        {"/d/model.vxl", DocumentKind::BinaryModel, "/d/model.vxl"},
        {"/d/model.VXL", DocumentKind::BinaryModel, "/d/model.VXL"},
        {"/d/model.Vxl", DocumentKind::BinaryModel, "/d/model.Vxl.vxl"},  // Open refuses mixed case
        {"/d/model", DocumentKind::BinaryModel, "/d/model.vxl"},
        {"/d/modelvxl", DocumentKind::BinaryModel, "/d/modelvxl.vxl"},
        {"/d/plan.txt", DocumentKind::BinaryModel, "/d/plan.txt.vxl"},
        {"/d/show", DocumentKind::SlideShow, "/d/show.vsh"},
        {"/d/show.VSH", DocumentKind::SlideShow, "/d/show.VSH"},
        {"/d/show.vxl", DocumentKind::SlideShow, "/d/show.vxl.vsh"},
    };
    for (const Case& c : cases) EXPECT_EQ(tessaro::FileNameOfKind(c.chosen, c.kind), c.saved) << c.chosen;
}

TEST_F(ViewerDocTest, SaveAsOverTheOpenModelKeepsEveryGroup)
{
    const std::string path =
        Write("groups.vxl",
              fixtures::WriteVxlV2({{"a", {0, 0}, {SquarePolygon(1)}}, {"b", {0, 0}, {SquarePolygon(2)}}}));
    EXPECT_EQ(doc_.SaveAs(path).kind, DocOutcome::Refused);  // nothing loaded yet
    ASSERT_EQ(doc_.OnOpenDocument(path).kind, DocOutcome::Loaded);
    EXPECT_EQ(doc_.SaveAsInitialName(), path);
    ASSERT_EQ(doc_.SaveAs(path).kind, DocOutcome::Loaded);
    EXPECT_EQ(doc_.ModelPath(), path);

    CViewerDoc again;
    ASSERT_EQ(again.OnOpenDocument(path).kind, DocOutcome::Loaded);
    EXPECT_EQ(again.Scene().version, 5);
    ASSERT_EQ(again.Scene().groups[0].polygons.size(), 2u);
    EXPECT_EQ(again.Scene().groups[0].polygons[1].vertices[0].y, 2);

    // A failed save names the file and the system's cause after the possible causes.
    const std::string missing = (dir_ / "missing" / "x.vxl").string();
    DocOutcome failed = doc_.SaveAs(missing);
    EXPECT_EQ(failed.kind, DocOutcome::Refused);
    const std::string told = "\n\n" + missing + "\n\n" + g_strerror(ENOENT);
    for (const uint16_t language : {plat::kLanguageFrench, plat::kLanguageEnglish}) {
        const std::string& text = failed.MessageIn(language);
        EXPECT_EQ(
            text.find(language == plat::kLanguageFrench ? "ERREUR : Impossible de sauvegarder le fichier !"
                                                        : "ERROR: Unable to save the file!"),
            0u)
            << text;
        ASSERT_GE(text.size(), told.size());
        EXPECT_EQ(text.substr(text.size() - told.size()), told);
    }
}

}  // namespace
