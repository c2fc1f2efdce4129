// Picture files placed in plans: paths, the current picture, the cache and the
// missing-picture box.
#include "korvane/base/image_files.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "korvane/base/records.h"
#include "platform/files/codepage.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text_box.h"
#include "platform/image/image.h"

namespace korvane {

namespace {

// The system's fixed font: kFixedFontFace with a 15-pixel cell.
constexpr int32_t kFixedFontCell = 15;
constexpr int32_t kRedPen = plat::kGdiDirectColourBase + 0x0000FF;  // RGB(255, 0, 0)

struct CacheEntry {
    std::string name;  // as the drawing code passed it
    int32_t loaded = 0;
    plat::Image copy;        // the picture read, when loaded
    plat::ImageBound bound;  // the size it was read for
};

// Kept for the whole run (never destroyed, so that nothing depends on the order
// of destruction at exit).
plat::Image& Current()
{
    static auto* image = new plat::Image;
    return *image;
}

std::vector<CacheEntry>& Cache()
{
    static auto* cache = new std::vector<CacheEntry>;
    return *cache;
}

ImageFileReader& Reader()
{
    static auto* reader = new ImageFileReader;
    return *reader;
}

// The first length characters of name, up to a zero, at most kImagePathChars.
std::string Terminated(const char* name, int32_t length)
{
    if (!name || length <= 0) return {};
    const size_t n = static_cast<size_t>(std::min(length, kImagePathChars));
    const void* zero = std::memchr(name, '\0', n);
    return std::string(name, zero ? static_cast<size_t>(static_cast<const char*>(zero) - name) : n);
}

int32_t Clamp32(int64_t v)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

void ResolveImagePath(std::string& name)
{
    if (name.size() <= 1 || name[1] == ':' || name[0] == '\\') return;
    std::string path;
    if (gModeRecord.folderMode == 1)
        path = gFolderRecord.studyFolder + "\\IMAGES\\" + name;
    else
        path = gFolderRecord.dataRoot + "\\TALV\\IMAGES\\" + name;
    if (path.size() > static_cast<size_t>(kImagePathChars)) path.resize(static_cast<size_t>(kImagePathChars));
    name = std::move(path);
}

int32_t ImageExtension(std::string_view name, std::string& extension)
{
    // Each "." from the end puts the text after it in place; the first one stays.
    extension.clear();
    const size_t dot = name.find('.');
    if (dot != std::string_view::npos) extension.assign(name.substr(dot + 1));
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension.empty() ? 0 : 1;
}

void LoadImageFile(const char* name, int32_t length, int32_t& loaded)
{
    LoadImageFile(name, length, plat::ImageBound{}, loaded);
}

void LoadImageFile(const char* name, int32_t length, plat::ImageBound bound, int32_t& loaded)
{
    loaded = 0;
    std::string path = Terminated(name, length);
    ResolveImagePath(path);
    std::string extension;
    if (ImageExtension(path, extension) == 0) return;
    if (gModeRecord.programMode == kModePresentation ||
        gModeRecord.programMode == kModePresentationOperations) {
        const size_t slash = path.rfind('\\');
        if (slash == std::string::npos) return;
        path = gFolderRecord.dataRoot + "\\TALV\\IMAGES" + path.substr(slash);
    }
    plat::Image& current = Current();
    current.Empty();
    const ImageFileReader& reader = Reader();
    const bool ok = reader ? reader(path, current) : current.Load(path, bound);
    if (!ok || current.IsEmpty()) {
        current.Empty();
        return;
    }
    loaded = 1;
}

void GetImageSize(int32_t& width, int32_t& height)
{
    width = Current().Width();
    height = Current().Height();
}

void FreeImage()
{
    Current().Empty();
}

const plat::Image& CurrentImage()
{
    return Current();
}

void DrawImageFile(const char* name, int32_t length, int32_t x, int32_t y, int32_t width, int32_t height,
                   int32_t& loaded)
{
    const std::string key = Terminated(name, length);
    std::vector<CacheEntry>& cache = Cache();
    auto found =
        std::find_if(cache.rbegin(), cache.rend(), [&](const CacheEntry& e) { return e.name == key; });
    // The picture is read at the size it is drawn at (a huge picture costs no
    // more than its box), and read again, larger, when a later box needs more of
    // it than a reduced copy holds.
    const plat::ImageBound box{std::max(Clamp32(std::abs(int64_t{width})), 1),
                               std::max(Clamp32(std::abs(int64_t{height})), 1)};
    CacheEntry* entry = nullptr;
    if (found != cache.rend()) {
        entry = &*found;
        const plat::Image& copy = entry->copy;
        const bool narrow = copy.Width() == entry->bound.width && box.width > entry->bound.width;
        const bool low = copy.Height() == entry->bound.height && box.height > entry->bound.height;
        if (entry->loaded && (narrow || low)) {
            entry->bound = {std::max(box.width, entry->bound.width),
                            std::max(box.height, entry->bound.height)};
            LoadImageFile(key.data(), static_cast<int32_t>(key.size()), entry->bound, entry->loaded);
            entry->copy = entry->loaded ? Current().Copy() : plat::Image();
        }
    } else {
        CacheEntry added;
        added.name = key;
        added.bound = box;
        LoadImageFile(key.data(), static_cast<int32_t>(key.size()), box, added.loaded);
        if (added.loaded) added.copy = Current().Copy();
        cache.push_back(std::move(added));
        entry = &cache.back();
    }
    loaded = entry->loaded;
    if (entry->loaded && !entry->copy.IsEmpty()) {
        StretchUpright(entry->copy, x, y, width, height);
    } else {
        MissingImageBox(x, y, width, height, key);
    }
}

void StretchUpright(const plat::Image& picture, int32_t x, int32_t y, int32_t width, int32_t height)
{
    // The picture's top row at the top of the box: y grows upward.
    plat::GdiStretchImage(picture, x, Clamp32(int64_t{y} + height), width, Clamp32(-int64_t{height}));
}

void MissingImageBox(int32_t x, int32_t y, int32_t width, int32_t height, std::string_view name)
{
    plat::GdiDevice& device = plat::CurrentGdiDevice();
    const int32_t right = Clamp32(int64_t{x} + width), top = Clamp32(int64_t{y} + height);
    device.SaveDcState();
    plat::GdiSetRasterOp(1);
    plat::GdiSelectPen(0, 0, kRedPen);
    const int32_t px[] = {x, right, right, x, x, right}, py[] = {y, y, top, top, y, top};
    plat::GdiMoveTo(px[0], py[0]);
    for (int i = 1; i < 6; ++i) plat::GdiLineTo(px[i], py[i]);
    plat::GdiMoveTo(x, top);
    plat::GdiLineTo(right, y);
    plat::TextBox text;
    text.left = x;
    text.right = right;
    text.top = top;
    text.bottom = y;
    text.style = plat::kTextBoxNoBackground | plat::kTextBoxCentred;
    text.textColour = 0x0000FF;
    text.height = kFixedFontCell;
    text.face = kFixedFontFace;
    text.text = plat::DisplayFileName(name);
    text.singleLine = true;
    text.centreVertically = true;
    text.clip = false;
    device.DrawTextBox(text);
    device.RestoreDcState();
}

void ClearImageCache()
{
    // Destroyed from the last entry to the first.
    std::vector<CacheEntry>& cache = Cache();
    while (!cache.empty()) cache.pop_back();
    std::vector<CacheEntry>().swap(cache);
}

int32_t ImageCacheSize()
{
    return static_cast<int32_t>(Cache().size());
}

void SetImageFileReader(ImageFileReader reader)
{
    Reader() = std::move(reader);
}

}  // namespace korvane
