// The current DXF output of the drawing layer.
#include "korvane/graphics/dxf_output.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "korvane/graphics/graphics_state.h"
#include "platform/files/codepage.h"

namespace korvane {

namespace {
DxfOutput* gDxfOutput = nullptr;
}

DxfOutput* CurrentDxfOutput()
{
    return gDxfOutput;
}

DxfOutput* SetDxfOutput(DxfOutput* output)
{
    DxfOutput* previous = gDxfOutput;
    gDxfOutput = output;
    return previous;
}

// Runs for every entity of a plan, so it first skips the blank padding eight bytes at a time and
// then trims the rest byte by byte.
std::string_view DxfLayerName()
{
    // Asked for every entity of a plan: the blanks that fill the field are
    // passed over eight at a time first.
    const char* layer = gDxfCalqueState.layer;
    size_t n = DxfCalqueState::kNameLength;
    constexpr uint64_t kBlanks = 0x2020202020202020u;
    // Steps back one 8-byte word at a time while that word is all blanks or all zero bytes. A word
    // that holds any other byte stops the loop, and the byte loop below trims the word's trailing
    // blanks and zeros.
    for (uint64_t word = 0; n >= 8; n -= 8) {
        std::memcpy(&word, layer + n - 8, 8);
        if (word != kBlanks && word != 0) break;
    }
    while (n > 0 && (layer[n - 1] == ' ' || layer[n - 1] == '\0')) --n;
    return std::string_view(layer, n);
}

std::string DxfTextOfName(std::string_view name)
{
    const std::string letters = plat::DisplayFileName(name);
    std::string text;
    text.reserve(letters.size());
    for (size_t i = 0; i < letters.size();) {
        const size_t start = i;
        const char32_t code = plat::NextCodePoint(letters, i);
        const std::string_view letter = std::string_view(letters).substr(start, i - start);
        // A literal backslash that is followed by "U+" would read as an escape, so it is written
        // as the escape of the backslash itself.
        if (letter == "\\" && letters.compare(i, 2, "U+") == 0) {
            text += "\\U+005C";
            continue;
        }
        const std::string cp1252 = plat::FromUtf8(letter);
        // FromUtf8 answers "?" for a letter cp1252 lacks. A real question mark is still kept as it
        // is.
        if (cp1252 != "?" || letter == "?") {
            text += cp1252;
            continue;
        }
        if (code > 0xFFFF || code == 0xFFFD) {
            text += '?';
            continue;
        }
        char escape[8];
        // Four hex digits, for example code 0x0141 gives "\U+0141".
        std::snprintf(escape, sizeof escape, "\\U+%04X", static_cast<unsigned>(code));
        text += escape;
    }
    return text;
}

}  // namespace korvane
