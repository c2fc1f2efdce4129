// A little-endian reader over a model file held in one buffer. A read past the
// end takes nothing, yields zero and marks the reader failed for good, so a
// reader can run a whole record and test once at its end. The reader also keeps
// whether the bytes ran out before what it was asked for, so that a file cut
// short is told from one that holds a value no model holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace tessaro {

class ByteReader {
   public:
    explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

    bool Ok() const { return ok_; }
    // Whether a read, or a Has, asked for more than the bytes left.
    bool EndedEarly() const { return endedEarly_; }
    size_t Remaining() const { return bytes_.size() - pos_; }
    // How far the bytes have been read.
    size_t Position() const { return pos_; }
    // Whether count items of size bytes each can still be read; when not, the
    // bytes count as ended early.
    bool Has(uint64_t count, size_t size)
    {
        const bool fits = size == 0 || count <= Remaining() / size;
        endedEarly_ = endedEarly_ || !fits;
        return fits;
    }

    int32_t Int32() { return Take<int32_t>(); }
    uint16_t UInt16() { return Take<uint16_t>(); }
    uint8_t Byte() { return Take<uint8_t>(); }
    float Float() { return Take<float>(); }

    // A text of a fixed field of n bytes, up to its first zero byte.
    std::string Text(size_t n)
    {
        if (!Fits(n)) return {};
        std::string_view field = bytes_.substr(pos_, n);
        pos_ += n;
        return std::string(field.substr(0, field.find('\0')));
    }

    void Skip(size_t n)
    {
        if (Fits(n)) pos_ += n;
    }

   private:
    bool Fits(size_t n)
    {
        if (ok_ && n <= Remaining()) return true;
        endedEarly_ = true;
        ok_ = false;
        return false;
    }

    template <class T>
    T Take()
    {
        T value{};
        if (!Fits(sizeof(T))) return value;
        std::memcpy(&value, bytes_.data() + pos_, sizeof(T));  // the files and this machine are little-endian
        pos_ += sizeof(T);
        return value;
    }

    std::string_view bytes_;
    size_t pos_ = 0;
    bool ok_ = true;
    bool endedEarly_ = false;
};

}  // namespace tessaro
