// The DXF export file: line forms, fixed sections and entity records.
#include "korvane/graphics/dxf_file.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "korvane/base/fixed_number.h"
#include "korvane/base/records.h"
#include "korvane/graphics/graphics_state.h"
#include "platform/files/paths.h"
#include "platform/gdi/gdi.h"

namespace korvane {

const DxfLayerEntry kDxfLayers[kDxfLayerCount] = {
    {"0", "     7", "CONTINU"},
    {"MURS", "     5", "CONTINU"},
    {"POTEAUX", "     5", "CONTINU"},
    {"DALLES", "     82", "CONTINU"},
    {"OUVM_OUVERTURES_MUR", "    30", "CONTINU"},
    {"OUVD_OUVERTURES_DALLE", "    30", "CONTINU"},
    {"POUTRES", "     6", "TIRET"},
    {"POINTILLE", "     7", "TIRET"},
    {"AXES", "     7", "AXE"},
    {"TEXTES", "     7", "CONTINU"},
    {"COTES", "      1", "CONTINU"},
    {"HACHURES", "     7", "CONTINU"},
    {"CARTOUCHE", "      7", "CONTINU"},
    {"MATERIEL", "      1", "CONTINU"},
};

namespace {

DxfExportFile* gCurrentDxfExportFile = nullptr;
DxfOutput* gOutputBeforeExport = nullptr;

constexpr std::string_view kEol = "\r\n";
constexpr size_t kStreamChunk = size_t{1} << 20;

// A layer name as written: without trailing blanks, control characters as
// blanks, "0" when nothing is left.
std::string LayerName(std::string_view layer)
{
    while (!layer.empty() && (layer.back() == ' ' || layer.back() == '\0')) layer.remove_suffix(1);
    if (layer.empty()) return "0";
    std::string name(layer);
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
    return name;
}

bool IsTableLayer(std::string_view name)
{
    return std::any_of(std::begin(kDxfLayers), std::end(kDxfLayers),
                       [&](const DxfLayerEntry& e) { return name == e.name; });
}

// The scale of the plan: 1 / (10 f); 1 when f is not a usable factor.
float PlanScale()
{
    const float f = gPlanSettings.scaleFactor;
    if (!std::isfinite(f) || f <= 0.0f) return 1.0f;
    const float scale = 1.0f / (10.0f * f);
    return std::isfinite(scale) ? scale : 1.0f;
}

// The line of an integer (a group code, a colour) right-adjusted in width
// characters, at out; answers its length.
constexpr size_t kIntLineChars = kFixedIntChars + 2;
size_t PutIntLine(char* out, int64_t value, int32_t width)
{
    size_t n = WriteFixedInt(out, value, width);
    out[n++] = '\r';
    out[n++] = '\n';
    return n;
}

// The line of a real, 10 characters with 2 decimals, at out; answers its
// length. A float has at most 39 integer digits: with its sign, point and
// decimals the number takes 43 characters, the line 45.
constexpr size_t kRealLineChars = 48;
size_t PutRealLine(char* out, float value)
{
    char number[kFixedNumberChars];
    const size_t length = WriteFixedNumber(number, value, 2);
    if (length <= 10) {  // nearly all: copies of a fixed size, which need no call
        std::memcpy(out, "          ", 10);
        std::memcpy(out + 10 - length, number, 16);
        out[10] = '\r';
        out[11] = '\n';
        return 12;
    }
    std::memcpy(out, number, length);
    out[length] = '\r';
    out[length + 1] = '\n';
    return length + 2;
}

// A number of the header's extents: two decimals with a 0 before the point
// below 1 ("0.00", "-0.50", the form CAD programs write extents in), right-
// adjusted in a field of kExtentsChars characters (more only for a number that
// needs them), so that the extents widened once the entities are known take
// the place of those written first.
constexpr size_t kExtentsChars = 10;
std::string ExtentsNumber(float value)
{
    char number[kFixedNumberChars];
    std::string digits(number, WriteFixedNumber(number, value, 2));
    const size_t sign = digits.front() == '-' ? 1 : 0;
    if (digits[sign] == '.') digits.insert(sign, 1, '0');
    return std::string(kExtentsChars - std::min(kExtentsChars, digits.size()), ' ') + digits;
}

}  // namespace

DxfExportFile::DxfExportFile()
{
    contents_.reserve(1 << 16);
}

DxfExportFile::~DxfExportFile() = default;
DxfExportFile::DxfExportFile(DxfExportFile&&) noexcept = default;
DxfExportFile& DxfExportFile::operator=(DxfExportFile&&) noexcept = default;

bool DxfExportFile::StreamTo(std::string_view path)
{
    stream_ = std::make_unique<plat::ReplacingFile>(path);
    error_ = stream_->Ok() ? 0 : stream_->Error();
    if (error_ != 0) stream_.reset();
    contents_.reserve(kStreamChunk + (1 << 16));
    return error_ == 0;
}

void DxfExportFile::Drain(bool always)
{
    if (!stream_ || (!always && contents_.size() < kStreamChunk)) return;
    // The head is kept until the end: the LAYER table may still have to be completed.
    if (streamed_ == 0 && layerTableEnd_ != std::string::npos) head_.assign(contents_, 0, layerTableEnd_);
    if (!stream_->Write(contents_) && error_ == 0) error_ = stream_->Error();
    streamed_ += contents_.size();
    contents_.clear();
}

bool DxfExportFile::Commit()
{
    if (!stream_) {
        if (error_ == 0) error_ = EBADF;
        return false;
    }
    const bool whole = streamed_ == 0;
    if (whole) contents_ = Finish();  // nothing streamed yet: the finished text goes out whole
    Drain(true);
    std::unique_ptr<plat::ReplacingFile> completed;
    if (!whole && HeadChanges() && error_ == 0) {
        const std::string extents = ExtentsText(extents_);
        if (!LayersMissing() && extents.size() == extentsEnd_ - extentsBegin_) {
            // The widened extents take the place of those written first, in their fields.
            if (!stream_->WriteAt(static_cast<int64_t>(extentsBegin_), extents)) error_ = stream_->Error();
        } else if (!head_.empty()) {
            // The streamed LAYER table misses layers (or the extents outgrew
            // their fields): a second file takes the completed head and the
            // rest of the first one after it.
            completed = std::make_unique<plat::ReplacingFile>(stream_->Target());
            if (!(completed->Write(CompletedHead(head_)) &&
                  completed->AppendFrom(*stream_, static_cast<int64_t>(layerTableEnd_))))
                error_ = completed->Error();
        }
    }
    plat::ReplacingFile& file = completed ? *completed : *stream_;
    if (error_ == 0 && !file.Commit()) error_ = file.Error();
    stream_.reset();
    return error_ == 0;
}

void DxfExportFile::GroupCode(int32_t code)
{
    char line[kIntLineChars];
    contents_.append(line, PutIntLine(line, code, 3));
}

void DxfExportFile::Literal(std::string_view text)
{
    contents_.append(text).append(kEol);
}

void DxfExportFile::Real(float value)
{
    char line[kRealLineChars];
    contents_.append(line, PutRealLine(line, value));
}

size_t DxfExportFile::PutPair(char* out, int32_t code, float value)
{
    const size_t n = PutIntLine(out, code, 3);
    const auto bits = std::bit_cast<uint32_t>(value);
    RealLine& known = realLines_[(bits * 0x9E3779B1u) >> 26];
    static_assert(kRealLines == 64);
    if (known.known && known.bits == bits) {
        std::memcpy(out + n, known.text, sizeof known.text);
        return n + sizeof known.text;
    }
    const size_t length = PutRealLine(out + n, value);
    if (length == sizeof known.text) {
        known.bits = bits;
        known.known = true;
        std::memcpy(known.text, out + n, sizeof known.text);
    }
    return n + length;
}

void DxfExportFile::Colour(int32_t value)
{
    char line[kIntLineChars];
    contents_.append(line, PutIntLine(line, value, 6));
}

void DxfExportFile::Pair(int32_t code, std::string_view literal)
{
    GroupCode(code);
    Literal(literal);
}

void DxfExportFile::PairReal(int32_t code, float value)
{
    PairReals({{code, value}});
}

// The pairs of numbers are the bulk of a large file: those of an entity go out
// in one piece.
void DxfExportFile::PairReals(std::initializer_list<std::pair<int32_t, float>> pairs)
{
    constexpr size_t kMostPairs = 6;
    char text[kMostPairs * (kIntLineChars + kRealLineChars) + 16];  // 16: what the fixed copies pass over
    size_t n = 0, k = 0;
    for (const auto& [code, value] : pairs) {
        n += PutPair(text + n, code, value);
        if (++k == kMostPairs) {
            contents_.append(text, n);
            n = k = 0;
        }
    }
    contents_.append(text, n);
}

void DxfExportFile::PairColour(int32_t code, int32_t value)
{
    char pair[2 * kIntLineChars];
    const size_t n = PutIntLine(pair, code, 3);
    contents_.append(pair, n + PutIntLine(pair + n, value, 6));
}

const std::string& DxfExportFile::WrittenLayerName(std::string_view layer)
{
    // Entities come in runs on one layer: its written name is made once a run.
    if (layer != lastLayer_ || lastLayerName_.empty()) {
        lastLayer_.assign(layer);
        lastLayerName_ = LayerName(layer);
        const std::string& name = lastLayerName_;
        if (!IsTableLayer(name) &&
            std::find(usedLayers_.begin(), usedLayers_.end(), name) == usedLayers_.end())
            usedLayers_.push_back(name);
    }
    return lastLayerName_;
}

void DxfExportFile::Layer(std::string_view layer)
{
    Pair(8, WrittenLayerName(layer));
}

void DxfExportFile::WriteLine(std::string_view layer, int32_t colour, float x1, float y1, float x2, float y2)
{
    Drain();
    extents_.AddSegment(x1, y1, x2, y2);
    const std::string& name = WrittenLayerName(layer);
    // LINE entities are the bulk of a large file: each goes out in one piece
    // (one of a layer name longer than any the drawing layer gives, in pieces).
    constexpr size_t kNameChars = 64;
    constexpr std::string_view kHead = "  0\r\nLINE\r\n";
    char text[kHead.size() + 2 * kIntLineChars + kIntLineChars + kNameChars + 2 +
              4 * (kIntLineChars + kRealLineChars) + 16];  // 16: what the fixed copies pass over
    size_t n = kHead.copy(text, kHead.size());
    if (colour > 0) {
        n += PutIntLine(text + n, 62, 3);
        n += PutIntLine(text + n, colour, 6);
    }
    if (name.size() <= kNameChars) {
        n += PutIntLine(text + n, 8, 3);
        n += name.copy(text + n, name.size());
        n += kEol.copy(text + n, kEol.size());
    } else {
        contents_.append(text, n);
        Pair(8, name);
        n = 0;
    }
    n += PutPair(text + n, 10, x1);
    n += PutPair(text + n, 20, y1);
    n += PutPair(text + n, 11, x2);
    n += PutPair(text + n, 21, y2);
    contents_.append(text, n);
}

void DxfExportFile::WriteLineType(std::string_view lineType, std::string_view layer, float x1, float y1,
                                  float x2, float y2)
{
    Drain();
    extents_.AddSegment(x1, y1, x2, y2);
    Pair(0, "LINE");
    Pair(6, lineType);
    Layer(layer);
    PairReals({{10, x1}, {20, y1}, {11, x2}, {21, y2}});
}

void DxfExportFile::WriteText(std::string_view layer, std::string_view style, float x, float y, float height,
                              int32_t rotationDegrees, std::string_view text)
{
    // Blanks at the end (and control characters, which would be written as blanks).
    while (!text.empty() &&
           (text.back() == ' ' || static_cast<unsigned char>(text.back()) < 0x20 || text.back() == 0x7f))
        text.remove_suffix(1);
    if (text.empty()) return;
    Drain();
    // A letter written "\U+XXXX" (DxfTextOfName) takes one character's place.
    size_t letters = text.size();
    for (size_t at = text.find("\\U+"); at != std::string_view::npos && text.size() - at >= 7;
         at = text.find("\\U+", at + 7))
        letters -= 6;
    AddTextExtents(x, y, height, rotationDegrees, letters);
    Pair(0, "TEXT");
    Layer(layer);
    Pair(7, style);
    PairReals({{10, x}, {20, y}});
    Pair(30, "0.0");
    PairReal(40, height);
    Pair(41, "0.84");
    PairReal(50, static_cast<float>(rotationDegrees));
    GroupCode(1);
    // A control character would end or break the line: it becomes a blank.
    for (char c : text) contents_ += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? ' ' : c;
    contents_ += kEol;
}

void DxfExportFile::WriteCircle(std::string_view lineType, std::string_view layer, float cx, float cy,
                                float radius)
{
    Drain();
    extents_.Add(cx - radius, cy - radius);
    extents_.Add(cx + radius, cy + radius);
    Pair(0, "CIRCLE");
    if (!lineType.empty()) Pair(6, lineType);
    Layer(layer);
    PairReals({{10, cx}, {20, cy}, {40, radius}});
}

void DxfExportFile::WriteArc(std::string_view lineType, std::string_view layer, float cx, float cy,
                             float radius, float startDegrees, float endDegrees)
{
    Drain();
    extents_.Add(cx - radius, cy - radius);  // the whole circle: an arc lies within it
    extents_.Add(cx + radius, cy + radius);
    Pair(0, "ARC");
    if (!lineType.empty()) Pair(6, lineType);
    Layer(layer);
    PairReals({{10, cx}, {20, cy}, {40, radius}, {50, startDegrees}, {51, endDegrees}});
}

void DxfExportFile::Box::Add(float x, float y)
{
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    xMin = std::min(xMin, x), xMax = std::max(xMax, x);
    yMin = std::min(yMin, y), yMax = std::max(yMax, y);
}

void DxfExportFile::Box::AddSegment(float x1, float y1, float x2, float y2)
{
    // LINE entities are the bulk of a large file and nearly all lie within the
    // box already: four comparisons pass them. The others go through Add,
    // which leaves out an end that is not finite (an end whose x is NaN may
    // pass here instead: it would be left out all the same).
    if (std::min(x1, x2) >= xMin && std::max(x1, x2) <= xMax && std::min(y1, y2) >= yMin &&
        std::max(y1, y2) <= yMax)
        return;
    Add(x1, y1);
    Add(x2, y2);
}

void DxfExportFile::AddTextExtents(float x, float y, float height, int32_t rotationDegrees, size_t count)
{
    // The text's box: each character as wide as the width factor of 0.84 makes
    // a character one height wide (as much as the widest letters of the styles
    // take), and one height up, turned about the insertion point.
    const float length = static_cast<float>(count) * 0.84f * height;
    const float radians = static_cast<float>(rotationDegrees) * 3.14159265f / 180.0f;
    const float c = std::cos(radians), s = std::sin(radians);
    const float along[2] = {0.0f, length}, up[2] = {0.0f, height};
    for (float a : along)
        for (float b : up) extents_.Add(x + a * c - b * s, y + a * s + b * c);
}

std::string DxfExportFile::ExtentsText(const Box& box)
{
    DxfExportFile text;
    text.Pair(9, "$EXTMIN");
    text.Pair(10, ExtentsNumber(box.xMin));
    text.Pair(20, ExtentsNumber(box.yMin));
    text.Pair(30, "0.0");
    text.Pair(9, "$EXTMAX");
    text.Pair(10, ExtentsNumber(box.xMax));
    text.Pair(20, ExtentsNumber(box.yMax));
    text.Pair(30, "0.0");
    return text.contents_;
}

void DxfExportFile::WriteExtents(float xMin, float yMin, float xMax, float yMax)
{
    Box box;
    box.xMin = box.xMax = std::isfinite(xMin) ? xMin : 0.0f;
    box.yMin = box.yMax = std::isfinite(yMin) ? yMin : 0.0f;
    box.Add(xMax, yMax);
    extentsBegin_ = Size();
    contents_ += ExtentsText(box);
    extentsEnd_ = Size();
    writtenExtents_ = extents_ = box;
}

bool DxfExportFile::ExtentsGrew() const
{
    return extentsEnd_ != std::string::npos && !writtenExtents_.Covers(extents_);
}

bool DxfExportFile::LayersMissing() const
{
    return !usedLayers_.empty() && layerTableEnd_ != std::string::npos;
}

bool DxfExportFile::HeadChanges() const
{
    return LayersMissing() || ExtentsGrew();
}

void DxfExportFile::MarkLayerTable(size_t countLine, size_t end)
{
    layerCountLine_ = countLine;
    layerTableEnd_ = end;
}

std::string DxfExportFile::CompletedHead(std::string_view head) const
{
    // Layers of the plan drawing that the table does not hold: defined after its
    // entries, white and solid, with the table's count raised to match.
    DxfExportFile extra;
    for (const std::string& name : usedLayers_) {
        extra.Pair(0, "LAYER");
        extra.Pair(2, name);
        extra.Pair(70, "    64");
        extra.PairColour(62, 7);
        extra.Pair(6, "CONTINU");
    }
    std::string count;
    AppendFixedInt(count, kDxfLayerCount + static_cast<int64_t>(usedLayers_.size()), 6);
    const size_t countEnd = head.find(kEol, layerCountLine_);
    std::string out;
    out.reserve(head.size() + extra.contents_.size() + count.size() + 256);
    const bool widen = extentsEnd_ <= layerCountLine_ && ExtentsGrew();
    if (widen) {
        // The extents come before the LAYER table: the offsets after them move together.
        out.append(head, 0, extentsBegin_);
        out += ExtentsText(extents_);
        out.append(head, extentsEnd_, layerCountLine_ - extentsEnd_);
    } else {
        out.append(head, 0, layerCountLine_);
    }
    out += count;
    out.append(head, countEnd, layerTableEnd_ - countEnd);
    out += extra.contents_;
    return out;
}

std::string DxfExportFile::Finish() const
{
    if (LayersMissing())
        return CompletedHead(std::string_view(contents_).substr(0, layerTableEnd_)) +
               contents_.substr(layerTableEnd_);
    std::string text = contents_;
    if (ExtentsGrew()) text.replace(extentsBegin_, extentsEnd_ - extentsBegin_, ExtentsText(extents_));
    return text;
}

void WriteDxfHeader(DxfExportFile& file)
{
    const float width = gPlanFlags.sheetWidth;
    const float height = gPlanFlags.sheetHeight;
    file.Pair(0, "SECTION");
    file.Pair(2, "HEADER");
    file.Pair(9, "$ACADVER");
    file.Pair(1, "AC1009");
    file.Pair(9, "$INSBASE");
    file.Pair(10, "0.0");
    file.Pair(20, "0.0");
    file.Pair(30, "0.0");
    file.WriteExtents(0.0f, 0.0f, width, height);
    file.Pair(9, "$LIMMIN");
    file.Pair(10, "0.0");
    file.Pair(20, "0.0");
    file.Pair(9, "$LIMMAX");
    file.PairReal(10, width);
    file.PairReal(20, height);
    file.Pair(9, "$TEXTSIZE");
    file.Pair(40, "2.5");
    file.Pair(9, "$TRACEWID");
    file.Pair(40, "0.3");
    file.Pair(9, "$TEXTSTYLE");
    file.Pair(7, "STANDARD");
    file.Pair(9, "$CLAYER");
    file.Pair(8, "0");
    file.Pair(9, "$LUNITS");
    file.Pair(70, "     2");
    file.Pair(9, "$LUPREC");
    file.Pair(70, "     2");
    file.Pair(9, "$MENU");
    file.Pair(1, "acad");
    file.Pair(9, "$ANGBASE");
    file.Pair(50, "0.0");
    file.Pair(9, "$AUNITS");
    file.Pair(70, "     0");
    file.Pair(9, "$AUPREC");
    file.Pair(70, "     4");
    file.Pair(9, "$ANGDIR");
    file.Pair(70, "     0");
    file.Pair(9, "$UNITMODE");
    file.Pair(70, "     0");
    file.Pair(9, "$PSLTSCALE");
    file.Pair(70, "     0");
    file.Pair(0, "ENDSEC");
}

void WriteDxfVport(DxfExportFile& file)
{
    file.Pair(0, "TABLE");
    file.Pair(2, "VPORT");
    file.Pair(70, "     1");
    file.Pair(0, "VPORT");
    file.Pair(2, "*ACTIVE");
    file.Pair(70, "     0");
    file.Pair(10, "0.0");
    file.Pair(20, "0.0");
    file.Pair(11, "1.0");
    file.Pair(21, "1.0");
    file.PairReal(12, gPlanFlags.sheetWidth / 2.0f);
    file.PairReal(22, gPlanFlags.sheetHeight / 2.0f);
    file.Pair(13, "0.0");
    file.Pair(23, "0.0");
    file.Pair(14, "1.0");
    file.Pair(24, "1.0");
    file.Pair(15, "0.0");
    file.Pair(25, "0.0");
    file.Pair(16, "0.0");
    file.Pair(26, "0.0");
    file.Pair(36, "1.0");
    file.Pair(17, "0.0");
    file.Pair(27, "0.0");
    file.Pair(37, "0.0");
    file.PairReal(40, gPlanFlags.sheetHeight);
    file.Pair(41, "2.2332563510392611");
    file.Pair(42, "50.0");
    file.Pair(43, "0.0");
    file.Pair(44, "0.0");
    file.Pair(50, "0.0");
    file.Pair(51, "0.0");
    file.Pair(71, "     0");
    file.Pair(72, "   100");
    file.Pair(73, "     1");
    file.Pair(74, "     1");
    file.Pair(75, "     0");
    file.Pair(76, "     0");
    file.Pair(77, "     0");
    file.Pair(78, "     0");
    file.Pair(0, "ENDTAB");
}

void WriteDxfTables(DxfExportFile& file)
{
    const float scale = PlanScale();
    file.Pair(0, "SECTION");
    file.Pair(2, "TABLES");
    WriteDxfVport(file);

    file.Pair(0, "TABLE");
    file.Pair(2, "LTYPE");
    file.Pair(70, "     5");
    file.Pair(0, "LTYPE");
    file.Pair(2, "CONTINU");
    file.Pair(70, "    64");
    file.Pair(3, "Solid line");
    file.Pair(72, "    65");
    file.Pair(73, "     0");
    file.Pair(40, "0.5");
    file.Pair(0, "LTYPE");
    file.Pair(2, "TIRET");
    file.Pair(70, "    64");
    file.Pair(3, "_ _ _ _ _ _ ");
    file.Pair(72, "    65");
    file.Pair(73, "     2");
    file.PairReal(40, 0.1f * scale);
    file.PairReal(49, 0.07f * scale);
    file.PairReal(49, -0.03f * scale);
    file.Pair(0, "LTYPE");
    file.Pair(2, "AXE");
    file.Pair(70, "    64");
    file.Pair(3, "___ _ ___ _ ___ _ ");
    file.Pair(72, "    65");
    file.Pair(73, "     4");
    file.PairReal(40, 0.35f * scale);
    file.PairReal(49, 0.275f * scale);
    file.PairReal(49, -0.025f * scale);
    file.PairReal(49, 0.025f * scale);
    file.PairReal(49, -0.025f * scale);
    file.Pair(0, "ENDTAB");

    file.Pair(0, "TABLE");
    file.Pair(2, "LAYER");
    file.GroupCode(70);
    const size_t countLine = file.Size();
    file.Literal("    14");
    for (const DxfLayerEntry& layer : kDxfLayers) {
        file.Pair(0, "LAYER");
        file.Pair(2, layer.name);
        file.Pair(70, "    64");
        file.Pair(62, layer.colourLine);
        file.Pair(6, layer.lineType);
    }
    file.MarkLayerTable(countLine, file.Size());
    file.Pair(0, "ENDTAB");

    file.Pair(0, "TABLE");
    file.Pair(2, "STYLE");
    file.Pair(70, "     3");
    struct Style {
        const char* name;
        const char* flag;
        const char* font;
    };
    static constexpr Style kStyles[] = {
        {"STANDARD", "     0", "txt.shx"},
        {"ROMANT", "     0", "romant.shx"},
        {"ITALICT", "      0", "italict"},
    };
    for (const Style& style : kStyles) {
        file.Pair(0, "STYLE");
        file.Pair(2, style.name);
        file.Pair(70, style.flag);
        file.Pair(40, "0.0");
        file.Pair(41, "1.0");
        file.Pair(50, "0.0");
        file.Pair(71, "     0");
        file.Pair(42, "2.5");
        file.Pair(3, style.font);
    }
    file.Pair(0, "ENDTAB");

    for (const char* table : {"VIEW", "UCS"}) {
        file.Pair(0, "TABLE");
        file.Pair(2, table);
        file.Pair(70, "     0");
        file.Pair(0, "ENDTAB");
    }
    file.Pair(0, "TABLE");
    file.Pair(2, "APPID");
    file.Pair(70, "     1");
    file.Pair(0, "APPID");
    file.Pair(2, "ACAD");
    file.Pair(70, "    64");
    file.Pair(0, "ENDTAB");
    file.Pair(0, "TABLE");
    file.Pair(2, "DIMSTYLE");
    file.Pair(70, "     0");
    file.Pair(0, "ENDTAB");
    file.Pair(0, "ENDSEC");
}

void WriteDxfBlocks(DxfExportFile& file)
{
    file.Pair(0, "SECTION");
    file.Pair(2, "BLOCKS");
    file.Pair(0, "ENDSEC");
}

void BeginDxfOutput(DxfExportFile& file)
{
    gCurrentDxfExportFile = &file;
    gSortieMode = kSortieDxf;
    plat::GdiSelectOutputDC(1, 0);
    gOutputBeforeExport = SetDxfOutput(&file);
}

void EndDxfOutput()
{
    SetDxfOutput(gOutputBeforeExport);
    gOutputBeforeExport = nullptr;
    gCurrentDxfExportFile = nullptr;
    gSortieMode = kSortieEcran;
}

DxfExportFile* CurrentDxfExportFile()
{
    return gCurrentDxfExportFile;
}

}  // namespace korvane
