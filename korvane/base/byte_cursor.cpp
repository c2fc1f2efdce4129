#include "korvane/base/byte_cursor.h"

#include <cmath>
#include <cstring>

namespace korvane {

float SaneReal(float value)
{
    if (std::isnan(value)) return 0.0f;
    if (value > kMaxFileReal) return kMaxFileReal;
    if (value < -kMaxFileReal) return -kMaxFileReal;
    return value;
}

int32_t ByteCursor::TakeInt32()
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data() + pos_);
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
