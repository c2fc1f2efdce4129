// Long strokes on a print job's PDF page, written by us.
#include "platform/print/pdf_stroke_splice.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>
#include <system_error>

namespace plat {

namespace {

// A stand-in's miter limit is 11 and its serial, plus one, in millionths: no
// drawing uses such a limit, cairo writes it to the millionth ("11.000001 M "),
// and a limit near the usual 10 leaves cairo's estimate of how far the stroke
// reaches what it would be for its segments. The segments meet at no corner,
// where a miter limit would tell.
constexpr double kMarkBase = 11.0;
constexpr std::string_view kMarkStart = "11.";
constexpr size_t kMarkDigits = 6;
constexpr uint64_t kMarkSteps = 1000000;
constexpr uint64_t kMaxStrokes = kMarkSteps - 2;
// cairo writes a stroke's miter limit, then, on a scaled page, the stroke's
// own matrix ("q a b c d e f cm"), its path and "S".
constexpr std::string_view kMatrixEnd = "cm\n";
// cairo writes a matrix's numbers with six decimals (more digits below 0.1):
// one read back lies within half a millionth of the number cairo took.
constexpr double kMatrixTolerance = 1e-6;
// From a mark to its stroke's operator: the matrix and the stand-in's path.
constexpr size_t kMaxStandIn = 1024;
// cairo breaks a path's text into lines of this many columns.
constexpr int kWrapColumn = 72;

// cairo's fixed point (24.8) of a device coordinate, rounded as cairo rounds it:
// the low word of the sum with a number whose last mantissa bit is 1/256.
int32_t FixedFromDouble(double d)
{
    const double sum = d + static_cast<double>(1LL << (52 - 8)) * 1.5;
    uint64_t bits;
    std::memcpy(&bits, &sum, sizeof bits);
    return static_cast<int32_t>(static_cast<uint32_t>(bits));
}

// Room for the text of any double with three decimals.
constexpr size_t kNumberBytes = 320;

// The text of v: what snprintf "%.3f" writes, less trailing zeros and point.
// Integers of thousandths give it, but within a hair of a half thousandth, or
// for huge numbers, where only the exact decimal rounding of v tells.
size_t FormatPathNumber(char (&buffer)[kNumberBytes], double v)
{
    if (v == 0.0) v = 0.0;  // no "-0" for a negative zero
    const double thousandths = v * 1000.0;
    const double nearest = std::nearbyint(thousandths);
    char* p = buffer;
    if (std::fabs(thousandths) < 4294967296.0 && std::fabs(thousandths - nearest) < 0.49) {
        if (v < 0.0) *p++ = '-';  // "-0" when it rounds to zero, as printf writes
        const auto n = static_cast<uint64_t>(std::fabs(nearest));
        p = std::to_chars(p, std::end(buffer), n / 1000).ptr;
        unsigned fraction = static_cast<unsigned>(n % 1000);
        if (fraction != 0) {
            *p++ = '.';
            for (unsigned place = 100; fraction != 0; place /= 10) {
                *p++ = static_cast<char>('0' + fraction / place);
                fraction %= place;
            }
        }
        return static_cast<size_t>(p - buffer);
    }
    p = std::to_chars(buffer, std::end(buffer), v, std::chars_format::fixed, 3).ptr;
    while (p[-1] == '0') --p;
    if (p[-1] == '.') --p;
    return static_cast<size_t>(p - buffer);
}

// A path's words and the spaces after them, broken into lines as cairo breaks
// them: a word or space reaching the wrap column starts a new line.
class WrappedPath {
   public:
    explicit WrappedPath(std::string& out) : out_(out) {}

    void Word(const char* word, size_t length)
    {
        Column();
        out_.append(word, length);
        column_ += static_cast<int>(length) - 1;
        Column();
        out_ += ' ';
    }

    void Number(double v)
    {
        char text[kNumberBytes];
        Word(text, FormatPathNumber(text, v));
    }

   private:
    void Column()
    {
        if (++column_ >= kWrapColumn) {
            out_ += '\n';
            column_ = 0;
        }
    }

    std::string& out_;
    int column_ = 0;
};

bool IsPathText(char c)
{
    return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == ' ' || c == '\n' || c == 'm' || c == 'l';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The six numbers "a b c d e f " of a matrix's text, as cairo writes them; false
// when it is not six numbers.
bool ReadMatrix(std::string_view text, cairo_matrix_t& m)
{
    double* const numbers[] = {&m.xx, &m.yx, &m.xy, &m.yy, &m.x0, &m.y0};
    const char* at = text.data();
    const char* const end = at + text.size();
    for (double* number : numbers) {
        const auto [next, error] = std::from_chars(at, end, *number, std::chars_format::fixed);
        if (error != std::errc() || next == end || *next != ' ' || !std::isfinite(*number)) return false;
        at = next + 1;
    }
    return at == end;
}

bool NearlyEqual(const cairo_matrix_t& a, const cairo_matrix_t& b)
{
    const auto near = [](double x, double y) { return std::fabs(x - y) <= kMatrixTolerance; };
    return near(a.xx, b.xx) && near(a.yx, b.yx) && near(a.xy, b.xy) && near(a.yy, b.yy) && near(a.x0, b.x0) &&
           near(a.y0, b.y0);
}

}  // namespace

void AppendPathNumber(std::string& out, double v)
{
    char text[kNumberBytes];
    out.append(text, FormatPathNumber(text, v));
}

bool PdfStrokeSplice::Stroke(cairo_t* cr, const DPoint* ends, size_t count)
{
    if (count == 0 || count % 2 != 0 || strokes_.size() > kMaxStrokes) return false;
    cairo_matrix_t ctm;
    cairo_get_matrix(cr, &ctm);
    const bool quarterTurns = (ctm.xy == 0.0 && ctm.yx == 0.0) || (ctm.xx == 0.0 && ctm.yy == 0.0);
    // On an unscaled page cairo writes the path in the page's own numbers, with no matrix to mark its place.
    const bool unscaled =
        std::fabs(ctm.xx) == 1.0 && std::fabs(ctm.yy) == 1.0 && ctm.xy == 0.0 && ctm.yx == 0.0;
    cairo_surface_t* target = cairo_get_target(cr);
    double offsetX, offsetY, scaleX, scaleY;
    cairo_surface_get_device_offset(target, &offsetX, &offsetY);
    cairo_surface_get_device_scale(target, &scaleX, &scaleY);
    if (!quarterTurns || unscaled || offsetX != 0.0 || offsetY != 0.0 || scaleX != 1.0 || scaleY != 1.0 ||
        cairo_get_group_target(cr) != target || cairo_get_operator(cr) != CAIRO_OPERATOR_OVER ||
        cairo_pattern_get_type(cairo_get_source(cr)) != CAIRO_PATTERN_TYPE_SOLID ||
        !(cairo_get_line_width(cr) > 0.0) || cairo_get_dash_count(cr) > 0)
        return false;

    // The matrix cairo takes the path's numbers through: the stroke's own, less
    // its move and its scale (the largest of its parts), turned round.
    cairo_matrix_t toPage = ctm;
    toPage.x0 = toPage.y0 = 0.0;
    const double scale =
        std::max({std::fabs(toPage.xx), std::fabs(toPage.xy), std::fabs(toPage.yx), std::fabs(toPage.yy)});
    cairo_matrix_scale(&toPage, 1.0 / scale, 1.0 / scale);
    const cairo_matrix_t written = toPage;  // as cairo writes it before the path (a page's flip comes first)
    if (cairo_matrix_invert(&toPage) != CAIRO_STATUS_SUCCESS) return false;

    double left = std::numeric_limits<double>::infinity(), top = left, right = -left, bottom = -left;
    std::vector<int32_t> fixed;
    fixed.reserve(2 * count);
    for (size_t i = 0; i < count; ++i) {
        double x = ends[i].x, y = ends[i].y;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        cairo_matrix_transform_point(&ctm, &x, &y);
        fixed.push_back(FixedFromDouble(x));
        fixed.push_back(FixedFromDouble(y));
    }
    // A stroke that may draw nothing is left to cairo, which may leave it out:
    // every stroke handed is one whose stand-in cairo must write.
    double clipLeft, clipTop, clipRight, clipBottom;
    cairo_clip_extents(cr, &clipLeft, &clipTop, &clipRight, &clipBottom);
    const double pixel = 1.0 / scale;
    if (!(right > clipLeft + pixel && left < clipRight - pixel && bottom > clipTop + pixel &&
          top < clipBottom - pixel))
        return false;
    strokes_.push_back({toPage, written, cairo_get_line_cap(cr) == CAIRO_LINE_CAP_ROUND, std::move(fixed)});

    // The stand-in: the box's outline as two open corners, which reach as far as
    // the pen of any segment within the box does, with either caps or joins, and
    // its diagonal. cairo takes for a stroke's extent the outline's, less what
    // lies beyond its quick estimate from the path's box, which is smaller for a
    // path of upright and level segments only: with the diagonal, the estimate
    // for the stand-in is never the smaller.
    cairo_new_path(cr);
    cairo_move_to(cr, left, top);
    cairo_line_to(cr, right, top);
    cairo_line_to(cr, right, bottom);
    cairo_move_to(cr, right, bottom);
    cairo_line_to(cr, left, bottom);
    cairo_line_to(cr, left, top);
    cairo_move_to(cr, left, top);
    cairo_line_to(cr, right, bottom);
    const double miterLimit = cairo_get_miter_limit(cr);
    cairo_set_miter_limit(cr, kMarkBase + static_cast<double>(strokes_.size()) / kMarkSteps);
    cairo_stroke(cr);
    cairo_set_miter_limit(cr, miterLimit);
    return true;
}

// The text cairo writes for the path: "x y m " for a segment's first end and
// "x y l " for its second, but for a segment of no length under caps other
// than round ones, which draws nothing. The numbers are for the matrix the
// splice took cairo to write: another (cairo factoring the stroke's matrix
// otherwise) would put them elsewhere on the page.
bool PdfStrokeSplice::AppendPath(uint64_t serial, const cairo_matrix_t& matrix, std::string& out)
{
    if (serial >= strokes_.size() || strokes_[serial].fixed.empty()) return false;  // unknown, or written
    Spliced& s = strokes_[serial];
    if (!NearlyEqual(matrix, s.written)) return false;
    WrappedPath path(out);
    const auto point = [&](const int32_t* xy, const char* op) {
        double x = xy[0] / 256.0, y = xy[1] / 256.0;
        cairo_matrix_transform_point(&s.toPage, &x, &y);
        path.Number(x);
        path.Number(y);
        path.Word(op, 1);
    };
    for (const int32_t* end = s.fixed.data(); end != s.fixed.data() + s.fixed.size(); end += 4) {
        point(end, "m");
        if (s.roundCaps || end[2] != end[0] || end[3] != end[1]) point(end + 2, "l");
    }
    s.fixed = {};
    ++written_;
    return true;
}

bool PdfStrokeSplice::Editor::Feed(const char* data, size_t length, std::string& out)
{
    held_.append(data, length);
    return Edit(false, out);
}

bool PdfStrokeSplice::Editor::End(std::string& out)
{
    return Edit(true, out);
}

// A stand-in is its mark, "11.000001 M ", then "q a b c d e f cm\n", its path,
// and "S": the mark goes, the matrix stays, the path becomes its segments'. A
// number of eleven and a fraction before " M " is a mark; one that does not
// read as a stand-in refuses the stream.
PdfStrokeSplice::Editor::Reading PdfStrokeSplice::Editor::ReadStandIn(size_t at, bool end, std::string& out,
                                                                      size_t& next)
{
    const size_t held = held_.size();
    // The mark's number and " M ".
    for (size_t i = 0; i < kMarkStart.size(); ++i) {
        if (at + i == held) return end ? Reading::NotAMark : Reading::Incomplete;
        if (held_[at + i] != kMarkStart[i]) return Reading::NotAMark;
    }
    const size_t digits = at + kMarkStart.size();
    size_t numberEnd = digits;
    while (numberEnd < held && (IsDigit(held_[numberEnd]) || held_[numberEnd] == '.')) ++numberEnd;
    constexpr std::string_view kLimit = " M ";
    if (held - numberEnd < kLimit.size() + 1) return end ? Reading::NotAMark : Reading::Incomplete;
    if (held_.compare(numberEnd, kLimit.size(), kLimit) != 0) return Reading::NotAMark;
    const size_t count = numberEnd - digits;
    if (count == 0 || count > kMarkDigits ||
        !std::all_of(held_.begin() + digits, held_.begin() + numberEnd, IsDigit))
        return Reading::Unreadable;
    // "q a b c d e f cm\n", the path, "S".
    const size_t matrixStart = numberEnd + kLimit.size();
    const size_t matrixEnd = held_.find(kMatrixEnd, matrixStart);
    const size_t stroke = matrixEnd == std::string::npos ? matrixEnd : held_.find('S', matrixEnd);
    if (stroke == std::string::npos || stroke - at > kMaxStandIn) {
        if (end || held - at > kMaxStandIn) return Reading::Unreadable;
        return Reading::Incomplete;
    }
    const size_t pathStart = matrixEnd + kMatrixEnd.size();
    cairo_matrix_t matrix;
    if (held_.compare(matrixStart, 2, "q ") != 0 ||
        !ReadMatrix(std::string_view(held_).substr(matrixStart + 2, matrixEnd - matrixStart - 2), matrix) ||
        !std::all_of(held_.begin() + pathStart, held_.begin() + stroke, IsPathText))
        return Reading::Unreadable;
    uint64_t millionths = 0;
    std::from_chars(held_.data() + digits, held_.data() + numberEnd, millionths);
    for (size_t d = count; d < kMarkDigits; ++d) millionths *= 10;  // "11.00001" is 10 millionths
    out.append(held_, matrixStart, pathStart - matrixStart);        // "q ... cm\n"
    if (millionths == 0 || !splice_.AppendPath(millionths - 1, matrix, out)) return Reading::Unreadable;
    next = stroke;
    return Reading::Edited;
}

// Reads the held bytes as a PDF reader reads a content stream, holding back
// those that may begin a stand-in whose rest is to come.
bool PdfStrokeSplice::Editor::Edit(bool end, std::string& out)
{
    size_t done = 0;  // held bytes gone out
    size_t at = 0;    // held bytes read
    while (at < held_.size()) {
        if (lexer_.TokenStarts() && held_[at] == kMarkStart[0]) {
            size_t next = 0;
            const Reading reading = ReadStandIn(at, end, edited_, next);
            if (reading == Reading::Incomplete) break;
            if (reading == Reading::Unreadable) return false;
            if (reading == Reading::Edited) {
                out.append(held_, done, at - done);
                out += edited_;
                done = at = next;
            }
            edited_.clear();
        }
        const size_t read = lexer_.Read(held_, at, end);
        if (read == 0) break;
        at += read;
    }
    out.append(held_, done, at - done);
    held_.erase(0, at);
    return true;
}

}  // namespace plat
