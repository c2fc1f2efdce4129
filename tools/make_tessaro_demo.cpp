// The demo model of Tessaro's demo install: a small house (floor slab, four
// walls with a door and a window opening, a flat roof) written as a text model
// file of version 4 (y up, lengths in thousandths of a metre, untextured faces).
//
//   make_tessaro_demo <output file>
//
// Deterministic: the same program writes the same bytes.
#include <cstdio>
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

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_tessaro_demo <output file>\n");
        return 2;
    }
    const std::vector<Face> faces = House();
    FILE* out = std::fopen(argv[1], "wb");
    if (!out) {
        std::perror(argv[1]);
        return 1;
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
    const bool ok = std::fclose(out) == 0;
    return ok ? 0 : 1;
}
