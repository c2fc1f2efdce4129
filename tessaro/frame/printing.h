// Printing the view: one page holding the view rendered off screen on a white
// background without overlays, at the page's largest size of the window's
// shape (at most 20,000,000 pixels, halved until it fits), centred on the
// page. Print asks the printer dialog first, direct print uses the printer
// kept, the preview shows the picture at the window's size on a sheet.
#pragma once

#include <cstdint>
#include <optional>

#include "tessaro/render/gl_renderer.h"

namespace tessaro {

class CMainFrame;
class CViewerView;

// The picture of a page of pageWidth x pageHeight printer pixels (white
// background, no overlays); none when the off-screen rendering failed.
std::optional<RenderedPicture> RenderPrintPicture(CViewerView& view, int32_t pageWidth, int32_t pageHeight);

// The print commands (print, direct print, preview); a failed rendering or job
// is reported in a message box.
void PrintView(CMainFrame& frame, int32_t command);

}  // namespace tessaro
