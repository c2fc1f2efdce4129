// Text model files ("vtx", versions 1 to 4): one value a line, "#" starts a
// comment, empty lines are skipped, lengths in thousandths of the viewer unit.
// Versions 1 to 3 have z up.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tessaro/scene/model_contents.h"

namespace tessaro {

class CScene;

// The integer of the fourth value line; nothing when the file cannot be opened
// or that line holds no integer.
std::optional<int32_t> ReadVtxVersion(const std::string& path);
std::optional<int32_t> VtxVersion(std::string_view text);

// Reads a whole file held in memory. Nothing when a header value is out of its
// range, a count is more than the lines left can hold, or the file ends before
// its last value. A line without a value (a comment) leaves the value read last
// for the same field.
std::optional<ModelContents> ParseVtx(std::string_view text);

// Reads the file into the scene: 1 on success; 0 leaves the scene as it was.
int32_t ReadVtx(CScene& scene, const std::string& path);

}  // namespace tessaro
