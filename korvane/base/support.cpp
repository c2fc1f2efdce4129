/*
 * Converts between the plan code's blank-padded, fixed-length texts and C++ strings, and serves
 * that code's file, folder and user-name requests in the same calling form. Most entry points
 * first cut the padded argument with TrimmedView, which stops at the first zero byte and drops
 * trailing blanks. Two pieces of state are shared. The symbol-insertion seam is replaced by
 * SetSymbolInsertion and called by both symbol inserters. A single directory listing is filled by
 * FindFirstEntry and handed out one name per call by FindNextEntry. The hooks at the end answer
 * every request with blank or zero results.
 */
#include "korvane/base/support.h"

#include <glib.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <utility>
#include <vector>

#include "korvane/base/messages.h"
#include "korvane/base/records.h"
#include "korvane/base/strings.h"
#include "platform/files/codepage.h"
#include "platform/files/ini.h"
#include "platform/files/paths.h"

namespace korvane {
namespace {

// Null until SetSymbolInsertion installs one; until then InsertSymbolFrom builds the path but
// inserts nothing.
SymbolInsertion gInsertSymbol = nullptr;

// A fixed-length text up to its first zero byte, trailing blanks removed.
std::string_view TrimmedView(const char* text, int32_t n)
{
    // A null text or a width of 0 or less gives an empty view, so callers need no checks of their
    // own.
    if (text == nullptr || n <= 0) return {};
    // strnlen stops at n, so a buffer with no zero byte is read for exactly n bytes and never
    // beyond.
    const size_t length = strnlen(text, static_cast<size_t>(n));
    std::string_view view(text, length);
    while (!view.empty() && view.back() == ' ') view.remove_suffix(1);
    return view;
}

// The one directory listing of the plan code: the names left to hand out.
struct Listing {
    // True only while names holds at least one name not yet handed out; FindNextEntry clears it
    // right after the last one.
    bool open = false;
    std::vector<std::string> names;
    // Index of the next name to hand out; each FindFirstEntry resets it to 0.
    size_t next = 0;
};
Listing gListing;

// At most the first 260 characters of the name are looked at. For the name "X:\A\logo.bmp" and the
// folder "\TALV\IMAGES", the path is dataRoot + "\TALV\IMAGES\logo.bmp".
void InsertSymbolFrom(std::string_view folder, const char* name, int32_t n, float& x, float& y, float& scale)
{
    const std::string_view text = TrimmedView(name, std::min(n, 260));
    const size_t lastBackslash = text.rfind('\\');
    if (lastBackslash == std::string_view::npos) return;
    std::string path = gFolderRecord.dataRoot;
    path += folder;
    // The substring keeps the backslash itself, so the folder needs no trailing separator.
    path += text.substr(lastBackslash);
    char padded[261];
    // The padded buffer holds at most 261 bytes and gets no terminator; a longer path is cut, and
    // length tells the seam how many bytes are real.
    int32_t length = StringToPaddedText(path, padded, static_cast<int32_t>(sizeof padded));
    if (gInsertSymbol) gInsertSymbol(padded, length, x, y, scale);
}

}  // namespace

SymbolInsertion SetSymbolInsertion(SymbolInsertion insert)
{
    // Returns the previous seam so that a caller can put it back.
    return std::exchange(gInsertSymbol, insert);
}

void TrimTrailingBlanks(std::string& text)
{
    // A text of blanks only finds no position and is emptied completely; "ab  " becomes "ab".
    const size_t end = text.find_last_not_of(' ');
    text.erase(end == std::string::npos ? 0 : end + 1);
}

std::string PaddedTextToString(const char* text, int32_t n)
{
    return std::string(TrimmedView(text, n));
}

void TerminateText(char* text, int32_t width, int32_t n)
{
    // Positions below 0, or at width and beyond, are ignored, so the write stays inside the
    // buffer.
    if (n >= 0 && n < width) text[n] = '\0';
}

int32_t StringToPaddedText(std::string_view text, char* dest, int32_t n)
{
    if (dest == nullptr || n <= 0) return 0;
    // The whole destination is blanked first, so whatever the copy does not reach is padding; no
    // zero byte is written. "ab" into 5 gives "ab   " and returns 2.
    std::memset(dest, ' ', static_cast<size_t>(n));
    const size_t count = std::min(text.size(), static_cast<size_t>(n));
    if (count > 0) std::memcpy(dest, text.data(), count);
    return static_cast<int32_t>(count);
}

int32_t TextToInt(const char* text, int32_t n, int32_t& value)
{
    // A null text or a width of 0 or less is parsed as an empty text; the parsed value is both
    // stored and returned.
    value = plat::LeadingInteger(text == nullptr || n <= 0 ? std::string_view()
                                                           : std::string_view(text, static_cast<size_t>(n)));
    return value;
}

void IntToText(int32_t value, char* dest, int32_t destSize, int32_t& length)
{
    char digits[16];
    // Sixteen bytes hold any int32_t in decimal, sign included, so to_chars always succeeds here.
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    const auto count = static_cast<int32_t>(result.ptr - digits);
    // The digits are cut to the destination size: -1234 into 3 bytes writes "-12" with length 3. A
    // size of 0 or less writes nothing and gives length 0.
    length = std::min(count, std::max(destSize, 0));
    if (dest != nullptr && length > 0) std::memcpy(dest, digits, static_cast<size_t>(length));
}

void SwapWords(int32_t& a, int32_t& b)
{
    std::swap(a, b);
}

int32_t FileExists(const char* name, int32_t n)
{
    return FileExists(TrimmedView(name, n));
}

int32_t FileExists(std::string_view name)
{
    // An empty name is reported as missing without asking the platform.
    if (name.empty()) return 0;
    // The name goes as it is: a name listed from disk may be bytes of no encoding.
    return plat::RegularFileExists(name) || plat::DirectoryExists(name) ? 1 : 0;
}

int32_t CopyFileByName(const char* source, int32_t ns, const char* dest, int32_t nd)
{
    // The plan code's names are stored Windows names: one that differs only in
    // case from a file is that file, as for every other lookup of a stored name.
    return plat::CopyFileReplacing(TrimmedView(source, ns), plat::NativePath(TrimmedView(dest, nd))) ? 1 : 0;
}

std::string FileNameExt(std::string_view path)
{
    // Cuts after the last backslash, slash or colon, so "C:\D\plan.pln" and "C:plan.pln" both give
    // "plan.pln"; a path ending in a separator gives an empty name.
    const size_t cut = path.find_last_of("\\/:");
    return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

// Reads from six characters before the last underscore onward, so "AB123456_7" is read from
// "123456_7". With no underscore, or one within the first six characters, number keeps its
// incoming value. Either way a result of 0 becomes 1.
void StudyNumberFromName(const char* name, int32_t n, int32_t& number)
{
    const std::string_view text = TrimmedView(name, n);
    const size_t underscore = text.rfind('_');
    if (underscore != std::string_view::npos && underscore >= 6)
        number = plat::LeadingInteger(text.substr(underscore - 6));
    if (number == 0) number = 1;
}

// Reads just after the last underscore, so "PLAN_12" gives 12. Without an underscore the incoming
// value stays, and 0 becomes 1.
void IndexFromName(const char* name, int32_t n, int32_t& number)
{
    const std::string_view text = TrimmedView(name, n);
    const size_t underscore = text.rfind('_');
    if (underscore != std::string_view::npos) number = plat::LeadingInteger(text.substr(underscore + 1));
    if (number == 0) number = 1;
}

// Splits at the last separator into a folder, which keeps that separator, and a mask. "C:\D\*.PLN"
// lists "C:\D\" with "*.PLN", and a bare "*.PLN" lists "." with it. Any earlier listing is
// replaced.
void FindFirstEntry(const char* pattern, int32_t n)
{
    const std::string text(TrimmedView(pattern, n));
    const size_t cut = text.find_last_of("\\/");
    const std::string folder = cut == std::string::npos ? "." : text.substr(0, cut + 1);
    const std::string mask = cut == std::string::npos ? text : text.substr(cut + 1);
    gListing.names = plat::ListFiles(folder, mask);
    gListing.next = 0;
    gListing.open = !gListing.names.empty();
}

void FindNextEntry(char* out, int32_t n)
{
    // With no listing open, including after the last name, the output is all blanks.
    if (!gListing.open) {
        StringToPaddedText({}, out, n);
        return;
    }
    StringToPaddedText(plat::TextFromFileName(gListing.names[gListing.next]), out, n);
    // The listing closes and frees its names as soon as the last one is handed out, not on the
    // following call.
    if (++gListing.next >= gListing.names.size()) {
        gListing.open = false;
        gListing.names.clear();
    }
}

std::string GetPlanName()
{
    // A stored name whose first byte is '%' gives no plan name.
    if (gPlanIdentity.fileName[0] == '%') return {};
    return PaddedTextToString(gPlanIdentity.fileName, sizeof gPlanIdentity.fileName);
}

std::string GetDossierName()
{
    if (gFolderRecord.studyFolder.empty()) return {};
    // In both presentation modes the kept study name is returned instead of the folder's name.
    if (gModeRecord.programMode == kModePresentation ||
        gModeRecord.programMode == kModePresentationOperations)
        return gFolderRecord.keptStudyName;
    std::string_view folder = gFolderRecord.studyFolder;
    while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.remove_suffix(1);
    return plat::TextFromFileName(FileNameExt(folder));
}

std::string GetWindowsUserName()
{
    const char* name = g_get_user_name();
    std::string text = name == nullptr ? std::string() : plat::FromUtf8(name);
    // A name reported as "unknown" is treated as no name, and the result is capped at 48
    // characters.
    if (text == "unknown") text.clear();
    if (text.size() > 48) text.resize(48);
    return text;
}

void InsertImageSymbol(const char* name, int32_t n, float& x, float& y, float& scale)
{
    InsertSymbolFrom("\\TALV\\IMAGES", name, n, x, y, scale);
}

void InsertFormatSymbol(const char* name, int32_t n, float& x, float& y, float& scale)
{
    InsertSymbolFrom("\\TALV\\FORMAT", name, n, x, y, scale);
}

void CheckHabillageName(const char* name, int32_t n)
{
    std::string upper(TrimmedView(name, n));
    // The name is upper-cased first, so the check for two ".HAB" occurrences ignores case:
    // "plan.hab.Hab" raises the warning and "plan.hab" does not.
    UpperCase(upper.data(), static_cast<int32_t>(upper.size()));
    const size_t first = upper.find(".HAB");
    if (first != std::string::npos && upper.find(".HAB", first + 1) != std::string::npos) {
        ShowError(
            "ATTENTION!!!!\n\nLe nom du fichier habillage pose probl\xE8me\n\nContactez le service "
            "informatique");
    }
}

void TitleTextHook(char* text, int32_t& length)
{
    // Blanks the caller's buffer and reports length 0, so the title stays empty.
    if (text != nullptr && length > 0) std::memset(text, ' ', static_cast<size_t>(length));
    length = 0;
}

void QueryItemNameHook(const char* /*code*/, char* text20, int32_t& status, int32_t& /*flag*/)
{
    // Always answers with twenty blanks and status 0; code and flag are not used.
    if (text20 != nullptr) std::memset(text20, ' ', 20);
    status = 0;
}

void SnapPointHook(const void* /*settings*/, const float* /*point*/, float* /*out*/, int32_t& found)
{
    // Reports that no point was found and leaves out untouched.
    found = 0;
}

}  // namespace korvane
