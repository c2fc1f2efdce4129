// Writes the seed corpus of the fuzz targets from the fixture builders and the
// demo data: make_fuzz_seeds <folder> [<demo data folder>] fills one folder of
// <folder> per target (plan_binary, plan_text, zone_trailer, plan_drawn,
// read_plan_file, studies_table, phase_colours, settings, names, motif, the dressing
// and cell folders dressing_tags, dressing_old, dressing_placed, cell_binary and cell_text, the
// model-file folders vxl, vtx, ms3d and tga, image, symbole_file, and the folders
// of the targets that read then show: cell_shown, symbole_drawn, playlist,
// tessaro_document, tessaro_slide_show and tessaro_texture).
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "fixtures/dressing_builder.h"
#include "fixtures/files.h"
#include "fixtures/motif_builder.h"
#include "fixtures/picture_builder.h"
#include "fixtures/plan_builder.h"
#include "fixtures/symbole_builder.h"
#include "fixtures/tessaro_files.h"

namespace {

// Fills the vxl, vtx, ms3d and tga folders. One polygon list is written in every vxl and vtx
// version, then a second list repeats custom picture paths, and three small TGA files are each
// built from a header plus raw pixel bytes.
void WriteModelSeeds(const std::filesystem::path& root)
{
    using namespace fixtures;
    // The custom polygon's path is the same one that opens and closes the turns list below, so the
    // seeds of both lists name the same picture.
    ModelPolygon custom = SquarePolygon(1, 1006, "3D07");
    custom.customPath = "C:\\images\\bois.tga";
    // The last code is split into two adjacent literals because one hex escape would otherwise
    // take in the digits after it.
    const std::vector<ModelPolygon> polygons = {SquarePolygon(0), SquarePolygon(1, 1003, "BILLBOARD"), custom,
                                                SquarePolygon(2, 0, "-PVU"),
                                                SquarePolygon(2, 0,
                                                              "\xA4"
                                                              "012")};
    // Version 2 of vxl has its own writer and is written just below, so it is missing from this
    // loop.
    for (int32_t version : {1, 3, 4, 5}) {
        fixtures::WriteFile(root / "vxl" / ("v" + std::to_string(version) + ".vxl"),
                            WriteVxl(version, polygons));
    }
    // Entry "b" has an empty polygon list, so this seed also holds an entry with no polygons.
    fixtures::WriteFile(root / "vxl" / "v2.vxl", WriteVxlV2({{"a", {1, 2}, polygons}, {"b", {0, 0}, {}}}, 1));
    // The third argument is true only for version 2, so v1, v3 and v4 are written with false.
    for (int32_t version = 1; version <= 4; ++version) {
        fixtures::WriteFile(root / "vtx" / ("v" + std::to_string(version) + ".vtx"),
                            WriteVtx(version, polygons, version == 2));
    }
    // Custom pictures named by several polygons each, in turns: each is loaded once.
    std::vector<ModelPolygon> turns;
    // The first path comes back third, with a different path between, so the repeat is not next to
    // its first use.
    for (const char* path : {"C:\\images\\bois.tga", "C:\\images\\pierre.png", "C:\\images\\bois.tga"}) {
        turns.push_back(SquarePolygon(0, 1006, "MUR"));
        // SquarePolygon takes no path, so the path is set on the polygon just pushed.
        turns.back().customPath = path;
    }
    // The turns list is written only as vxl 4 and vtx 3.
    fixtures::WriteFile(root / "vxl" / "v4_custom_turns.vxl", WriteVxl(4, turns));
    fixtures::WriteFile(root / "vtx" / "v3_custom_turns.vtx", WriteVtx(3, turns));
    fixtures::WriteFile(root / "ms3d" / "sample.ms3d", WriteMs3d(SampleMs3d(".\\bois.tga")));
    // Each payload's byte count is given explicitly because the literals hold zero bytes, and a
    // std::string built from a bare literal stops at the first zero.
    fixtures::WriteFile(root / "tga" / "rle24.tga",
                        TgaHeader(10, 24, 2, 2) + std::string("\x82\x01\x02\x03\x00\x07\x08\x09", 8));
    fixtures::WriteFile(root / "tga" / "plain16.tga",
                        TgaHeader(2, 16, 2, 1) + std::string("\xff\x7f\x1f\x00", 4));
    fixtures::WriteFile(root / "tga" / "plain32.tga",
                        TgaHeader(2, 32, 1, 1) + std::string("\x01\x02\x03\x04", 4));
}

// Motif files of the binary layout: a framed diagonal, and an arc with a group
// element; and one of the symbol layout (lines, a text, a dimension, groups).
void WriteMotifSeeds(const std::filesystem::path& folder)
{
    using namespace fixtures;
    // A closed 10 by 10 "MOTF" outline with one "LIGN" diagonal across it.
    MotifDesc framed;
    framed.elems = {MotifLines("MOTF", {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}),
                    MotifLines("LIGN", {{0, 0}, {10, 10}})};
    framed.value1 = 1.0f, framed.value2 = 2.0f;
    fixtures::WriteFile(folder / "framed.mot", WriteMotifBinary(framed));
    MotifDesc arc;
    // The arc is built by hand: its first vertex ends with 4 and 1, like the arc vertex of element
    // 1400 in the line type sample. The other two vertices end with 2 and 0.
    ElemDesc e;
    e.code = "ARC ";
    e.vertices = {{5, 5, 0, 4, 1}, {8, 5, 0, 2, 0}, {5, 8, 0, 2, 0}};
    arc.elems = {e, MotifLines("GROU", {{0, 0}, {1, 1}})};
    fixtures::WriteFile(folder / "arc.mot", WriteMotifBinary(arc));
    // The same builder, at version 3, also gives the symbole_file seed v3.sym.
    fixtures::WriteFile(folder / "symbol.mot", SampleSymbole(3));
}

// One dressing is changed in place in three steps, so each later seed keeps the earlier changes.
// The old-layout seed carries the HABE1 signature, its three flags and one fewer member in bloc 1.
// The pop_back requires SampleDressing to give at least two blocs and a member in bloc 1.
void WriteDressingSeeds(const std::filesystem::path& root)
{
    using namespace fixtures;
    DressingDesc d = SampleDressing();
    fixtures::WriteFile(root / "dressing_tags" / "habi.hab", WriteDressingTags(d));
    fixtures::WriteFile(root / "dressing_placed" / "habi.hab", WriteDressingTags(d));
    d.signature = "HABE1";
    d.settings46 = true;
    d.iparBloc = true;
    d.colisTexts = true;
    fixtures::WriteFile(root / "dressing_tags" / "habe.hab",
                        AppendZoneTrailer(WriteDressingTags(d), SampleZones(), false));
    d.blocs[1].members.pop_back();
    fixtures::WriteFile(root / "dressing_old" / "old.hab", WriteDressingOld(d));
}

// A studies table line: number (6), client (40), site (40), drawer (16), a real (5).
std::string EtudeLine(const char* number, const char* client, const char* site)
{
    // The fields take 6 + 40 + 40 + 16 + 5 = 107 characters plus CR LF, 109 in all, so with the
    // terminating zero the line fits the 128-byte buffer. The widths pad but do not cut, so longer
    // values would be truncated only by snprintf at 127 characters.
    char line[128];
    std::snprintf(line, sizeof line, "%-6s%-40s%-40s%-16s%5s\r\n", number, client, site, "J. DURAND", "1.0");
    return line;
}

// Seeds of the targets that read then show: a cell with a dressing proposal
// (phase byte, cell length, cell, dressing), models for the viewer's document
// (first byte 0 binary, 1 text, 2 slide show), slide shows and playlists.
void WriteDrawnSeeds(const std::filesystem::path& root, const fixtures::PlanDesc& plan)
{
    using namespace fixtures;
    const std::string cell = WriteCellBinary(plan);
    const std::string dressing = WriteDressingTags(SampleDressing());
    // The cell length is written low byte first. For example, n = 300 gives the bytes 0x2C, 0x01,
    // 0, 0.
    const uint32_t n = static_cast<uint32_t>(cell.size());
    const char length[] = {static_cast<char>(n), static_cast<char>(n >> 8), static_cast<char>(n >> 16),
                           static_cast<char>(n >> 24)};
    fixtures::WriteFile(root / "cell_shown" / "sample",
                        std::string("\x01", 1) + std::string(length, 4) + cell + dressing);
    // A leading byte of 2 and a zero length, so the dressing follows at once with no cell. The
    // count of 5 keeps the embedded zeros.
    fixtures::WriteFile(root / "cell_shown" / "text", std::string("\x02\0\0\0\0", 5) + dressing);
    // A shorter list than in WriteModelSeeds: it has no custom-path polygon and none of the odd
    // codes.
    const std::vector<ModelPolygon> polygons = {SquarePolygon(0), SquarePolygon(1, 1003, "BILLBOARD"),
                                                SquarePolygon(2, 0, "-PVU")};
    // Each document seed is the plain file behind its first byte. Here, unlike in WriteModelSeeds,
    // vtx version 1 gets the true third argument.
    fixtures::WriteFile(root / "tessaro_document" / "v5.vxl", std::string(1, '\0') + WriteVxl(5, polygons));
    fixtures::WriteFile(root / "tessaro_document" / "v3.vxl", std::string(1, '\0') + WriteVxl(3, polygons));
    fixtures::WriteFile(root / "tessaro_document" / "v4.vtx", std::string(1, '\1') + WriteVtx(4, polygons));
    fixtures::WriteFile(root / "tessaro_document" / "v1.vtx",
                        std::string(1, '\1') + WriteVtx(1, polygons, true));
    // The same slide-show text goes to both folders: as it is for the slide-show target, and
    // behind a byte of 2 for the document target.
    const std::string show =
        "[Version]\r\nnum = 2\r\n[File0]\r\nFichierDemo = maison.vtx\r\nRotation = 1\r\nTempo = 3\r\n"
        "Info = La maison\r\n[File1]\r\nFichierDemo = vide\r\n[File2]\r\nFichierDemo = b.vxl\r\n"
        "[Preferences]\r\nSol = 1\r\n[Global]\r\nNb = 3\r\n";
    fixtures::WriteFile(root / "tessaro_document" / "show.vsh", std::string(1, '\2') + show);
    fixtures::WriteFile(root / "tessaro_slide_show" / "show.vsh", show);
    // Three entries: a full Windows path with a display tempo, a bare name with cell, phase, view
    // and layer keys, and a source of 0.
    fixtures::WriteFile(
        root / "playlist" / "liste.ini",
        "[Global]\r\nNb=3\r\nType=1\r\n[File0]\r\nFichierSource=C:\\TALV\\PLANS\\P000001_01.KRD\r\n"
        "TypeInfo=3\r\nTempo=5\r\nDesignationFR=Plan\r\n[File1]\r\nFichierSource=B010042_03.KRD\r\n"
        "TypeInfo=1\r\nCellule=3\r\nPhase=2\r\nVue=1\r\nCalque=2\r\n[File2]\r\nFichierSource=0\r\n");
}

// Seeds from the demo data: its plans, its settings file and its names.
void DemoSeeds(const std::filesystem::path& root, const std::filesystem::path& demo)
{
    // n counts every regular file, so the seeds are named demo0, demo1 and so on. Which file gets
    // which number follows the iterator's order, and std::filesystem leaves that order
    // unspecified.
    int n = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(demo)) {
        if (!entry.is_regular_file()) continue;
        const std::string name = entry.path().filename().string();
        const std::string bytes = fixtures::ReadFile(entry.path());
        const std::string seed = "demo" + std::to_string(n++);
        // The name tests are exact and case-sensitive. Settings files get extra sections appended
        // after each \xFF byte.
        if (name == "TALV.INI") {
            fixtures::WriteFile(root / "settings" / seed,
                                bytes +
                                    "\xFF[Drives]\nC=/tmp\nD = "
                                    "\"/srv/data\"\n\xFF[TALV_KORVANE]\nTimer=1\nTimerTps=5\nBoucle=1\n");
            continue;
        }
        if (name == "LISTE.INI") {
            fixtures::WriteFile(root / "playlist" / seed, bytes);
            continue;
        }
        // The extension tests are case-sensitive: ".vsh" and ".vtx" in lower case, ".HAB" in upper
        // case. A file whose case differs falls through to the plan seeds below.
        if (entry.path().extension() == ".vsh") {
            fixtures::WriteFile(root / "tessaro_slide_show" / seed, bytes);
            fixtures::WriteFile(root / "tessaro_document" / seed, std::string(1, '\2') + bytes);
            continue;
        }
        if (entry.path().extension() == ".vtx") {
            fixtures::WriteFile(root / "tessaro_document" / seed, std::string(1, '\1') + bytes);
            continue;
        }
        // There is no continue here, so a .HAB file also becomes a plan_drawn, read_plan_file and
        // names seed.
        if (entry.path().extension() == ".HAB") fixtures::WriteFile(root / "dressing_placed" / seed, bytes);
        fixtures::WriteFile(root / "plan_drawn" / seed, bytes);
        // One byte of name length, then the name, then the contents. Only the low 8 bits of the
        // length survive the char cast.
        fixtures::WriteFile(root / "read_plan_file" / seed,
                            std::string(1, static_cast<char>(name.size())) + name + bytes);
        fixtures::WriteFile(root / "names" / seed, name);
        // Each name is seeded both bare and inside a Windows-style folder path.
        fixtures::WriteFile(root / "names" / (seed + "-windows"), "C:\\TALV\\BETON\\" + name);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // The demo folder is optional, and any other argument count ends with exit code 2.
    if (argc != 2 && argc != 3) {
        std::cerr << "usage: make_fuzz_seeds <corpus folder> [<demo data folder>]\n";
        return 2;
    }
    const std::filesystem::path root = argv[1];
    fixtures::PlanDesc sample = fixtures::SamplePlan();
    // old is copied before zpl and ior are set on sample, so the old-version seed has neither
    // flag.
    fixtures::PlanDesc old = sample;
    old.version = "4.00";
    old.phaseColours.reset();
    fixtures::PlanDesc empty;
    sample.zpl = true;
    sample.ior = true;

    fixtures::WriteFile(root / "plan_binary" / "sample.krd", fixtures::WritePlanBinary(sample));
    fixtures::WriteFile(root / "plan_binary" / "version0.krd", fixtures::WritePlanBinary(old));
    fixtures::WriteFile(root / "plan_binary" / "empty.krd", fixtures::WritePlanBinary(empty));
    // Zone trailers are appended with true here and with false for plan_drawn. The zone_trailer
    // folder gets both flags on a one-byte body.
    fixtures::WriteFile(
        root / "plan_binary" / "zones.krd",
        fixtures::AppendZoneTrailer(fixtures::WritePlanBinary(sample), fixtures::SampleZones(), true));
    fixtures::WriteFile(root / "plan_text" / "shared.krd", fixtures::WritePlanText(sample));
    // The default options give the "shared" seed. Setting all three options to true gives
    // "separate".
    fixtures::WriteFile(root / "plan_text" / "separate.krd",
                        fixtures::WritePlanText(sample, {true, true, true}));
    fixtures::WriteFile(root / "plan_text" / "empty.krd", fixtures::WritePlanText(empty));
    WriteDressingSeeds(root);
    // substr(7) drops the first seven bytes of the cell. A cell shorter than that would make
    // substr throw std::out_of_range.
    fixtures::WriteFile(root / "cell_binary" / "sample.krd", fixtures::WriteCellBinary(sample).substr(7));
    fixtures::WriteFile(root / "cell_text" / "sample.krd", fixtures::WriteCellText(sample));
    fixtures::WriteFile(root / "zone_trailer" / "zdt.bin",
                        fixtures::AppendZoneTrailer("x", fixtures::SampleZones(), true));
    fixtures::WriteFile(root / "zone_trailer" / "zd2.bin",
                        fixtures::AppendZoneTrailer("x", fixtures::SampleZones(), false));
    WriteModelSeeds(root);
    fixtures::WriteFile(
        root / "plan_drawn" / "zones.krd",
        fixtures::AppendZoneTrailer(fixtures::WritePlanBinary(sample), fixtures::SampleZones(), false));
    fixtures::WriteFile(root / "plan_drawn" / "text.krd", fixtures::WritePlanText(sample));
    // The length byte 0x0E is 14, the length of "b123456_07.krd". With "BINAI" after the name,
    // that makes 1 + 14 + 5 = 20 bytes.
    fixtures::WriteFile(root / "read_plan_file" / "tiny", std::string("\x0E"
                                                                      "b123456_07.krdBINAI",
                                                                      20));
    const std::string study("\x6A\x27\x00\x00", 4);  // 10090
    // The third line has an empty client and site, so those 80 columns are all blanks.
    fixtures::WriteFile(root / "studies_table" / "table",
                        study + EtudeLine("010042", "RESIDENCE LES TILLEULS", "LYON 3E") +
                            EtudeLine("010090", "SCI DU PARC", "VILLEURBANNE") + EtudeLine("999999", "", ""));
    std::string colours;
    // For k = 0, 7, 14 and 21 the line is "10". For every other k it is a space and then 2 + k %
    // 8: k = 1 gives " 3", k = 8 gives " 2", and k = 9 gives " 3".
    for (int k = 0; k < 22; ++k) colours += (k % 7 == 0 ? "10" : " " + std::to_string(2 + k % 8)) + "\r\n";
    fixtures::WriteFile(root / "phase_colours" / "colours.txt", colours);
    fixtures::WriteFile(root / "names" / "pattern", "B010042_*.KRD|b010042_01.krd");
    fixtures::WriteFile(root / "names" / "tempo", "-TEMPO LISTE.INI");
    fixtures::WriteFile(root / "names" / "cp1252", "Dossiers\\R\xE9sidence\\b000001_01.krd");
    WriteMotifSeeds(root / "motif");
    for (int version = 1; version <= 3; ++version)
        fixtures::WriteFile(root / "symbole_file" / ("v" + std::to_string(version) + ".sym"),
                            fixtures::SampleSymbole(version));
    // The three symbol versions written for symbole_file are written again for the target that
    // draws them.
    for (int version = 1; version <= 3; ++version)
        fixtures::WriteFile(root / "symbole_drawn" / ("v" + std::to_string(version) + ".sym"),
                            fixtures::SampleSymbole(version));
    // The drawn seeds take sample with zpl and ior already set.
    WriteDrawnSeeds(root, sample);
    // Demo seeds are named demo#, so they sit beside the fixed seeds in the playlist and tessaro
    // folders without replacing them.
    if (argc == 3) DemoSeeds(root, argv[2]);
    // Pictures of a few hundred bytes declaring far more than their data hold.
    for (const fixtures::CraftedPicture& crafted : fixtures::CraftedPictures())
        fixtures::WriteFile(root / "image" / crafted.name, crafted.bytes);
    // Old-style JPEG TIFFs as their writers lay them out (the colour planes
    // together or apart), and a JBIG page.
    const std::string halved =
        fixtures::EncodedJpeg(24, 16, {fixtures::JpegColours::Halved, fixtures::JpegScans::One, false});
    fixtures::WriteFile(
        root / "image" / "tiff-old-style-whole-stream",
        fixtures::OldStyleJpegTiff(halved, 24, 16, 3, fixtures::OldStyleJpegLayout::WholeStream));
    fixtures::WriteFile(
        root / "image" / "tiff-old-style-tables-in-tags",
        fixtures::OldStyleJpegTiff(halved, 24, 16, 3, fixtures::OldStyleJpegLayout::TablesInTags));
    fixtures::WriteFile(root / "image" / "tiff-old-style-planes-apart",
                        fixtures::OldStyleJpegPlanesTiff(24, 32, 8));
    fixtures::WriteFile(root / "image" / "tiff-jbig-page", fixtures::JbigPageTiff(300, 200));
    // Arithmetic-coded pages whose data end early, their last rows blank.
    using fixtures::JpegColours;
    using fixtures::JpegScans;
    // The third argument is 0 for both blank pages and 60 for the page with a photograph.
    fixtures::WriteFile(root / "image" / "jpeg-arithmetic-blank-page",
                        fixtures::JpegPage(1240, 1754, 0, {JpegColours::Grey, JpegScans::One, true}));
    fixtures::WriteFile(root / "image" / "jpeg-arithmetic-page-white-below-a-photograph",
                        fixtures::JpegPage(300, 420, 60, {JpegColours::Halved, JpegScans::One, true}));
    fixtures::WriteFile(root / "image" / "jpeg-arithmetic-progressive-blank-page",
                        fixtures::JpegPage(300, 420, 0, {JpegColours::Halved, JpegScans::Progressive, true}));
    // The texture target's first byte chooses the file name: 0 .tga, 2 .bmp,
    // 3 .jpg, 4 .png, 5 .gif, 6 .tif.
    const char textureName[] = {0, 0, 2, 5, 6, 0, 0, 0};
    // k walks textureName in step with kAllPictureKinds. The table has 8 entries, so there must be
    // no more than 8 kinds. Png and Jpeg never use their slot, because they get 4 and 3 directly.
    int k = 0;
    for (fixtures::PictureKind kind : fixtures::kAllPictureKinds) {
        const std::string name = fixtures::PictureKindName(kind);
        fixtures::WriteFile(root / "image" / name, fixtures::MakePicture(kind, fixtures::Quadrants(4)));
        fixtures::WriteFile(root / "image" / (name + "-wide"),
                            fixtures::MakePicture(kind, fixtures::Plain(12, 5, 0x80336699u)));
        const char texture = kind == fixtures::PictureKind::Png    ? 4
                             : kind == fixtures::PictureKind::Jpeg ? 3
                                                                   : textureName[k];
        ++k;
        // Ico is left out of tessaro_texture only; it is still written to the image folder above.
        if (kind != fixtures::PictureKind::Ico)
            fixtures::WriteFile(
                root / "tessaro_texture" / name,
                std::string(1, texture) + fixtures::MakePicture(kind, fixtures::Quadrants(32)));
    }
    return 0;
}
