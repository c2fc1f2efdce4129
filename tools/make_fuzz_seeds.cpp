// Writes the seed corpus of the plan-file fuzz targets from the fixture
// builders: make_fuzz_seeds <folder> fills <folder>/plan_binary, plan_text,
// zone_trailer, and the model-file folders vxl, vtx, ms3d and tga.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "fixtures/plan_builder.h"
#include "fixtures/tessaro_files.h"

namespace {

void Write(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void WriteModelSeeds(const std::filesystem::path& root)
{
    using namespace fixtures;
    ModelPolygon custom = SquarePolygon(1, 1006, "3D07");
    custom.customPath = "C:\\images\\bois.tga";
    const std::vector<ModelPolygon> polygons = {SquarePolygon(0), SquarePolygon(1, 1003, "BILLBOARD"), custom,
                                                SquarePolygon(2, 0, "-PVU"),
                                                SquarePolygon(2, 0,
                                                              "\xA4"
                                                              "012")};
    for (int32_t version : {1, 3, 4, 5}) {
        Write(root / "vxl" / ("v" + std::to_string(version) + ".vxl"), WriteVxl(version, polygons));
    }
    Write(root / "vxl" / "v2.vxl", WriteVxlV2({{"a", {1, 2}, polygons}, {"b", {0, 0}, {}}}, 1));
    for (int32_t version = 1; version <= 4; ++version) {
        Write(root / "vtx" / ("v" + std::to_string(version) + ".vtx"),
              WriteVtx(version, polygons, version == 2));
    }
    Write(root / "ms3d" / "sample.ms3d", WriteMs3d(SampleMs3d(".\\bois.tga")));
    Write(root / "tga" / "rle24.tga",
          TgaHeader(10, 24, 2, 2) + std::string("\x82\x01\x02\x03\x00\x07\x08\x09", 8));
    Write(root / "tga" / "plain16.tga", TgaHeader(2, 16, 2, 1) + std::string("\xff\x7f\x1f\x00", 4));
    Write(root / "tga" / "plain32.tga", TgaHeader(2, 32, 1, 1) + std::string("\x01\x02\x03\x04", 4));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: make_fuzz_seeds <corpus folder>\n";
        return 2;
    }
    const std::filesystem::path root = argv[1];
    fixtures::PlanDesc sample = fixtures::SamplePlan();
    fixtures::PlanDesc old = sample;
    old.version = "4.00";
    old.phaseColours.reset();
    fixtures::PlanDesc empty;
    sample.zpl = true;
    sample.ior = true;

    Write(root / "plan_binary" / "sample.krd", fixtures::WritePlanBinary(sample));
    Write(root / "plan_binary" / "version0.krd", fixtures::WritePlanBinary(old));
    Write(root / "plan_binary" / "empty.krd", fixtures::WritePlanBinary(empty));
    Write(root / "plan_binary" / "zones.krd",
          fixtures::AppendZoneTrailer(fixtures::WritePlanBinary(sample), fixtures::SampleZones(), true));
    Write(root / "plan_text" / "shared.krd", fixtures::WritePlanText(sample));
    Write(root / "plan_text" / "separate.krd", fixtures::WritePlanText(sample, {true, true, true}));
    Write(root / "plan_text" / "empty.krd", fixtures::WritePlanText(empty));
    Write(root / "zone_trailer" / "zdt.bin", fixtures::AppendZoneTrailer("x", fixtures::SampleZones(), true));
    Write(root / "zone_trailer" / "zd2.bin",
          fixtures::AppendZoneTrailer("x", fixtures::SampleZones(), false));
    WriteModelSeeds(root);
    return 0;
}
