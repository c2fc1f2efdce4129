// Fonts of the device layer: the Windows faces the plans name, mapped to the
// metric-compatible Liberation faces through fontconfig (Arial -> Liberation Sans,
// Times New Roman -> Liberation Serif, Courier New -> Liberation Mono; the dialog
// font MS Sans Serif -> Liberation Sans); any other face is left to fontconfig's
// substitution. Font faces and scaled fonts are
// cached: a text output finds its font ready instead of creating one per text.
// Metrics hinting is off everywhere, so that widths measure the same on screen,
// on paper and for the DXF file.
#pragma once

#include <cairo.h>

#include <string>
#include <string_view>

namespace plat {

// The cairo face for a Windows face name with italic and bold; borrowed, owned by
// the cache for the whole run.
cairo_font_face_t* CachedFontFace(const char* windowsFace, bool italic, bool bold);

// The font file that serves a Windows face with italic and bold (the same face
// as CachedFontFace); empty when fontconfig finds none.
std::string FontFilePath(const char* windowsFace, bool italic, bool bold);

// Average character width of the face in em, as Windows reports it for the face
// the plans name (0 when unknown). A logical font that asks for an average
// character width is scaled horizontally to it.
double FaceAverageWidthEm(const char* windowsFace);

// A scaled font of that face: em size in device pixels, horizontal scale, and the
// baseline turned counter-clockwise on screen by angleRadians. The caller owns the
// returned reference (cairo_scaled_font_destroy).
cairo_scaled_font_t* CachedScaledFont(cairo_font_face_t* face, double emSize, double xScale,
                                      double angleRadians);

// The advance in device pixels of a UTF-8 text set in the scaled font made of
// that face, em size and horizontal scale (font), remembered per font: a plan
// measures the same strings again and again (each text and dimension when it
// is drawn, tested against the window and turned upright, and again for print
// and DXF). The memory is bounded: it starts afresh past 100,000 strings.
double CachedTextAdvance(cairo_font_face_t* face, double emSize, double xScale, cairo_scaled_font_t* font,
                         std::string_view utf8);

// The font options of every text: metrics hinting off.
const cairo_font_options_t* DeviceFontOptions();

}  // namespace plat
