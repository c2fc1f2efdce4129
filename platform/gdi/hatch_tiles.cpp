// Loading the pattern tiles from GResource.
#include "platform/gdi/hatch_tiles.h"

#include <gio/gio.h>

#include <cstdio>
#include <cstring>
#include <map>

namespace plat {

namespace {

// Kept for the whole run (never destroyed, so the tiles stay reachable at exit).
std::string& Prefix()
{
    static auto* prefix = new std::string;
    return *prefix;
}

std::map<int32_t, cairo_surface_t*>& Cache()
{
    static auto* cache = new std::map<int32_t, cairo_surface_t*>;
    return *cache;
}

struct ReadState {
    const unsigned char* data;
    size_t size;
    size_t pos;
};

cairo_status_t ReadBytes(void* closure, unsigned char* out, unsigned int length)
{
    auto* s = static_cast<ReadState*>(closure);
    if (s->size - s->pos < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(out, s->data + s->pos, length);
    s->pos += length;
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

void GdiSetBitmapResourcePrefix(const std::string& prefix)
{
    if (prefix == Prefix()) return;
    Prefix() = prefix;
    for (auto& [code, surface] : Cache())
        if (surface) cairo_surface_destroy(surface);
    Cache().clear();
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
    if (it != cache.end()) return it->second;
    cairo_surface_t* surface = nullptr;
    if (code >= 0 && !Prefix().empty()) {
        const std::string path = Prefix() + HatchTileName(code) + ".png";
        GBytes* bytes = g_resources_lookup_data(path.c_str(), G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr);
        if (bytes) {
            gsize size = 0;
            ReadState state{static_cast<const unsigned char*>(g_bytes_get_data(bytes, &size)), size, 0};
            cairo_surface_t* png = cairo_image_surface_create_from_png_stream(ReadBytes, &state);
            if (cairo_surface_status(png) == CAIRO_STATUS_SUCCESS && cairo_image_surface_get_width(png) > 0 &&
                cairo_image_surface_get_height(png) > 0)
                surface = png;
            else
                cairo_surface_destroy(png);
            g_bytes_unref(bytes);
        }
    }
    cache.emplace(code, surface);
    return surface;
}

}  // namespace plat
