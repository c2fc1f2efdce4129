// A zlib stream of a PDF file (a content stream cairo packed) read back plain
// as its bytes come.
#pragma once

#include <zlib.h>

#include <cstddef>
#include <cstring>

namespace plat {

class PdfStreamInflater {
   public:
    PdfStreamInflater()
    {
        std::memset(&zs_, 0, sizeof zs_);
        ok_ = inflateInit(&zs_) == Z_OK;
    }
    ~PdfStreamInflater()
    {
        if (ok_) inflateEnd(&zs_);
    }
    PdfStreamInflater(const PdfStreamInflater&) = delete;
    PdfStreamInflater& operator=(const PdfStreamInflater&) = delete;

    // Hands the plain bytes that data gives to take(bytes, count), a buffer at a
    // time; false when the data is not zlib's, runs past the stream's end, or
    // take refuses.
    template <typename Take>
    bool Inflate(const char* data, size_t length, Take&& take)
    {
        if (!ok_) return false;
        zs_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
        zs_.avail_in = static_cast<uInt>(length);
        // Also once the input is read, while a full buffer may leave plain bytes to come.
        while (zs_.avail_in > 0 || (zs_.avail_out == 0 && !ended_)) {
            if (ended_) return false;
            zs_.next_out = reinterpret_cast<Bytef*>(out_);
            zs_.avail_out = sizeof out_;
            const int status = inflate(&zs_, Z_NO_FLUSH);
            if (status == Z_BUF_ERROR && zs_.avail_in == 0) break;  // nothing more until more data
            if (status != Z_OK && status != Z_STREAM_END) return false;
            ended_ = status == Z_STREAM_END;
            if (!take(out_, sizeof out_ - zs_.avail_out)) return false;
        }
        return true;
    }
    // Whether the stream's end was read.
    bool Ended() const { return ended_; }

   private:
    z_stream zs_;
    bool ok_ = false;
    bool ended_ = false;
    char out_[65536];
};

}  // namespace plat
