// Text output on screen, printer and DXF file.
#include "korvane/graphics/texts.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "korvane/base/records.h"
#include "korvane/base/strings.h"
#include "korvane/graphics/dxf_output.h"
#include "korvane/graphics/graphics_state.h"
#include "korvane/graphics/pen_moves.h"
#include "korvane/graphics/transformations.h"
#include "korvane/model/elem_geometry.h"
#include "korvane/model/numbers.h"
#include "platform/gdi/gdi.h"
#include "platform/numeric/saturate.h"

namespace korvane {

namespace {

// How many NameTexteScope live.
int gNameTexteScopes = 0;

// Texts keep the bytes of their code page: 1251 in plans drawn in Russian
// (drawing language 4), 1252 in all others; names keep the form of names. The
// device reads them so.
void SelectTexteCharSet()
{
    // A live NameTexteScope wins over the drawing language. Without one, only drawing language 4
    // selects the Russian character set.
    plat::GdiSetFontCharSet(gNameTexteScopes > 0                 ? plat::kGdiFileNameCharSet
                            : gPlanSettings.drawingLanguage == 4 ? plat::kGdiRussianCharSet
                                                                 : plat::kGdiDefaultCharSet);
}

}  // namespace

NameTexteScope::NameTexteScope()
{
    // A counter rather than a flag lets scopes nest. The language-based character set comes back
    // only when the last scope ends.
    ++gNameTexteScopes;
}

NameTexteScope::~NameTexteScope()
{
    --gNameTexteScopes;
}

void SetTexteAttribs(float x, float y, float width, float height, float angle)
{
    gTexteAttribs.originX = x;
    gTexteAttribs.originY = y;
    gTexteAttribs.charWidth = width;
    gTexteAttribs.height = height;
    gTexteAttribs.angle = angle;
}

void WriteTexte(const char* text, int32_t length, int32_t count)
{
    // count is clamped to 0..length, and a negative length counts as 0. For example, length 5 with
    // count 9 writes 5 characters.
    count = std::clamp(count, 0, std::max(length, 0));
    int32_t& fontCode = gPlanSettings.fontCode;
    // The reference writes the repair into gPlanSettings itself. A font code outside 1..7 stays 1
    // for every later text.
    if (fontCode < 1 || fontCode > 7) fontCode = 1;
    const TexteAttribs& a = gTexteAttribs;
    // Alignment, size, angle in degrees, face and character set are GDI state shared with other
    // code. They are set again before each screen or printer text.
    if (gSortieMode == kSortieEcran || gSortieMode == kSortieImprimante) {
        plat::GdiSetTextAlign(1);
        SetTexteTaille(a.height);
        plat::GdiSetTextAngle(a.angle * 180.0f / Pi());
        SetPolice(fontCode);
        SelectTexteCharSet();
        DrawTexteEcran(a.originX, a.originY, count, text);
    } else if (gSortieMode == kSortieDxf) {
        if (DxfOutput* out = CurrentDxfOutput()) {
            const char* style = fontCode == 4 ? "ROMANT" : fontCode == 5 ? "ITALICT" : "STANDARD";
            // The DXF rotation is whole degrees, truncated and saturated, using 3.14159 rather
            // than Pi(). For example, an angle of 0.5 gives 28.65, written as 28.
            const int32_t rotation = plat::TruncSaturate(a.angle * 180.0f / 3.14159f);
            const std::string_view bytes(text, static_cast<size_t>(count));
            out->WriteText(DxfLayerName(), style, a.originX, a.originY, a.height, rotation,
                           gNameTexteScopes > 0 ? DxfTextOfName(bytes) : std::string(bytes));
        }
    }
    // The origin advances in every output mode, including a DXF mode with no current output.
    // Consecutive calls therefore still line up. The advance is the measured width of count
    // characters, placed by RotatePoint at the text angle.
    float width = 0.0f;
    int32_t zero = 0;
    GetTexteLargeur(text, length, count, fontCode, a.height, width, zero);
    float x = a.originX, y = a.originY;
    RotatePoint(a.originX, a.originY, width, 0.0f, a.angle, x, y);
    gTexteAttribs.originX = x;
    gTexteAttribs.originY = y;
}

void GetTexteLargeur(const char* text, int32_t length, int32_t count, int32_t fontCode, float height,
                     float& width, int32_t& zero)
{
    zero = 0;
    width = 0.0f;
    count = std::clamp(count, 0, std::max(length, 0));
    SetTexteTaille(height);
    plat::GdiSetFontFace(fontCode);
    SelectTexteCharSet();
    int32_t pixels = 0;
    // The extent comes in device pixels, and the branches below turn it back into world units.
    plat::GdiTextExtent(text, count, pixels);
    float w = 0.0f;
    if (gSortieMode == kSortieImprimante) {
        int32_t pw, ph, dx, dy;
        plat::GdiDeviceSize(2, pw, ph, dx, dy);
        // Printer: pixels per paper unit is device width over sheet width. For example, 4800 px
        // over 400 gives 12, so a 120-px text is 10 wide.
        const float perUnit = static_cast<float>(pw) / gPlanFlags.sheetWidth;
        w = static_cast<float>(pixels) / perUnit;
    } else {
        const TransfoTable& t = gTransfoTable;
        int32_t cw, ch, dx, dy;
        plat::GdiDeviceSize(1, cw, ch, dx, dy);
        const float perUnit = static_cast<float>(cw) / (t.windowXMax[1] - t.windowXMin[1]);
        // Screen: this always uses transformation 1, not the current one. With a 1000-px device, a
        // window 200 wide and a viewport 0.5 wide: 1000 / 200 = 5, so 50 px gives 50 / 5 / 0.5 =
        // 20 world units.
        w = static_cast<float>(pixels) / perUnit / (t.viewportXMax[1] - t.viewportXMin[1]);
    }
    // A zero-sized sheet, window, viewport or device gives inf or NaN; width then stays 0.
    if (std::isfinite(w)) width = w;
}

void SetTexteTaille(float height)
{
    float scale = 0.0f;
    if (gSortieMode == kSortieImprimante) {
        int32_t pw, ph, dx, dy;
        plat::GdiDeviceSize(2, pw, ph, dx, dy);
        scale = static_cast<float>(ph) / gPlanFlags.sheetHeight;
    } else {
        const TransfoTable& t = gTransfoTable;
        int32_t cw, ch, dx, dy;
        plat::GdiDeviceSize(1, cw, ch, dx, dy);
        // Pixels per world unit vertically, again taken from transformation 1 whatever
        // transformation is current.
        scale = static_cast<float>(ch) * (t.viewportYMax[1] - t.viewportYMin[1]) /
                (t.windowYMax[1] - t.windowYMin[1]);
    }
    if (!std::isfinite(scale)) scale = 0.0f;
    // 0.5 is added before the 1.42 factor and the truncation. For example, scale 4 and height 5
    // give 20.5, then 29.11, so font size 29.
    const float d = scale * height + 0.5f;
    plat::GdiSetFontSize(plat::TruncSaturate(d * 1.42f));
}

void SetPoliceHauteur(float height)
{
    int32_t dx = 0, dy = 0;
    // This uses the current transformation and its vertical pixel length. If the conversion
    // returns early, dy stays 0 and the font size becomes 0. The character extra spacing is also
    // reset.
    ConvertLongueurToEcran(gTransfoTable.current, height, dx, dy);
    plat::GdiSetCharExtra(0);
    plat::GdiSetFontSize(plat::TruncSaturate(1.6f * static_cast<float>(dy)));
}

void SetTexteEspacement(float length)
{
    int32_t dx = 0, dy = 0;
    ConvertLongueurToEcran(gTransfoTable.current, length, dx, dy);
    // The horizontal pixel length becomes the extra space between characters; it stays 0 if the
    // conversion fails.
    plat::GdiSetCharExtra(dx);
}

void SetPolice(int32_t fontCode)
{
    plat::GdiSetFontFace(fontCode);
}

void SetTexteAngleEcran(int32_t degrees)
{
    plat::GdiSetTextAngle(static_cast<float>(degrees));
}

void WriteTexteAtPoint(float x, float y, const char* text, int32_t length)
{
    int32_t ix, iy, used = 0;
    // Nothing is written when the current transformation cannot map the point. Only the used
    // length of the text is output.
    if (!WorldToDevice(gTransfoTable.current, x, y, ix, iy)) return;
    GetLongueurUtile(text, length, used);
    plat::GdiTextOut(ix, iy, used, text);
}

void DrawTexteEcran(float x, float y, int32_t count, const char* text)
{
    int32_t ix, iy;
    if (!WorldToDevice(gTransfoTable.current, x, y, ix, iy)) return;
    plat::GdiTextOut(ix, iy, count, text);
}

void SetTexteFondMode(int32_t /*mode*/)
{
    // The mode argument is ignored; the text background is always made transparent.
    plat::GdiSetTextTransparent();
}

void SetTexteFondCouleur(int32_t colour)
{
    plat::GdiSetTextBkColour(colour);
}

}  // namespace korvane
