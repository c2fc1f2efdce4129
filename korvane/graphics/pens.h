// Pens, colours and line widths: the colour and line-width codes of the plan
// code turned into what each output understands (a GDI pen of the palette and a
// width slot on screen and printer, the ACI colour and layer rule of the DXF
// file), with the highlight and black-and-white rules.
//
// Colour codes: -1 the background; 0..21 palette colours; 23..10000 are no
// colour and become 0 (black), also in the caller's variable; 10001 and above
// are direct colours 10000 + R + 256 G + 65536 B.
#pragma once

#include <cstdint>

namespace korvane {

// The setters fold the code in the caller's variable; the const forms take
// literals and values that need no writing back.
void SetCouleur(int32_t& code);
inline void SetCouleur(const int32_t& code)
{
    int32_t c = code;
    SetCouleur(c);
}
void SetCouleurTexte(int32_t& code);
inline void SetCouleurTexte(const int32_t& code)
{
    int32_t c = code;
    SetCouleurTexte(c);
}
void SetEpaisseur(int32_t code);
void SetTypeTrait(int32_t style);
void SetPlumeCouleur(int32_t code);
float GetEpaisseurMm(int32_t code);

// The GDI width slot of a width code 0..11.
int32_t EpaisseurSlot(int32_t code);

}  // namespace korvane
