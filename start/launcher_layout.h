// The launcher window's template: its size and its controls in dialog units,
// their pixel places, and the arrangement of the buttons when Tessaro is
// missing (its button hidden, the 2D button moved halfway down to its place).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/app/window.h"
#include "platform/gdi/gdi.h"

namespace start {

// The program's name: the window's title and the caption of its message boxes.
inline constexpr char kProgramName[] = "start";

// Control ids of the launcher window.
inline constexpr int32_t kIdView2D = 1001;
inline constexpr int32_t kIdView3D = 1002;
inline constexpr int32_t kIdQuit = 1003;
inline constexpr int32_t kIdLink = 1004;
inline constexpr int32_t kIdBrowseFolder = 1008;

// Resources of the launcher.
inline constexpr int32_t kIdDialog = 102;
inline constexpr int32_t kIdIcon = 128;
inline constexpr int32_t kIdHoverSound = 130;
inline constexpr int32_t kIdBackground = 135;
// String resources: the maker's line shown by the link, and its web address.
inline constexpr int32_t kIdsLinkCaption = 1004;
inline constexpr int32_t kIdsLinkTarget = 1005;

struct TemplateControl {
    int32_t id;
    const char* text;  // UTF-8
    plat::Rect units;  // x, y, width, height in dialog units
};

// The window, 401 x 273 dialog units, and its controls in template order.
inline constexpr plat::Rect kDialogUnits{0, 0, 401, 273};
const std::vector<TemplateControl>& TemplateControls();

// The window's size in pixels.
plat::Rect DialogPixelRect();

// A control's place in client pixels as the template gives it.
plat::Rect ControlPixelRect(int32_t id);

struct ButtonPlace {
    int32_t id;
    std::string text;
    plat::Rect rect;  // client pixels
};

// The buttons that show, in the order they are made pill-shaped (3D, 2D,
// folder, quit), at their places: without Tessaro the 3D button is left out and
// the 2D button moves down by half the distance between the tops of the two.
std::vector<ButtonPlace> ArrangeLayout(bool tessaroMissing);

// The dialog's font: "MS Sans Serif", 8 points.
plat::GdiFont DialogFont();

}  // namespace start
