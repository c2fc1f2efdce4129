// Binary model files ("vxl", versions 1 to 5): the version probe, the readers and
// the writer of version 5. Little-endian; versions 1 and 3 have z up.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tessaro/scene/model_contents.h"

namespace tessaro {

class CScene;

// The first int of the file; nothing when the file cannot be opened or is too
// short to hold one.
std::optional<int32_t> ReadVxlVersion(const std::string& path);

// Reads a whole file of the given version (1 to 5) held in memory. Nothing when
// the version differs from the file's, or a count is negative or more than the
// data left can hold, or the file ends inside a record.
std::optional<ModelContents> ParseVxl(std::string_view bytes, int32_t version);

// Reads the file of that version into the scene: 1 on success; 0 leaves the
// scene as it was.
int32_t ReadVxl(CScene& scene, const std::string& path, int32_t version);

// The scene as a version 5 file: every group's polygons in order.
std::string VxlBytes(CScene& scene);

// Writes VxlBytes to path through a temporary file renamed into place. 1 when
// written, 0 when the file could not be written (nothing is left half-written).
int32_t WriteVxl(CScene& scene, const std::string& path);

}  // namespace tessaro
