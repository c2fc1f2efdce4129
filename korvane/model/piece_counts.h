// Formwork piece counts, lengths and areas: measures of the formwork of a plan
// or of one package by the four-letter family codes of its pieces (standard
// panels, half panels, bottoms, brackets, angles...), and tests whether a
// package or the plan holds pieces of a code.
//
// A live element has a status above 0. A package's members are the live
// elements among the members of its block, in member order. Lengths are whole
// millimetres (GetElemSideLength: L(i, j) from vertex i to vertex j, rounded and
// snapped onto the standard panel lengths). H(c) is the height of composition c:
// the sum of its heights in millimetres, 0 when it has none. Codes are passed as
// four characters (a shorter literal is blank padded). Numbers out of range read
// as nothing and give 0.
#pragma once

#include <cstdint>

namespace korvane {

// Members of package p coded code (4 characters).
int32_t CountColisElemCode(int32_t p, const char* code);

// Element and code queries.
// "BCH" elements give the first family word, "1/2", "FON" and "BIE" the second; others 0.
int32_t GetElemFamilleParam(int32_t n);
// By a code with a digit 1..9 as fourth character: PRA 0, CP 1, PR 2, SC 3; others 0.
int32_t GetElemGammeChiffre(int32_t n);
int32_t FindNextPhcl(int32_t n);
int32_t FindNextPasElem(int32_t n);
int32_t CountNextFerElems(int32_t n);
int32_t GetElemComposition(int32_t n);
int32_t HasElemCode(const char* code);
int32_t HasElemDemiB(int32_t& x);
int32_t HasElemDemiC(int32_t& x);
int32_t HasElemFond(int32_t& x);
int32_t HasElemFonm(int32_t& x);
int32_t HasElemDemiM(int32_t& x);
// Elements whose status is not 0 coded code.
int32_t CountElemCode(const char* code);

// Standard pieces of the plan (live, parameter word 2 above 1).
int32_t CountDemiM2500();
int32_t CountDemiB2500();
int32_t CountDemiC2500();
int32_t CountDemiM1250();
int32_t CountDemiM625();  // 625 to 1249
int32_t CountFonm();
int32_t CountFondFonb();

// Heights and areas (square metres).
int32_t GetCompositionHauteur(int32_t c);
float GetSurfaceDemiC();
float GetSurfaceDemiM();
float GetSurfaceCoffrage();
int32_t GetLongueurBC();

// Package queries.
int32_t CountColisElems(int32_t p);
int32_t CountColisDemiC();
int32_t CountColisDemiM();
int32_t CountColisDemiB();
// Members whose code begins with the first c characters of text.
int32_t CountColisElemPrefix(int32_t p, const char* text, int32_t c);
int32_t CountBlocElemPrefix(int32_t b, const char* text, int32_t c);
int32_t ColisHasElemCode(int32_t p, const char* code);
int32_t ColisHasDemiC(int32_t p);
int32_t ColisHasPsh(int32_t p);
int32_t ColisHasDemiM(int32_t p);
int32_t ColisHasDemiB(int32_t p);
// code (4 characters): blanks, or TUNC, TUNM, TUNB by the half panels the package holds.
void GetColisTunCode(int32_t p, char* code);
int32_t FindColisLastPhcl(int32_t p);
int32_t FindColisLastDemi(int32_t p);
int32_t GetColisDemiMLength(int32_t p);
int32_t GetColisBavcLength(int32_t p);
int32_t GetColisLongueurDemiM(int32_t p);
// Developed length of the package's run of main pieces (sub-kind "M").
int32_t GetColisLongueur(int32_t p);
int32_t GetColisAngleLongueur(int32_t p);
int32_t GetColisPieceSpan(int32_t p);
// -1 when vertex 3 of the package's main piece lies left of its side 1-2, else 1; 0 when none.
int32_t GetColisPieceSide(int32_t p);
// Over every package, the chain of its members coded code (all of them, in member order).
int32_t CountColisShortPieces(const char* code);
int32_t CountColisLongPairs(const char* code);

}  // namespace korvane
