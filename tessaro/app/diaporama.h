// Slide shows: the slides of a slide-show file (a Windows INI text with the
// sections "Version", "Global", "Preferences" and "File0".."File<Nb-1>"), how a
// slide's model path is found from the file's folder and made to lead to a
// model from another folder, how the table is written back, and the period of
// the slide timer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaro {

constexpr int32_t kMaxSlides = 200;
constexpr int32_t kDefaultTempo = 4;
// The longest model path a slide-show file gives a slide (longer ones are cut).
inline constexpr size_t kModelPathMax = 254;

struct DiapositiveRecord {
    std::string modelPath;  // at most 254 characters, relative to the show's folder
    std::string caption;    // at most 254 characters; the model path when the file has none
    int32_t tempo = kDefaultTempo;
    int32_t rotation = 0;
};

using DiapositiveTable = std::vector<DiapositiveRecord>;

// The slide's caption as the 3D font draws it, in the show's code page: its
// letters, whether it is a text of that code page or a model path's text in
// either form (plat::TextFromFileName), '?' for a letter the code page lacks.
// The caption itself keeps its bytes, so that a show saved again keeps them.
std::string CaptionToDraw(const DiapositiveRecord& slide);

// What a slide-show file holds. count is [Global] "Nb" (-1 when absent);
// version [Version] "Num" (-1 when absent); ground whether [Preferences] has
// "Sol". Every key read as text counts as absent when its value holds "vide"
// (the answer a missing key gives). slides are the sections whose "FichierDemo" is present and holds no
// "vide", at most kMaxSlides of them.
struct DiaporamaContents {
    int32_t version = -1;
    int32_t count = -1;
    bool ground = false;
    DiapositiveTable slides;
};

// Reads the file (a missing file reads as empty: no "Nb").
DiaporamaContents ReadDiaporamaFile(const std::string& path);
DiaporamaContents ParseDiaporama(std::string_view text);

// The folder of a file path: the text before its last separator ('/' or '\').
std::string DiaporamaFolderOf(const std::string& path);

// The model file of a slide: folder\path for version 1 and above, else
// folder\vue3D\path; a model path that begins with '/' (a whole path of this
// system) names its file from any folder.
std::string ResolveSlidePath(const std::string& folder, int32_t version, const std::string& modelPath);

// The model path by which a show read from folder as version finds the model
// file `file`: relative to the folder the show resolves slides from
// ("..\VUE3D\maison.vtx"), else the file's whole path, each as the programs'
// text for the names; none when neither leads back to the file within
// kModelPathMax characters. An empty folder (no show read) gives the whole path.
std::optional<std::string> SlideModelPathFor(const std::string& folder, int32_t version,
                                             const std::string& file);

// The version a show read as version is written with: 0 stays 0, any other
// (-1 for a file without one included) is written as 2.
int32_t SavedDiaporamaVersion(int32_t version);

// The slide-show file text for the table, lines ending with CRLF.
std::string FormatDiaporama(int32_t version, const DiapositiveTable& slides);
bool WriteDiaporamaFile(const std::string& path, int32_t version, const DiapositiveTable& slides);

// A show read from folder as version, saved into path: written whole through
// a temporary file, each slide's model path made to lead from path's folder to
// the model it leads to from folder (kept as it stands where it already does).
// unreachable lists the slides (from 0) that no path of at most kModelPathMax
// characters leads to from there: their paths are written as they stand.
struct DiaporamaSaving {
    bool written = false;
    int error = 0;  // not written: the system's error number
    std::vector<int32_t> unreachable;
};
DiaporamaSaving SaveDiaporamaAs(const std::string& path, const std::string& folder, int32_t version,
                                const DiapositiveTable& slides);

// The slide timer's period in milliseconds for a tempo in seconds: tempo x
// 1,000 computed in 64 bits, at least one second (a tempo of 0 or below would
// make the show race through its slides) and at most 2^31 - 1 ms.
uint32_t SlideTimerPeriod(int32_t tempo);

}  // namespace tessaro
