// Files of another cairo: a PDF file cairo wrote, its page content streams
// rewritten as a cairo that writes them otherwise would have written them.
#pragma once

#include <functional>
#include <string>

namespace drift {

using ContentEdit = std::function<std::string(const std::string& content)>;

// The file with each content stream cairo packed ("<< /Length N 0 R" and
// "/Filter /FlateDecode") read plain, edited, and packed again or left plain,
// its length object and the cross-reference table set to match.
std::string RewriteContentStreams(const std::string& file, const ContentEdit& edit, bool plain = false);

// The drifts of cairo's content text, each a whole stream's edit.
// The miter limit written after the stroke's matrix, not before it.
std::string LimitAfterMatrix(const std::string& content);
// Miter limits written with six significant digits ("11" for 11.000001).
std::string ShortLimits(const std::string& content);
// Each stroke's matrix halved and its path's numbers doubled.
std::string OtherFactoring(const std::string& content);
// Paths' numbers written with two decimals.
std::string TwoDecimals(const std::string& content);
// Paths broken into lines of 100 columns.
std::string WiderWrap(const std::string& content);
// The stand-ins of the strokes from the 500th on left out.
std::string LateStandInsLeftOut(const std::string& content);

}  // namespace drift
