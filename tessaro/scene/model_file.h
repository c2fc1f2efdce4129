// Reading a model file from disk, for both layouts: its head alone (the
// version), or the whole file under the size rule of plans; and what went wrong,
// in words the document adds to its message after the file's name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tessaro {

// The largest model file read, as for plans: a model of a million polygons
// takes about 110 MB in the binary layout and 400 MB in the text layout; a
// larger file is no model, and reading it whole could exhaust the memory.
inline constexpr uint64_t kMaxModelFileBytes = 768ull << 20;

enum class ModelProblem {
    None,
    NotFound,     // no file of that name
    NotReadable,  // there but cannot be read (rights, a folder, a read error)
    TooLarge,     // larger than kMaxModelFileBytes
    NotAModel,    // read, but not a model of the layout (damaged, or claims more than it holds)
    NoMemory,     // the machine has not the memory the model needs
};

// Up to n bytes from the start of the file into head (fewer when it is shorter).
ModelProblem ReadModelHead(const std::string& path, size_t n, std::string& head);
// The whole file into bytes, refused unread when larger than kMaxModelFileBytes.
ModelProblem ReadModelBytes(const std::string& path, std::string& bytes);

// The cause in the words of the messages ("fichier introuvable", ...); empty for None.
const char* ModelProblemText(ModelProblem problem);

}  // namespace tessaro
