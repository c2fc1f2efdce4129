// The launcher's window procedure, its buttons, link and background.
#include "start/start_dlg.h"

#include <gtk/gtk.h>

#include "platform/app/interface_language.h"
#include "platform/app/loop.h"
#include "platform/app/message_box.h"
#include "platform/app/resources.h"
#include "platform/gdi/system_colours.h"
#include "platform/ui/string_table.h"
#include "start/launch.h"
#include "start/launcher_layout.h"
#include "start/pill_region.h"

namespace start {

namespace {

// Packs the colour's channels as 0xRRGGBB, the form the window background takes; e.g. red 236,
// green 233 and blue 216 give 0xECE9D8.
uint32_t RgbOf(plat::ColorRef c)
{
    return (static_cast<uint32_t>(plat::ColorRefRed(c)) << 16) |
           (static_cast<uint32_t>(plat::ColorRefGreen(c)) << 8) |
           static_cast<uint32_t>(plat::ColorRefBlue(c));
}

std::string ResourceString(int32_t id)
{
    // Strings are loaded in French whatever the desktop language, and a resource that cannot be
    // loaded gives an empty string instead of a failure.
    return plat::LoadStringResource(id, plat::kLanguageFrench).value_or("");
}

}  // namespace

CStartDlg::CStartDlg(std::string programFolder) : folder_(std::move(programFolder)) {}

CStartDlg::~CStartDlg()
{
    // The window may already be destroyed, since the destroy message clears window_, so it is
    // checked before being destroyed here.
    if (plat::IsWindow(window_)) plat::DestroyWindow(window_);
}

int32_t CStartDlg::DoModalWithFlag(bool tessaroMissing)
{
    // A window that cannot be made or initialised gives -1, and no loop is run.
    if (!Create(tessaroMissing)) return -1;
    plat::ModalLoop loop(window_);
    // The loop's own result is not used and the call always answers kIdCancel; window_ is cleared
    // afterwards so the destructor does not act on a window the loop has finished with.
    loop.Run(plat::kIdCancel);
    window_ = nullptr;
    return plat::kIdCancel;
}

bool CStartDlg::Create(bool tessaroMissing)
{
    tessaroMissing_ = tessaroMissing;
    const plat::Rect size = DialogPixelRect();
    plat::WindowCreate create;
    create.proc = Proc;
    // Proc finds this object through the window's data, so the dialog must outlive its window.
    create.data = this;
    create.style = plat::kStylePopup;
    // The window draws no caption, but the desktop names it in its task list
    // and window switcher: by the program's name, as its message boxes are.
    create.title = kProgramName;
    create.width = size.width;
    create.height = size.height;
    const int32_t screenWidth = plat::GetSystemMetric(plat::Metric::ScreenWidth);
    const int32_t screenHeight = plat::GetSystemMetric(plat::Metric::ScreenHeight);
    // Metrics of 0 or less leave the position to the platform. Otherwise the window is centred,
    // and max pins a window larger than the screen to the left or top edge; e.g. a 1024-pixel
    // screen and a 600-pixel width give x = 212.
    if (screenWidth > 0 && screenHeight > 0) {
        create.x = std::max(0, (screenWidth - size.width) / 2);
        create.y = std::max(0, (screenHeight - size.height) / 2);
    }
    // Without its picture the window shows the dialog colour.
    create.background = RgbOf(plat::GetSysColour(plat::SysColour::BtnFace));
    window_ = plat::CreateWindow(create);
    if (!window_) return false;
    // The link, the icon and the buttons need window_ as their parent, so they are made only after
    // the window exists; the window is shown only once they are in place.
    if (!OnInitDialog()) return false;
    plat::ShowWindow(window_, true);
    return true;
}

CShapedButton* CStartDlg::Button(int32_t id) const
{
    const auto it = buttons_.find(id);
    return it == buttons_.end() ? nullptr : it->second.get();
}

bool CStartDlg::OnInitDialog()
{
    link_.Subclass(window_, ResourceString(kIdsLinkCaption), ControlPixelRect(kIdLink));
    plat::SetWindowIcon(window_,
                        (plat::ResourceRoot() + "/icons/" + std::to_string(kIdIcon) + ".png").c_str());
    link_.SetLinkTarget(ResourceString(kIdsLinkTarget), "");
    ArrangeButtons();
    return true;
}

void CStartDlg::ArrangeButtons()
{
    // ArrangeLayout chooses the buttons and their places from the Tessaro flag. Each button is
    // stored in buttons_ under its id, so a later button with the same id replaces the earlier
    // one.
    for (const ButtonPlace& place : ArrangeLayout(tessaroMissing_))
        MakePillButton(place.id, place.text, place.rect);
}

void CStartDlg::MakePillButton(int32_t id, const std::string& text, const plat::Rect& place)
{
    auto button = std::make_unique<CShapedButton>();
    // The button's region is a pill of the place's width and height, set at the place's top-left
    // corner inside the dialog window under the given id.
    button->CreateShaped(text, place.x, place.y, MakePillRegion(place.width, place.height), window_, id, 1,
                         plat::MakeColorRef(192, 192, 255), plat::MakeColorRef(64, 64, 192),
                         plat::MakeColorRef(92, 92, 192), plat::GetSysColour(plat::SysColour::BtnFace));
    buttons_[id] = std::move(button);
}

void CStartDlg::OnPaint()
{
    cairo_surface_t* buffer = plat::WindowBackBuffer(window_);
    // Without a back buffer there is nothing to draw into, so the paint is skipped.
    if (!buffer) return;
    const std::string path = plat::ResourceRoot() + "/bitmaps/" + std::to_string(kIdBackground) + ".png";
    // The picture is loaded again on each paint. If it cannot be loaded, the window keeps the
    // background colour set in Create.
    GdkPixbuf* picture = gdk_pixbuf_new_from_resource(path.c_str(), nullptr);
    if (!picture) return;
    const int width = gdk_pixbuf_get_width(picture);
    const int height = gdk_pixbuf_get_height(picture);
    int32_t clientWidth = 0, clientHeight = 0;
    plat::GetClientSize(window_, clientWidth, clientHeight);
    if (width > 0 && height > 0) {
        cairo_t* cr = cairo_create(buffer);
        // x and y are scaled separately so that the picture fills the client area; e.g. a 400×300
        // picture in an 800×450 client gets factors 2 and 1.5. PAD repeats the edge pixels so that
        // the borders show no gap.
        cairo_scale(cr, static_cast<double>(clientWidth) / width, static_cast<double>(clientHeight) / height);
        gdk_cairo_set_source_pixbuf(cr, picture, 0, 0);
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
        cairo_paint(cr);
        cairo_destroy(cr);
    }
    // The picture is released whether or not it was drawn.
    g_object_unref(picture);
}

bool CStartDlg::LaunchProgram(std::string_view name, std::string_view argument)
{
    return StartViewer(folder_, name, argument);
}

void CStartDlg::OnBrowseFolder()
{
    // BrowseFolder gives text only when it fails, and that text is shown as a warning titled with
    // the program's name.
    if (std::optional<std::string> failure = BrowseFolder(folder_, plat::DesktopInterfaceLanguage()))
        plat::MessageBox(window_, *failure, kProgramName, plat::BoxButtons::Ok, plat::BoxIcon::Warning);
}

void CStartDlg::OnView2D()
{
    LaunchProgram("Korvane", "LISTE.INI");
}

void CStartDlg::OnView3D()
{
    LaunchProgram("Tessaro", "-d");
}

void CStartDlg::OnOK()
{
    // Enter does not close the launcher.
}

void CStartDlg::OnCancel()
{
    // Escape, the window's close request and the Quit button all close the window through here.
    if (plat::IsWindow(window_)) plat::DestroyWindow(window_);
}

void CStartDlg::OnCommand(int32_t id)
{
    switch (id) {
        case kIdBrowseFolder:
            OnBrowseFolder();
            break;
        case kIdView2D:
            OnView2D();
            break;
        case kIdView3D:
            OnView3D();
            break;
        case kIdQuit:
            OnCancel();
            break;
        default:
            break;
    }
}

intptr_t CStartDlg::Proc(plat::Window* window, plat::MessageId message, uintptr_t wParam, intptr_t lParam)
{
    // The object comes from the data given at creation. Messages that arrive before the data is
    // attached get the default handling.
    auto* dialog = static_cast<CStartDlg*>(plat::WindowData(window));
    if (!dialog) return plat::DefWindowProc(window, message, wParam, lParam);
    switch (message) {
        case plat::kMsgPaint:
            dialog->OnPaint();
            return 0;
        case plat::kMsgLButtonDown:
            // Dragging anywhere on the background moves the window.
            plat::BeginWindowMoveDrag(window);
            return 0;
        case plat::kMsgKeyDown:
            if (wParam == plat::kKeyEscape) dialog->OnCancel();
            // Enter is passed to OnOK, which leaves the window open.
            if (wParam == plat::kKeyReturn) dialog->OnOK();
            return 0;
        case plat::kMsgCommand:
            dialog->OnCommand(static_cast<int32_t>(wParam));
            return 0;
        case plat::kMsgClose:
            dialog->OnCancel();
            return 0;
        case plat::kMsgDestroy:
            // The window is gone, and clearing window_ keeps OnCancel and the destructor from
            // destroying it a second time.
            dialog->window_ = nullptr;
            return 0;
        default:
            return plat::DefWindowProc(window, message, wParam, lParam);
    }
}

}  // namespace start
