// Opening in two halves: the reading, on another thread, touches no document;
// the adoption puts it on show, or leaves the model on show when it was refused.
#include <gtest/gtest.h>

#include <future>

#include "fixtures/tessaro_files.h"
#include "support/test_support.h"
#include "tessaro/scene/viewer_doc.h"

namespace {

using fixtures::SquarePolygon;
using tessaro::CViewerDoc;
using tessaro::DocOutcome;
using tessaro::DocReading;

DocReading ReadOnAnotherThread(const std::string& path)
{
    return std::async(std::launch::async, [path] { return CViewerDoc::ReadDocument(path); }).get();
}

TEST(DocReading, ReadElsewhereThenAdoptedAsOpeningDoes)
{
    fixtures::ScratchDir dir{"doc_reading"};
    const std::string three = (dir / "three.vxl").string();
    fixtures::WriteFile(three, fixtures::WriteVxl(5, {SquarePolygon(1), SquarePolygon(2), SquarePolygon(3)}));
    const std::string broken = (dir / "broken.vtx").string();
    fixtures::WriteFile(broken, "1\n0\n");

    CViewerDoc doc;
    DocReading reading = ReadOnAnotherThread(three);
    EXPECT_EQ(reading.outcome.kind, DocOutcome::Loaded);
    EXPECT_FALSE(doc.IsLoaded());  // nothing on show before the adoption
    EXPECT_EQ(doc.AdoptDocument(std::move(reading)).kind, DocOutcome::Loaded);
    EXPECT_TRUE(doc.IsLoaded());
    EXPECT_EQ(doc.ModelPath(), three);
    EXPECT_EQ(doc.Scene().polygonCount, 3);

    CViewerDoc opened;
    ASSERT_EQ(opened.OnOpenDocument(three).kind, DocOutcome::Loaded);
    EXPECT_EQ(opened.Scene().polygonCount, doc.Scene().polygonCount);
    EXPECT_EQ(opened.Scene().vertexTotal, doc.Scene().vertexTotal);

    // A refused reading keeps the model on show, with the message opening gives.
    const DocOutcome refused = doc.AdoptDocument(ReadOnAnotherThread(broken));
    EXPECT_EQ(refused.kind, DocOutcome::Refused);
    EXPECT_EQ(refused.message, opened.OnOpenDocument(broken).message);
    EXPECT_EQ(doc.ModelPath(), three);
    EXPECT_EQ(doc.Scene().polygonCount, 3);
}

}  // namespace
