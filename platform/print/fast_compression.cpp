#include "platform/print/fast_compression.h"

#include <zlib.h>

namespace plat {

namespace {

thread_local int gFastCompression = 0;

}  // namespace

FastCompression::FastCompression()
{
    ++gFastCompression;
}

FastCompression::~FastCompression()
{
    --gFastCompression;
}

bool FastCompressionOn()
{
    return gFastCompression > 0;
}

}  // namespace plat

// zlib's deflateInit_ as zlib defines it (deflateInit2_ with the default window
// and memory level), with the fastest level inside a print job. It stands in
// for zlib's own for the whole program, cairo's streams included.
extern "C" int deflateInit_(z_streamp stream, int level, const char* version, int streamSize)
{
    constexpr int kDefaultMemLevel = 8;
    if (plat::FastCompressionOn() && level != Z_NO_COMPRESSION) level = Z_BEST_SPEED;
    return deflateInit2_(stream, level, Z_DEFLATED, MAX_WBITS, kDefaultMemLevel, Z_DEFAULT_STRATEGY, version,
                         streamSize);
}
