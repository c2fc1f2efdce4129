/*
 * Holds a name in 16 bytes. A name of up to 15 bytes sits in place, with its length in the last
 * byte. A longer one is copied to a block of its own, whose pointer and 32-bit length are stored
 * at the front and whose last byte is set to the heap mark. A move copies the 16 bytes and zeroes
 * the source, which leaves the source an empty in-place name, so each block has one owner to free
 * it.
 */
#include "tessaro/scene/entity_name.h"

#include <cstring>
#include <ostream>
#include <utility>

namespace tessaro {

EntityName::EntityName(EntityName&& other) noexcept
{
    std::memcpy(bytes_, other.bytes_, sizeof bytes_);
    std::memset(other.bytes_, 0, sizeof other.bytes_);
}

EntityName& EntityName::operator=(const EntityName& other)
{
    if (this != &other) *this = other.View();
    return *this;
}

EntityName& EntityName::operator=(EntityName&& other) noexcept
{
    if (this != &other) {
        Free();
        std::memcpy(bytes_, other.bytes_, sizeof bytes_);
        std::memset(other.bytes_, 0, sizeof other.bytes_);
    }
    return *this;
}

EntityName& EntityName::operator=(std::string_view text)
{
    // The text may be this name's own: the new name is made before the old goes.
    EntityName made(text);
    return *this = std::move(made);
}

std::string_view EntityName::View() const
{
    // In place, the last byte is the length, at most 15, so it can never equal the heap mark.
    if (!OnHeap()) return {reinterpret_cast<const char*>(bytes_), bytes_[kInline]};
    const char* data = nullptr;
    uint32_t size = 0;
    std::memcpy(&data, bytes_, sizeof data);
    std::memcpy(&size, bytes_ + sizeof data, sizeof size);
    return {data, size};
}

// Nothing is freed here: the constructors, the only callers, start from a name that holds no
// block.
void EntityName::Assign(std::string_view text)
{
    if (text.size() <= kInline) {
        std::memcpy(bytes_, text.data(), text.size());
        bytes_[kInline] = static_cast<unsigned char>(text.size());
        return;
    }
    char* data = new char[text.size()];
    std::memcpy(data, text.data(), text.size());
    const auto size = static_cast<uint32_t>(text.size());
    std::memcpy(bytes_, &data, sizeof data);
    std::memcpy(bytes_ + sizeof data, &size, sizeof size);
    bytes_[kInline] = kOnHeap;
}

void EntityName::Free()
{
    if (!OnHeap()) return;
    char* data = nullptr;
    std::memcpy(&data, bytes_, sizeof data);
    delete[] data;
    std::memset(bytes_, 0, sizeof bytes_);
}

std::ostream& operator<<(std::ostream& out, const EntityName& name)
{
    return out << name.View();
}

}  // namespace tessaro
