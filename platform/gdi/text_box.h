// A text box as the Windows text-in-rectangle call draws it: a rectangle
// filled with a background colour and framed by a 1-pixel pen, holding a
// multi-line text in a font face, wrapped at words or not, aligned left, right
// or centred, clipped to the box. Drawn with Pango on any cairo target.
#pragma once

#include <cstdint>
#include <string>

typedef struct _cairo cairo_t;

namespace plat {

// Style flags (the values the plan files store).
enum : uint32_t {
    kTextBoxFrame = 0x1,
    kTextBoxNoBackground = 0x2,
    kTextBoxWordBreak = 0x4,
    kTextBoxBold = 0x100,
    kTextBoxUnderline = 0x200,
    kTextBoxItalic = 0x400,
    kTextBoxRight = 0x1000,
    kTextBoxCentred = 0x2000,
};

// A box in device pixels (y downward), Windows RGB colours (0x00BBGGRR), the
// font cell height (ascent + descent) in pixels, 0 for no text, and the text in
// UTF-8 (line breaks as "\n" or "\r\n"). Without clip, a text centred in a box
// of no size is centred on its point.
struct TextBox {
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
    uint32_t style = 0;
    uint32_t frameColour = 0;
    uint32_t backgroundColour = 0;
    uint32_t textColour = 0;
    int32_t height = 0;
    std::string face;
    std::string text;
    // Line breaks shown as characters, not breaking the line.
    bool singleLine = false;
    // The text's lines centred between top and bottom (else from the top).
    bool centreVertically = false;
    // The text clipped to the box (else it may run past it).
    bool clip = true;
};

void PaintTextBox(cairo_t* cr, const TextBox& box);

}  // namespace plat
