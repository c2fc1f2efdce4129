// The entity name a polygon carries: bytes of the model's code page, at most
// kEntityNameMax of them. Names are short (binary models keep 9 bytes), and a
// model has as many names as polygons, so a name of up to 15 bytes is held in
// place and only a longer one takes a block of its own: 16 bytes a polygon
// where a string takes 32. It reads as a string_view and compares with text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace tessaro {

class EntityName {
   public:
    EntityName() = default;
    EntityName(std::string_view text) { Assign(text); }
    EntityName(const char* text) : EntityName(std::string_view(text)) {}
    EntityName(const std::string& text) : EntityName(std::string_view(text)) {}
    EntityName(const EntityName& other) { Assign(other.View()); }
    EntityName(EntityName&& other) noexcept;
    EntityName& operator=(const EntityName& other);
    EntityName& operator=(EntityName&& other) noexcept;
    EntityName& operator=(std::string_view text);
    EntityName& operator=(const char* text) { return *this = std::string_view(text); }
    EntityName& operator=(const std::string& text) { return *this = std::string_view(text); }
    ~EntityName() { Free(); }

    std::string_view View() const;
    operator std::string_view() const { return View(); }
    size_t size() const { return View().size(); }
    bool empty() const { return size() == 0; }
    char operator[](size_t i) const { return View()[i]; }

    friend bool operator==(const EntityName& name, std::string_view text) { return name.View() == text; }

   private:
    // Up to kInline bytes in place, their count in the last byte; a longer
    // name's block and length in place of them, the last byte kOnHeap.
    static constexpr size_t kInline = 15;
    static constexpr unsigned char kOnHeap = 0xFF;

    bool OnHeap() const { return bytes_[kInline] == kOnHeap; }
    void Assign(std::string_view text);
    void Free();

    alignas(8) unsigned char bytes_[kInline + 1] = {};
};

std::ostream& operator<<(std::ostream& out, const EntityName& name);

}  // namespace tessaro
