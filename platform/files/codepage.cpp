/*
 * Converts between single-byte code-page bytes and UTF-8, and settles how file names move between
 * disk bytes and the programs' cp1252 texts. Bytes from 0x80 up go through a 128-entry table per
 * code page, while NextCodePoint decodes UTF-8 one sequence at a time and AppendUtf8 encodes it.
 * ReadNameText backs DisplayFileName, DisplayMessageText and FileNameFromText: it passes runs of
 * valid UTF-8 through and reads each byte between them on its own through the cp1252 table.
 * TextFromFileName converts a name with FromUtf8 and keeps the result only if ToUtf8 and
 * DisplayFileName give back what the name gives.
 */
#include "platform/files/codepage.h"

#include <glib.h>

#include <array>
#include <cstdint>

namespace plat {
namespace {

// Unicode code points of the bytes 0x80 to 0xFF; 0xFFFD where the code page
// defines no character.
constexpr std::array<char32_t, 128> kCp1252High = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152,
    0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122,
    0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178, 0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF, 0x00B0, 0x00B1, 0x00B2, 0x00B3,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF, 0x00C0,
    0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7, 0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD,
    0x00CE, 0x00CF, 0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7, 0x00D8, 0x00D9, 0x00DA,
    0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF, 0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF, 0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4,
    0x00F5, 0x00F6, 0x00F7, 0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF,
};

constexpr std::array<char32_t, 128> kCp1251High = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0xFFFD, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, 0x0410,
    0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D,
    0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A,
    0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444,
    0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

const std::array<char32_t, 128>& HighTable(CodePage cp)
{
    return cp == CodePage::Cp1251 ? kCp1251High : kCp1252High;
}

// Encodes one code point in the shortest UTF-8 form for its range. For example, U+00E9 is below
// 0x800, so it gives 0xC0|(0xE9>>6)=0xC3 and then 0x80|(0xE9&0x3F)=0xA9.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

char32_t NextCodePoint(std::string_view text, size_t& i)
{
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    // The lead byte's top bits give the count of continuation bytes: 0xxxxxxx has none, 110xxxxx
    // one, 1110xxxx two and 11110xxx three. A stray continuation byte or any other lead gives -1.
    int extra = lead < 0x80           ? 0
                : (lead >> 5) == 0x6  ? 1
                : (lead >> 4) == 0xE  ? 2
                : (lead >> 3) == 0x1E ? 3
                                      : -1;
    // A bad lead, or a sequence that would run past the end of text, yields U+FFFD and consumes
    // only the lead byte, so the caller resumes at the very next byte.
    if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) {
        ++i;
        return 0xFFFD;
    }
    // Keeps the lead's payload bits through the mask 0x3F>>extra. For the bytes C3 A9, extra is 1
    // and c starts as 0x03, then becomes (0x03<<6)|0x29 = 0xE9, and i advances by 2.
    char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const unsigned char cont = byte(i + static_cast<size_t>(k));
        if ((cont & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (cont & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return c;
}

// ASCII bytes pass through and each high byte is replaced by its table entry and re-encoded, so
// the reserve is only a lower bound on the output size.
std::string ToUtf8(std::string_view bytes, CodePage cp)
{
    const auto& high = HighTable(cp);
    std::string out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        AppendUtf8(out, b < 0x80 ? char32_t(b) : high[b - 0x80]);
    }
    return out;
}

// Decodes sequence by sequence and maps each non-ASCII code point back by a linear search of the
// table; the first matching index k gives byte 0x80+k.
std::string FromUtf8(std::string_view utf8, CodePage cp)
{
    const auto& high = HighTable(cp);
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const char32_t c = NextCodePoint(utf8, i);
        if (c < 0x80) {
            out += static_cast<char>(c);
            continue;
        }
        char mapped = '?';
        for (size_t k = 0; k < high.size(); ++k) {
            // U+FFFD never matches, so invalid input and characters the page lacks both become
            // '?', never a byte the page leaves undefined.
            if (high[k] == c && c != 0xFFFD) {
                mapped = static_cast<char>(0x80 + k);
                break;
            }
        }
        out += mapped;
    }
    return out;
}

namespace {

// How a name text is read: for the screen, a control byte and a byte that
// cp1252 leaves undefined show as U+FFFD; a message keeps its line breaks and
// tabs; for a file name both stay the bytes they are, so that the name on disk
// is found again.
enum class NameReading { Screen, Message, FileName };

// A name text read as letters: each run of valid UTF-8 as it is, every other
// byte as cp1252.
std::string ReadNameText(std::string_view text, NameReading reading)
{
    std::string out;
    out.reserve(text.size());
    const char* p = text.data();
    const char* end = text.data() + text.size();
    while (p < end) {
        const gchar* valid = nullptr;
        g_utf8_validate(p, end - p, &valid);
        // For the screen the valid run is also cut at its first control byte, so that byte takes
        // the single-byte path below and shows as U+FFFD.
        if (reading == NameReading::Screen)
            for (const char* q = p; q < valid; ++q)
                if (static_cast<unsigned char>(*q) < 0x20 || *q == 0x7F) {
                    valid = q;
                    break;
                }
        out.append(p, static_cast<size_t>(valid - p));
        if (valid >= end) break;
        const auto b = static_cast<unsigned char>(*valid);
        // Bytes from 0x80 use the cp1252 table; a byte below 0x80 that ended a run has no letter
        // here and becomes U+FFFD.
        const char32_t c = b >= 0x80 ? kCp1252High[b - 0x80] : char32_t(0xFFFD);
        // For a file name, a byte with no cp1252 character is copied raw, so the bytes of the name
        // on disk come back; the other readings write U+FFFD as UTF-8.
        if (reading != NameReading::FileName || c != 0xFFFD)
            AppendUtf8(out, c);
        else
            out += static_cast<char>(b);
        p = valid + 1;
    }
    return out;
}

}  // namespace

std::string DisplayFileName(std::string_view name)
{
    return ReadNameText(name, NameReading::Screen);
}

std::string DisplayMessageText(std::string_view text)
{
    return ReadNameText(text, NameReading::Message);
}

std::string TextFromFileName(std::string_view name)
{
    // A name that is not valid UTF-8 is kept byte for byte, and ReadNameText reads its odd bytes
    // as cp1252 wherever it is shown.
    if (!g_utf8_validate(name.data(), static_cast<gssize>(name.size()), nullptr)) return std::string(name);
    std::string text = FromUtf8(name);
    // Only an all-ASCII name comes back unchanged, since every multi-byte sequence shrinks to one
    // byte; such a name is returned at once.
    if (text == name) return text;
    // The text must read back as the name wherever it is read: a letter that
    // cp1252 lacks, or cp1252 bytes that hold a UTF-8 sequence ("\xD4\x9F", "Ô" and
    // "Ÿ" in cp1252, is one Cyrillic letter in UTF-8), keep the name's bytes.
    if (ToUtf8(text) != name || DisplayFileName(text) != DisplayFileName(name)) return std::string(name);
    return text;
}

std::string FileNameFromText(std::string_view text)
{
    return ReadNameText(text, NameReading::FileName);
}

}  // namespace plat
