/*
 * Rewrites a PDF file's compressed content streams and keeps the file consistent afterwards.
 * RewriteContentStreams inflates each matching stream, passes its text through an edit, and writes
 * the result back either deflated or plain. It then patches the indirect /Length objects, the
 * cross-reference offsets and startxref. The other public functions are text edits on content:
 * they move or reformat miter limits, re-express stroke path numbers, or drop certain stroke
 * blocks. Each walks its matches with an output string and a `done` cursor, so unchanged spans are
 * copied verbatim between edits.
 */
#include "cairo_drift.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string_view>

#include "platform/print/pdf_page_comparison.h"

namespace drift {

namespace {

// The stream headers must match these strings byte for byte, including the three-space indent; any
// other layout is left untouched.
constexpr std::string_view kLengthKey = "<< /Length ";
constexpr std::string_view kPackedEnd = " 0 R\n   /Filter /FlateDecode\n>>\nstream\n";
constexpr std::string_view kPlainEnd = " 0 R\n>>\nstream\n";
constexpr std::string_view kStreamEnd = "\nendstream\n";

// Throws, so a rewrite never goes on with a stream it could not read.
std::string Inflate(const std::string& data)
{
    std::string plain;
    if (!plat::InflatePdfStream(data, plain)) throw std::runtime_error("a content stream does not inflate");
    return plain;
}

// The buffer starts at zlib's worst-case size from compressBound and is then shrunk to the length
// compress2 reports.
std::string Deflate(const std::string& plain)
{
    std::string packed(compressBound(plain.size()), '\0');
    uLongf length = packed.size();
    compress2(reinterpret_cast<Bytef*>(packed.data()), &length, reinterpret_cast<const Bytef*>(plain.data()),
              plain.size(), Z_DEFAULT_COMPRESSION);
    packed.resize(length);
    return packed;
}

// Replaces the number that follows key with text.
void ReplaceNumberAfter(std::string& file, const std::string& key, const std::string& text)
{
    // Only the first match of key is used, and the rest of that line is replaced.
    const size_t at = file.find(key);
    if (at == std::string::npos) throw std::runtime_error("no " + key);
    const size_t start = at + key.size(), end = file.find('\n', start);
    file.replace(start, end - start, text);
}

// Three decimals with trailing zeros and the point stripped, e.g. 2.5 gives "2.5", 3.0 gives "3",
// and -0.0004 gives "-0.000", which becomes "0".
std::string Number(double v)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", v);
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

bool IsNumbers(const std::string& text)
{
    return !text.empty() && text.find_first_not_of("0123456789.- ") == std::string::npos;
}

// "a b c d e f " of "q a b c d e f cm".
bool IsMatrix(const std::string& text)
{
    // Six numbers, each followed by a space, give exactly six spaces, e.g. "1 0 0 1 0 0 ".
    return IsNumbers(text) && std::count(text.begin(), text.end(), ' ') == 6;
}

// A miter limit " M q a b c d e f cm\n" at `at` of the content; its matrix's end.
size_t LimitAndMatrixEnd(const std::string& content, size_t at)
{
    // at points at the space of " M q ", so at + 5 is the matrix's first number.
    const size_t matrixEnd = content.find("cm\n", at);
    if (matrixEnd == std::string::npos || !IsMatrix(content.substr(at + 5, matrixEnd - at - 5)))
        return std::string::npos;
    return matrixEnd + 3;
}

// Each stroke's path: the text between its matrix's "cm\n" and its " S".
template <typename Edit>
std::string EditStrokePaths(const std::string& content, Edit edit)
{
    std::string out;
    size_t done = 0;
    for (size_t at = content.find("cm\n"); at != std::string::npos; at = content.find("cm\n", at + 1)) {
        const size_t path = at + 3, stroke = content.find(" S", path);
        // The nearest "q " before this "cm" is taken as the matrix start; if the text between them
        // is not six numbers, the stroke is left as is.
        const size_t matrix = content.rfind("q ", at);
        if (stroke == std::string::npos) break;
        if (matrix == std::string::npos || !IsMatrix(content.substr(matrix + 2, at - matrix - 2))) continue;
        const std::string text = content.substr(path, stroke + 1 - path);
        // Paths holding anything other than numbers, m and l are copied unchanged.
        if (text.find_first_not_of("0123456789.- \nml") != std::string::npos) continue;
        out.append(content, done, matrix - done);
        out += edit(content.substr(matrix, path - matrix), text);
        // done lands on the "S", so the stroke operator and what follows are copied later; the
        // search resumes past this stroke.
        done = stroke + 1;
        at = stroke;
    }
    return out.append(content, done);
}

// The words of a path's text with each number through f.
template <typename F>
std::string MapNumbers(const std::string& text, F f, int wrap = 0)
{
    std::string out;
    int column = 0;
    size_t at = 0;
    while (at < text.size()) {
        if (text[at] == ' ' || text[at] == '\n') {
            ++at;
            continue;
        }
        const size_t end = text.find_first_of(" \n", at);
        std::string word = text.substr(at, end - at);
        if (word != "m" && word != "l") word = f(std::stod(word));
        // When the next word would reach the wrap column, the space before it becomes a newline.
        // Every word ends with a space, which the kept "S" follows.
        if (wrap > 0 && column + static_cast<int>(word.size()) >= wrap) {
            out.back() = '\n';
            column = 0;
        }
        out += word + ' ';
        column += static_cast<int>(word.size()) + 1;
        at = end == std::string::npos ? text.size() : end;
    }
    return out;
}

}  // namespace

std::string RewriteContentStreams(const std::string& file, const ContentEdit& edit, bool plain)
{
    std::string out;
    std::map<std::string, size_t> lengths;
    size_t done = 0;
    for (size_t at = file.find(kLengthKey); at != std::string::npos; at = file.find(kLengthKey, at + 1)) {
        size_t numberEnd = at + kLengthKey.size();
        while (std::isdigit(static_cast<unsigned char>(file[numberEnd]))) ++numberEnd;
        // Only streams with an indirect /Length and a FlateDecode filter are rewritten.
        if (file.compare(numberEnd, kPackedEnd.size(), kPackedEnd) != 0) continue;
        const std::string number = file.substr(at + kLengthKey.size(), numberEnd - at - kLengthKey.size());
        const size_t data = numberEnd + kPackedEnd.size(), dataEnd = file.find(kStreamEnd, data);
        const std::string text = edit(Inflate(file.substr(data, dataEnd - data)));
        const std::string written = plain ? text : Deflate(text);
        out.append(file, done, at - done);
        out += std::string(kLengthKey) + number + std::string(plain ? kPlainEnd : kPackedEnd) + written;
        // Keyed by the length object's number, so each length object is patched once.
        lengths[number] = written.size();
        // The "\nendstream\n" is left for the next copied span.
        done = at = dataEnd;
    }
    out.append(file, done);
    // Lengths are patched before offsets, because changing a length's digits shifts every later
    // object.
    for (const auto& [number, length] : lengths)
        ReplaceNumberAfter(out, "\n" + number + " 0 obj\n   ", std::to_string(length));
    // The cross-reference table: "0 N" and N entries of 20 bytes.
    const size_t table = out.find("\nxref\n") + 1;
    // The table is "xref\n0 N\n" followed by 20-byte entries; countLine + 2 skips the "0 ".
    const size_t countLine = table + 5, entries = out.find('\n', countLine) + 1;
    const int count = std::stoi(out.substr(countLine + 2));
    for (int i = 1; i < count; ++i) {
        const size_t entry = entries + 20 * static_cast<size_t>(i);
        // Byte 17 of an entry is its type; only in-use 'n' entries get a new 10-digit offset, and
        // entry 0 is skipped.
        if (out[entry + 17] != 'n') continue;
        const size_t object = out.find("\n" + std::to_string(i) + " 0 obj\n") + 1;
        char offset[11];
        std::snprintf(offset, sizeof offset, "%010zu", object);
        std::memcpy(out.data() + entry, offset, 10);
    }
    // Done last, once every earlier byte is final.
    ReplaceNumberAfter(out, "startxref\n", std::to_string(table));
    return out;
}

// Moves a limit after its matrix, e.g. "10 M q 1 0 0 1 0 0 cm\n" becomes "q 1 0 0 1 0 0 cm\n10 M
// ".
std::string LimitAfterMatrix(const std::string& content)
{
    std::string out;
    size_t done = 0;
    for (size_t at = content.find(" M q "); at != std::string::npos; at = content.find(" M q ", at + 1)) {
        const size_t number = content.find_last_of(" \n", at - 1) + 1;
        const size_t matrixEnd = LimitAndMatrixEnd(content, at);
        if (matrixEnd == std::string::npos) continue;
        out.append(content, done, number - done);
        out.append(content, at + 3, matrixEnd - (at + 3));
        out.append(content, number, at + 3 - number);
        done = matrixEnd;
    }
    return out.append(content, done);
}

// Rewrites each numeric limit with %g, e.g. "10.000000 M" becomes "10 M".
std::string ShortLimits(const std::string& content)
{
    std::string out;
    size_t done = 0;
    for (size_t at = content.find(" M "); at != std::string::npos; at = content.find(" M ", at + 1)) {
        const size_t number = content.find_last_of(" \n", at - 1) + 1;
        if (!IsNumbers(content.substr(number, at - number))) continue;
        char text[32];
        std::snprintf(text, sizeof text, "%g", std::stod(content.substr(number, at - number)));
        out.append(content, done, number - done);
        out += text;
        done = at;
    }
    return out.append(content, done);
}

// Halves the matrix's first four entries and doubles each path number, so their product is
// unchanged, e.g. "q 2 0 0 2 10 20 cm\n1 1 m " becomes "q 1 0 0 1 10 20 cm\n2 2 m ". An unparsable
// matrix is left unchanged.
std::string OtherFactoring(const std::string& content)
{
    return EditStrokePaths(content, [](const std::string& matrix, const std::string& path) {
        double m[6];
        if (std::sscanf(matrix.c_str(), "q %lf %lf %lf %lf %lf %lf cm", &m[0], &m[1], &m[2], &m[3], &m[4],
                        &m[5]) != 6)
            return matrix + path;
        std::string halved = "q";
        for (int i = 0; i < 6; ++i) halved += " " + Number(i < 4 ? m[i] / 2.0 : m[i]);
        return halved + " cm\n" +
               MapNumbers(
                   path, [](double v) { return Number(v * 2.0); }, 72);
    });
}

// Rounds each path number to two decimals, e.g. 1.236 becomes 1.24, rewrapped at 72 columns.
std::string TwoDecimals(const std::string& content)
{
    return EditStrokePaths(content, [](const std::string& matrix, const std::string& path) {
        return matrix + MapNumbers(
                            path, [](double v) { return Number(std::round(v * 100.0) / 100.0); }, 72);
    });
}

// Keeps each value (through Number) but rewraps the path at 100 columns.
std::string WiderWrap(const std::string& content)
{
    return EditStrokePaths(content, [](const std::string& matrix, const std::string& path) {
        return matrix + MapNumbers(
                            path, [](double v) { return Number(v); }, 100);
    });
}

// Drops whole blocks whose limit starts with "11." and is at least 11.0005 and is followed by a
// matrix; e.g. a block with "11.0005 M" goes, while one with "11.0004 M" stays.
std::string LateStandInsLeftOut(const std::string& content)
{
    std::string out;
    size_t done = 0;
    for (size_t at = content.find(" M q "); at != std::string::npos; at = content.find(" M q ", at + 1)) {
        const size_t number = content.find_last_of(" \n", at - 1) + 1;
        const std::string limit = content.substr(number, at - number);
        if (limit.rfind("11.", 0) != 0 || !IsNumbers(limit) || std::stod(limit) < 11.0005 ||
            LimitAndMatrixEnd(content, at) == std::string::npos)
            continue;
        // Removes everything from the limit's number through the block's " S Q\n".
        const size_t end = content.find(" S Q\n", at) + 5;
        out.append(content, done, number - done);
        done = end;
    }
    return out.append(content, done);
}

}  // namespace drift
