// The pictures placed in plans as the drawing layer draws and moves them.
#include "korvane/graphics/captured_drawing.h"

#include <algorithm>
#include <cstring>

#include "korvane/base/image_files.h"
#include "korvane/base/image_store.h"
#include "korvane/base/strings.h"
#include "korvane/base/vues.h"
#include "korvane/graphics/graphics_state.h"
#include "korvane/graphics/pen_moves.h"
#include "korvane/graphics/pens.h"
#include "korvane/graphics/primitives.h"
#include "korvane/graphics/transformations.h"

namespace korvane {

void DrawImageZone(int32_t n)
{
    GetImage(n);
    const ImageRecord& image = gImageArea.current;
    // A record with state below 1 is skipped. So is a picture whose calque differs from the
    // current vue, unless that vue is 0.
    if (image.state < 1) return;
    const int32_t onShow = CurrentVue();
    if (onShow != 0 && onShow != image.calque) return;
    const float width = image.x2 - image.x1, height = image.y2 - image.y1;
    int32_t used = 0, drawn = 0;
    GetLongueurUtile(image.fileName, sizeof image.fileName, used);
    DrawImageCadre(image.fileName, sizeof image.fileName, used, image.x1, image.y1, width, height, drawn);
    // The frame is drawn only when DrawImageFile reported a drawn picture and the record asks for
    // a frame, in width 0 and colour -2.
    if (drawn != 0 && image.frameFlag != 0) {
        SetEpaisseur(0);
        SetCouleur(-2);
        DrawRectangleCode(image.x1, image.y1, width, height, 0.0f, 1);
    }
}

// drawn stays 0 unless DrawImageFile sets it. DXF draws no pictures.
void DrawImageCadre(const char* name, int32_t length, int32_t count, float x, float y, float width,
                    float height, int32_t& drawn)
{
    drawn = 0;
    if (gSortieMode == kSortieDxf) return;
    if (gSortieMode == kSortieEcran) {
        const TransfoTable& t = gTransfoTable;
        // Only pictures lying wholly to the left of or below window 1 are skipped here; other
        // sides are left to the drawing.
        if (x + width < t.windowXMin[1] || y + height < t.windowYMin[1]) return;
    }
    const int32_t n = gTransfoTable.current;
    int32_t ix, iy, dw = 0, dh = 0, unused = 0;
    if (!WorldToDevice(n, x, y, ix, iy)) return;
    // Width and height are converted separately, keeping the x result of the width and the y
    // result of the height.
    ConvertLongueurToEcran(n, width, dw, unused);
    ConvertLongueurToEcran(n, height, unused, dh);
    DrawImageFile(name, std::clamp(count, 0, std::max(length, 0)), ix, iy, dw, dh, drawn);
}

void MoveImageZone(int32_t n, float dx, float dy)
{
    // Numbers of 0 or less are ignored. Both corners move by the same offset before the record is
    // written back with PutImage.
    if (n <= 0) return;
    GetImage(n);
    gImageArea.current.x1 += dx;
    gImageArea.current.x2 += dx;
    gImageArea.current.y1 += dy;
    gImageArea.current.y2 += dy;
    PutImage(n);
}

void SetImageNom(int32_t n, const char* name, int32_t length, int32_t count)
{
    GetImage(n);
    // The name is padded with spaces. For example, count 5 with length 8 copies 5 bytes and leaves
    // the rest of the field blank; a count of 0 or less leaves it all blank.
    std::memset(gImageArea.current.fileName, ' ', sizeof gImageArea.current.fileName);
    const int32_t k =
        std::clamp(std::min(count, length), 0, static_cast<int32_t>(sizeof gImageArea.current.fileName));
    if (k > 0) std::memcpy(gImageArea.current.fileName, name, static_cast<size_t>(k));
    PutImage(n);
}

}  // namespace korvane
