// Lookup of the program's compiled-in resources.
#include "platform/app/resources.h"

#include <gio/gio.h>

#include <cstdio>

namespace plat {

namespace {

// A function-local static, so the root is set up at its first use whatever the order of static
// initialisation.
std::string& Root()
{
    static std::string root = "/korvane";
    return root;
}

std::string KindPath(ResourceKind kind, int32_t id, uint16_t language)
{
    switch (kind) {
        case ResourceKind::Dialog:
            // For id 12 and language 0x040C this gives <root>/dialogs/12.040C.ui.
            return Root() + "/dialogs/" + std::to_string(id) + "." + LanguageTag(language) + ".ui";
    }
    return {};
}

}  // namespace

void SetResourceRoot(std::string_view root)
{
    // Trailing slashes are cut but a lone "/" is kept: "/x//" becomes "/x", and "/" stays "/".
    Root() = std::string(root);
    while (Root().size() > 1 && Root().back() == '/') Root().pop_back();
}

const std::string& ResourceRoot()
{
    return Root();
}

std::optional<std::string> LoadResource(const std::string& path)
{
    // Searches every registered resource bundle; null when the path is in none.
    GBytes* bytes = g_resources_lookup_data(path.c_str(), G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr);
    if (!bytes) return std::nullopt;
    gsize size = 0;
    const auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
    // Null data gives empty contents instead of reading from a null pointer.
    std::string contents(data ? data : "", data ? size : 0);
    g_bytes_unref(bytes);
    return contents;
}

bool ResourceExists(const std::string& path)
{
    return g_resources_get_info(path.c_str(), G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr, nullptr, nullptr);
}

std::optional<std::string> LoadBinaryResource(int32_t id)
{
    return LoadResource(Root() + "/binaries/" + std::to_string(id));
}

std::string LanguageTag(uint16_t language)
{
    char tag[8];
    // Four upper-case hex digits with zero padding: 0x40C gives "040C"; eight bytes hold them and
    // the terminating NUL.
    std::snprintf(tag, sizeof tag, "%04X", static_cast<unsigned>(language));
    return tag;
}

std::optional<std::string> FindResourceLang(ResourceKind kind, int32_t id, uint16_t language)
{
    // Russian (0x0419) tries 0419, then 0409, then 040C; the first path that exists wins.
    for (uint16_t lang : {language, kLanguageEnglish, kLanguageFrench}) {
        std::string path = KindPath(kind, id, lang);
        if (ResourceExists(path)) return path;
    }
    return std::nullopt;
}

}  // namespace plat
