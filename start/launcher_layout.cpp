// The launcher's template and the arrangement of its buttons.
#include "start/launcher_layout.h"

#include <cstdlib>
#include <cstring>

#include "platform/app/dialog_units.h"

namespace start {

const std::vector<TemplateControl>& TemplateControls()
{
    // Built once, on first use. The rectangles are in dialog units and are mapped to pixels only
    // when asked for.
    static const std::vector<TemplateControl> controls = {
        {kIdView2D, "Visualiser les plans 2D", {171, 174, 212, 30}},
        {kIdView3D, "Visualiser les vues 3D", {171, 211, 212, 30}},
        {kIdBrowseFolder, "Parcourir le CD", {21, 184, 87, 20}},
        {kIdQuit, "Quitter", {21, 209, 87, 20}},
        {kIdLink, "", {2, 263, 379, 8}},
    };
    return controls;
}

plat::Rect DialogPixelRect()
{
    return plat::MapDialogRect(kDialogUnits);
}

plat::Rect ControlPixelRect(int32_t id)
{
    for (const TemplateControl& c : TemplateControls())
        if (c.id == id) return plat::MapDialogRect(c.units);
    // An unknown id gives an empty rectangle.
    return {};
}

namespace {

const char* TemplateText(int32_t id)
{
    for (const TemplateControl& c : TemplateControls())
        if (c.id == id) return c.text;
    // An unknown id gives an empty caption, never null.
    return "";
}

}  // namespace

std::vector<ButtonPlace> ArrangeLayout(bool tessaroMissing)
{
    plat::Rect view2D = ControlPixelRect(kIdView2D);
    std::vector<ButtonPlace> buttons;
    if (tessaroMissing) {
        const plat::Rect view3D = ControlPixelRect(kIdView3D);
        // The 2D button moves down by half the gap between the two tops, rounded down in pixels.
        // With tops at 300 and 361 pixels, it moves to 330.
        view2D.y += std::abs(view2D.y - view3D.y) / 2;
    } else {
        // The 3D button goes first, so the order stays 3D, 2D, folder, quit.
        buttons.push_back({kIdView3D, TemplateText(kIdView3D), ControlPixelRect(kIdView3D)});
    }
    buttons.push_back({kIdView2D, TemplateText(kIdView2D), view2D});
    buttons.push_back({kIdBrowseFolder, TemplateText(kIdBrowseFolder), ControlPixelRect(kIdBrowseFolder)});
    buttons.push_back({kIdQuit, TemplateText(kIdQuit), ControlPixelRect(kIdQuit)});
    return buttons;
}

plat::GdiFont DialogFont()
{
    plat::GdiFont font;
    // 8 points at 96 dots per inch is MulDiv(8, 96, 72) = 11 pixels (10.67 rounded). The minus
    // sign asks GDI for that character height rather than that cell height.
    font.height = -plat::MulDiv(8, 96, 72);
    font.weight = 400;
    // At most size minus one bytes are copied, so the name never reaches the last byte of
    // faceName.
    std::strncpy(font.faceName, "MS Sans Serif", sizeof font.faceName - 1);
    return font;
}

}  // namespace start
