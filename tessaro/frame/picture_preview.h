// Previews of picture files in an image control, read through the imaging
// layer: the information bar's texture preview and the preferences' and
// texture list's floor previews, each with its sizing rule.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

typedef struct _GtkWidget GtkWidget;

namespace tessaro {

enum class PreviewRule {
    // Square pictures become 128 x 128; others keep their size.
    SquareTo128,
    // The longer side becomes 128 (the other in proportion, truncated) for
    // pictures that are not square; squares wider than 128 become 128 x 128,
    // smaller ones keep their size.
    LongerSideTo128,
};

struct PictureInfo {
    int32_t width = 0;
    int32_t height = 0;
    int32_t bitsPerPixel = 0;
};

// The size a picture is shown at under a rule.
void PreviewSize(PreviewRule rule, int32_t width, int32_t height, int32_t& shownWidth, int32_t& shownHeight);

// Shows the picture in image (a GtkImage); the picture's own size and depth, or
// none (the control emptied) when the file cannot be read.
std::optional<PictureInfo> ShowPicturePreview(GtkWidget* image, const std::string& path, PreviewRule rule);

}  // namespace tessaro
