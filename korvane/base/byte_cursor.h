// A little-endian cursor over the bytes of a binary file held in memory: the
// reading engine of the binary layouts of plan, cell, dressing and symbol files.
//
// Every read checks the bytes left first; a read that does not fit takes nothing,
// writes nothing and leaves the cursor where it was. Reals come out finite and
// within +-kMaxFileReal (SaneReal), like those of the formatted reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace korvane {

// The largest magnitude of a real taken from a file (plan units): far beyond any
// drawing, small enough that squares and sums stay finite in single precision.
inline constexpr float kMaxFileReal = 1.0e9f;

// A real from a file made safe: NaN becomes 0, the rest is clamped to +-kMaxFileReal.
float SaneReal(float value);

class ByteCursor {
   public:
    ByteCursor() = default;
    explicit ByteCursor(std::string_view bytes) : bytes_(bytes) {}

    size_t Position() const { return pos_; }
    size_t Remaining() const { return bytes_.size() - pos_; }
    bool AtEnd() const { return pos_ >= bytes_.size(); }
    // True when count fields of size bytes each are left (no overflow for any count).
    bool Has(size_t count, size_t size = 1) const { return size == 0 || count <= Remaining() / size; }

    bool Int32(int32_t& value);
    bool Int16(int16_t& value);
    bool Real(float& value);
    // n characters into a field of n characters.
    bool Chars(char* field, size_t n);
    bool Skip(size_t n);

    // Unchecked forms, for a group whose size the caller has checked with Has().
    int32_t TakeInt32();
    float TakeReal();
    void TakeChars(char* field, size_t n);
    // count values in a row, into values[0..count): the vertex fields of a plan.
    void TakeInt32s(int32_t* values, size_t count);
    void TakeReals(float* values, size_t count);
    void TakeSkip(size_t n) { pos_ += n; }

   private:
    std::string_view bytes_;
    size_t pos_ = 0;
};

}  // namespace korvane
