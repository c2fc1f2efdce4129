// The page frame, the page-format drawing, the logos and the band title blocks.
#include "korvane/plan/title_blocks.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "korvane/base/records.h"
#include "korvane/base/support.h"
#include "korvane/base/vues.h"
#include "korvane/graphics/captured_drawing.h"
#include "korvane/graphics/graphics_state.h"
#include "korvane/graphics/logos.h"
#include "korvane/graphics/pen_moves.h"
#include "korvane/graphics/pens.h"
#include "korvane/graphics/primitives.h"
#include "korvane/graphics/sheet_formats.h"
#include "korvane/graphics/texts.h"
#include "korvane/model/plan_records.h"
#include "korvane/model/queries.h"
#include "korvane/plan/plan_drawing.h"
#include "korvane/plan/symbole_file.h"
#include "korvane/plan/title_labels.h"

namespace korvane {

namespace {

// A quarter turn in radians, for the texts written up the left edge.
constexpr float kVertical = 1.5708f;

// One paper millimetre in world units.
float PaperMm()
{
    // World units per paper millimetre are 0.1 divided by the plan's scale factor, so 0.002 gives
    // 50. A factor of zero or below falls back to the same 50.
    const float f = gPlanSettings.scaleFactor;
    return f > 0.0f ? 0.1f / f : 50.0f;
}

int32_t Used(const char* field, int32_t width)
{
    // Trailing blanks and NULs are dropped, so an all-blank field or a width of 0 answers 0.
    int32_t n = width;
    while (n > 0 && (field[n - 1] == ' ' || field[n - 1] == '\0')) --n;
    return n;
}

// The sheet in the unit of a layout: positions (x, y) in that unit from the
// sheet origin, sizes in that unit.
struct Sheet {
    // u is world units per layout unit, and x0, y0 the page origin in world units. w and h are the
    // sheet size in layout units, so layouts can place items against the far edges. The factor
    // 0.707 used by the A4 band and the A4V block makes each layout unit 0.707 paper millimetres.
    float u, x0, y0, w, h;  // w, h: sheet size in the unit
    explicit Sheet(float factor = 1.0f)
        : u(PaperMm() * factor),
          x0(gPlanSettings.pageOriginX),
          y0(gPlanSettings.pageOriginY),
          w(gPlanFlags.sheetWidth / u),
          h(gPlanFlags.sheetHeight / u)
    {
    }
    float X(float x) const { return x0 + x * u; }
    float Y(float y) const { return y0 + y * u; }
    void Rect(float x, float y, float width, float height) const
    {
        DrawRectangleCode(X(x), Y(y), width * u, height * u, 0.0f, 1);
    }
    void Line(float xa, float ya, float xb, float yb) const
    {
        MovePlume(1, X(xa), Y(ya));
        MovePlume(2, X(xb), Y(yb));
    }
    void Closed(const float* xs, const float* ys, int32_t n) const
    {
        MovePlume(1, X(xs[0]), Y(ys[0]));
        for (int32_t i = 1; i < n; ++i) MovePlume(2, X(xs[i]), Y(ys[i]));
        MovePlume(2, X(xs[0]), Y(ys[0]));
    }
    // Sets the plan's font code as a side effect; callers set it back to 1 when they are done.
    void Text(float x, float y, float cw, float ch, const char* text, int32_t count, int32_t font) const
    {
        gPlanSettings.fontCode = font;
        SetTexteAttribs(X(x), Y(y), cw * u, ch * u, 0.0f);
        WriteTexte(text, count, count);
    }
    void Attribs(float x, float y, float cw, float ch) const
    {
        SetTexteAttribs(X(x), Y(y), cw * u, ch * u, 0.0f);
    }
};

std::string StudyText(int32_t study)
{
    // The study is clamped to six digits and written as two digits, a slash and four digits:
    // 123456 gives "12/3456" and 42 gives "00/0042".
    study = std::clamp(study, 0, 999999);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d/%04d", study / 10000, study % 10000);
    return buffer;
}

std::string IntText(int32_t value, int width)
{
    char buffer[24];
    // Right-aligned in width characters, so IntText(7, 4) gives "   7"; a longer number is written
    // whole.
    std::snprintf(buffer, sizeof buffer, "%*d", width, value);
    return buffer;
}

void WriteString(const Sheet& s, float x, float y, float cw, float ch, const std::string& text, int32_t font)
{
    s.Text(x, y, cw, ch, text.data(), static_cast<int32_t>(text.size()), font);
}

// Writes a title-block label (font code 1, 1.2 x 2.5) at (x, y) in the sheet's
// unit and answers where it ends, in that unit.
float WriteLabelAt(const Sheet& s, float x, float y, void (*write)(const int32_t&), int32_t language)
{
    // The label writers take their position and size from the attributes set here. The label's end
    // is read back from the text origin after the writer has run and converted to sheet units.
    gPlanSettings.fontCode = 1;
    s.Attribs(x, y, 1.2f, 2.5f);
    write(language);
    return (gTexteAttribs.originX - s.x0) / s.u;
}

// Where the value beside a label begins: in its column, or a millimetre past
// the label where the label's characters reach into the column, so that the
// two never run together ("Etude  :" and the study number leave the fonts'
// widths no room otherwise).
float Beside(float column, float labelEnd)
{
    // Example: a column at 110.5 and a label ending at 112 put the value at 113.
    return std::max(column, labelEnd + 1.0f);
}

bool InPresentation()
{
    // In the presentation modes, logos and format symbols go through the image and format
    // inserters instead of InsertSymbole.
    return gModeRecord.programMode == kModePresentation ||
           gModeRecord.programMode == kModePresentationOperations;
}

void InsertLogoFile(const std::string& name, float& x, float& y, float& factor)
{
    const int32_t n = static_cast<int32_t>(name.size());
    if (InPresentation())
        InsertImageSymbol(name.data(), n, x, y, factor);
    else
        InsertSymbole(name.data(), n, x, y, factor);
}

std::string LogoPath()
{
    const CartoucheFields& c = gCartoucheFields;
    // The stored length is clamped to 0..255, so a length of 0 or below yields an empty path and
    // no logo.
    const int32_t n = std::clamp(c.logoPathLength, 0, 255);
    return std::string(c.logoPath, static_cast<size_t>(n));
}

// The layouts of the band blocks.
enum class Band { A3, A2, A4 };

void DrawBandFrames(const Sheet& s, Band band, int32_t mode)
{
    // The A4 band reuses the page-format frames. Its mode-10 lines are placed on a sheet of factor
    // 1 rather than the band's 0.707.
    if (band == Band::A4) {
        DrawCadreFormatFrames();
        if (mode == 10) {
            const Sheet mm;
            SetEpaisseur(0);
            mm.Line(1.061f, 13.08f, mm.w - 0.646f, 13.08f);
            mm.Line(mm.w - 11.251f, mm.h - 1.707f, mm.w - 0.646f, mm.h - 12.312f);
        }
        return;
    }
    // From the outside in come a thin frame at 0.5, the heavy frame at 1.0 and a medium frame at
    // 1.5. Mode 10 adds the band's top line at 18.5 and a diagonal across the top right corner.
    SetEpaisseur(0);
    s.Rect(0.5f, 0.5f, s.w - 1.0f, s.h - 2.5f);
    SetEpaisseur(1);
    SetCouleur(1);
    SetCouleurTexte(1);
    const float xs[4] = {1.5f, s.w - 1.5f, s.w - 1.5f, 1.5f}, ys[4] = {1.5f, 1.5f, s.h - 3.0f, s.h - 3.0f};
    s.Closed(xs, ys, 4);
    if (mode == 10) {
        SetEpaisseur(0);
        s.Line(1.5f, 18.5f, s.w - 1.5f, 18.5f);
        s.Line(s.w - 16.5f, s.h - 3.0f, s.w - 1.5f, s.h - 18.0f);
    }
    SetEpaisseur(3);
    s.Rect(1.0f, 1.0f, s.w - 2.0f, s.h - 3.5f);
}

// The cell or calque title up the left edge.
void DrawCellTitle(Band band)
{
    // Drawn only in viewer mode 1. On the A4 band the position and the character size shrink by
    // 0.707.
    if (GetViewerMode() != 1) return;
    const float u = PaperMm();
    const float x = gPlanSettings.pageOriginX + (band == Band::A4 ? 5.0f * 0.707f : 5.0f) * u;
    const float y = gPlanSettings.pageOriginY + (band == Band::A4 ? 200.0f * 0.707f : 200.0f) * u;
    const float cw = band == Band::A4 ? 0.6f : 1.2f, ch = band == Band::A4 ? 1.0f : 2.0f;
    SetTexteAttribs(x, y, cw * u, ch * u, kVertical);
    if (gModeRecord.folderMode == 1) {
        // The view number is clamped to 0..kMaxVues before it indexes the calque titles.
        const int32_t v = std::clamp(CurrentVue(), 0, kMaxVues);
        const char* title = gCurrentCalque.title1[v];
        const int32_t n = Used(title, kVueTitleChars);
        if (n > 0) WriteTexte(title, n, n);
        return;
    }
    const PlanIdentity& id = gPlanIdentity;
    char text[64];
    std::snprintf(text, sizeof text, "Cellule %3d , Proposition %2d", std::clamp(id.cellNumber, -99, 999),
                  std::clamp(id.proposalNumber, -9, 99));
    if (id.proposalNumber > 0)
        WriteTexte(text, 28, 28);
    else if (id.cellNumber != 0 && gPlanSettings.cellOnShow == 0)
        WriteTexte(text, 11, 11);
}

void DrawBandFields(const Sheet& s, Band band, int32_t planType, int32_t study, int32_t proposalFlag,
                    int32_t language)
{
    const CartoucheFields& c = gCartoucheFields;
    const PlanIdentity& id = gPlanIdentity;
    const bool folder = gModeRecord.folderMode == 1;
    const bool a4 = band == Band::A4;
    // On the A4 band the first-column positions move 1.5 units left, except the modification date,
    // which moves 0.5 right.
    const float labelX = a4 ? 97.0f : 98.5f;
    const float studyX = a4 ? 109.0f : 110.5f, indexX = a4 ? 111.0f : 112.5f;
    const float proposalX = a4 ? 115.0f : 116.5f, modifX = a4 ? 109.0f : 108.5f, cellX = a4 ? 113.0f : 114.5f;
    auto label = [&](float x, float y, void (*write)(const int32_t&)) {
        return WriteLabelAt(s, x, y, write, language);
    };
    // First column: study, index or order; proposal or modification; plan.
    if (planType == 1 && !folder) {
        const float end = label(labelX, 13.5f, WriteLabelEtude);
        if (study != 0) WriteString(s, Beside(studyX, end), 13.5f, 2.0f, 3.5f, StudyText(study), 3);
    } else if (planType == 1) {
        const float end = label(labelX, 13.5f, WriteLabelIndice);
        if (c.planIndex[0] != ' ' && c.planIndex[0] != '\0')
            s.Text(Beside(indexX, end), 13.5f, 2.0f, 3.5f, c.planIndex, 1, 1);
    } else {
        s.Text(labelX, 13.5f, 1.2f, 2.5f, language == 2 ? "Order" : "OC : ", 5, 1);
        WriteString(s, studyX, 13.5f, 2.0f, 3.5f, StudyText(id.studyNumberFromName), 3);
    }
    // The proposal row needs a proposal number, proposalFlag 1 and no folder mode. In folder mode
    // the modification date takes that row.
    if (id.proposalNumber > 0 && !folder && proposalFlag == 1) {
        const float end = label(labelX, 8.5f, WriteLabelProposition);
        WriteString(s, Beside(proposalX, end), 8.5f, 2.0f, 3.5f, IntText(id.proposalNumber, 4), 3);
    }
    if (folder) {
        s.Text(labelX, 8.5f, 1.2f, 2.5f, a4 ? "Modif:" : "Modif :", a4 ? 6 : 7, 1);
        char date[10];
        FormatDateModif(gCartoucheFields.modificationDate, date);
        s.Text(modifX, 8.5f, 1.2f, 2.5f, date, 10, 3);
    }
    const float planEnd = label(labelX, 3.5f, WriteLabelPlan);
    if (gPlanSettings.cellOnShow != 0)
        WriteString(s, Beside(cellX, planEnd), 3.5f, 2.0f, 3.5f,
                    IntText(std::clamp(gPlanSettings.cellOnShow, -99, 999), 3), 3);
    // Second column: drawer, scale, date.
    s.Text(Beside(139.5f, label(130.5f, 13.5f, WriteLabelDessinateur)), 13.5f, 2.0f, 2.5f, id.drawer, 16, 3);
    const float scaleEnd = label(130.5f, 8.5f, WriteLabelEchelle);
    // The scale is left out when printing off scale (flag 1).
    if (gOffScalePrintFlag != 1)
        WriteString(s, Beside(148.5f, scaleEnd), 8.5f, 1.2f, 2.5f, ScaleText(gPlanSettings.currentScale), 3);
    const float dateEnd = label(130.5f, 3.5f, WriteLabelDate);
    char created[10];
    FormatDateCreation(gCartoucheFields.creationDate, created);
    s.Text(Beside(148.5f, dateEnd), 3.5f, 1.2f, 2.5f, created, 10, 3);
    // Third column: study folder, client, site.
    const int32_t clientLength = Used(id.clientName, 40);
    // A client name longer than 22 characters is written in the smaller size, except on the A2
    // band.
    const bool longClient = band != Band::A2 && clientLength > 22;
    const float longW = a4 ? 1.0f : 1.2f, longH = a4 ? 1.75f : 2.5f;
    const float clientW = longClient ? longW : 2.0f, clientH = longClient ? longH : 3.5f;
    if (folder) {
        const NameTexteScope names;
        WriteString(s, 168.5f, 13.5f, clientW, clientH, GetDossierName(), 2);
    }
    // In folder mode the folder name takes the top row, and the client and site move down to 8.5
    // and 3.5.
    const float clientY = folder ? 8.5f : 12.5f, siteY = folder ? 3.5f : 5.5f;
    s.Text(Beside(181.5f, label(168.5f, clientY, WriteLabelClient)), clientY, clientW, clientH, id.clientName,
           40, 2);
    s.Text(Beside(181.5f, label(168.5f, siteY, WriteLabelChantier)), siteY, 2.0f, 3.5f, id.titleField2, 40,
           2);
    // The field writers change the font code, so it is set back to 1 here.
    gPlanSettings.fontCode = 1;
}

// The two designations centred on a box of the given left, bottom, width and height.
void DrawDesignations(const Sheet& s, float left, float bottom, float width, float height, float cw, float ch,
                      float y1, float y1Empty, float y2)
{
    const CartoucheFields& c = gCartoucheFields;
    // Each line is centred by its character count times the character width, not by a measured
    // width.
    const float centre = left + width / 2.0f;
    const int32_t n1 = Used(c.designation1, 40), n2 = Used(c.designation2, 40);
    // When the second designation starts with four blanks, the first is set at y1Empty instead of
    // y1.
    const bool secondEmpty = std::memcmp(c.designation2, "    ", 4) == 0;
    (void)height;
    s.Text(centre - static_cast<float>(n1) * cw / 2.0f, bottom + (secondEmpty ? y1Empty : y1), cw, ch,
           c.designation1, n1, 1);
    s.Text(centre - static_cast<float>(n2) * cw / 2.0f, bottom + y2, cw, ch, c.designation2, n2, 1);
}

void DrawBand(Band band, int32_t& planType, int32_t study, int32_t proposalFlag, int32_t mode,
              int32_t language)
{
    // A plan type of 0 is turned into 1 through the reference, and DrawCadrePage reads it back.
    if (planType == 0) planType = 1;
    const Sheet s(band == Band::A4 ? 0.707f : 1.0f);
    DrawCellTitle(band);
    DrawBandFrames(s, band, mode);
    SetEpaisseur(0);
    SetCouleur(2);
    // The logo sits at the medium frame's corner, 1.5 units in, and is enlarged 1.414 times except
    // on the A4 band.
    float lx = s.X(1.5f), ly = s.Y(1.5f), factor = band == Band::A4 ? 1.0f : 1.414f;
    DrawLogo(lx, ly, factor);
    SetEpaisseur(0);
    SetCouleurTexte(1);
    SetCouleur(1);
    // Only mode 10 draws the title block; the other modes stop after the frames and the logo.
    if (mode != 10) return;
    // The three verticals separate the field columns, and each column's labels start 2 to 3 units
    // to the right of its line.
    for (float x : {95.5f, 128.5f, 166.5f}) s.Line(x, 1.5f, x, 18.5f);
    // The designation box is 216 units wide on A2 and 116 elsewhere, with its right side on the
    // medium frame's right side.
    const float boxWidth = band == Band::A2 ? 216.0f : 116.0f;
    const float boxLeft = s.w - boxWidth - 1.5f;
    SetEpaisseur(2);
    s.Rect(boxLeft, 1.5f, boxWidth, 17.0f);
    SetEpaisseur(0);
    SetPolice(2);
    char extra[256];
    int32_t extraLength = 0;
    // When the title-text hook answers nothing, the language's property notice is written above
    // the band at 19.5.
    TitleTextHook(extra, extraLength);
    if (extraLength == 0) {
        const std::string_view notice = MentionPropriete(language);
        if (notice.empty()) return;
        char text[256];
        const int32_t n = GetMentionPropriete(language, text, sizeof text);
        s.Text(3.5f, 19.5f, 1.5f, 2.2f, text, n, 1);
    }
    // The fields are written only for a language that IsLangueCartouche accepts; the designations
    // follow for any language.
    if (IsLangueCartouche(language) == 1) DrawBandFields(s, band, planType, study, proposalFlag, language);
    const float cw = band == Band::A2 ? 3.0f : band == Band::A4 ? 2.0f : 2.8f;
    const float ch = band == Band::A2 ? 5.0f : 3.5f;
    // The first designation sits at 9.35 (0.55 of the 17-high box), or at 5.67 when it is alone;
    // the second sits at 2.83.
    DrawDesignations(s, boxLeft, 1.5f, boxWidth, 17.0f, cw, ch, 0.55f * 17.0f, 17.0f / 3.0f, 17.0f / 6.0f);
    gPlanSettings.fontCode = 1;
    SetEpaisseur(0);
}

// Format code to the text of the format box (two or more digits written whole).
std::string FormatBoxLine(int32_t paperFormat)
{
    // Format 10 is printed as A4. Examples: 3 gives "FORMAT A3 ", 10 gives "FORMAT A4 ", 12 gives
    // "FORMAT 12" and -1 gives "FORMAT -1".
    const int32_t digit = paperFormat == 10 ? 4 : paperFormat;
    if (digit >= 0 && digit <= 9) return std::string("FORMAT A") + static_cast<char>('0' + digit) + ' ';
    return "FORMAT " + std::to_string(paperFormat);
}

void DrawFormatBox(float w, float h, float scale, int32_t paperFormat)
{
    const float u = PaperMm();
    const float x0 = gPlanSettings.pageOriginX, y0 = gPlanSettings.pageOriginY;
    SetTexteAngleEcran(0);
    // The format box is 160 by 80 paper millimetres, in the sheet's bottom right corner.
    const float left = x0 + w - 160.0f * u;
    DrawRectangleCode(left, y0, 160.0f * u, 80.0f * u, 0.0f, 1);
    // The scale is clamped to the int32 range before the cast, because converting a float outside
    // that range is undefined in C++.
    gPlanSettings.scale = static_cast<int32_t>(std::clamp(scale, -2.0e9f, 2.0e9f));
    const std::string line1 = FormatBoxLine(paperFormat);
    // The scale the sheet is drawn at (a plan without a usable scale at 1).
    const std::string line2 =
        "ECHELLE 1/" + IntText(static_cast<int32_t>(std::clamp(UsableScale(scale), -2.0e9f, 2.0e9f)), 4);
    SetPolice(2);
    // The font height is a fortieth of the sheet height, and a character is taken as 0.7 of that
    // wide, so each line is centred by its character count. The two lines sit at two thirds and
    // one third of the box.
    const float fh = h / 40.0f;
    SetPoliceHauteur(fh);
    const float cw = 0.7f * fh;
    WriteTexteAtPoint(left + (160.0f * u - static_cast<float>(line1.size()) * cw) / 2.0f,
                      y0 + 80.0f * u * 2.0f / 3.0f, line1.data(), static_cast<int32_t>(line1.size()));
    WriteTexteAtPoint(left + (160.0f * u - static_cast<float>(line2.size()) * cw) / 2.0f,
                      y0 + 80.0f * u / 3.0f, line2.data(), static_cast<int32_t>(line2.size()));
    DrawRectangleCode(x0, y0, w, h, 0.0f, 1);
}

}  // namespace

void DrawCadrePage(float w, float h, float scale, int32_t paperFormat, int32_t kind, int32_t planType,
                   int32_t study, int32_t /*spare*/, int32_t language)
{
    SetCouleurTexte(1);
    SetCouleur(1);
    const float u = PaperMm();
    const PlanIdentity& id = gPlanIdentity;
    // A file name that starts with a blank, "%" or NUL is not written.
    if (id.fileName[0] != ' ' && id.fileName[0] != '%' && id.fileName[0] != '\0') {
        const int32_t n = Used(id.fileName, 255);
        // The name runs up the left edge, 5 mm in and an eighth of the way up. The attributes are
        // then set back to angle 0 at the same place.
        SetTexteAttribs(5.0f * u, h / 8.0f, 1.2f * u, 2.0f * u, kVertical);
        const NameTexteScope names;
        WriteTexte(id.fileName, 255, n);
        SetTexteAttribs(5.0f * u, h / 8.0f, 1.2f * u, 2.0f * u, 0.0f);
    }
    char extra[256];
    int32_t extraLength = 0;
    TitleTextHook(extra, extraLength);
    if (extraLength > 0) {
        // The extra title text runs up the left edge, one millimetre left of the origin and a
        // fifth of the way up.
        SetTexteAttribs(-1.0f * u, h / 5.0f, 1.2f * u, 2.0f * u, kVertical);
        WriteTexte(extra, extraLength, extraLength);
    }
    SetCouleur(2);
    int32_t type = planType;
    const int32_t cell = gPlanSettings.cellOnShow;
    // The order of the tests decides the layout: kinds -1 and -3 first, then kind 0 with formats 0
    // to 4, kinds 4 and 5, format 10 unless kind 2, then kinds 2 and 3. Examples: format 10 with
    // kind 3 draws the A4V block; format 3 with kind 1 falls through to the format box; kind 0
    // with format 6 draws a heavy sheet rectangle.
    if (kind == -1) {
        DrawRectangleCode(0.0f, 0.0f, w, h, 0.0f, 1);
    } else if (kind == -3) {
        DrawCadreFormat();
    } else if ((paperFormat == 0 || paperFormat == 1) && kind == 0) {
        DrawCartoucheMulti(w, h, cell, scale);
    } else if (paperFormat == 2 && kind == 0) {
        DrawCartoucheA2(type, study, 10, language);
    } else if (paperFormat == 3 && kind == 0) {
        DrawCartoucheA3(type, study, 1, 10, language);
    } else if (paperFormat == 4 && kind == 0) {
        DrawCartoucheA4(type, study, 1, 10, language);
    } else if (kind == 4) {
        DrawCartoucheSite(w, h, cell, scale);
    } else if (kind == 5) {
        DrawCartoucheStandard(w, h, scale);
    } else if (paperFormat == 10 && kind != 2) {
        DrawCartoucheA4V(study, language);
    } else if ((paperFormat == 3 || paperFormat == 4) && kind == 2) {
        DrawCartoucheBasPage();
    } else if (paperFormat == 3 && kind == 3) {
        DrawCartoucheA3(type, study, 0, 5, language);
    } else if (paperFormat == 4 && kind == 3) {
        DrawCartoucheA4(type, study, 0, 5, language);
    } else if (kind < 0) {
        // No frame.
    } else if (kind == 0) {
        SetEpaisseur(3);
        DrawRectangleCode(gPlanSettings.pageOriginX, gPlanSettings.pageOriginY, w, h, 0.0f, 1);
    } else {
        DrawFormatBox(w, h, scale, paperFormat);
    }
    // The newer layouts turn plan type 0 into 1 in the plan.
    if (planType == 0 && type == 1) gPlanIdentity.planKind = 1;
}

void DrawCadreFormatFrames()
{
    const Sheet s;
    SetEpaisseur(0);
    // The offsets are the band frames' offsets times 0.707: the thin frame outside, the heavy one
    // in between and the medium one inside.
    s.Rect(0.354f, 0.354f, s.w - 0.707f, s.h - 1.768f);
    SetEpaisseur(1);
    SetCouleur(1);
    SetCouleurTexte(1);
    // The inner frame's right and top sides stand at the sheet's own width and
    // height, its left and bottom sides from the sheet origin.
    const float left = s.X(1.061f), bottom = s.Y(1.061f);
    const float right = gPlanFlags.sheetWidth - 0.646f * s.u, top = gPlanFlags.sheetHeight - 1.707f * s.u;
    MovePlume(1, left, bottom);
    MovePlume(2, right, bottom);
    MovePlume(2, right, top);
    MovePlume(2, left, top);
    MovePlume(2, left, bottom);
    SetEpaisseur(3);
    s.Rect(0.707f, 0.707f, s.w - 1.0f, s.h - 2.06f);
}

void DrawCadreFormat()
{
    const int32_t p = gPlanSettings.paperFormat;
    // Paper formats 0 to 4 use their own slot of the symbol paths and format 10 uses slot 5. Any
    // other format inserts no symbol, but the frames are still drawn.
    const int32_t slot = p >= 0 && p <= 4 ? p : p == 10 ? 5 : -1;
    if (slot >= 0) {
        const char* field = gCadreSymbolPaths.path[slot];
        const int32_t n = Used(field, 255);
        if (n > 0) {
            std::string name(field, static_cast<size_t>(n));
            // The symbol's base point is the sheet's bottom right corner.
            float x = gPlanFlags.sheetWidth, y = 0.0f, factor = 1.0f;
            if (InPresentation())
                InsertFormatSymbol(name.data(), n, x, y, factor);
            else
                InsertSymbole(name.data(), n, x, y, factor);
        }
    }
    DrawCadreFormatFrames();
}

void DrawLogo(float& x, float& y, float& factor)
{
    const std::string path = LogoPath();
    if (path.empty()) return;
    InsertLogoFile(path, x, y, factor);
}

void DrawLogoVariante(float& x, float& y, float& factor)
{
    std::string path = LogoPath();
    if (path.empty()) return;
    // "2" is appended when the path has no dot four characters from its end: "logo" becomes
    // "logo2", and "logo.bmp" stays as it is.
    if (path.size() < 4 || path[path.size() - 4] != '.') path += '2';
    InsertLogoFile(path, x, y, factor);
}

void ChooseLogo()
{
    std::string folder = gFolderRecord.installRoot + "\\TALV\\symb\\logos\\";
    char answer[255];
    // The answer is pre-filled with blanks. An empty answer or a cancel keeps the current logo.
    std::memset(answer, ' ', sizeof answer);
    int32_t folderLength = static_cast<int32_t>(folder.size()), answerLength = 0, cancelled = 0, spare = 0;
    InputTextsHook(folder.data(), folderLength, answer, answerLength, cancelled, spare);
    if (answerLength <= 0 || cancelled != 0) return;
    CartoucheFields& c = gCartoucheFields;
    const int32_t n = std::min(answerLength, 255);
    // The field is blanked before the copy, so nothing of a longer previous path remains; the
    // length is then taken without trailing blanks.
    std::memset(c.logoPath, ' ', sizeof c.logoPath);
    std::memcpy(c.logoPath, answer, static_cast<size_t>(n));
    c.logoPathLength = Used(c.logoPath, n);
}

void DrawCartoucheLogos(float width, float height, float /*scale*/)
{
    const float u = PaperMm();
    SetEpaisseur(3);
    SetCouleur(1);
    // Two open outlines, 0.5 and 1 millimetre in, run from 24 millimetres along the bottom, round
    // the sheet and back down to the bottom at the left. The bottom left stays free for the first
    // logo.
    for (const float inset : {0.5f, 1.0f}) {
        const float d = inset * u;
        MovePlume(1, 24.0f * u, d);
        MovePlume(2, width - d, d);
        MovePlume(2, width - d, height - d);
        MovePlume(2, d, height - d);
        MovePlume(2, d, 0.0f);
    }
    SetEpaisseur(0);
    DrawLogoA(2.75f * u, 0.0f, 1.2f, 0.0f, 1, 0);
    DrawLogoB(24.0f * u, 2.0f * u, 0.75f, 0.0f, 1, 0);
}

void DrawCartoucheA3(int32_t& planType, int32_t study, int32_t proposalFlag, int32_t mode, int32_t language)
{
    DrawBand(Band::A3, planType, study, proposalFlag, mode, language);
}

void DrawCartoucheA4(int32_t& planType, int32_t study, int32_t proposalFlag, int32_t mode, int32_t language)
{
    DrawBand(Band::A4, planType, study, proposalFlag, mode, language);
}

void DrawCartoucheA2(int32_t& planType, int32_t study, int32_t mode, int32_t language)
{
    DrawBand(Band::A2, planType, study, 1, mode, language);
}

void DrawCartoucheA4V(int32_t study, int32_t language)
{
    const Sheet s(0.707f);
    const std::string logo = LogoPath();
    int32_t pw = 0, ph = 0;
    // A picture logo fills the 94-wide cell and is centred in the 34-high band by its aspect
    // ratio. Example: 940 by 170 pixels gives a height of 17, drawn from 8.5 up. Without a
    // picture, the logo file is inserted as a symbol at 10.05.
    if (!logo.empty() && GetPictureSize(logo, pw, ph)) {
        const float h = 94.0f * static_cast<float>(ph) / static_cast<float>(pw);
        int32_t drawn = 0;
        const int32_t n = static_cast<int32_t>(logo.size());
        DrawImageCadre(logo.data(), n, n, s.X(0.0f), s.Y((34.0f - h) / 2.0f), 94.0f * s.u, h * s.u, drawn);
    } else {
        float x = s.X(0.0f), y = s.Y(10.05f), factor = 1.0f;
        DrawLogo(x, y, factor);
    }
    SetEpaisseur(0);
    SetCouleurTexte(1);
    SetCouleur(1);
    // The grid is the whole sheet, the band's top at 34, a row split at 17 to the right of the
    // logo cell, the column at 160 in the lower row and the logo cell's side at 94.
    DrawRectangleCode(s.x0, s.y0, s.w * s.u, s.h * s.u, 0.0f, 1);
    s.Line(0.0f, 34.0f, s.w, 34.0f);
    s.Line(94.0f, 17.0f, s.w, 17.0f);
    s.Line(160.0f, 0.0f, 160.0f, 17.0f);
    s.Line(94.0f, 0.0f, 94.0f, 34.0f);
    SetPolice(2);
    const CartoucheFields& c = gCartoucheFields;
    const PlanIdentity& id = gPlanIdentity;
    auto label = [&](float x, float y, void (*write)(const int32_t&)) {
        return WriteLabelAt(s, x, y, write, language);
    };
    // In folder mode the folder name replaces the study label and number.
    if (gModeRecord.folderMode == 1) {
        const NameTexteScope names;
        WriteString(s, 95.5f, 11.5f, 1.2f, 2.5f, GetDossierName(), 2);
    } else {
        const float end = label(95.5f, 11.5f, WriteLabelEtude);
        WriteString(s, Beside(109.0f, end), 11.5f, 2.0f, 3.5f, StudyText(study), 3);
    }
    const float scaleEnd = label(95.5f, 6.75f, WriteLabelEchelle);
    if (gOffScalePrintFlag != 1)
        WriteString(s, Beside(113.5f, scaleEnd), 6.75f, 1.2f, 2.5f, ScaleText(gPlanSettings.currentScale), 3);
    const float dateEnd = label(95.5f, 2.0f, WriteLabelDate);
    char created[10];
    FormatDateCreation(gCartoucheFields.creationDate, created);
    s.Text(Beside(109.0f, dateEnd), 2.0f, 1.2f, 2.5f, created, 10, 3);
    s.Text(Beside(175.0f, label(161.5f, 11.5f, WriteLabelDessinateur)), 11.5f, 2.0f, 2.5f, id.drawer, 16, 3);
    s.Text(Beside(175.0f, label(161.5f, 6.75f, WriteLabelChantier)), 6.75f, 2.0f, 3.5f, id.titleField2, 40,
           2);
    const float clientEnd = label(161.5f, 2.0f, WriteLabelClient);
    const bool longClient = Used(id.clientName, 40) > 22;
    s.Text(Beside(175.0f, clientEnd), 2.0f, longClient ? 1.0f : 2.0f, longClient ? 1.75f : 3.5f,
           id.clientName, 40, 2);
    const int32_t n1 = Used(c.designation1, 40), n2 = Used(c.designation2, 40);
    // As in the bands, a second designation that starts with four blanks moves the first one: here
    // it sits at 23.8 instead of 25.5.
    const bool secondEmpty = std::memcmp(c.designation2, "    ", 4) == 0;
    s.Text(154.0f - static_cast<float>(n1), secondEmpty ? 17.0f + 34.0f / 5.0f : 17.0f + 34.0f / 4.0f, 2.0f,
           3.5f, c.designation1, n1, 1);
    s.Text(154.0f - static_cast<float>(n2), 18.5f, 2.0f, 3.5f, c.designation2, n2, 1);
    gPlanSettings.fontCode = 1;
}

void DrawCartoucheBasPage()
{
    const Sheet s;
    SetEpaisseur(4);
    s.Rect(1.0f, 1.0f, s.w - 2.0f, s.h - 2.0f);
    SetEpaisseur(1);
    SetCouleur(1);
    SetCouleurTexte(1);
    const float xs[4] = {13.0f, s.w - 5.0f, s.w - 5.0f, 13.0f}, ys[4] = {5.0f, 5.0f, s.h - 5.0f, s.h - 5.0f};
    s.Closed(xs, ys, 4);
    SetEpaisseur(3);
    s.Rect(12.0f, 4.0f, s.w - 16.0f, s.h - 8.0f);
    const bool us = gPlanFlags.usPaper == 1;
    const bool a3 = gPlanSettings.paperFormat == 3;
    // The logo's position and factor depend on whether the format is A3 and on US paper. A3 keeps
    // the factor at 1.25; other formats divide it by 1.5 on US paper and by 1.41 otherwise.
    float px = a3 ? (us ? 225.0f : 235.0f) : (us ? 145.0f : 130.0f);
    float py = a3 ? (us ? 195.0f : 230.0f) : (us ? 160.0f : 145.0f);
    float factor = a3 ? 1.25f : (us ? 1.25f / 1.5f : 1.25f / 1.41f);
    float x = s.X(px), y = s.Y(py);
    DrawLogoVariante(x, y, factor);
    if (gModeRecord.folderMode == 1) {
        // Only folder mode adds the footer picture, 118 units narrower than the sheet, from x 113,
        // with its height taken from the picture's aspect ratio.
        const std::string footer = gFolderRecord.dataRoot + "\\TALV\\symb\\baspageA3132.jpg";
        int32_t pw = 0, ph = 0;
        if (GetPictureSize(footer, pw, ph)) {
            const float width = s.w - 118.0f;
            const float height = width * static_cast<float>(ph) / static_cast<float>(pw);
            int32_t drawn = 0;
            const int32_t n = static_cast<int32_t>(footer.size());
            DrawImageCadre(footer.data(), n, n, s.X(113.0f), s.Y(5.0f), width * s.u, height * s.u, drawn);
        }
    }
    SetEpaisseur(0);
}

}  // namespace korvane
