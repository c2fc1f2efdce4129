// Transformations and output modes: the window/viewport transformations through
// which everything is drawn in world coordinates, their start-up, selection and
// conversions between world and device coordinates, and the painting of a
// viewport's background. Device coordinates are pixels with the origin at the
// lower-left corner of the client area and y upward (printer pixels while
// printing); conversions to integers truncate toward zero.
#pragma once

#include <cstdint>

namespace korvane {

// A window record: x min, y min, x max, y max.
struct FenetreRecord {
    float xMin = 0.0f, yMin = 0.0f, xMax = 0.0f, yMax = 0.0f;
};

void InitGraphics();
// The program's paper-format routine (SetFormatWhereShown of the paper format and scale),
// which InitGraphics runs for the plan's format: a seam that InstallKorvaneSeams
// fills. Returns the one replaced.
using FormatRoutine = void (*)(int32_t format);
FormatRoutine SetFormatRoutine(FormatRoutine setFormat);
void InitTransformations();
void InitPens();

void SetFenetre(int32_t n, float xMin, float xMax, float yMin, float yMax);
void SetFenetreSimple(int32_t n, float xMin, float xMax, float yMin, float yMax);
void SetCloture(int32_t n, float xMin, float xMax, float yMin, float yMax);
void CalcExtensionPlan();
void SelectTransfo(int32_t n);
void GetFenetre(FenetreRecord& record);
void SetPlanFenetre(FenetreRecord& record);
void GetPlanCentrePas(float& x, float& y, float& step);
void SetZoomPas(int16_t count);
void GetZoomPas(int16_t& count);
void SetCommandeMenu(int32_t id);
void FindTransfoAtPoint(int32_t x, int32_t y, int32_t& n);

// World point to device point of transformation n; false, outputs untouched, when
// the transformation cannot map (zero window).
bool WorldToDevice(int32_t n, float x, float y, int32_t& ix, int32_t& iy);

// Whether anything drawn on the screen within the world box (current
// transformation), widened by margin world units and by pixels device pixels,
// may show on the current output. Always true on paper and in DXF.
bool WorldBoxMayShow(float xMin, float yMin, float xMax, float yMax, float margin, int32_t pixels);

void ConvertEcranToMonde(int32_t n, float x, float y, float& wx, float& wy);
void ConvertMondeToEcran(int32_t n, const float* xs, const float* ys, int32_t* ix, int32_t* iy,
                         int32_t count);
void ConvertLongueurToEcran(int32_t n, float length, int32_t& dx, int32_t& dy);
void ConvertLongueurPapierToEcran(int32_t n, float length, int32_t& dx, int32_t& dy);
void ConvertEcranToLongueur(int32_t n, float dx, float dy, float& wx, float& wy);
void ConvertEcranToLongueurX(int32_t n, float dx, float& wx);

void PaintClotureFond(int32_t n);
void FillPolygonMonde(int32_t count, const float* xs, const float* ys);
void DrawClotureCadre(int32_t n);
void SetDecoupeMode(int32_t mode, float xMin, float yMin, float xMax, float yMax);
void SetModeTrace(int32_t code);
void SetTitreFenetre(const char* text, int32_t length);
void SetTitreFenetreLangue(const char* french, const char* english);
void ShowMessageMuet(const char* french, const char* english);
void ShowMessageMuet(const char* text);
void MovePlumeEcranStub(int32_t n, int32_t i, int32_t j);

}  // namespace korvane
