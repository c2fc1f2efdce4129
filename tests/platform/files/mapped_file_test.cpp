#include "platform/files/mapped_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "support/test_support.h"

namespace {

// The bytes of a file as mapped; an empty file, a folder, a missing file and a
// file over the size limit as ReadWholeFile reports them.
TEST(MappedFile, MapsAFileOrSaysWhyNot)
{
    fixtures::ScratchDir dir("mapped");
    const std::string path = (dir.Path() / "a.krd").string();
    fixtures::WriteFile(path, "BINAI plan bytes");
    plat::MappedFile file;
    ASSERT_TRUE(file.Open(path));
    EXPECT_EQ(file.Bytes(), "BINAI plan bytes");
    EXPECT_FALSE(file.Changed());

    EXPECT_FALSE(file.Open(path, 4));
    EXPECT_EQ(errno, EFBIG);
    EXPECT_TRUE(file.Bytes().empty());

    fixtures::WriteFile(path, "");
    ASSERT_TRUE(file.Open(path));
    EXPECT_TRUE(file.Bytes().empty());

    EXPECT_FALSE(file.Open(dir.Path().string()));
    EXPECT_EQ(errno, EISDIR);
    EXPECT_FALSE(file.Open((dir.Path() / "missing.krd").string()));
    EXPECT_EQ(errno, ENOENT);
}

// Another program cuts the file while it is mapped: the pages past its new end
// read as zeros, the file says it changed, and the process goes on.
TEST(MappedFile, AFileCutWhileMappedReadsZerosAndSaysSo)
{
    fixtures::ScratchDir dir("mapped");
    const std::string path = (dir.Path() / "cut.krd").string();
    const long page = ::sysconf(_SC_PAGESIZE);
    fixtures::WriteFile(path, std::string(static_cast<size_t>(page) * 4, 'x'));
    plat::MappedFile file;
    ASSERT_TRUE(file.Open(path));
    ASSERT_EQ(::truncate(path.c_str(), page), 0);
    const std::string_view bytes = file.Bytes();
    EXPECT_EQ(bytes[0], 'x');
    EXPECT_EQ(bytes[static_cast<size_t>(page) * 3 + 5], '\0');
    EXPECT_TRUE(file.Changed());
    EXPECT_EQ(bytes[static_cast<size_t>(page) * 2], '\0');
}

// Pages let go behind a reader are read again from the file when looked at.
TEST(MappedFile, PagesLetGoReadTheSameAgain)
{
    fixtures::ScratchDir dir("mapped_let_go");
    const std::string path = (dir.Path() / "model.vtx").string();
    std::string text;
    for (int i = 0; text.size() < (size_t{1} << 20); ++i) text += std::to_string(i) + "\n";
    fixtures::WriteFile(path, text);
    plat::MappedFile file;
    ASSERT_TRUE(file.Open(path));
    ASSERT_TRUE(file.Bytes() == text);
    for (size_t offset : {size_t{0}, size_t{100}, size_t{70000}, text.size(), text.size() + 5}) {
        file.LetGoBefore(offset);
        EXPECT_TRUE(file.Bytes() == text) << offset;
    }
    EXPECT_FALSE(file.Changed());
}

}  // namespace
