// Drawing, scaling and moving the text zones of the plan on show (the zones
// themselves are read from the plan file's trailer into ZoneTexteList). A zone
// is a rectangle, filled and framed by its style, holding a multi-line text in
// a Windows font face: wrapped at words or not, aligned left, right or centred,
// clipped to its box.
#pragma once

#include <cstdint>
#include <string>

typedef struct _cairo cairo_t;

namespace korvane {

void DrawZonesTexte();
void ScaleZonesTexte(float factor);
void MoveZonesTexte(float dx, float dy);

// One zone as it is painted: its box in device pixels (y downward), its style
// flags (kZone... of the zone list), Windows RGB colours (0x00BBGGRR), the font
// cell height in pixels (0: no text) and face, and the text in UTF-8.
struct TextBoxPaint {
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
    int32_t style = 0;
    uint32_t frameColour = 0;
    uint32_t backgroundColour = 0;
    uint32_t textColour = 0;
    int32_t height = 0;
    std::string face;
    std::string text;
};
void PaintTextBox(cairo_t* cr, const TextBoxPaint& box);

}  // namespace korvane
