// Makes the launcher's resources of our own design:
//   <out>/bitmaps/135.png  the background picture, 600 x 443: a formwork site in
//                          isometric view under a blue sky with the programs' names,
//                          over a light band that holds the buttons and the link;
//   <out>/icons/128.png    the program icon, 32 x 32;
//   <out>/sounds/130.wav   the buttons' hover sound: a short tick, 16-bit mono PCM
//                          at 22,050 samples per second, 0.05 s.
// Usage: make_start_resources <resources/start folder>. The same fonts give the
// same bytes on every run.
#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 600;
constexpr int kHeight = 443;
// The sky fills rows 0 to 262 and the button band the last 181 rows; a 4-pixel orange stripe
// covers rows 258 to 262 at the sky's foot.
constexpr int kBandTop = 262;  // the light band under the picture

// Isometric projection: (ox, oy) is where the world origin lands, scale the pixels per world unit.
struct Iso {
    double ox, oy, scale;
    void Point(double x, double y, double z, double& sx, double& sy) const
    {
        // x runs right-down and y left-down at 30 degrees (0.866, 0.5), z straight up: with {445,
        // 122, 14}, (8, 0, 0) maps to about (542, 178) and (0, 0, 3) to (445, 80).
        sx = ox + (x - y) * 0.866 * scale;
        sy = oy + (x + y) * 0.5 * scale - z * scale;
    }
};

void Quad(cairo_t* cr, const Iso& iso, const double p[4][3])
{
    double x, y;
    iso.Point(p[0][0], p[0][1], p[0][2], x, y);
    cairo_move_to(cr, x, y);
    for (int i = 1; i < 4; ++i) {
        iso.Point(p[i][0], p[i][1], p[i][2], x, y);
        cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void Fill(cairo_t* cr, double r, double g, double b)
{
    cairo_set_source_rgb(cr, r, g, b);
    // The path is kept so the same quad is then outlined in translucent dark; the stroke clears
    // it.
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0.1, 0.1, 0.12, 0.55);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
}

// A box from (x0, y0, z0) to (x1, y1, z1): its top and its two faces toward the viewer.
void Box(cairo_t* cr, const Iso& iso, double x0, double y0, double z0, double x1, double y1, double z1,
         double r, double g, double b)
{
    // Larger x and y lie lower on screen, nearer the viewer, so only the faces at y = y1 and x =
    // x1 and the top are drawn.
    const double top[4][3] = {{x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}};
    const double front[4][3] = {{x0, y1, z0}, {x1, y1, z0}, {x1, y1, z1}, {x0, y1, z1}};
    const double side[4][3] = {{x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}};
    // The top is painted last, over the sides; front is shaded 0.78, side 0.62.
    Quad(cr, iso, front);
    Fill(cr, r * 0.78, g * 0.78, b * 0.78);
    Quad(cr, iso, side);
    Fill(cr, r * 0.62, g * 0.62, b * 0.62);
    Quad(cr, iso, top);
    Fill(cr, r, g, b);
}

// A formwork panel standing on the front face y = y1, from x0 to x1, z0 to z1,
// with its frame and stiffeners.
void Panel(cairo_t* cr, const Iso& iso, double x0, double x1, double y1, double z0, double z1)
{
    const double face[4][3] = {{x0, y1, z0}, {x1, y1, z0}, {x1, y1, z1}, {x0, y1, z1}};
    Quad(cr, iso, face);
    Fill(cr, 0.96, 0.78, 0.18);
    cairo_set_source_rgba(cr, 0.55, 0.38, 0.05, 0.9);
    cairo_set_line_width(cr, 0.7);
    // The x1 - 0.1 limit drops a stiffener on the right edge: for x0 = 5.2, x1 = 6.4 they fall at
    // 5.7 and 6.2; all are stroked together below.
    for (double x = x0 + 0.5; x < x1 - 0.1; x += 0.5) {
        double ax, ay, bx, by;
        iso.Point(x, y1, z0, ax, ay);
        iso.Point(x, y1, z1, bx, by);
        cairo_move_to(cr, ax, ay);
        cairo_line_to(cr, bx, by);
    }
    for (double z = z0 + 0.6; z < z1 - 0.1; z += 0.6) {
        double ax, ay, bx, by;
        iso.Point(x0, y1, z, ax, ay);
        iso.Point(x1, y1, z, bx, by);
        cairo_move_to(cr, ax, ay);
        cairo_line_to(cr, bx, by);
    }
    cairo_stroke(cr);
}

// A red stroke between two heights at one (x, y), with a 6 x 3 pixel grey plate centred on each
// end.
void Prop(cairo_t* cr, const Iso& iso, double x, double y, double z0, double z1)
{
    double ax, ay, bx, by;
    iso.Point(x, y, z0, ax, ay);
    iso.Point(x, y, z1, bx, by);
    cairo_set_source_rgb(cr, 0.80, 0.16, 0.12);
    cairo_set_line_width(cr, 2.0);
    cairo_move_to(cr, ax, ay);
    cairo_line_to(cr, bx, by);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0.35, 0.35, 0.38);
    cairo_rectangle(cr, ax - 3, ay - 1.5, 6, 3);
    cairo_rectangle(cr, bx - 3, by - 1.5, 6, 3);
    cairo_fill(cr);
}

void Background(const std::string& path)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);

    // Sky.
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, kBandTop);
    cairo_pattern_add_color_stop_rgb(sky, 0.0, 0.09, 0.20, 0.38);
    cairo_pattern_add_color_stop_rgb(sky, 1.0, 0.40, 0.58, 0.80);
    cairo_set_source(cr, sky);
    cairo_rectangle(cr, 0, 0, kWidth, kBandTop);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);

    // The light band of the buttons and the link.
    cairo_pattern_t* band = cairo_pattern_create_linear(0, kBandTop, 0, kHeight);
    cairo_pattern_add_color_stop_rgb(band, 0.0, 0.93, 0.95, 0.98);
    cairo_pattern_add_color_stop_rgb(band, 1.0, 0.84, 0.87, 0.93);
    cairo_set_source(cr, band);
    cairo_rectangle(cr, 0, kBandTop, kWidth, kHeight - kBandTop);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.95, 0.62, 0.10);
    cairo_rectangle(cr, 0, kBandTop - 4, kWidth, 4);
    cairo_fill(cr);

    // The site: ground slab, two storeys of walls and slabs, formwork and props.
    const Iso iso{445, 122, 14};
    Box(cr, iso, -1, -1, -0.4, 9, 7, 0, 0.62, 0.64, 0.60);
    Box(cr, iso, 0, 0, 0, 8, 0.4, 3, 0.74, 0.74, 0.72);
    Box(cr, iso, 7.6, 0, 0, 8, 6, 3, 0.74, 0.74, 0.72);
    for (double x : {0.6, 2.6, 4.6, 6.6}) Box(cr, iso, x, 5.4, 0, x + 0.5, 5.9, 3, 0.70, 0.70, 0.68);
    Box(cr, iso, 0, 0, 3, 8, 6, 3.4, 0.80, 0.80, 0.78);
    Box(cr, iso, 0, 0, 3.4, 5, 0.4, 6.4, 0.74, 0.74, 0.72);
    for (double x = 5.2; x < 7.9; x += 1.35) Panel(cr, iso, x, x + 1.2, 0.4, 3.4, 6.4);
    // Props at x 1, 3, 5, 7 and y 3.5, 5.5, from the lower slab's top (3.4) to 6.3, under the top
    // slab drawn last at 6.4.
    for (double x : {1.0, 3.0, 5.0, 7.0})
        for (double y : {1.5, 3.5}) Prop(cr, iso, x, y + 2.0, 3.4, 6.3);
    Box(cr, iso, 0, 2.0, 6.4, 8, 6, 6.6, 0.90, 0.72, 0.30);

    // The programs' names.
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 40);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_move_to(cr, 28, 70);
    cairo_show_text(cr, "Korvane");
    cairo_set_source_rgb(cr, 0.98, 0.80, 0.30);
    cairo_move_to(cr, 28, 116);
    cairo_show_text(cr, "Tessaro");
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 15);
    cairo_set_source_rgb(cr, 0.88, 0.92, 0.98);
    cairo_move_to(cr, 30, 150);
    cairo_show_text(cr, "Plans de coffrage en 2D");
    cairo_move_to(cr, 30, 172);
    cairo_show_text(cr, "et vues du chantier en 3D");

    cairo_destroy(cr);
    cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
}

void Icon(const std::string& path)
{
    // ARGB32 starts cleared, so the corners outside the rounded square stay transparent.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 32, 32);
    cairo_t* cr = cairo_create(surface);
    // Four quarter arcs of radius 5 centred 5 pixels in from each corner, joined by straight
    // edges: a square from 1 to 31 with rounded corners.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 26, 6, 5, -M_PI / 2, 0);
    cairo_arc(cr, 26, 26, 5, 0, M_PI / 2);
    cairo_arc(cr, 6, 26, 5, M_PI / 2, M_PI);
    cairo_arc(cr, 6, 6, 5, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.12, 0.26, 0.48);
    cairo_fill(cr);
    const Iso iso{16, 9, 2.6};
    Box(cr, iso, 0, 0, 0, 5, 5, 0.6, 0.80, 0.80, 0.78);
    Panel(cr, iso, 0.2, 4.8, 1.2, 0.6, 4.0);
    cairo_destroy(cr);
    cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
}

// Little-endian, low byte first, as WAV requires: 0x1234 gives 0x34 then 0x12; Put32 builds on it
// likewise.
void Put16(std::string& out, uint16_t v)
{
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}

void Put32(std::string& out, uint32_t v)
{
    Put16(out, static_cast<uint16_t>(v & 0xFFFF));
    Put16(out, static_cast<uint16_t>(v >> 16));
}

void Sound(const std::string& path)
{
    constexpr uint32_t kRate = 22050;
    // Integer division: 22050 / 20 = 1102 samples, 2204 data bytes.
    constexpr uint32_t kSamples = kRate / 20;  // 0.05 s
    std::string data;
    for (uint32_t i = 0; i < kSamples; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Linear rise over 2 ms (about 44 samples), then decay with a 12 ms time constant, to
        // about 0.016 by the last sample.
        const double attack = std::min(1.0, t / 0.002);
        const double envelope = attack * std::exp(-t / 0.012);
        // 1760 Hz at 0.4 of full scale; the envelope peaks near 0.85, so samples stay within about
        // ±11100, inside int16.
        const double value = 0.4 * envelope * std::sin(2.0 * M_PI * 1760.0 * t);
        // Through int16 negatives keep their two's-complement bits: -1 is stored as 0xFFFF.
        Put16(data, static_cast<uint16_t>(static_cast<int16_t>(std::lround(value * 32767.0))));
    }
    std::string wave = "RIFF";
    // RIFF size counts what follows these eight bytes: 36 header bytes plus data, 2240 here.
    Put32(wave, static_cast<uint32_t>(36 + data.size()));
    wave += "WAVEfmt ";
    Put32(wave, 16);
    Put16(wave, 1);  // PCM
    Put16(wave, 1);  // mono
    Put32(wave, kRate);
    // Byte rate and block align for one 2-byte channel: 44100 bytes a second, 2 a frame.
    Put32(wave, kRate * 2);
    Put16(wave, 2);
    Put16(wave, 16);
    wave += "data";
    Put32(wave, static_cast<uint32_t>(data.size()));
    wave += data;
    std::ofstream(path, std::ios::binary).write(wave.data(), static_cast<std::streamsize>(wave.size()));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_start_resources <resources/start folder>\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    // Without an error code, create_directories throws if a folder can't be made, before any file
    // is written.
    for (const char* sub : {"bitmaps", "icons", "sounds"}) std::filesystem::create_directories(out / sub);
    Background((out / "bitmaps/135.png").string());
    Icon((out / "icons/128.png").string());
    Sound((out / "sounds/130.wav").string());
    return 0;
}
