#include "tessaro/scene/vtx_file.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "platform/files/paths.h"
#include "tessaro/scene/scene.h"
#include "tessaro/scene/texture_table.h"

namespace tessaro {
namespace {

constexpr size_t kLineMax = 254;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The lines of a model file as the text reader gives them: at most 254
// characters (a longer line goes on as the next one), "\r\n" read as a line
// end, empty lines skipped, everything from "#" on cut off.
class LineReader {
   public:
    explicit LineReader(std::string_view text)
        : text_(text),
          bound_(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1 + text.size() / kLineMax)
    {
    }

    // The next line; false at the end of the file.
    bool Next(std::string_view& line)
    {
        for (;;) {
            if (pos_ >= text_.size()) return false;
            const size_t end = std::min(text_.find('\n', pos_), text_.size());
            size_t stop = std::min(end, pos_ + kLineMax);
            std::string_view raw = text_.substr(pos_, stop - pos_);
            pos_ = stop == end ? end + 1 : stop;
            ++consumed_;
            if (stop == end && !raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
            if (raw.empty() && stop == end) continue;  // an empty line
            line = raw.substr(0, raw.find('#'));
            return true;
        }
    }

    // No more lines than this can follow.
    size_t LinesLeftBound() const { return bound_ - std::min(bound_, consumed_); }

   private:
    std::string_view text_;
    size_t bound_;
    size_t pos_ = 0;
    size_t consumed_ = 0;
};

std::string_view SkipBlanks(std::string_view s)
{
    size_t i = 0;
    while (i < s.size() && IsBlank(s[i])) ++i;
    return s.substr(i);
}

// "%i": decimal, 0x hexadecimal or 0 octal, with an optional sign; "%d" when
// decimalOnly.
bool ScanInt(std::string_view& s, int32_t& out, bool decimalOnly = false)
{
    s = SkipBlanks(s);
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    int base = 10;
    if (decimalOnly) {
        // base 10
    } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        const char c = i + 2 < s.size() ? s[i + 2] : '\0';
        if (std::isxdigit(static_cast<unsigned char>(c))) {
            base = 16;
            i += 2;
        }
    } else if (i < s.size() && s[i] == '0') {
        base = 8;
    }
    int64_t value = 0;
    const char* first = s.data() + i;
    auto [end, ec] = std::from_chars(first, s.data() + s.size(), value, base);
    if (end == first) return false;
    if (ec == std::errc::result_out_of_range) value = INT64_MAX;
    value = std::clamp<int64_t>(negative ? -value : value, INT32_MIN, INT32_MAX);
    out = static_cast<int32_t>(value);
    s.remove_prefix(static_cast<size_t>(end - s.data()));
    return true;
}

// "%f".
bool ScanFloat(std::string_view& s, float& out)
{
    s = SkipBlanks(s);
    size_t i = 0;
    if (i < s.size() && s[i] == '+') ++i;
    if (i < s.size() && s[i] == '+') return false;
    const char* first = s.data() + i;
    float value = 0;
    auto [end, ec] = std::from_chars(first, s.data() + s.size(), value, std::chars_format::general);
    if (end == first) return false;
    if (ec == std::errc::result_out_of_range) {
        value = (*first == '-') ? -HUGE_VALF : HUGE_VALF;
        // from_chars leaves small magnitudes out of range too: read as 0.
        std::string_view digits(first, static_cast<size_t>(end - first));
        if (digits.find_first_of("eE") != std::string_view::npos &&
            digits.find('-', digits.find_first_of("eE")) != std::string_view::npos) {
            value = 0;
        }
    }
    out = value;
    s.remove_prefix(static_cast<size_t>(end - s.data()));
    return true;
}

// "%s": the first word.
bool ScanWord(std::string_view s, std::string& out, size_t max)
{
    s = SkipBlanks(s);
    size_t n = 0;
    while (n < s.size() && !IsBlank(s[n])) ++n;
    if (n == 0) return false;
    out.assign(s.substr(0, std::min(n, max)));
    return true;
}

// The reading of one file: each value on its own line, scanned into working
// fields that keep the value read last when a line holds none.
class VtxReader {
   public:
    explicit VtxReader(std::string_view text) : lines_(text) {}

    bool Int(int32_t& v, bool decimalOnly = false)
    {
        std::string_view line;
        if (!lines_.Next(line)) return false;
        ScanInt(line, v, decimalOnly);
        return true;
    }
    bool Float(float& v)
    {
        std::string_view line;
        if (!lines_.Next(line)) return false;
        ScanFloat(line, v);
        return true;
    }
    bool Floats(float* v, int n)
    {
        std::string_view line;
        if (!lines_.Next(line)) return false;
        for (int i = 0; i < n && ScanFloat(line, v[i]); ++i) {
        }
        return true;
    }
    bool Word(std::string& v, size_t max)
    {
        std::string_view line;
        if (!lines_.Next(line)) return false;
        ScanWord(line, v, max);
        return true;
    }
    bool Skip()
    {
        std::string_view line;
        return lines_.Next(line);
    }
    size_t LinesLeftBound() const { return lines_.LinesLeftBound(); }

   private:
    LineReader lines_;
};

struct Working {
    std::string name;
    float colour[4] = {0, 0, 0, 0};
    int32_t textured = 0;
    int32_t textureId = 0;
    std::string path;
    int32_t count = 0;
    float normal[3] = {0, 0, 0};
    float position[3] = {0, 0, 0};
    float uv[2] = {0, 0};
};

bool ReadPolygon(VtxReader& in, int32_t version, Working& w, CPolygon& p, ModelContents& model)
{
    if (version >= 2 && !in.Word(w.name, kEntityNameMax)) return false;
    if (!in.Floats(w.colour, version == 4 ? 4 : 3)) return false;
    if (!in.Int(w.textured)) return false;
    const bool textured = w.textured > 0;
    if (textured && !in.Int(w.textureId)) return false;
    if (textured && version >= 3 && w.textureId == kCustomTextureId) {
        if (!in.Word(w.path, kTexturePathMax)) return false;
        model.customTextures.push_back({w.path, false});
    }
    if (!in.Int(w.count, true)) return false;  // "%d"
    if (!in.Float(w.normal[0]) || !in.Float(w.normal[1]) || !in.Float(w.normal[2])) return false;
    const int32_t count = w.count;
    if (count < 0 || static_cast<uint64_t>(count) > in.LinesLeftBound() / 3) return false;

    if (version >= 2) p.entityName = w.name;
    p.red = w.colour[0];
    p.green = w.colour[1];
    p.blue = w.colour[2];
    p.textured = textured ? 1 : 0;
    p.textureId = textured ? w.textureId : 0;
    p.opacity = version == 4 && textured && w.textureId == 1030 ? w.colour[3] : 1.0f;
    const bool zUp = version < 4;
    CVertex normal;
    if (zUp) {
        normal.nx = -w.normal[0], normal.ny = -w.normal[2], normal.nz = w.normal[1];
    } else {
        normal.nx = w.normal[0], normal.ny = w.normal[1], normal.nz = w.normal[2];
    }
    const bool billboard = p.entityName == kBillboardName;
    p.vertices.resize(static_cast<size_t>(count));
    for (size_t i = 0; i < p.vertices.size(); ++i) {
        CVertex& v = p.vertices[i];
        v = normal;
        if (!in.Float(w.position[0]) || !in.Float(w.position[1]) || !in.Float(w.position[2])) return false;
        const float a = w.position[0] / 1000, b = w.position[1] / 1000, c = w.position[2] / 1000;
        if (zUp) {
            v.x = a, v.y = c, v.z = -b;
        } else {
            v.x = a, v.y = b, v.z = c;
        }
        if (textured) {
            if (!in.Float(w.uv[0]) || !in.Float(w.uv[1])) return false;
            v.u = w.uv[0];
            v.v = w.uv[1];
        }
    }
    model.vertexTotal += count;
    if (billboard) {
        if (textured) SetBillboardTexCoords(p);
        SetBillboardHalfWidth(p);
    }
    return true;
}

}  // namespace

std::optional<int32_t> VtxVersion(std::string_view text)
{
    LineReader lines(text);
    std::string_view line;
    for (int i = 0; i < 4; ++i) {
        if (!lines.Next(line)) return std::nullopt;
    }
    int32_t version = 0;
    if (!ScanInt(line, version)) return std::nullopt;
    return version;
}

std::optional<int32_t> ReadVtxVersion(const std::string& path)
{
    std::string text;
    if (!plat::ReadWholeFile(path, text)) return std::nullopt;
    return VtxVersion(text);
}

std::optional<ModelContents> ParseVtx(std::string_view text)
{
    VtxReader in(text);
    ModelContents model;
    model.modelKind = 0;
    int32_t count = 0;
    if (!in.Int(count) || count < 1) return std::nullopt;
    if (!in.Int(model.textureCount) || model.textureCount < 0) return std::nullopt;
    float scale = 0;
    if (!in.Float(scale) || !(scale > 0)) return std::nullopt;
    model.scale = 1000;
    if (!in.Int(model.version) || model.version < 1 || model.version > 4) return std::nullopt;
    if (!in.Skip()) return std::nullopt;
    const int32_t version = model.version;
    const size_t minLines = version == 1 ? 6 : 7;  // name, colour, textured, count, normal
    if (static_cast<uint64_t>(count) > in.LinesLeftBound() / minLines) return std::nullopt;
    model.polygonCount = count;
    if (version == 4) model.nameRules = NameRules::TextV4;

    model.groups.resize(1);
    CPolygonGroup& group = model.groups[0];
    group.name = kMainGroupName;
    group.polygons.resize(static_cast<size_t>(count));
    // Version 4 stores the polygons of texture id 1030 from the end backwards.
    size_t front = 0;
    size_t back = group.polygons.size();
    Working w;
    for (int32_t i = 0; i < count; ++i) {
        CPolygon p;
        if (!ReadPolygon(in, version, w, p, model)) return std::nullopt;
        const bool last = version == 4 && p.textured && p.textureId == 1030;
        group.polygons[last ? --back : front++] = std::move(p);
    }
    return model;
}

int32_t ReadVtx(CScene& scene, const std::string& path)
{
    std::string text;
    if (!plat::ReadWholeFile(path, text)) return 0;
    std::optional<ModelContents> model = ParseVtx(text);
    if (!model) return 0;
    scene.Adopt(std::move(*model));
    return 1;
}

}  // namespace tessaro
