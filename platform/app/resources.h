// Resources compiled into the program (GResource): binary resources by id and
// language-dependent resources (dialog templates) by id and language.
//
// Layout under the program's resource root ("/korvane" by default):
//   <root>/binaries/<id>             binary resources, for instance /korvane/binaries/103
//   <root>/dialogs/<id>.<LANG>.ui    GtkBuilder dialog templates, LANG being the
//                                    language word in four upper-case hex digits:
//                                    040C French, 0409 English, 0419 Russian
// A language-dependent resource is looked up in the asked language, then in
// English, then in French.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

inline constexpr uint16_t kLanguageFrench = 0x040C;
inline constexpr uint16_t kLanguageEnglish = 0x0409;
inline constexpr uint16_t kLanguageRussian = 0x0419;

// The prefix of the program's resources, without trailing slash.
void SetResourceRoot(std::string_view root);
const std::string& ResourceRoot();

// Whole contents of a resource given by its full path; none when absent.
std::optional<std::string> LoadResource(const std::string& path);
bool ResourceExists(const std::string& path);

// <root>/binaries/<id>.
std::optional<std::string> LoadBinaryResource(int32_t id);

enum class ResourceKind { Dialog };

// "040C" for 0x040C.
std::string LanguageTag(uint16_t language);
// The path of the resource in the language, else English, else French; none
// when it exists in none of them.
std::optional<std::string> FindResourceLang(ResourceKind kind, int32_t id, uint16_t language);

}  // namespace plat
