// Questions asked about plan objects: whether an object belongs to the concrete
// structure, whether it shows in the current view, what state the viewer is in,
// whether an element is curved, which block or package holds an object; and the
// small family of view, presence and line-table tests kept with them.
#pragma once

#include <cstdint>
#include <type_traits>

namespace korvane {

// Object kinds of the object routines.
inline constexpr int32_t kObjetElem = 1;
inline constexpr int32_t kObjetTexte = 2;
inline constexpr int32_t kObjetCote = 3;
inline constexpr int32_t kObjetBloc = 4;
inline constexpr int32_t kObjetImage = 5;

int32_t IsBetonObjet(int32_t kind, int32_t n);
// For dimensions and pictures the object is loaded as the current record first.
int32_t IsObjetVisible(int32_t kind, int32_t n);
// 2 while a single-view proposal is filtered, else 1 while a proposal is on show, else 0.
int32_t GetViewerMode();
int32_t IsElemCurved(int32_t n);
float FindBlocOfElemReal(int32_t n);
float FindBlocOfTexteReal(int32_t n);
float FindBlocOfCoteReal(int32_t n);
float FindBlocOfSousBlocReal(int32_t n);
float FindColisOfTexte(int32_t n);

int32_t HasElemArc(int32_t n);
float FindColisHoldingElem(int32_t n);
int32_t FindColisByTexte(const char* text, int32_t len);
float FindColisByTexteReal(const char* text, int32_t len);
int32_t GetBlocNestingDepth(int32_t b);

int32_t IsVueSansColis(int32_t v);
int32_t IsColisInAnyVue(int32_t p);
int32_t IsColisOnlyInVue(int32_t p, int32_t v);
int32_t IsVueVide(int32_t v);

// Recognises an order plan by its file name (lower-cased in place) and takes the
// study and cell numbers from it or from text.
int32_t IsCommandeName(char* name, int32_t n, const char* text);

// A table of lines with segments that only the three routines below read.
inline constexpr int32_t kMaxLignes = 500;
inline constexpr int32_t kLigneSegments = 100;

struct LigneTable {
    int32_t count;
    int32_t id[kMaxLignes + 1];
    int32_t flag[kMaxLignes + 1][kLigneSegments + 1];
    float x1[kMaxLignes + 1][kLigneSegments + 1];
    float y1[kMaxLignes + 1][kLigneSegments + 1];
    float x2[kMaxLignes + 1][kLigneSegments + 1];
    float y2[kMaxLignes + 1][kLigneSegments + 1];
};
static_assert(std::is_trivially_default_constructible_v<LigneTable>);

extern LigneTable gLigneTable;

int32_t FindLigneById(int32_t id);
void GetLigneLongueur(int32_t id, float& length);
int32_t HasLigneFlag(int32_t l, int32_t n);

}  // namespace korvane
