// Reading a model file from disk, for both layouts: its head alone (the
// version), or the model its parser finds in it under the size rule of plans;
// and what went wrong, in words the document adds to its message after the
// file's name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/app/resources.h"
#include "tessaro/scene/model_contents.h"

namespace tessaro {

class CScene;

// The largest model file opened, as for plans: a model of a million polygons
// takes about 110 MB in the binary layout and 400 MB in the text layout; a
// larger file is no model.
inline constexpr uint64_t kMaxModelFileBytes = 768ull << 20;

enum class ModelProblem {
    None,
    NotFound,     // no file of that name
    NotReadable,  // there but cannot be read (rights, a folder, a read error)
    TooLarge,     // larger than kMaxModelFileBytes
    NotAModel,    // read, but not a model of the layout (its head, or a value out of its range)
    CutShort,     // a model by its head, but the file ends before the model does
    NoMemory,     // the machine has not the memory the model needs
};

// Up to n bytes from the start of the file into head (fewer when it is shorter).
ModelProblem ReadModelHead(const std::string& path, size_t n, std::string& head);

// Told by a parser how far it has read its bytes: it looks at none before that
// offset again.
using BytesDone = std::function<void(size_t offset)>;

// A parser of one layout: the model its bytes hold, walked from the start by the
// counts they give; nothing when they hold none, with why set to CutShort or
// NotAModel. It tells done (which may be empty) how far it has read, as it goes.
using ModelParser = std::function<std::optional<ModelContents>(std::string_view bytes, const BytesDone& done,
                                                               ModelProblem* why)>;

// The model a file holds, parsed without touching any scene (so on any thread);
// nothing, with problem (when given) saying why, when there is none. A file larger than
// kMaxModelFileBytes is refused unread. The file is mapped, not read: only the
// pages the parser looks at are read from disk, so a head that claims more than
// the file holds is refused after its head alone, and whatever lies past the
// last record the counts describe is never read; the pages the parser has read
// past are let go as it goes, so that a file walked whole is not held whole.
std::optional<ModelContents> ParseModelFile(const std::string& path, const ModelParser& parse,
                                            ModelProblem* problem = nullptr);

// Reads the model of a file (ParseModelFile) into the scene: 1 on success; 0
// leaves the scene as it was, with problem (when given) saying why.
int32_t ReadModelFile(CScene& scene, const std::string& path, const ModelParser& parse,
                      ModelProblem* problem = nullptr);

// The cause in the words of the messages, in the language ("fichier introuvable",
// "file not found", ...); empty for None.
const char* ModelProblemText(ModelProblem problem, uint16_t language = plat::kLanguageFrench);

}  // namespace tessaro
