// Text utilities and the studies-list lookup.
#include "korvane/base/strings.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>

#include "korvane/base/fixed_text.h"
#include "korvane/base/records.h"
#include "korvane/base/support.h"
#include "platform/files/paths.h"

namespace korvane {

void BlankString(char* text, int32_t n)
{
    // Widths outside 1..255 are ignored, so a negative or oversized width never reaches memset.
    if (text == nullptr || n <= 0 || n > 255) return;
    std::memset(text, ' ', static_cast<size_t>(n));
}

void BlankStrings3(char* text1, char* text2, char* text3, int32_t n)
{
    BlankString(text1, n);
    BlankString(text2, n);
    BlankString(text3, n);
}

void UpperCase(char* text, int32_t n)
{
    // Only ASCII a–z change. cp1252 accented letters (bytes above 127) are left as they are.
    for (int32_t k = 0; k < n; ++k) {
        unsigned char c = static_cast<unsigned char>(text[k]);
        if (c >= 97 && c <= 122) text[k] = static_cast<char>(c - 32);
    }
}

void LowerCase(char* text, int32_t n)
{
    for (int32_t k = 0; k < n; ++k) {
        unsigned char c = static_cast<unsigned char>(text[k]);
        if (c >= 65 && c <= 90) text[k] = static_cast<char>(c + 32);
    }
}

int32_t LastNonBlank(const char* text, int32_t width)
{
    // Any byte up to 32 (blank or control) counts as padding, while bytes above 127 count as text.
    // Example: "AB \t" with width 4 gives 2.
    for (int32_t k = width; k >= 1; --k)
        if (static_cast<unsigned char>(text[k - 1]) > 32) return k;
    return 0;
}

int32_t GetLongueurChamp(const char* text, int32_t width)
{
    return LastNonBlank(text, width);
}

void GetLongueurUtile(const char* text, int32_t length, int32_t& used)
{
    used = LastNonBlank(text, length);
}

int32_t CountBeforeCR(const char* text, int32_t width)
{
    for (int32_t k = 0; k < width; ++k)
        if (text[k] == '\r') return k;
    return width;
}

void FormatDateJour(char* out8)
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    int year = local.tm_year + 1900;
    // Two-digit year: 2024 gives 24, and 1999 gives 99.
    int yy = year >= 2000 ? year - 2000 : year - 1900;
    int values[3] = {local.tm_mday, local.tm_mon + 1, yy % 100};
    std::memcpy(out8, "xx/xx/xx", 8);
    // Writes two digits at offsets 0, 3 and 6, leaving the slashes. A day of 5 becomes "05".
    for (int k = 0; k < 3; ++k) {
        out8[3 * k] = static_cast<char>('0' + values[k] / 10);
        out8[3 * k + 1] = static_cast<char>('0' + values[k] % 10);
    }
}

void FileNameFromPath(const char* path, int32_t pathWidth, char* out, int32_t outWidth)
{
    if (out == nullptr || outWidth <= 0) return;
    std::memset(out, ' ', static_cast<size_t>(outWidth));
    if (path == nullptr || pathWidth <= 0) return;
    // The search for the separator starts at the used length, so trailing blanks are skipped.
    // Example: "C:\plans\a.pln  " with width 16 has used length 14 and s = 9, which copies the
    // five characters "a.pln".
    int32_t used = GetLongueurChamp(path, pathWidth);
    int32_t s = 0;
    for (int32_t k = used; k >= 1; --k) {
        if (path[k - 1] == '\\' || path[k - 1] == '/') {
            s = k;
            break;
        }
    }
    if (s > 0) {
        int32_t n = std::min(used - s, outWidth);
        if (n > 0) std::memcpy(out, path + s, static_cast<size_t>(n));
    } else {
        // Without a separator, the whole field is copied, trailing blanks included, cut to
        // outWidth.
        std::memcpy(out, path, static_cast<size_t>(std::min(pathWidth, outWidth)));
    }
}

namespace {

// The text of columns [from, from + width) of a line, blank padded.
std::string Columns(const std::string& line, size_t from, size_t width)
{
    std::string s(width, ' ');
    if (from < line.size()) line.copy(s.data(), std::min(width, line.size() - from), from);
    return s;
}

// A real field is only checked: blanks, sign, digits, one point and an exponent.
bool CheckRealField(const std::string& field)
{
    for (char c : field)
        if (!(c == ' ' || c == '+' || c == '-' || c == '.' || c == 'E' || c == 'e' || (c >= '0' && c <= '9')))
            return false;
    return true;
}

}  // namespace

void LookupEtude(const char* name, int32_t n, int32_t study, char* out1, char* out2, int32_t& found)
{
    found = 0;
    // In presentation modes or folder mode, the lookup ends with found 0 before the outputs are
    // blanked, so out1 and out2 keep their previous contents.
    if (gModeRecord.programMode == kModePresentation ||
        gModeRecord.programMode == kModePresentationOperations || gModeRecord.folderMode == 1)
        return;
    std::string path = gFolderRecord.dataRoot + std::string(name, static_cast<size_t>(std::max(n, 0)));
    std::memset(out1, ' ', 40);
    std::memset(out2, ' ', 40);
    if (FileExists(path) == 0) return;
    std::ifstream in(plat::NativePath(path), std::ios::binary);
    if (!in) return;
    std::string line;
    while (std::getline(in, line)) {
        // Drops the carriage return of CRLF lines, so the column positions stay the same for both
        // line endings.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        int32_t number = 0;
        // Record layout: number in columns 0–5, texts in 6–45 and 46–85, drawer in 86–101, real
        // field in 102–106. Short lines are blank-padded by Columns. The first line with an
        // unreadable number or a bad real field ends the list, and later lines are never read.
        if (!ReadFixedInt(Columns(line, 0, 6).data(), 6, number) || !CheckRealField(Columns(line, 102, 5)))
            break;
        std::string text1 = Columns(line, 6, 40);
        // Records whose first text starts with two blanks are skipped. Each later match overwrites
        // the outputs, so the last valid match wins.
        if (number != study || text1.compare(0, 2, "  ") == 0) continue;
        found = 1;
        std::memcpy(out1, text1.data(), 40);
        std::memcpy(out2, Columns(line, 46, 40).data(), 40);
        std::memcpy(gPlanIdentity.drawer, Columns(line, 86, 16).data(), 16);
    }
}

}  // namespace korvane
