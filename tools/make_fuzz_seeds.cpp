// Writes the seed corpus of the fuzz targets from the fixture builders:
// make_fuzz_seeds <folder> fills <folder>/plan_binary, plan_text, zone_trailer
// and image.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "fixtures/picture_builder.h"
#include "fixtures/plan_builder.h"

namespace {

void Write(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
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
    for (fixtures::PictureKind kind : fixtures::kAllPictureKinds) {
        const std::string name = fixtures::PictureKindName(kind);
        Write(root / "image" / name, fixtures::MakePicture(kind, fixtures::Quadrants(4)));
        Write(root / "image" / (name + "-wide"),
              fixtures::MakePicture(kind, fixtures::Plain(12, 5, 0x80336699u)));
    }
    return 0;
}
