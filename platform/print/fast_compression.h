// Print jobs compress their PDF streams at zlib's fastest level. A large plan's
// page is megabytes of path operators: at zlib's default level their compression
// takes about a third of the print, for a file only a fifth smaller. cairo has
// no setting for it, so the program itself provides zlib's entry point that
// cairo opens its streams with (deflateInit_), and that entry point takes the
// fastest level while a FastCompression lives on the thread; elsewhere it is
// zlib's own, with the level asked.
#pragma once

namespace plat {

class FastCompression {
   public:
    FastCompression();
    ~FastCompression();
    FastCompression(const FastCompression&) = delete;
    FastCompression& operator=(const FastCompression&) = delete;
};

// Whether deflate streams opened on this thread now take the fastest level.
bool FastCompressionOn();

}  // namespace plat
