// Text output: SetTexteAttribs (origin, size, angle) and WriteTexte (the
// string) write every label, dimension figure and title-block text; on screen
// and printer as a font of the GDI layer chosen by the font code of
// PlanSettings, in the DXF file as a TEXT entity. After each text the origin
// moves to its end, so that consecutive calls continue a line. Also the smaller
// screen-text routines and the routines that pick a text by language.
//
// Font codes: 1 Arial, 2 and 4 Times New Roman, 3 and 5 Times New Roman italic,
// 6 Courier New, 7 the bar-code face "Code39 TT".
#pragma once

#include <cstdint>

namespace korvane {

void SetTexteAttribs(float x, float y, float width, float height, float angle);
void WriteTexte(const char* text, int32_t length, int32_t count);
void GetTexteLargeur(const char* text, int32_t length, int32_t count, int32_t fontCode, float height,
                     float& width, int32_t& zero);
void SetTexteTaille(float height);
void SetPoliceHauteur(float height);
void SetTexteEspacement(float length);
void SetPolice(int32_t fontCode);
void SetTexteAngleEcran(int32_t degrees);
void WriteTexteAtPoint(float x, float y, const char* text, int32_t length);
void DrawTexteEcran(float x, float y, int32_t count, const char* text);
void SetTexteFondMode(int32_t mode);
void SetTexteFondCouleur(int32_t colour);

// While one lives, the texts written and measured (WriteTexte, GetTexteLargeur
// and what calls them) are file or folder names in the programs' form
// (plat::TextFromFileName: cp1252 where cp1252 spells the name, its own bytes
// otherwise), whatever the drawing language: drawn on screen and paper as the
// letters they hold, written into a DXF file by DxfTextOfName.
class NameTexteScope {
   public:
    NameTexteScope();
    ~NameTexteScope();
    NameTexteScope(const NameTexteScope&) = delete;
    NameTexteScope& operator=(const NameTexteScope&) = delete;
};

// Texts picked by language (interface language: 2 English, 3 third language;
// drawing language likewise). Texts are zero-terminated.
void ShowMessageLangue(const char* french, const char* english);
void AskOuiNonLangue(const char* french, const char* english, int32_t defaultYes, int32_t& answer);
void AskOuiNonAnnulerLangue(const char* french, const char* english, int32_t defaultYes, int32_t& answer);
void ShowMessageLangue3(const char* french, const char* english, const char* third);
void ShowMessageEntierLangue(const char* french, const char* english, int32_t value);
// Copy the picked text into target (capacity bytes) and return its length.
void PickTexteDessin(const char* french, const char* english, char* target, int32_t capacity,
                     int32_t& length);
void PickTexteDessin3(const char* french, const char* english, const char* third, char* target,
                      int32_t capacity, int32_t& length);
void PickTexteInterface(const char* french, const char* english, char* target, int32_t capacity,
                        int32_t& length);
void PickTexteInterface3(const char* french, const char* english, const char* third, char* target,
                         int32_t capacity, int32_t& length);
void ShowMessageTexte(const char* text, int32_t length);
void ShowErreurPlage(int32_t low, int32_t high);
// Blanks text (length characters), copies the plan's file name into it, answers its used length.
void GetPlanNomTexte(char* text, int32_t length, int32_t& used);

}  // namespace korvane
