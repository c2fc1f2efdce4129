/*
 * Checks the picture store, which keeps records by number and copies them in and out of
 * gImageArea.current. Writing number 5 into an empty store makes six entries, the unwritten ones
 * zero-filled. Reading an unstored or negative number gives an empty record, and ClearImages
 * empties both the store and the count.
 */
#include "korvane/base/image_store.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace korvane;

TEST(ImageStore, PutAndGetByNumber)
{
    ClearImages();
    gImageArea.current.state = 1;
    gImageArea.current.x2 = 12.5f;
    std::memset(gImageArea.current.fileName, 'a', sizeof gImageArea.current.fileName);
    EXPECT_EQ(PutImage(5), 1);
    EXPECT_EQ(ImageStoreSize(), 6);

    GetImage(3);  // between the old size and 5: zero filled
    EXPECT_EQ(gImageArea.current.state, 0);
    GetImage(5);
    EXPECT_EQ(gImageArea.current.state, 1);
    EXPECT_EQ(gImageArea.current.x2, 12.5f);
    EXPECT_EQ(gImageArea.current.fileName[99], 'a');

    GetImage(99);  // never stored: an empty record
    EXPECT_EQ(gImageArea.current.state, 0);
    GetImage(-1);
    EXPECT_EQ(gImageArea.current.state, 0);
    PutImage(-1);
    EXPECT_EQ(ImageStoreSize(), 6);

    gImageArea.count = 5;
    ClearImages();
    EXPECT_EQ(gImageArea.count, 0);
    EXPECT_EQ(ImageStoreSize(), 0);
    GetImage(5);
    EXPECT_EQ(gImageArea.current.state, 0);
}
