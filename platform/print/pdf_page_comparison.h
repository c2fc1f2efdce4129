// Two PDF files of one page compared as a reader draws them: the text of
// every stream, inflated where packed. A page whose long strokes a splice
// wrote must read as cairo's own page, bar what the splice may change: it
// leaves out its stand-ins' miter limits (and with them the first of the page,
// which is PDF's own), and where a stroke crosses the clip, cairo clips it to
// the clip within the stroke's extent, rounded to whole points, which a
// stand-in may give a wider box, never a narrower one.
#pragma once

#include <string>
#include <vector>

namespace plat {

// A stream's data inflated into plain; false when it does not inflate whole.
bool InflatePdfStream(const std::string& data, std::string& plain);

// The streams of a PDF file in order, inflated where packed (those that do not
// inflate, a picture's or a font's of another filter, as they stand).
std::vector<std::string> PdfStreamTexts(const std::string& file);

// The stream's text with every miter limit left out.
std::string WithoutMiterLimits(const std::string& content);

// The first difference between a spliced page and cairo's, or "" when they
// read alike: the same streams, with the same text bar miter limits and wider
// clips.
std::string FirstPageDifference(const std::string& spliced, const std::string& cairos);

// Whether a miter limit other than PDF's own (a splice's mark) is left in the
// stream's text.
bool HasForeignMiterLimit(const std::string& content);

// Whether a splice's mark is left in the stream's text: a miter limit from 11
// up to 12, which the splice alone sets. cairo's own pages may carry other
// limits than PDF's default.
bool HasStrokeMark(const std::string& content);

}  // namespace plat
