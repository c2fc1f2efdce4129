// Binary model files ("vxl", versions 1 to 5): the version at the head of the
// file, the readers of each version over one parser, and the writer of version
// 5. Little-endian; versions 1 and 3 have z up.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tessaro/scene/model_contents.h"
#include "tessaro/scene/model_file.h"

namespace tessaro {

class CScene;

// The version at the head of a binary model: its first int. Only those four
// bytes are read. Nothing when the file cannot be read or is too short to hold
// one (problem, when given, says why).
std::optional<int32_t> ReadVxlVersion(const std::string& path, ModelProblem* problem = nullptr);

// Whether the reading of a model may go on with the version its file gives: 1
// for versions 1 and above, 0 below.
int32_t CheckModelVersion(int32_t version);

// Reads a whole file of the given version (1 to 5) held in memory. Nothing when
// the version differs from the file's or a count is negative (why, when given,
// is NotAModel), or a count is more than the data left can hold or the file
// ends inside a record (CutShort). done, when given, is told after each polygon
// how far the bytes have been read.
std::optional<ModelContents> ParseVxl(std::string_view bytes, int32_t version, const BytesDone& done = {},
                                      ModelProblem* why = nullptr);

// ParseVxl of that version, as a file's parser.
ModelParser VxlParser(int32_t version);

// Reads the file of that version into the scene (ReadModelFile over ParseVxl):
// 1 on success; 0 leaves the scene as it was, with problem (when given) saying
// why. A file larger than kMaxModelFileBytes is refused unread, one whose head
// claims more polygons than its bytes can hold after reading only its head;
// nothing past the last polygon is read.
int32_t ReadVxl(CScene& scene, const std::string& path, int32_t version, ModelProblem* problem = nullptr);

// The readers of each version, which the document picks by the version at the
// head of the file.
int32_t ReadVxlV1(CScene& scene, const std::string& path, ModelProblem* problem = nullptr);
int32_t ReadVxlV2(CScene& scene, const std::string& path, ModelProblem* problem = nullptr);
int32_t ReadVxlV3(CScene& scene, const std::string& path, ModelProblem* problem = nullptr);
int32_t ReadVxlV4(CScene& scene, const std::string& path, ModelProblem* problem = nullptr);
int32_t ReadVxlV5(CScene& scene, const std::string& path, ModelProblem* problem = nullptr);

// The scene as a version 5 file: every group's polygons in order.
std::string VxlBytes(CScene& scene);

// Writes VxlBytes to path through a temporary file renamed into place. 1 when
// written, 0 when the file could not be written (nothing is left half-written),
// errno telling why.
int32_t WriteVxl(CScene& scene, const std::string& path);

}  // namespace tessaro
