// Text model files ("vtx", versions 1 to 4): one value a line, "#" starts a
// comment, empty lines are skipped, lengths in thousandths of the viewer unit.
// Versions 1 to 3 have z up. The line reading, the version at the head of the
// file, and the readers of each version over one parser.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tessaro/scene/model_contents.h"
#include "tessaro/scene/model_file.h"

namespace tessaro {

class CScene;

// The lines of a model file. ReadModelLine: the next line from pos, at most
// kModelLineMax characters (a longer line goes on as the next one), "\r\n" read
// as a line end, a line that begins with its line end (an empty line) skipped;
// false at the end of the text. CleanModelLine: CutComment (everything from the
// first "#" on is removed), then, when collapse, CollapseBlanks (every run of
// white space becomes one blank, leading and trailing white space removed).
constexpr size_t kModelLineMax = 254;
bool ReadModelLine(std::string_view text, size_t& pos, std::string& line);
void CleanModelLine(std::string& line, bool collapse);
void CutComment(std::string& line);
void CollapseBlanks(std::string& line);

// The version at the head of a text model: the integer of its fourth cleaned
// line. Only the head of the file is read. Nothing when the file cannot be read
// or that line holds no integer (problem, when given, says why).
std::optional<int32_t> ReadVtxVersion(const std::string& path, ModelProblem* problem = nullptr);
std::optional<int32_t> VtxVersion(std::string_view text);

// Reads a whole file held in memory. Nothing when a header value is out of its
// range (why, when given, is NotAModel), or a count is more than the lines left
// can hold or the file ends before its last value (CutShort once the version
// line was read, NotAModel before). A line without a value (a comment) leaves the value read last
// for the same field. ParseVtxVersions takes only files of those versions, and
// tells done (when given) how far it has read as it goes. The polygon arrays
// grow with the polygons read, not with the count the head claims.
std::optional<ModelContents> ParseVtx(std::string_view text);
std::optional<ModelContents> ParseVtxVersions(std::string_view text, int32_t lowest, int32_t highest,
                                              const BytesDone& done = {}, ModelProblem* why = nullptr);
// ParseVtxVersions of those versions, as a file's parser.
ModelParser VtxParser(int32_t lowest, int32_t highest);

// Reads the file into the scene (ReadModelFile over ParseVtxVersions): 1 on
// success; 0 leaves the scene as it was, with problem (when given) saying why.
// A file larger than kMaxModelFileBytes is refused unread, one whose head claims
// more polygons than its bytes can hold after reading only its head; nothing
// past the last polygon is read.
int32_t ReadVtx(CScene& scene, const std::string& path, ModelProblem* problem = nullptr);

// The readers of each version, which the document picks by the version at the
// head of the file: versions 1 and 2 (one layout but for the name line), 3, 4.
int32_t ReadVtxV1V2(CScene& scene, const std::string& path, ModelProblem* problem = nullptr);
int32_t ReadVtxV3(CScene& scene, const std::string& path, ModelProblem* problem = nullptr);
int32_t ReadVtxV4(CScene& scene, const std::string& path, ModelProblem* problem = nullptr);

}  // namespace tessaro
