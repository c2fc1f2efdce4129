#include "tessaro/app/diaporama.h"

#include <algorithm>
#include <charconv>

#include "platform/files/ini.h"
#include "platform/files/ini_text.h"
#include "platform/files/paths.h"

namespace tessaro {

namespace {

// Every string read answers "vide" for a missing key: a value that holds it
// counts as absent.
std::optional<std::string> ReadString(std::string_view text, std::string_view section, std::string_view key,
                                      size_t maxLength)
{
    std::string value;
    if (!plat::FindIniValue(text, section, key, value)) return std::nullopt;
    if (value.size() > maxLength) value.resize(maxLength);
    if (value.find("vide") != std::string::npos) return std::nullopt;
    return value;
}

std::optional<int32_t> ReadInt(std::string_view text, std::string_view section, std::string_view key)
{
    std::string value;
    if (!plat::FindIniValue(text, section, key, value) || value.empty()) return std::nullopt;
    return plat::LeadingInteger(value);
}

// One more than the largest b of the sections "File<b>": no slide lies beyond.
int64_t SlideSectionBound(std::string_view text)
{
    int64_t bound = 0;
    for (const std::string& name : plat::IniSectionNames(text)) {
        if (name.size() < 5 || plat::CompareNoCase(name.substr(0, 4), "file") != 0) continue;
        int64_t b = 0;
        const char* first = name.data() + 4;
        const char* last = name.data() + name.size();
        if (auto [end, error] = std::from_chars(first, last, b);
            error == std::errc() && end == last && b >= 0)
            bound = std::max(bound, b + 1);
    }
    return bound;
}

}  // namespace

DiaporamaContents ParseDiaporama(std::string_view text)
{
    DiaporamaContents contents;
    contents.version = ReadInt(text, "Version", "Num").value_or(-1);
    contents.count = ReadInt(text, "Global", "Nb").value_or(-1);
    if (contents.count == -1) return contents;
    contents.ground = ReadString(text, "Preferences", "Sol", 254).has_value();

    const int64_t last = std::min<int64_t>(contents.count, SlideSectionBound(text));
    for (int64_t b = 0; b < last && static_cast<int32_t>(contents.slides.size()) < kMaxSlides; ++b) {
        const std::string section = "File" + std::to_string(b);
        std::optional<std::string> model = ReadString(text, section, "FichierDemo", 254);
        if (!model) continue;
        DiapositiveRecord slide;
        slide.modelPath = *model;
        slide.caption = *model;
        if (std::optional<std::string> rotation = ReadString(text, section, "Rotation", 49))
            slide.rotation = plat::LeadingInteger(*rotation) == 1 ? 1 : 0;
        if (std::optional<std::string> tempo = ReadString(text, section, "Tempo", 49))
            slide.tempo = plat::LeadingInteger(*tempo);
        if (std::optional<std::string> info = ReadString(text, section, "Info", 254)) slide.caption = *info;
        contents.slides.push_back(std::move(slide));
    }
    return contents;
}

DiaporamaContents ReadDiaporamaFile(const std::string& path)
{
    std::string text;
    if (!plat::ReadWholeFile(path, text)) return DiaporamaContents();
    return ParseDiaporama(text);
}

std::string DiaporamaFolderOf(const std::string& path)
{
    const size_t separator = path.find_last_of("/\\");
    return separator == std::string::npos ? std::string() : path.substr(0, separator);
}

std::string ResolveSlidePath(const std::string& folder, int32_t version, const std::string& modelPath)
{
    return version >= 1 ? folder + "\\" + modelPath : folder + "\\vue3D\\" + modelPath;
}

std::string FormatDiaporama(int32_t version, const DiapositiveTable& slides)
{
    std::string text = "[Version]\r\n";
    text += version == 0 ? "num = 0\r\n" : "num = 2\r\n";
    for (size_t j = 0; j < slides.size(); ++j) {
        const DiapositiveRecord& slide = slides[j];
        text += "[File" + std::to_string(j) + "]\r\n";
        text += "FichierDemo = " + slide.modelPath + "\r\n";
        text += slide.rotation ? "Rotation = 1\r\n" : "Rotation = 0\r\n";
        text += "Tempo = " + std::to_string(slide.tempo) + "\r\n";
        text += "Info = " + slide.caption + "\r\n";
    }
    text += "[Global]\r\nNb = " + std::to_string(slides.size()) + "\r\n";
    return text;
}

bool WriteDiaporamaFile(const std::string& path, int32_t version, const DiapositiveTable& slides)
{
    return plat::WriteWholeFile(path, FormatDiaporama(version, slides));
}

uint32_t SlideTimerPeriod(int32_t tempo)
{
    const int64_t period = int64_t{tempo} * 1000;
    return static_cast<uint32_t>(std::clamp<int64_t>(period, 1000, 0x7FFFFFFF));
}

}  // namespace tessaro
