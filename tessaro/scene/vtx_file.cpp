#include "tessaro/scene/vtx_file.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "tessaro/scene/scene.h"
#include "tessaro/scene/texture_table.h"

namespace tessaro {
namespace {

// The bytes the version is looked for in: four lines of at most 254 characters
// with room for blank lines between them.
constexpr size_t kVtxHeadBytes = 4096;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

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

// The position of the first line from pos that does not begin with its line
// end ("\n" or "\r\n"), looked for up to stop.
size_t SkipLineEnds(std::string_view text, size_t pos, size_t stop)
{
    // Eight line ends at a time through a long run of them.
    constexpr uint64_t kEightLineEnds = 0x0A0A0A0A0A0A0A0Aull;
    for (uint64_t word = 0; pos + 8 <= stop; pos += 8) {
        std::memcpy(&word, text.data() + pos, 8);
        if (word != kEightLineEnds) break;
    }
    while (pos < stop) {
        if (text[pos] == '\n') {
            ++pos;
        } else if (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') {
            pos += 2;
        } else {
            break;
        }
    }
    return pos;
}

// The reading of one file: each value on its own line, cleaned, scanned into
// working fields that keep the value read last when a line holds none.
class VtxReader {
   public:
    explicit VtxReader(std::string_view text, const BytesDone* done = nullptr) : text_(text), done_(done) {}

    // The next cleaned line; false at the end of the file, which then counts
    // as ended early.
    bool Next(bool collapse)
    {
        SkipEmptyLines();
        if (!ReadModelLine(text_, pos_, line_)) {
            endedEarly_ = true;
            return false;
        }
        CleanModelLine(line_, collapse);
        return true;
    }
    // Whether the text ended before a line it was asked for, or before the
    // lines a count needs (Holds).
    bool EndedEarly() const { return endedEarly_; }
    // The line read last.
    std::string_view Line() const { return line_; }
    bool Int(int32_t& v, bool collapse, bool decimalOnly = false)
    {
        if (!Next(collapse)) return false;
        std::string_view line = line_;
        ScanInt(line, v, decimalOnly);
        return true;
    }
    bool Float(float& v, bool collapse)
    {
        if (!Next(collapse)) return false;
        std::string_view line = line_;
        ScanFloat(line, v);
        return true;
    }
    bool Floats(float* v, int n, bool collapse)
    {
        if (!Next(collapse)) return false;
        std::string_view line = line_;
        for (int i = 0; i < n && ScanFloat(line, v[i]); ++i) {
        }
        return true;
    }
    bool Word(std::string& v, size_t max, bool collapse)
    {
        if (!Next(collapse)) return false;
        ScanWord(line_, v, max);
        return true;
    }
    // Whether count items of linesEach value lines each can still follow; when
    // not, the text counts as ended early.
    bool Holds(uint64_t count, size_t linesEach)
    {
        const bool fits = count <= LinesLeftBound() / linesEach;
        endedEarly_ = endedEarly_ || !fits;
        return fits;
    }

   private:
    // Skips the empty lines from here, telling done how far it has gone after
    // every kDoneStep bytes, a long run of empty lines included.
    void SkipEmptyLines()
    {
        for (;;) {
            const size_t stop = std::min(text_.size(), pos_ + kDoneStep);
            pos_ = SkipLineEnds(text_, pos_, stop);
            if (pos_ >= nextDone_ || pos_ >= text_.size()) {
                if (done_ && *done_) (*done_)(pos_);
                nextDone_ = pos_ + kDoneStep;
            }
            if (pos_ < stop || pos_ >= text_.size()) return;
        }
    }

    // No more value lines than this can follow: each takes a character and its
    // line end, but the last one's end (empty lines are no value lines).
    size_t LinesLeftBound() const { return (text_.size() - std::min(pos_, text_.size()) + 1) / 2; }

    static constexpr size_t kDoneStep = size_t{4} << 20;
    std::string_view text_;
    size_t pos_ = 0;
    size_t nextDone_ = 0;
    std::string line_;
    const BytesDone* done_ = nullptr;
    bool endedEarly_ = false;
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

bool ReadPolygon(VtxReader& in, int32_t version, Working& w, CPolygonGroup& group, CPolygon& p,
                 ModelContents& model)
{
    // Versions 1 to 3 collapse the white space of every line but the name and
    // colour lines; version 4 only that of the colour line.
    const bool collapse = version < 4;
    if (version >= 2 && !in.Word(w.name, kEntityNameMax, false)) return false;
    if (!in.Floats(w.colour, version == 4 ? 4 : 3, version == 4)) return false;
    if (!in.Int(w.textured, collapse)) return false;
    const bool textured = w.textured > 0;
    if (textured && !in.Int(w.textureId, collapse)) return false;
    if (textured && version >= 3 && w.textureId == kCustomTextureId) {
        if (!in.Word(w.path, kTexturePathMax, collapse)) return false;
        model.customTextures.Add(w.path);
    }
    if (!in.Int(w.count, collapse, true)) return false;  // "%d"
    for (float& n : w.normal)
        if (!in.Float(n, collapse)) return false;
    const int32_t count = w.count;
    const size_t linesPerVertex = textured ? 5 : 3;
    if (count < 0 || !in.Holds(static_cast<uint64_t>(count), linesPerVertex)) return false;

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
    // The vertices grow as they are read, so that memory follows the lines
    // present rather than the count.
    for (int32_t i = 0; i < count; ++i) {
        group.AppendVertices(p, 1, normal);
        CVertex& v = p.vertices.back();
        for (float& q : w.position)
            if (!in.Float(q, collapse)) return false;
        const float a = w.position[0] / 1000, b = w.position[1] / 1000, c = w.position[2] / 1000;
        if (zUp) {
            v.x = a, v.y = c, v.z = -b;
        } else {
            v.x = a, v.y = b, v.z = c;
        }
        if (textured) {
            if (!in.Float(w.uv[0], collapse) || !in.Float(w.uv[1], collapse)) return false;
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

// The five header lines: polygon count (1 or more), texture count (0 or more),
// scale (above 0; positions are always in thousandths), version (1 to 4), and
// a line read and ignored. False when one is out of its range or missing, or
// the count is more than the lines left can hold.
bool ReadHead(VtxReader& in, ModelContents& model, int32_t& count)
{
    model.modelKind = 0;
    if (!in.Int(count, true) || count < 1) return false;
    if (!in.Int(model.textureCount, true) || model.textureCount < 0) return false;
    float scale = 0;
    if (!in.Float(scale, true) || !(scale > 0)) return false;
    model.scale = 1000;
    if (!in.Int(model.version, true) || model.version < 1 || model.version > 4) return false;
    if (!in.Next(true)) return false;
    const size_t minLines = model.version == 1 ? 6 : 7;  // name, colour, textured, count, normal
    return in.Holds(static_cast<uint64_t>(count), minLines);
}

int32_t ReadVtxOf(CScene& scene, const std::string& path, int32_t lowest, int32_t highest,
                  ModelProblem* problem)
{
    return ReadModelFile(scene, path, VtxParser(lowest, highest), problem);
}

}  // namespace

bool ReadModelLine(std::string_view text, size_t& pos, std::string& line)
{
    for (;;) {
        pos = SkipLineEnds(text, pos, text.size());
        if (pos >= text.size()) return false;
        // The line end is looked for no further than the longest line reaches,
        // so a text without line ends is walked once, not once a line.
        const std::string_view reach = text.substr(pos, kModelLineMax + 1);
        const size_t end = pos + std::min(reach.find('\n'), reach.size());
        const size_t stop = std::min(end, pos + kModelLineMax);
        std::string_view raw = text.substr(pos, stop - pos);
        pos = stop == end ? end + 1 : stop;
        if (stop == end && !raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        if (raw.empty() && stop == end) continue;  // a line that begins with its end
        line.assign(raw);
        return true;
    }
}

void CutComment(std::string& line)
{
    const size_t hash = line.find('#');
    if (hash != std::string::npos) line.resize(hash);
}

void CollapseBlanks(std::string& line)
{
    size_t out = 0;
    bool blank = true;  // leading white space is dropped
    for (const char c : line) {
        if (IsBlank(c)) {
            if (!blank) line[out++] = ' ';
            blank = true;
        } else {
            line[out++] = c;
            blank = false;
        }
    }
    if (out > 0 && line[out - 1] == ' ') --out;  // trailing white space
    line.resize(out);
}

void CleanModelLine(std::string& line, bool collapse)
{
    CutComment(line);
    if (collapse) CollapseBlanks(line);
}

std::optional<int32_t> VtxVersion(std::string_view text)
{
    VtxReader in(text);
    for (int i = 0; i < 4; ++i)
        if (!in.Next(true)) return std::nullopt;
    std::string_view line = in.Line();
    int32_t version = 0;
    if (!ScanInt(line, version)) return std::nullopt;
    return version;
}

std::optional<int32_t> ReadVtxVersion(const std::string& path, ModelProblem* problem)
{
    std::string head;
    ModelProblem found = ReadModelHead(path, kVtxHeadBytes, head);
    std::optional<int32_t> version;
    if (found == ModelProblem::None) {
        version = VtxVersion(head);
        if (!version) found = ModelProblem::NotAModel;
    }
    if (problem) *problem = found;
    return version;
}

std::optional<ModelContents> ParseVtx(std::string_view text)
{
    return ParseVtxVersions(text, 1, 4);
}

std::optional<ModelContents> ParseVtxVersions(std::string_view text, int32_t lowest, int32_t highest,
                                              const BytesDone& done, ModelProblem* why)
{
    VtxReader in(text, &done);
    ModelContents model;
    int32_t count = 0;
    // A text whose version line was read is a model: what it lacks after that was cut off.
    auto refuse = [&]() {
        const bool recognised = model.version >= 1 && model.version <= 4;
        if (why) *why = in.EndedEarly() && recognised ? ModelProblem::CutShort : ModelProblem::NotAModel;
        return std::nullopt;
    };
    if (!ReadHead(in, model, count)) return refuse();
    if (model.version < lowest || model.version > highest) {
        if (why) *why = ModelProblem::NotAModel;
        return std::nullopt;
    }
    const int32_t version = model.version;
    model.polygonCount = count;
    if (version == 4) model.nameRules = NameRules::TextV4;

    model.groups.resize(1);
    CPolygonGroup& group = model.groups[0];
    group.name = kMainGroupName;
    // The arrays grow as the polygons are read, so that a head claiming more
    // polygons than follow costs nothing for them.
    const auto expected = static_cast<size_t>(count);
    Working w;
    for (int32_t i = 0; i < count; ++i) {
        CPolygon p;
        if (!ReadPolygon(in, version, w, group, p, model)) return refuse();
        group.AddPolygon(std::move(p), expected);
    }
    // Version 4 stores the polygons of texture id 1030 after all others, the
    // last read first.
    if (version == 4) {
        const auto last =
            std::stable_partition(group.polygons.begin(), group.polygons.end(),
                                  [](const CPolygon& p) { return !(p.textured && p.textureId == 1030); });
        std::reverse(last, group.polygons.end());
    }
    return model;
}

ModelParser VtxParser(int32_t lowest, int32_t highest)
{
    return [lowest, highest](std::string_view text, const BytesDone& done, ModelProblem* why) {
        return ParseVtxVersions(text, lowest, highest, done, why);
    };
}

int32_t ReadVtx(CScene& scene, const std::string& path, ModelProblem* problem)
{
    return ReadVtxOf(scene, path, 1, 4, problem);
}

int32_t ReadVtxV1V2(CScene& scene, const std::string& path, ModelProblem* problem)
{
    return ReadVtxOf(scene, path, 1, 2, problem);
}

int32_t ReadVtxV3(CScene& scene, const std::string& path, ModelProblem* problem)
{
    return ReadVtxOf(scene, path, 3, 3, problem);
}

int32_t ReadVtxV4(CScene& scene, const std::string& path, ModelProblem* problem)
{
    return ReadVtxOf(scene, path, 4, 4, problem);
}

}  // namespace tessaro
