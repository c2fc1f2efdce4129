// A toolbar laid over the top edge of a window's client area, as the programs'
// toolbars sit inside the client area: the client area keeps its size and its
// back buffer; the toolbar covers its top band. Buttons show 16 x 16 pictures
// cut from one strip, post kMsgCommand (wParam = command, lParam = 0) to the
// owner when clicked, and ask for their tooltip text when it is about to show.
// One button may be replaced by a drop-down list whose user selections post
// kMsgCommand with the button's command and kToolComboSelChange.
//
// Setting buttons and the list from code notifies nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace plat {

struct Window;
struct Toolbar;

enum class ToolStyle { Button, Check, Separator };

struct ToolButtonSpec {
    int32_t command = 0;  // 0 for separators
    int32_t image = 0;    // index into the picture strip
    ToolStyle style = ToolStyle::Button;
};

// The tooltip of a command (UTF-8); empty for none.
using ToolTipSource = std::string (*)(int32_t command);

inline constexpr intptr_t kToolComboSelChange = 1;

// Creates the toolbar over owner's client area with every button enabled. The
// picture strip is a PNG resource (full path) of square pictures of imageSize
// pixels. Null when owner has no client area.
Toolbar* CreateToolbar(Window* owner, const ToolButtonSpec* buttons, int32_t count,
                       const std::string& stripResource, int32_t imageSize, ToolTipSource tooltips);
void DestroyToolbar(Toolbar* toolbar);  // null is ignored

bool ToolButtonExists(Toolbar* toolbar, int32_t command);
void EnableToolButton(Toolbar* toolbar, int32_t command, bool enabled);
bool ToolButtonEnabled(Toolbar* toolbar, int32_t command);
void CheckToolButton(Toolbar* toolbar, int32_t command, bool checked);
bool ToolButtonChecked(Toolbar* toolbar, int32_t command);
// Clicks a button as the user does (nothing when it is disabled).
void ClickToolButton(Toolbar* toolbar, int32_t command);
// Height of the toolbar in pixels (0 before it is laid out).
int32_t ToolbarHeight(Toolbar* toolbar);
// Screen position of a button's centre; false when it is not shown.
bool ToolButtonCentre(Toolbar* toolbar, int32_t command, int32_t& x, int32_t& y);

// Replaces the button of command by a drop-down list of the given width.
bool ReplaceToolButtonWithCombo(Toolbar* toolbar, int32_t command, int32_t width);
bool ToolComboExists(Toolbar* toolbar);
void ToolComboReset(Toolbar* toolbar);
int32_t ToolComboAdd(Toolbar* toolbar, std::string_view utf8, int32_t data);  // the new index
int32_t ToolComboCount(Toolbar* toolbar);
std::string ToolComboText(Toolbar* toolbar, int32_t index);
int32_t ToolComboData(Toolbar* toolbar, int32_t index);  // -1 when out of range
void ToolComboSelect(Toolbar* toolbar, int32_t index);
int32_t ToolComboSelection(Toolbar* toolbar);  // -1: none
// Selects as the user does (the owner is notified).
void ToolComboSelectAsUser(Toolbar* toolbar, int32_t index);

}  // namespace plat
