// Texts picked by language, and the drawing layer's small message routines.
#include "korvane/graphics/texts.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "korvane/base/gdi_boxes.h"
#include "korvane/base/messages.h"
#include "korvane/base/records.h"
#include "korvane/base/strings.h"
#include "korvane/graphics/logos.h"
#include "korvane/graphics/pen_moves.h"

namespace korvane {

namespace {

// Language 2 gives English. Language 3 gives the third text only when one is passed, otherwise
// French (not English). Any other value gives French. A null pick becomes an empty string, so the
// callers' strlen never sees null.
const char* Pick(int32_t language, const char* french, const char* english, const char* third = nullptr)
{
    if (language == 2) return english ? english : "";
    if (language == 3 && third) return third;
    return french ? french : "";
}

int32_t Length(const char* text)
{
    return static_cast<int32_t>(std::strlen(text));
}

void CopyPicked(const char* picked, char* target, int32_t capacity, int32_t& length)
{
    // A negative capacity counts as 0. No terminating zero is written; length tells the caller how
    // many bytes are valid. For example, "Plan" with capacity 3 copies "Pla" and sets length 3.
    length = std::min(Length(picked), std::max(capacity, 0));
    if (length > 0) std::memcpy(target, picked, static_cast<size_t>(length));
}

// An integer in 5 positions, right-justified; asterisks when it does not fit.
std::string Field5(int32_t value)
{
    char buf[16];
    // %5d pads but never truncates. 123456 prints six characters and becomes "*****", while -1234
    // is exactly five and is kept.
    std::snprintf(buf, sizeof buf, "%5d", value);
    return std::strlen(buf) > 5 ? std::string(5, '*') : std::string(buf);
}

}  // namespace

void ShowMessageLangue(const char* french, const char* english)
{
    const char* text = Pick(gPlanSettings.interfaceLanguage, french, english);
    GdiMessage(text, Length(text));
}

void AskOuiNonLangue(const char* french, const char* english, int32_t defaultYes, int32_t& answer)
{
    const char* text = Pick(gPlanSettings.interfaceLanguage, french, english);
    GdiAskYesNo(text, Length(text), defaultYes, answer);
}

void AskOuiNonAnnulerLangue(const char* french, const char* english, int32_t defaultYes, int32_t& answer)
{
    const char* text = Pick(gPlanSettings.interfaceLanguage, french, english);
    GdiAskYesNoCancel(text, Length(text), defaultYes, answer);
}

void ShowMessageLangue3(const char* french, const char* english, const char* third)
{
    const char* text = Pick(gPlanSettings.interfaceLanguage, french, english, third);
    GdiMessage(text, Length(text));
}

void ShowMessageEntierLangue(const char* french, const char* english, int32_t value)
{
    const char* text = Pick(gPlanSettings.interfaceLanguage, french, english);
    ShowMessageEntier(text, Length(text), Length(text), value);
}

void PickTexteDessin(const char* french, const char* english, char* target, int32_t capacity, int32_t& length)
{
    // The Dessin pickers follow drawingLanguage, for texts that go into the plan. The Interface
    // pickers and the message routines follow interfaceLanguage.
    CopyPicked(Pick(gPlanSettings.drawingLanguage, french, english), target, capacity, length);
}

void PickTexteDessin3(const char* french, const char* english, const char* third, char* target,
                      int32_t capacity, int32_t& length)
{
    CopyPicked(Pick(gPlanSettings.drawingLanguage, french, english, third), target, capacity, length);
}

void PickTexteInterface(const char* french, const char* english, char* target, int32_t capacity,
                        int32_t& length)
{
    CopyPicked(Pick(gPlanSettings.interfaceLanguage, french, english), target, capacity, length);
}

void PickTexteInterface3(const char* french, const char* english, const char* third, char* target,
                         int32_t capacity, int32_t& length)
{
    CopyPicked(Pick(gPlanSettings.interfaceLanguage, french, english, third), target, capacity, length);
}

void ShowMessageTexte(const char* text, int32_t length)
{
    int32_t used = 0;
    // Only the count that GetLongueurUtile computes is shown, not the full length passed in.
    GetLongueurUtile(text, length, used);
    GdiMessage(text, used);
}

void ShowErreurPlage(int32_t low, int32_t high)
{
    std::string text;
    // Unlike Pick, this test has no third-language branch. Every value except 2, including 3, gets
    // the French text.
    if (gPlanSettings.interfaceLanguage == 2)
        text = "Value is mismatched (" + Field5(low) + " - " + Field5(high) + ") !";
    else
        text = "Valeur incorrecte   (" + Field5(low) + " \xE0 " + Field5(high) + ") !";
    GdiMessage(text.c_str(), static_cast<int32_t>(text.size()));
}

void GetPlanNomTexte(char* text, int32_t length, int32_t& used)
{
    used = 0;
    // A non-positive length leaves the buffer untouched and answers used 0.
    if (length <= 0) return;
    // The buffer is blanked first, so bytes past a shorter name, or past the fileName field when
    // the buffer is larger, stay spaces. At most sizeof fileName bytes are copied. used is then
    // measured over the whole buffer.
    std::memset(text, ' ', static_cast<size_t>(length));
    const int32_t n = std::min<int32_t>(length, static_cast<int32_t>(sizeof gPlanIdentity.fileName));
    std::memcpy(text, gPlanIdentity.fileName, static_cast<size_t>(n));
    GetLongueurUtile(text, length, used);
}

}  // namespace korvane
