// Temporary bodies of routines that other parts of the program will provide
// (message boxes, the file layer, the support library). They let the plan file
// readers link and run in tests; each goes away when the real one lands. The
// message boxes show nothing: they record what they were asked to show.
#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

#include "korvane/model/pending.h"
#include "korvane/shell/messages.h"
#include "korvane/shell/records.h"
#include "korvane/shell/support.h"
#include "platform/files/paths.h"

namespace korvane {

std::vector<std::string>& PendingMessageLog()
{
    static std::vector<std::string> log;
    return log;
}

namespace {
void Record(const char* caption, const char* text)
{
    PendingMessageLog().push_back(std::string(caption) + "|" + (text ? text : ""));
}
}  // namespace

int32_t ShowMessageBox(WindowHandle, const char* text, const char* caption, int32_t)
{
    Record(caption, text);
    return kAnswerOk;
}

void GdiMessage(const char* text, int32_t n)
{
    Record("Message", std::string(text, static_cast<size_t>(std::max(n, 0))).c_str());
}

void SetPointReferenceLength(float) {}
void SetSystemeBanche(int32_t) {}

bool IsEnglish() { return gPlanSettings.interfaceLanguage == kLangueAnglais; }
WindowHandle MainWindow() { return nullptr; }

int32_t ShowError(WindowHandle, const char* french, const char* english)
{
    if (IsEnglish() && english) {
        Record("Error!", english);
    } else {
        Record("Erreur!", french);
    }
    return kAnswerOk;
}

int32_t ShowError(const char* french, const char* english) { return ShowError(nullptr, french, english); }

int32_t ShowErrorText(const char* text, int32_t n)
{
    std::string s(text, static_cast<size_t>(std::clamp(n, 0, 255)));
    s = s.substr(0, std::strlen(s.c_str()));
    return ShowError(s.c_str());
}

int32_t FileExists(std::string_view name)
{
    std::string path(name);
    while (!path.empty() && path.back() == ' ') path.pop_back();
    return plat::RegularFileExists(plat::NativePath(path)) || plat::DirectoryExists(plat::NativePath(path))
               ? 1
               : 0;
}

int32_t FileExists(const char* name, int32_t n)
{
    return FileExists(std::string_view(name, static_cast<size_t>(std::max(n, 0))));
}

int32_t TextToInt(const char* text, int32_t n, int32_t& value)
{
    int32_t i = 0;
    while (i < n && text[i] == ' ') ++i;
    bool negative = false;
    if (i < n && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    int64_t v = 0;
    while (i < n && text[i] >= '0' && text[i] <= '9' && v < 10000000000LL) v = v * 10 + (text[i++] - '0');
    v = negative ? -v : v;
    value = static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
    return value;
}

}  // namespace korvane

namespace plat {

std::string NativePath(std::string_view path)
{
    std::string out(path);
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

bool RegularFileExists(std::string_view path)
{
    struct stat st;
    return ::stat(std::string(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(std::string_view path)
{
    struct stat st;
    return ::stat(std::string(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool ReadWholeFile(std::string_view path, std::string& contents)
{
    std::ifstream in(std::string(path), std::ios::binary | std::ios::ate);
    if (!in) return false;
    std::streamoff size = in.tellg();
    if (size < 0) return false;
    contents.resize(static_cast<size_t>(size));
    in.seekg(0);
    return static_cast<bool>(in.read(contents.data(), size));
}

}  // namespace plat
