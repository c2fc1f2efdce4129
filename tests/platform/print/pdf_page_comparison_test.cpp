// The comparison of a spliced page with cairo's, which the process's check
// trusts the splice on: it never answers "alike" for pages it did not read to
// their ends, memory run out included.
#include "platform/print/pdf_page_comparison.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <thread>

#include "failing_allocations.h"
#include "fixtures/cairo_drift.h"
#include "platform/print/pdf_page_job.h"
#include "support/locales.h"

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

// The comparison reads its pages' numbers as cairo writes them, with a point,
// whatever the locale: where the desktop's numbers take a decimal comma, a clip
// the splice widened still holds cairo's, one that does not still differs, and
// the process's check trusts the splice as it does in the C locale.
TEST(PdfPageComparison, ReadsNumbersWhateverTheLocale)
{
    struct Case {
        const char* spliced;
        const char* cairos;
        bool alike;
    };
    const Case cases[] = {
        {"10.25 20.5 100.5 50.75 re W n", "10.5 20.75 100 50.25 re W n", true},
        {"-0.5 .25 121.559 +50.75 re W n", "0 0.5 120 50 re W n", true},
        {"10.75 20.5 100.5 50.75 re W n", "10.5 20.75 100 50.25 re W n", false},
        {"10.25 20.5 100.5 50.75 re W n", "10.5 20.75 100.5 50.25 re W n", false},
        {"10.25 20.5 100.5 re W n", "10.5 20.75 100 re W n", false},
        {"10.25 20.5 100.5 50.75 re f", "10.5 20.75 100 50.25 re f", false},
        {"10,25 20,5 100,5 50,75 re W n", "10,5 20,75 100 50,25 re W n", false},
    };
    ASSERT_EQ(CheckSplicedPrinting(), "");
    {
        // The process's check is made again under the locale, and again after it.
        drift::ScopedCairoDrift checkedAgain(nullptr, DriftStart::WithTheProcess);
        fixtures::ScopedNumericLocale comma("fr_FR.UTF-8");
        if (!comma.Taken()) GTEST_SKIP() << "the locale fr_FR.UTF-8 can neither be found nor compiled";
        for (const Case& c : cases)
            EXPECT_EQ(FirstPageDifference(Page(c.spliced), Page(c.cairos)).empty(), c.alike) << c.spliced;
        EXPECT_EQ(CheckSplicedPrinting(), "");
    }
    for (const Case& c : cases)
        EXPECT_EQ(FirstPageDifference(Page(c.spliced), Page(c.cairos)).empty(), c.alike) << c.spliced;
}

}  // namespace
