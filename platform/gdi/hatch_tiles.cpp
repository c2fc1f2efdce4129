// Loading the pattern tiles from GResource through the imaging layer.
#include "platform/gdi/hatch_tiles.h"

#include <cstdio>
#include <map>

#include "platform/gdi/gdi.h"
#include "platform/image/image.h"
#include "platform/image/image_cairo.h"

namespace plat {

namespace {

// Kept for the whole run (never destroyed, so the tiles stay reachable at exit).
std::string& Prefix()
{
    static auto* prefix = new std::string;
    return *prefix;
}

// The tiles read so far by code; an empty picture for a code without a tile.
std::map<int32_t, Image>& Cache()
{
    static auto* cache = new std::map<int32_t, Image>;
    return *cache;
}

}  // namespace

void GdiSetBitmapResourcePrefix(const std::string& prefix)
{
    if (prefix == Prefix()) return;
    Prefix() = prefix;
    Cache().clear();
}

std::string GdiBitmapResourcePath(std::string_view name)
{
    return Prefix() + std::string(name) + ".png";
}

std::string HatchTileName(int32_t code)
{
    char name[24];
    if (code < 2000)
        std::snprintf(name, sizeof name, "B%02u", static_cast<unsigned>(code));
    else
        std::snprintf(name, sizeof name, "B%04u", static_cast<unsigned>(code));
    return name;
}

cairo_surface_t* HatchTile(int32_t code)
{
    auto& cache = Cache();
    auto it = cache.find(code);
    if (it == cache.end()) {
        Image tile;
        if (code >= 0 && !Prefix().empty()) tile.LoadResource(GdiBitmapResourcePath(HatchTileName(code)));
        it = cache.emplace(code, std::move(tile)).first;
    }
    return ImageSurface(it->second);
}

}  // namespace plat
