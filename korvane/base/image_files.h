// Picture files placed in plans: how a picture's name is completed into a path,
// the current picture into which a file is loaded, the cache of the pictures
// already drawn for the plan on show (each file is read once per plan; a file
// that could not be read is not tried again), and the red crossed box drawn in
// place of a picture that cannot be shown. Drawing goes to the current output
// device context of the GDI layer, in device units.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace plat {
class Image;
struct ImageBound;
}  // namespace plat

namespace korvane {

// The face of the system's fixed font, in which the box of a missing picture is
// labelled.
inline constexpr const char* kFixedFontFace = "Courier New";

// The longest picture name the drawing code passes (without its terminating zero).
inline constexpr int32_t kImagePathChars = 263;

// Completes a relative picture name in place: a name that is empty, of one
// character, with ":" as its second character or starting with "\" is kept;
// otherwise it goes under the study folder's "IMAGES" folder in folder mode 1,
// else under the data root's "TALV\IMAGES".
void ResolveImagePath(std::string& name);

// The text after the name's first ".", lower-cased; answers 1 when it is not empty.
int32_t ImageExtension(std::string_view name, std::string& extension);

// Loads the picture file of the first length characters of name into the
// current picture: loaded 1 when it now holds the file, else 0 (and it is
// empty). In the presentation modes only the data root's "TALV\IMAGES" folder
// is searched, by the name's last component.
void LoadImageFile(const char* name, int32_t length, int32_t& loaded);
// The same, the picture reduced to the bound while it is read.
void LoadImageFile(const char* name, int32_t length, plat::ImageBound bound, int32_t& loaded);

// Size in pixels of the current picture (0, 0 when empty); FreeImage empties it.
void GetImageSize(int32_t& width, int32_t& height);
void FreeImage();
// The current picture itself (for the symbol and title-block logos).
const plat::Image& CurrentImage();

// Draws the picture file of the first length characters of name stretched into
// the device box (x, y) - (x + width, y + height), upright in the plan's upward
// y axis, through the cache; the red crossed box when it cannot be loaded. The
// picture is read at most at the box's size.
void DrawImageFile(const char* name, int32_t length, int32_t x, int32_t y, int32_t width, int32_t height,
                   int32_t& loaded);

// A picture stretched into the device box (x, y) - (x + width, y + height) with
// its top row at the box's top in the upward y axis.
void StretchUpright(const plat::Image& picture, int32_t x, int32_t y, int32_t width, int32_t height);

// The red crossed box with the picture's name centred on one line, in device
// units; the device context's raster operation, pen, font, position and text
// colour are as before afterwards.
void MissingImageBox(int32_t x, int32_t y, int32_t width, int32_t height, std::string_view name);

// Destroys every cached picture (the plan store's clearing calls it).
void ClearImageCache();
// Number of entries in the cache.
int32_t ImageCacheSize();

// The reading of a picture file (a Windows-style path), replaceable by tests:
// answers whether the picture now holds the file. Null puts the real one back.
using ImageFileReader = std::function<bool(const std::string& path, plat::Image& picture)>;
void SetImageFileReader(ImageFileReader reader);

}  // namespace korvane
