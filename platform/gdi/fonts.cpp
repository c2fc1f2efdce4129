// Font faces through fontconfig and a small cache of scaled fonts.
#include "platform/gdi/fonts.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <cmath>
#include <cstring>
#include <list>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

#include "platform/gdi/font_set_up.h"

namespace plat {

namespace {

// One Windows face name and the fontconfig family set in its place; averageWidthEm is 0 where no
// width is given, which FaceAverageWidthEm passes on as "unknown".
struct FaceMapping {
    const char* windows;
    const char* family;
    double averageWidthEm;  // OS/2 average character width / units per em of the Windows face
};

const FaceMapping kFaces[] = {
    {"Arial", "Liberation Sans", 904.0 / 2048.0},
    {"Times New Roman", "Liberation Serif", 821.0 / 2048.0},
    {"Courier New", "Liberation Mono", 1229.0 / 2048.0},
    // The dialog font: a bitmap face, set in the sans-serif face nearest its shapes.
    {"MS Sans Serif", "Liberation Sans", 0.0},
};

// Linear, case-insensitive search, so "arial" finds the Arial entry; null for any face not in
// kFaces, which callers then hand to fontconfig by its own name.
const FaceMapping* FindFace(const char* windowsFace)
{
    for (const FaceMapping& f : kFaces)
        if (strcasecmp(f.windows, windowsFace) == 0) return &f;
    return nullptr;
}

// Metrics hinting off keeps advances fractional instead of snapped to whole pixels, so a text
// measures the same at every size and device; built once through DeviceFontOptions.
cairo_font_options_t* MakeOptions()
{
    cairo_font_options_t* o = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
    return o;
}

// The fontconfig pattern of a Windows face with italic and bold, substituted and
// ready for matching; the caller destroys it.
FcPattern* FacePattern(const char* windowsFace, bool italic, bool bold)
{
    const FaceMapping* mapping = FindFace(windowsFace);
    const char* family = mapping ? mapping->family : windowsFace;
    // Waits here, before the first fontconfig call, so that matching never runs against a
    // configuration the set-up thread is still building.
    AwaitFontConfig();
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // The usual cairo-ft order: configuration rules first, then the device options (hinting,
    // antialias) where the pattern has none, then fontconfig's defaults for what is still unset.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    cairo_ft_font_options_substitute(DeviceFontOptions(), pattern);
    FcDefaultSubstitute(pattern);
    return pattern;
}

}  // namespace

const cairo_font_options_t* DeviceFontOptions()
{
    // Created on the first call and never destroyed; every pattern and scaled font shares this one
    // object.
    static cairo_font_options_t* options = MakeOptions();
    return options;
}

double FaceAverageWidthEm(const char* windowsFace)
{
    const FaceMapping* f = FindFace(windowsFace);
    return f ? f->averageWidthEm : 0.0;
}

cairo_font_face_t* CachedFontFace(const char* windowsFace, bool italic, bool bold)
{
    // Kept for the whole run (never destroyed, so the faces stay reachable at exit).
    static auto& cache = *new std::map<std::tuple<std::string, bool, bool>, cairo_font_face_t*>;
    auto key = std::make_tuple(std::string(windowsFace), italic, bold);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;

    FcPattern* pattern = FacePattern(windowsFace, italic, bold);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    // With no match the face is built from the substituted pattern itself, and the result is
    // cached all the same.
    cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(match ? match : pattern);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    cache.emplace(key, face);
    return face;
}

cairo_scaled_font_t* CachedScaledFont(cairo_font_face_t* face, double emSize, double xScale,
                                      double angleRadians)
{
    using Key = std::tuple<cairo_font_face_t*, long, long, long>;
    struct Entry {
        Key key;
        cairo_scaled_font_t* font;
    };
    static auto& lru = *new std::list<Entry>;  // most recent first; kept for the whole run
    constexpr size_t kCapacity = 96;

    // Sizes are quantised: emSize 12.3 gives lround(787.2) = 787, emSize 12.31 gives 788; calls
    // within one quantum share the font built from the first caller's exact values.
    const Key key{face, std::lround(emSize * 64.0), std::lround(xScale * 4096.0),
                  std::lround(angleRadians * 1.0e6)};
    for (auto it = lru.begin(); it != lru.end(); ++it) {
        if (it->key == key) {
            // A hit moves to the front in constant time; the caller gets a new reference, and the
            // list keeps its own.
            if (it != lru.begin()) lru.splice(lru.begin(), lru, it);
            return cairo_scaled_font_reference(lru.front().font);
        }
    }
    cairo_matrix_t fontMatrix, ctm;
    // Turned counter-clockwise on a y-down device: a negative cairo rotation.
    cairo_matrix_init_rotate(&fontMatrix, -angleRadians);
    cairo_matrix_scale(&fontMatrix, emSize * xScale, emSize);
    cairo_matrix_init_identity(&ctm);
    cairo_scaled_font_t* font = cairo_scaled_font_create(face, &fontMatrix, &ctm, DeviceFontOptions());
    lru.push_front({key, font});
    if (lru.size() > kCapacity) {
        // Only the list's reference is dropped; a caller that still holds its reference keeps the
        // font alive.
        cairo_scaled_font_destroy(lru.back().font);
        lru.pop_back();
    }
    return cairo_scaled_font_reference(font);
}

double CachedTextAdvance(cairo_font_face_t* face, double emSize, double xScale, cairo_scaled_font_t* font,
                         std::string_view utf8)
{
    using Key = std::tuple<cairo_font_face_t*, long, long>;
    struct KeyHash {
        size_t operator()(const Key& k) const
        {
            const size_t h = std::hash<const void*>()(std::get<0>(k));
            return h ^ (std::hash<long>()(std::get<1>(k)) * 31) ^ (std::hash<long>()(std::get<2>(k)) * 131);
        }
    };
    using Advances = std::unordered_map<std::string, double>;
    static auto& cache = *new std::unordered_map<Key, Advances, KeyHash>;
    static size_t entries = 0;
    constexpr size_t kMaxEntries = 100000;

    // The key is built from face, emSize and xScale, not from font, so font must be the scaled
    // font of those same three values; a new key creates an empty map here.
    Advances& advances = cache[Key{face, std::lround(emSize * 64.0), std::lround(xScale * 4096.0)}];
    std::string text(utf8);
    if (auto it = advances.find(text); it != advances.end()) return it->second;
    cairo_text_extents_t te;
    cairo_scaled_font_text_extents(font, text.c_str(), &te);
    // Past 100,000 strings every inner map is emptied but none is erased, so the reference
    // advances stays valid; the new string then counts as 1.
    if (entries >= kMaxEntries) {
        for (auto& [key, strings] : cache) strings.clear();
        entries = 0;
    }
    ++entries;
    advances.emplace(std::move(text), te.x_advance);
    return te.x_advance;
}

// Matches the same pattern as CachedFontFace but caches nothing: each call runs fontconfig anew,
// and the result is empty when there is no match or no file.
std::string FontFilePath(const char* windowsFace, bool italic, bool bold)
{
    FcPattern* pattern = FacePattern(windowsFace, italic, bold);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string path;
    FcChar8* file = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
        path = reinterpret_cast<const char*>(file);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return path;
}

}  // namespace plat
