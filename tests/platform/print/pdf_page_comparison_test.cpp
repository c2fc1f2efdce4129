// The comparison of a spliced page with cairo's, which the process's check
// trusts the splice on: it never answers "alike" for pages it did not read to
// their ends, memory run out included.
#include "platform/print/pdf_page_comparison.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <thread>

#include "failing_allocations.h"

namespace {

using namespace plat;

// A page of one plain stream: a short line, a long one (reading it takes
// memory of its own), then the lines given.
std::string Page(const std::string& last)
{
    return "%PDF-1.4\n1 0 obj\n<< /Length 0 >>\nstream\nq\n" + std::string(300, 'x') + "\n0 0 m 10 10 l S\n" +
           last + "\nQ\nendstream\nendobj\n%%EOF\n";
}

TEST(PdfPageComparison, PagesThatDifferNeverReadAlikeWhenMemoryRunsOut)
{
    const std::string spliced = Page("1 0 0 RG"), cairos = Page("0 0 1 RG");
    ASSERT_NE(FirstPageDifference(spliced, cairos), "");
    ASSERT_EQ(FirstPageDifference(spliced, spliced), "");
    // Allocations fail from each point on, on the thread that compares, as on
    // the check's own thread: a difference, or memory run out, never "alike".
    bool allMade = false;
    for (size_t allowed = 0; !allMade && allowed < 1000; ++allowed) {
        SCOPED_TRACE(allowed);
        std::string difference;
        bool ranOut = false;
        {
            fixtures::FailingAllocationsOffThisThread failing(allowed);
            std::thread compare([&] {
                try {
                    difference = FirstPageDifference(spliced, cairos);
                } catch (const std::bad_alloc&) {
                    ranOut = true;
                }
            });
            compare.join();
            allMade = !failing.Failed();
        }
        EXPECT_TRUE(ranOut || !difference.empty());
    }
    EXPECT_TRUE(allMade);
}

}  // namespace
