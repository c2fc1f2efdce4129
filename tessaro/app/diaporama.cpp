/*
 * Reads slide-show INI text into a slide table and writes the table back as INI text. When a show
 * is saved into another folder, each slide's model path is changed so that it still leads to the
 * same model. ParseDiaporama reads only the File<b> sections numbered below the declared count,
 * while FormatDiaporama numbers slides from 0 and writes the table size as the count.
 * SlideModelPathFor tries a relative path before the whole one and accepts a path only if writing
 * and reading it again returns it unchanged and it leads back to the target file.
 */
#include "tessaro/app/diaporama.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <set>

#include "platform/files/codepage.h"
#include "platform/files/ini.h"
#include "platform/files/ini_text.h"
#include "platform/files/paths.h"

namespace tessaro {

namespace {

// Every string read answers "vide" for a missing key: a value that holds it
// counts as absent.
std::optional<std::string> ReadString(const plat::IniDocument& file, std::string_view section,
                                      std::string_view key, size_t maxLength)
{
    std::string value;
    if (!file.Find(section, key, value)) return std::nullopt;
    // The value is cut before the check, so a "vide" that lies past maxLength no longer makes the
    // value absent.
    if (value.size() > maxLength) value.resize(maxLength);
    if (value.find("vide") != std::string::npos) return std::nullopt;
    return value;
}

std::optional<int32_t> ReadInt(const plat::IniDocument& file, std::string_view section, std::string_view key)
{
    std::string value;
    // An empty value counts as absent, so "Nb =" with nothing after it leaves count at -1.
    if (!file.Find(section, key, value) || value.empty()) return std::nullopt;
    return plat::LeadingInteger(value);
}

// The numbers b of the sections "File<b>", in ascending order: no slide lies
// elsewhere (the file's count may be far larger than the sections it holds).
std::set<int64_t> SlideSectionNumbers(std::string_view text)
{
    std::set<int64_t> numbers;
    for (const std::string& name : plat::IniSectionNames(text)) {
        // The prefix is matched without regard to case, so "FILE3" counts. The number must fill
        // the rest of the name and be at least 0, so "File3a" and "File-1" are skipped.
        if (name.size() < 5 || plat::CompareNoCase(name.substr(0, 4), "file") != 0) continue;
        int64_t b = 0;
        const char* first = name.data() + 4;
        const char* last = name.data() + name.size();
        if (auto [end, error] = std::from_chars(first, last, b);
            error == std::errc() && end == last && b >= 0)
            numbers.insert(b);
    }
    return numbers;
}

// Whether a slide-show file that gives a slide this model path reads it back
// whole: not cut, not taken for absent ("vide"), not trimmed, one line.
bool ReadsBack(const std::string& modelPath)
{
    DiapositiveRecord slide;
    slide.modelPath = modelPath;
    // Writes the slide and reads it back. A path that holds "vide", or one longer than
    // kModelPathMax, comes back different and fails the check.
    const DiaporamaContents read = ParseDiaporama(FormatDiaporama(2, {slide}));
    return read.slides.size() == 1 && read.slides.front().modelPath == modelPath;
}

}  // namespace

DiaporamaContents ParseDiaporama(std::string_view text)
{
    DiaporamaContents contents;
    // The text is split once for all its look-ups.
    const plat::IniDocument file{std::string(text)};
    contents.version = ReadInt(file, "Version", "Num").value_or(-1);
    contents.count = ReadInt(file, "Global", "Nb").value_or(-1);
    // Without a count no slide is read, and ground stays false.
    if (contents.count == -1) return contents;
    contents.ground = ReadString(file, "Preferences", "Sol", 254).has_value();

    for (const int64_t b : SlideSectionNumbers(text)) {
        // The numbers come in ascending order, so the first number at or past the count ends the
        // loop; e.g. Nb=2 with sections File0, File5 and File1 reads File0 and File1.
        if (b >= contents.count || static_cast<int32_t>(contents.slides.size()) >= kMaxSlides) break;
        const std::string section = "File" + std::to_string(b);
        std::optional<std::string> model = ReadString(file, section, "FichierDemo", kModelPathMax);
        // A section without a usable model is skipped, and the table closes up with no gap.
        if (!model) continue;
        DiapositiveRecord slide;
        slide.modelPath = *model;
        slide.caption = *model;
        if (std::optional<std::string> rotation = ReadString(file, section, "Rotation", 49))
            slide.rotation = plat::LeadingInteger(*rotation) == 1 ? 1 : 0;
        if (std::optional<std::string> tempo = ReadString(file, section, "Tempo", 49))
            slide.tempo = plat::LeadingInteger(*tempo);
        if (std::optional<std::string> info = ReadString(file, section, "Info", 254)) slide.caption = *info;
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
    // A path with no separator has no folder and gives an empty string.
    return separator == std::string::npos ? std::string() : path.substr(0, separator);
}

std::string ResolveSlidePath(const std::string& folder, int32_t version, const std::string& modelPath)
{
    if (!modelPath.empty() && modelPath.front() == '/') return modelPath;
    // Version 0 and -1 (a file without a version) look in the vue3D subfolder. The parts are
    // joined with a backslash.
    return version >= 1 ? folder + "\\" + modelPath : folder + "\\vue3D\\" + modelPath;
}

std::optional<std::string> SlideModelPathFor(const std::string& folder, int32_t version,
                                             const std::string& file)
{
    const std::string target = plat::FullPath(file);
    // A file whose whole path cannot be made gets no model path.
    if (target.empty()) return std::nullopt;
    const auto leadsBack = [&](const std::string& modelPath) {
        return ReadsBack(modelPath) && plat::FullPath(ResolveSlidePath(folder, version, modelPath)) == target;
    };
    if (!folder.empty()) {
        // "." resolves to the folder that slides are looked up from, including vue3D below version
        // 1, so the relative path starts from there.
        const std::filesystem::path from = plat::FullPath(ResolveSlidePath(folder, version, "."));
        std::string relative = std::filesystem::path(target).lexically_relative(from).string();
        // E.g. "../VUE3D/maison.vtx" becomes "..\VUE3D\maison.vtx", matching the joins in
        // ResolveSlidePath.
        std::replace(relative.begin(), relative.end(), '/', '\\');
        relative = plat::TextFromFileName(relative);
        if (leadsBack(relative)) return relative;
    }
    std::string whole = plat::TextFromFileName(target);
    if (leadsBack(whole)) return whole;
    return std::nullopt;
}

int32_t SavedDiaporamaVersion(int32_t version)
{
    return version == 0 ? 0 : 2;
}

std::string CaptionToDraw(const DiapositiveRecord& slide)
{
    return plat::FromUtf8(plat::DisplayMessageText(slide.caption));
}

std::string FormatDiaporama(int32_t version, const DiapositiveTable& slides)
{
    std::string text = "[Version]\r\n";
    // The saved version is written, not the one read, so a file read as -1 is written as 2.
    text += "num = " + std::to_string(SavedDiaporamaVersion(version)) + "\r\n";
    for (size_t j = 0; j < slides.size(); ++j) {
        const DiapositiveRecord& slide = slides[j];
        // Sections are numbered by table position, so gaps in the read file disappear.
        text += "[File" + std::to_string(j) + "]\r\n";
        text += "FichierDemo = " + slide.modelPath + "\r\n";
        text += slide.rotation ? "Rotation = 1\r\n" : "Rotation = 0\r\n";
        text += "Tempo = " + std::to_string(slide.tempo) + "\r\n";
        text += "Info = " + slide.caption + "\r\n";
    }
    // Nb is the table size, which matches the sections File0 to File<Nb-1> written above.
    text += "[Global]\r\nNb = " + std::to_string(slides.size()) + "\r\n";
    return text;
}

bool WriteDiaporamaFile(const std::string& path, int32_t version, const DiapositiveTable& slides)
{
    return plat::WriteWholeFile(path, FormatDiaporama(version, slides));
}

DiaporamaSaving SaveDiaporamaAs(const std::string& path, const std::string& folder, int32_t version,
                                const DiapositiveTable& slides)
{
    const std::string savedFolder = DiaporamaFolderOf(plat::FullPath(path));
    const int32_t savedVersion = SavedDiaporamaVersion(version);
    DiaporamaSaving saving;
    DiapositiveTable saved = slides;
    for (size_t j = 0; j < saved.size(); ++j) {
        std::string& modelPath = saved[j].modelPath;
        // A model path that is empty or only blanks is left as it is and is never reported.
        if (modelPath.find_first_not_of(' ') == std::string::npos) continue;  // names no model
        const std::string model = plat::FullPath(ResolveSlidePath(folder, version, modelPath));
        // A path that already leads to the same model from the new folder is kept unchanged.
        if (plat::FullPath(ResolveSlidePath(savedFolder, savedVersion, modelPath)) == model) continue;
        if (std::optional<std::string> moved = SlideModelPathFor(savedFolder, savedVersion, model))
            modelPath = *moved;
        else
            saving.unreachable.push_back(static_cast<int32_t>(j));
    }
    saving.written = WriteDiaporamaFile(path, version, saved);
    // errno is read straight after the failed write, before any other call can change it.
    if (!saving.written) saving.error = errno;
    return saving;
}

uint32_t SlideTimerPeriod(int32_t tempo)
{
    const int64_t period = int64_t{tempo} * 1000;
    // E.g. a tempo of 4 gives 4000 ms, a tempo of 0 or -3 gives 1000 ms, and a tempo of 3,000,000
    // (3×10^9 ms) is held at 2147483647 ms.
    return static_cast<uint32_t>(std::clamp<int64_t>(period, 1000, 0x7FFFFFFF));
}

}  // namespace tessaro
