#include "platform/print/fast_compression.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <thread>

namespace {

// The bytes deflate makes of a text, its stream opened with deflateInit (as
// cairo opens its PDF streams) or, for a level given, with that level.
std::string Deflated(const std::string& text, int level, bool throughDeflateInit)
{
    z_stream stream{};
    const int opened = throughDeflateInit
                           ? deflateInit(&stream, level)
                           : deflateInit2(&stream, level, Z_DEFLATED, MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    if (opened != Z_OK) return {};
    std::string out(deflateBound(&stream, text.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int done = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return done == Z_STREAM_END ? out : std::string();
}

// Streams opened during a print job take the fastest level, on the job's
// thread only; before and after it, and on other threads, the level asked.
TEST(FastCompression, StreamsOpenedInAPrintJobTakeTheFastestLevel)
{
    std::string text;
    for (int i = 0; i < 20000; ++i)
        text += std::to_string(i * 7919 % 100003) + ".125 " + std::to_string(i) + " l ";
    const std::string fastest = Deflated(text, Z_BEST_SPEED, false);
    const std::string normal = Deflated(text, Z_DEFAULT_COMPRESSION, false);
    ASSERT_NE(fastest, normal);

    EXPECT_EQ(Deflated(text, Z_DEFAULT_COMPRESSION, true), normal);
    {
        const plat::FastCompression job;
        EXPECT_TRUE(plat::FastCompressionOn());
        EXPECT_EQ(Deflated(text, Z_DEFAULT_COMPRESSION, true), fastest);
        EXPECT_EQ(Deflated(text, Z_NO_COMPRESSION, true), Deflated(text, Z_NO_COMPRESSION, false));
        std::string elsewhere;
        std::thread([&] { elsewhere = Deflated(text, Z_DEFAULT_COMPRESSION, true); }).join();
        EXPECT_EQ(elsewhere, normal);
    }
    EXPECT_FALSE(plat::FastCompressionOn());
    EXPECT_EQ(Deflated(text, Z_DEFAULT_COMPRESSION, true), normal);
}

}  // namespace
