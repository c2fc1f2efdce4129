/*
 * Reads little-endian integers, reals and raw characters from a string_view by advancing one
 * position. The checked readers (Int32, Int16, Real, Chars, Skip) test Has() first and only then
 * call the unchecked Take forms, so a read that does not fit leaves the position unchanged.
 * Callers that check a whole group once with Has() call the Take forms directly. Every real read
 * passes the SaneReal rule, one value at a time or in bulk.
 */
#include "korvane/base/byte_cursor.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace korvane {

float SaneReal(float value)
{
    // NaN is tested first because both comparisons below are false for NaN and would let it
    // through unchanged.
    if (std::isnan(value)) return 0.0f;
    if (value > kMaxFileReal) return kMaxFileReal;
    if (value < -kMaxFileReal) return -kMaxFileReal;
    return value;
}

int32_t ByteCursor::TakeInt32()
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data() + pos_);
    // The bytes are assembled low first, so the result is the same on any host: 01 02 00 00 gives
    // 513.
    uint32_t v = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    pos_ += 4;
    return static_cast<int32_t>(v);
}

float ByteCursor::TakeReal()
{
    uint32_t bits = static_cast<uint32_t>(TakeInt32());
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return SaneReal(v);
}

void ByteCursor::TakeInt32s(int32_t* values, size_t count)
{
    // On a little-endian host the file layout matches memory, so one memcpy copies the whole run.
    if constexpr (std::endian::native == std::endian::little) {
        if (count > 0) std::memcpy(values, bytes_.data() + pos_, count * 4);
        pos_ += count * 4;
    } else {
        for (size_t i = 0; i < count; ++i) values[i] = TakeInt32();
    }
}

void ByteCursor::TakeReals(float* values, size_t count)
{
    if constexpr (std::endian::native == std::endian::little) {
        if (count > 0) std::memcpy(values, bytes_.data() + pos_, count * 4);
        pos_ += count * 4;
    } else {
        for (size_t i = 0; i < count; ++i) {
            const auto bits = static_cast<uint32_t>(TakeInt32());
            std::memcpy(values + i, &bits, 4);
        }
    }
    // Made safe as SaneReal does, in one pass the compiler can widen.
    for (size_t i = 0; i < count; ++i) {
        const float v = values[i];
        // v != v holds only for NaN, which becomes 0 before clamping, as in SaneReal.
        values[i] = v != v ? 0.0f : std::clamp(v, -kMaxFileReal, kMaxFileReal);
    }
}

void ByteCursor::TakeChars(char* field, size_t n)
{
    if (n > 0) std::memcpy(field, bytes_.data() + pos_, n);
    pos_ += n;
}

bool ByteCursor::Int32(int32_t& value)
{
    if (!Has(4)) return false;
    value = TakeInt32();
    return true;
}

bool ByteCursor::Int16(int16_t& value)
{
    if (!Has(2)) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data() + pos_);
    // Two bytes, low first, reinterpreted as signed: FF FF gives -1.
    value = static_cast<int16_t>(uint16_t(p[0]) | uint16_t(p[1]) << 8);
    pos_ += 2;
    return true;
}

bool ByteCursor::Real(float& value)
{
    if (!Has(4)) return false;
    value = TakeReal();
    return true;
}

bool ByteCursor::Chars(char* field, size_t n)
{
    if (!Has(n)) return false;
    TakeChars(field, n);
    return true;
}

bool ByteCursor::Skip(size_t n)
{
    if (!Has(n)) return false;
    pos_ += n;
    return true;
}

}  // namespace korvane
