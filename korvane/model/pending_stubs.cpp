// PLACEHOLDER: temporary bodies of routines that other parts of the program will
// provide (the GDI layer's message box, the point input, the panel widths), so
// that the plan file readers link and run. Each goes away when the real one lands.
#include <algorithm>
#include <string>

#include "korvane/model/pending.h"
#include "platform/app/message_box.h"
#include "platform/files/codepage.h"

namespace korvane {

void GdiMessage(const char* text, int32_t n)
{
    std::string bytes(text, static_cast<size_t>(std::max(n, 0)));
    plat::MessageBox(nullptr, plat::ToUtf8(bytes), "Message", plat::BoxButtons::Ok);
}

void SetPointReferenceLength(float) {}
void SetSystemeBanche(int32_t) {}

}  // namespace korvane
