// Two PDF pages compared stream by stream.
#include "platform/print/pdf_page_comparison.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "platform/print/pdf_content_lexer.h"
#include "platform/print/pdf_stream_inflater.h"

namespace plat {

namespace {

constexpr std::string_view kMiterLimit = " M ";

bool IsNumberText(char c)
{
    return (c >= '0' && c <= '9') || c == '.';
}

// The box of a clip line "x y w h re W n" as cairo writes it, its numbers read
// without the locale (a desktop with a decimal comma reads "121.559" whole);
// false for any other line.
bool ReadClip(std::string_view line, double (&box)[4])
{
    const auto skipBlanks = [&line] {
        while (!line.empty() && IsPdfSpace(line.front())) line.remove_prefix(1);
    };
    for (double& number : box) {
        skipBlanks();
        if (!line.empty() && line.front() == '+') line.remove_prefix(1);
        const auto [next, error] = std::from_chars(line.data(), line.data() + line.size(), number);
        if (error != std::errc() || next == line.data()) return false;
        line.remove_prefix(static_cast<size_t>(next - line.data()));
        if (line.empty() || !IsPdfSpace(line.front())) return false;
    }
    skipBlanks();
    while (!line.empty() && IsPdfSpace(line.back())) line.remove_suffix(1);
    return line == "re W n";
}

// Two lines alike but for a clip ("x y w h re W n") the spliced page gives a
// box that holds cairo's.
bool WiderClip(std::string_view spliced, std::string_view cairos)
{
    double a[4], b[4];
    return ReadClip(spliced, a) && ReadClip(cairos, b) && a[0] <= b[0] && a[1] <= b[1] &&
           a[0] + a[2] >= b[0] + b[2] && a[1] + a[3] >= b[1] + b[3];
}

// The line of text that starts at `at` (without its '\n'), moving `at` past it;
// false past the text's end. Read in place: a line that cannot be read whole,
// memory run out, cannot pass for the end of the page.
bool NextLine(std::string_view text, size_t& at, std::string_view& line)
{
    if (at >= text.size()) return false;
    const size_t end = std::min(text.find('\n', at), text.size());
    line = text.substr(at, end - at);
    at = end + 1;
    return true;
}

std::string FirstStreamDifference(const std::string& spliced, const std::string& cairos)
{
    size_t atA = 0, atB = 0;
    std::string_view lineA, lineB;
    for (int line = 1;; ++line) {
        const bool moreA = NextLine(spliced, atA, lineA);
        const bool moreB = NextLine(cairos, atB, lineB);
        if (!moreA || !moreB) return moreA == moreB ? "" : "line " + std::to_string(line) + ": one page ends";
        if (lineA != lineB && !WiderClip(lineA, lineB))
            return "line " + std::to_string(line) + ": \"" + std::string(lineA) + "\" against \"" +
                   std::string(lineB) + "\"";
    }
}

}  // namespace

bool InflatePdfStream(const std::string& data, std::string& plain)
{
    // A reader draws what the stream gives up to its end, whatever follows.
    PdfStreamInflater inflater;
    inflater.Inflate(data.data(), data.size(), [&plain](const char* bytes, size_t count) {
        plain.append(bytes, count);
        return true;
    });
    return inflater.Ended();
}

std::vector<std::string> PdfStreamTexts(const std::string& file)
{
    std::vector<std::string> streams;
    for (size_t at = file.find("stream\n"); at != std::string::npos; at = file.find("stream\n", at + 1)) {
        if (at > 0 && file[at - 1] == 'd') continue;  // "endstream"
        const size_t start = at + 7, end = file.find("\nendstream", start);
        if (end == std::string::npos) break;
        std::string data = file.substr(start, end - start);
        const size_t dictionary = file.rfind("<<", at);
        std::string plain;
        if (dictionary != std::string::npos &&
            file.substr(dictionary, at - dictionary).find("/FlateDecode") != std::string::npos &&
            InflatePdfStream(data, plain))
            data = std::move(plain);
        streams.push_back(std::move(data));
        at = end;
    }
    return streams;
}

namespace {

// Calls limit(start, end) for each miter limit of the content, its number
// from start and " M " up to end; strings, comments and pictures' data left out.
template <typename Limit>
void ForEachMiterLimit(const std::string& content, Limit limit)
{
    PdfContentLexer lexer;
    for (size_t at = 0; at < content.size();) {
        if (lexer.TokenStarts() && IsNumberText(content[at])) {
            size_t end = at;
            while (end < content.size() && IsNumberText(content[end])) ++end;
            if (content.compare(end, kMiterLimit.size(), kMiterLimit) == 0) {
                limit(at, end + kMiterLimit.size());
                at = end + kMiterLimit.size() - 1;  // the space after "M" is read
            }
        }
        at += lexer.Read(content, at, true);
    }
}

}  // namespace

std::string WithoutMiterLimits(const std::string& content)
{
    std::string out;
    size_t done = 0;
    ForEachMiterLimit(content, [&](size_t start, size_t end) {
        out.append(content, done, start - done);
        done = end;
    });
    return out.append(content, done);
}

bool HasForeignMiterLimit(const std::string& content)
{
    bool foreign = false;
    ForEachMiterLimit(content, [&](size_t start, size_t end) {
        foreign = foreign || content.compare(start, end - start, "10 M ") != 0;
    });
    return foreign;
}

bool HasStrokeMark(const std::string& content)
{
    bool marked = false;
    ForEachMiterLimit(content, [&](size_t start, size_t end) {
        double limit = 0.0;
        const char* first = content.data() + start;
        if (std::from_chars(first, content.data() + end, limit).ptr != first)
            marked = marked || (limit >= 11.0 && limit < 12.0);
    });
    return marked;
}

std::string FirstPageDifference(const std::string& spliced, const std::string& cairos)
{
    const std::vector<std::string> written = PdfStreamTexts(spliced), expected = PdfStreamTexts(cairos);
    if (written.size() != expected.size())
        return std::to_string(written.size()) + " streams against " + std::to_string(expected.size());
    for (size_t i = 0; i < written.size(); ++i) {
        if (HasForeignMiterLimit(written[i])) return "stream " + std::to_string(i) + ": a mark is left";
        const std::string difference =
            FirstStreamDifference(WithoutMiterLimits(written[i]), WithoutMiterLimits(expected[i]));
        if (!difference.empty()) return "stream " + std::to_string(i) + ", " + difference;
    }
    return "";
}

}  // namespace plat
