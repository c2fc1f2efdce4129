// The drawing of the plan's dimensions: DrawCote (plan_drawing.h) sets the
// font and emphasis and hands the current dimension record to the style of its
// kind; the styles share the conventions below.
//
// Sizes on paper: a constant c is in paper centimetres and drawn c / f plan
// units long (f the paper factor of the plan settings); a text height h is in
// paper millimetres. Colours: the record's colour (0 as 1), 0 while a picked
// object is highlighted. Widths: code 3 for dimension lines, arcs and
// arrowheads, 0 for ticks and frames, 4 for extension lines; every style ends
// at width 0. Each style writes back where it put its texts and stores the record.
#pragma once

#include <cstdint>
#include <string>

#include "korvane/base/cote_record.h"
#include "korvane/plan/plan_drawing.h"

namespace korvane {

// Linear dimensions (kinds 1 to 3 and kinds outside 1 to 11): the plain form,
// and the associative form that first puts P1 and P2 on the attached element
// vertices (erased = 1 when an attachment is missing and the slot was emptied).
void DrawCoteLineaire(int32_t n, float h, int32_t extensionLines);
void DrawCoteLineaireAssociee(int32_t n, int32_t& erased);
// Running dimensions (kinds 8 to 10).
void DrawCoteCumulee(int32_t n, float h);
void DrawCoteCumuleeAssociee(int32_t n, int32_t& erased);
// Angle (4, 5), arc length (6), radius (7) and marker (11).
void DrawCoteAngle(int32_t n, float h);
void DrawCoteArc(int32_t n, float h);
void DrawCoteRayon(int32_t n, float h);
void DrawCoteRepere(int32_t n, float h);

// inside = 1 when the contour of dimension n reaches into the window of transformation 1.
void IsCoteInFenetre(int32_t n, int32_t& inside);

// Trailing zeros (at most three) and then a trailing point leave the used
// length of a decimal text while the zero trimming of the settings is on.
void TrimZerosDecimales(const char* text, int32_t width, int32_t& length);
// Decimals -1 become the default of the drawing unit (0, 1 in "CM", 3 in "ME"),
// or of the second unit of the dimension settings.
void GetDecimalesDefaut(int32_t& decimals);
void GetDecimalesDefautCote(int32_t& decimals);

// ---- Shared by the styles ----

// Paper centimetres and text heights (paper millimetres) in plan units.
float CotePapier(float cm);
float CoteTexteHauteur(float hMm);
// Selects the pen and text colour of the record.
void SetCoteCouleur(const CoteRecord& c);
// The size factor, 1.0 when below 0.001.
float CoteSizeFactor(const CoteRecord& c);
// Tens and units digits of the style word.
int32_t CoteStyleTens(const CoteRecord& c);
int32_t CoteStyleUnits(const CoteRecord& c);

// A shown value: v in the drawing unit, its whole value w and its decimals d.
struct CoteValeur {
    float v = 0.0f;
    int32_t w = 0;
    int32_t d = 0;
};
// The value in millimetres converted to the drawing unit, with the record's decimals.
CoteValeur GetCoteValeur(float mm, int32_t decimals);
// The number text of a value: feet and inches in "IN" (of v in millimetres),
// the whole value for no decimals, else v with d decimals right-aligned in
// CoteDecimalesLargeur(w, d) characters with trailing zeros trimmed.
std::string FormatCoteNombre(const CoteValeur& value);

// At most this many characters of a dimension text are drawn: widths and
// decimals read from a file pad no text further, whatever they say.
inline constexpr int32_t kCoteTexteMax = 1024;
// The width of a value of d decimals: CountDigits(w) + d + 1, at most kCoteTexteMax.
int32_t CoteDecimalesLargeur(int32_t w, int32_t d);
// v with d decimals right-aligned in width characters (wider when it needs
// more); the padding stops at kCoteTexteMax characters.
std::string FormatDecimales(float v, int32_t d, int32_t width);
// A whole value right-aligned in width characters, the padding likewise bounded.
std::string FormatEntier(int32_t w, int32_t width);
// Feet and inches of a length in millimetres.
std::string FormatPiedsPouces(float mm);
// Text width in plan units with the current font code, and the text written at a point.
float MeasureCoteTexte(const std::string& text, float height);
void WriteCoteTexte(const std::string& text, float x, float y, float height, float angle);

// A direction seen from a point, in 0..2 pi (directions within 0.001 of 0 are 0).
float CoteDirection(float fromX, float fromY, float toX, float toY);
// The opening between the directions end1 and end2 (0..2 pi) that holds the
// direction pick: its start and sweep.
void CoteOuverture(float end1, float end2, float pick, float& start, float& sweep);
// The arc of an angle dimension (kinds 4 and 5) about P1: false when it has
// none: an arm or the radius shorter than 0.1, or both arms in one direction.
bool GetCoteAngleArc(const CoteRecord& c, float& radius, float& start, float& sweep);
// The centre of the circle through P1, P2 and P3 (kind 6): false when the
// three points lie on one line, or two of them together.
bool GetCoteArcCentre(const CoteRecord& c, float& cx, float& cy);

// The attached vertex of attachment 1 or 2 for the associative forms: false
// when the element is missing, erased or out of range, or the vertex number is
// past the element's vertices; a vertex number of 0 or below gives the record's
// own point.
bool GetCoteAttache(const CoteRecord& c, int32_t which, float& x, float& y);
// The first step of the associative forms on the current record: P1 and P2 put
// on the attached vertices V1 and V2 by form (1 horizontal through P3, 2
// vertical through P3, 3 projected on the line through P3 along the stored P1
// to P2, any other the vertices themselves) and the record stored as dimension
// n. With an attachment missing the slot is emptied (status 0) instead, erased
// becomes 1 and the answer is false.
bool PlaceCoteOnAttaches(int32_t n, int32_t form, float& v1x, float& v1y, float& v2x, float& v2y,
                         int32_t& erased);

}  // namespace korvane
