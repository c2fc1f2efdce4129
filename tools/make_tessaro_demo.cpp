// The demo of Tessaro's demo install, under a samples folder:
// - VUE3D/maison.vtx, a small house (floor slab, four walls with a door and a
//   window opening, a flat roof), and VUE3D/structure.vtx, its load-bearing
//   frame (the slab, eight columns and the ring beam), both text model files of
//   version 4 (y up, lengths in thousandths of a metre, untextured faces);
// - TESSARO/diaporama.vsh, the slide show of the two models that Tessaro's
//   "-d" reads from its program folder (the launcher's 3D button): version 1,
//   so the models are found from the show's folder, "..\VUE3D\...".
//
//   make_tessaro_demo <samples folder>
//
// Deterministic: the same program writes the same bytes.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Face {
    std::string name;
    float r, g, b;
    int normal[3];
    int corners[4][3];  // millimetres, counter-clockwise seen from the normal's side
};

// The six faces of an axis-aligned box from (x0, y0, z0) to (x1, y1, z1).
void AddBox(std::vector<Face>& faces, const std::string& name, float r, float g, float b, int x0, int y0,
            int z0, int x1, int y1, int z1)
{
    faces.push_back({name, r, g, b, {0, 0, 1}, {{x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}}});
    faces.push_back({name, r, g, b, {0, 0, -1}, {{x1, y0, z0}, {x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}}});
    faces.push_back({name, r, g, b, {1, 0, 0}, {{x1, y0, z1}, {x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}}});
    faces.push_back({name, r, g, b, {-1, 0, 0}, {{x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}}});
    faces.push_back({name, r, g, b, {0, 1, 0}, {{x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}, {x0, y1, z0}}});
    faces.push_back({name, r, g, b, {0, -1, 0}, {{x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}}});
}

std::vector<Face> House()
{
    std::vector<Face> f;
    const float concrete[3] = {0.72f, 0.72f, 0.70f};
    const float wall[3] = {0.86f, 0.80f, 0.66f};
    const float roof[3] = {0.62f, 0.30f, 0.22f};
    // Floor slab 10 x 8 m, 0.2 m thick.
    AddBox(f, "DAL1", concrete[0], concrete[1], concrete[2], 0, 0, 0, 10000, 200, 8000);
    // South wall with a door 1 m wide and 2.1 m high, as three boxes.
    AddBox(f, "MUR1", wall[0], wall[1], wall[2], 0, 200, 7800, 4500, 3000, 8000);
    AddBox(f, "MUR1", wall[0], wall[1], wall[2], 5500, 200, 7800, 10000, 3000, 8000);
    AddBox(f, "MUR1", wall[0], wall[1], wall[2], 4500, 2300, 7800, 5500, 3000, 8000);
    // North wall.
    AddBox(f, "MUR2", wall[0], wall[1], wall[2], 0, 200, 0, 10000, 3000, 200);
    // West wall with a window 1.5 m wide from 1 m to 2.2 m above the slab.
    AddBox(f, "MUR3", wall[0], wall[1], wall[2], 0, 200, 200, 200, 3000, 3250);
    AddBox(f, "MUR3", wall[0], wall[1], wall[2], 0, 200, 4750, 200, 3000, 7800);
    AddBox(f, "MUR3", wall[0], wall[1], wall[2], 0, 200, 3250, 200, 1200, 4750);
    AddBox(f, "MUR3", wall[0], wall[1], wall[2], 0, 2400, 3250, 200, 3000, 4750);
    // East wall.
    AddBox(f, "MUR4", wall[0], wall[1], wall[2], 9800, 200, 200, 10000, 3000, 7800);
    // Roof slab overhanging by 0.3 m.
    AddBox(f, "DAL2", roof[0], roof[1], roof[2], -300, 3000, -300, 10300, 3250, 8300);
    return f;
}

std::vector<Face> Structure()
{
    std::vector<Face> f;
    const float concrete[3] = {0.72f, 0.72f, 0.70f};
    const float column[3] = {0.55f, 0.57f, 0.62f};
    AddBox(f, "DAL1", concrete[0], concrete[1], concrete[2], 0, 0, 0, 10000, 200, 8000);
    // Eight columns 0.3 m square: the four corners and the middle of each side.
    const int xs[] = {0, 4850, 9700};
    const int zs[] = {0, 3850, 7700};
    for (int x : xs)
        for (int z : zs)
            if (x != 4850 || z != 3850)
                AddBox(f, "POT1", column[0], column[1], column[2], x, 200, z, x + 300, 2700, z + 300);
    // The ring beam on the columns, 0.3 m deep.
    AddBox(f, "POU1", concrete[0], concrete[1], concrete[2], 0, 2700, 0, 10000, 3000, 300);
    AddBox(f, "POU1", concrete[0], concrete[1], concrete[2], 0, 2700, 7700, 10000, 3000, 8000);
    AddBox(f, "POU1", concrete[0], concrete[1], concrete[2], 0, 2700, 300, 300, 3000, 7700);
    AddBox(f, "POU1", concrete[0], concrete[1], concrete[2], 9700, 2700, 300, 10000, 3000, 7700);
    return f;
}

bool WriteModel(const std::filesystem::path& path, const std::vector<Face>& faces)
{
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) {
        std::perror(path.c_str());
        return false;
    }
    // Header: polygon count, texture count, scale, version, a spare line.
    std::fprintf(out, "%zu\r\n0\r\n1.0\r\n4\r\n0\r\n", faces.size());
    for (const Face& face : faces) {
        std::fprintf(out, "%s\r\n%.2f %.2f %.2f 1.00\r\n0\r\n4\r\n", face.name.c_str(), face.r, face.g,
                     face.b);
        for (int n : face.normal) std::fprintf(out, "%d\r\n", n);
        for (const auto& corner : face.corners)
            for (int c : corner) std::fprintf(out, "%d\r\n", c);
    }
    return std::fclose(out) == 0;
}

// The slide show: each model turning, six seconds a slide, with its caption.
bool WriteSlideShow(const std::filesystem::path& path)
{
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) {
        std::perror(path.c_str());
        return false;
    }
    std::fprintf(out,
                 "[Version]\r\nNum=1\r\n"
                 "[File0]\r\nFichierDemo=..\\VUE3D\\maison.vtx\r\nRotation=1\r\nTempo=6\r\n"
                 "Info=La maison\r\n"
                 "[File1]\r\nFichierDemo=..\\VUE3D\\structure.vtx\r\nRotation=1\r\nTempo=6\r\n"
                 "Info=La structure porteuse\r\n"
                 "[Global]\r\nNb=2\r\n");
    return std::fclose(out) == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_tessaro_demo <samples folder>\n");
        return 2;
    }
    const std::filesystem::path samples = argv[1];
    std::error_code error;
    std::filesystem::create_directories(samples / "VUE3D", error);
    std::filesystem::create_directories(samples / "TESSARO", error);
    const bool ok = WriteModel(samples / "VUE3D/maison.vtx", House()) &&
                    WriteModel(samples / "VUE3D/structure.vtx", Structure()) &&
                    WriteSlideShow(samples / "TESSARO/diaporama.vsh");
    return ok ? 0 : 1;
}
