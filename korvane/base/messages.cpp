// Messages, interface language and message pumps of the viewer.
#include "korvane/base/messages.h"

#include <glib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "korvane/base/records.h"
#include "platform/app/dialog.h"
#include "platform/app/loop.h"
#include "platform/app/message_box.h"
#include "platform/files/codepage.h"

namespace korvane {

namespace {

// Resource language that FindResourceLang and DialogBoxLang use. It stays French until SetLanguage
// picks another.
uint16_t gResourceLanguage = plat::kLanguageFrench;
// Set by MarkCommonsRegistered. While it is false, SetLanguage changes only the resource language
// and leaves gPlanSettings.interfaceLanguage, which IsEnglish reads, as it was.
bool gCommonsRegistered = false;
// Owner of the one-argument forms' boxes. It is read only through MainWindow, which checks that
// the handle is still a window.
WindowHandle gMainWindow = nullptr;

// Most characters ShowErrorText copies from its fixed-length text.
constexpr int32_t kErrorTextMax = 255;
// A pump never runs longer than this many messages, so that a fast timer
// cannot keep it going for ever.
constexpr int kPumpLimit = 10000;

// A null or empty English text counts as absent, so each caller falls back to the French text.
bool Given(const char* text)
{
    return text && *text;
}

// Innermost live HeldMessages, the head of a stack linked through outer_. It is null when boxes
// are really shown.
HeldMessages* gHeld = nullptr;

// A null text becomes empty. The text goes through DisplayMessageText and the caption through
// ToUtf8, so the program's cp1252 texts reach ShowBox as UTF-8.
int32_t Show(WindowHandle owner, const char* text, const char* caption, plat::BoxButtons buttons,
             plat::BoxIcon icon)
{
    return ShowBox(owner, plat::DisplayMessageText(text ? text : ""), plat::ToUtf8(caption), buttons, icon);
}

struct BoxStyle {
    plat::BoxButtons buttons;
    plat::BoxIcon icon;
};

// Maps ShowWarning's box code to buttons and icon. Code 0 and any unlisted code fall to the
// default, a plain OK box without icon: code 6 gives Yes/No, code 42 gives OK.
BoxStyle WarningStyle(int32_t code)
{
    using plat::BoxButtons;
    using plat::BoxIcon;
    switch (code) {
        case 1:
        case 3:
        case 8:
            return {BoxButtons::Ok, BoxIcon::Warning};
        case 2:
            return {BoxButtons::Ok, BoxIcon::Error};
        case 4:
            return {BoxButtons::Ok, BoxIcon::Information};
        case 5:
            return {BoxButtons::Ok, BoxIcon::Question};
        case 6:
            return {BoxButtons::YesNo, BoxIcon::None};
        case 7:
            return {BoxButtons::YesNoCancel, BoxIcon::None};
        case 9:
            return {BoxButtons::OkCancel, BoxIcon::None};
        default:
            return {BoxButtons::Ok, BoxIcon::None};
    }
}

}  // namespace

// Pushes this object on the held stack and remembers the previous head, which the destructor puts
// back. Objects must therefore end in reverse order of creation, as scoped objects do.
HeldMessages::HeldMessages() : outer_(gHeld)
{
    gHeld = this;
}

HeldMessages::~HeldMessages()
{
    gHeld = outer_;
}

int32_t ShowBox(WindowHandle owner, std::string_view utf8Text, std::string_view utf8Caption,
                plat::BoxButtons buttons, plat::BoxIcon icon, int defaultButton)
{
    // While messages are held, the innermost holder keeps the text, and the caller gets the answer
    // of a box closed without a button. Code that waits on a box thus carries on without a user.
    if (gHeld != nullptr) {
        gHeld->Keep(utf8Text);
        return plat::BoxCloseAnswer(buttons);
    }
    return plat::MessageBox(owner, utf8Text, utf8Caption, buttons, icon, defaultButton);
}

// Only English (2) and Russian (5) have their own resource language. French (1) and every other
// code select the French resources.
void SetLanguage(int32_t code)
{
    switch (code) {
        case kLangueAnglais:
            gResourceLanguage = plat::kLanguageEnglish;
            break;
        case kLangueRusse:
            gResourceLanguage = plat::kLanguageRussian;
            break;
        default:
            gResourceLanguage = plat::kLanguageFrench;
            break;
    }
    if (gCommonsRegistered) gPlanSettings.interfaceLanguage = code;
}

uint16_t GetResourceLanguage()
{
    return gResourceLanguage;
}

bool IsEnglish()
{
    return gPlanSettings.interfaceLanguage == kLangueAnglais;
}

void MarkCommonsRegistered(bool registered)
{
    gCommonsRegistered = registered;
}

int32_t ShowError(WindowHandle owner, const char* french, const char* english)
{
    if (IsEnglish() && Given(english)) {
        return Show(owner, english, "Error!", plat::BoxButtons::Ok, plat::BoxIcon::Error);
    }
    return Show(owner, french, "Erreur!", plat::BoxButtons::Ok, plat::BoxIcon::Error);
}

int32_t ShowError(const char* french, const char* english)
{
    return ShowError(MainWindow(), french, english);
}

// Copies up to the first NUL or n characters, whichever comes first, and at most 255. For example,
// n = 300 without a NUL shows 255 characters. A null text or n ≤ 0 shows an empty box. With no
// English text the caption is always "Erreur!".
int32_t ShowErrorText(const char* text, int32_t n)
{
    std::string copy;
    if (text && n > 0) {
        const auto limit = static_cast<size_t>(std::min(n, kErrorTextMax));
        const void* end = std::memchr(text, '\0', limit);
        copy.assign(text, end ? static_cast<size_t>(static_cast<const char*>(end) - text) : limit);
    }
    return ShowError(copy.c_str(), nullptr);
}

int32_t ShowWarning(WindowHandle owner, const char* french, const char* english, int32_t code)
{
    const BoxStyle style = WarningStyle(code);
    if (IsEnglish() && Given(english)) return Show(owner, english, "Warning", style.buttons, style.icon);
    return Show(owner, french, "Attention", style.buttons, style.icon);
}

int32_t ShowInformation(WindowHandle owner, const char* french, const char* english)
{
    const char* text = IsEnglish() && Given(english) ? english : french;
    return Show(owner, text, "Information", plat::BoxButtons::Ok, plat::BoxIcon::Information);
}

int32_t ShowInformation(const char* french, const char* english)
{
    return ShowInformation(MainWindow(), french, english);
}

std::optional<std::string> FindResourceLang(plat::ResourceKind kind, int32_t id)
{
    return plat::FindResourceLang(kind, id, gResourceLanguage);
}

// The template path, its loading and the modal run each may fail. Any failure leaves result empty,
// which gives the code-1 warning (OK, warning icon) and -1.
int32_t DialogBoxLang(int32_t id, WindowHandle owner, plat::WindowProc proc, intptr_t param)
{
    std::optional<std::string> ui;
    if (const auto path = FindResourceLang(plat::ResourceKind::Dialog, id)) ui = plat::LoadResource(*path);
    std::optional<int32_t> result;
    if (ui) result = plat::DialogBoxFromTemplate(*ui, owner, proc, param);
    if (!result) {
        ShowWarning(owner, "Impossible de charger la boite de dialogue", "It is unable to charge Dialog Box",
                    1);
        return -1;
    }
    return *result;
}

void AppendSystemError(std::string& message)
{
    // errno is read first, before building strings or calling library functions that may overwrite
    // it.
    const int error = errno;
    std::string text;
    // strerrorname_np gives null for numbers the C library has no name for. Those get the numbered
    // fallback text instead of g_strerror's text.
    if (strerrorname_np(error)) {
        // The system's words as it gives them (UTF-8), which the boxes read as
        // letters: cp1252 would turn a Russian desktop's into question marks.
        text = g_strerror(error);
    } else {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "Erreur \xE9tendue %lu", static_cast<unsigned long>(error));
        text = buffer;
    }
    if (!message.empty()) message += "\n\n";
    message += text;
}

std::string MessageFileName(std::string_view name)
{
    return plat::TextFromFileName(plat::FileNameFromText(name));
}

// Example: text "Cannot open", name "a.pln" and no cause give "Cannot open\n\na.pln". A cause
// "denied" adds "\n\ndenied".
std::string NamedMessage(std::string_view text, std::string_view name, std::string_view cause)
{
    std::string message(text);
    message += "\n\n";
    message += MessageFileName(name);
    if (!cause.empty()) message.append("\n\n").append(cause);
    return message;
}

void CenterWindow(WindowHandle window)
{
    if (!plat::IsWindow(window)) return;
    const plat::Rect r = plat::GetWindowRect(window);
    // Example: a 1920-wide screen and an 800-wide window give x = 560. A full-screen height of
    // 1000, a caption of 20 and a 600-high window give y = (1000 + 20 − 600) / 2 = 210.
    const int32_t x = (plat::GetSystemMetric(plat::Metric::FullScreenWidth) - r.width) / 2;
    const int32_t y = (plat::GetSystemMetric(plat::Metric::FullScreenHeight) +
                       plat::GetSystemMetric(plat::Metric::CaptionHeight) - r.height) /
                      2;
    plat::MoveWindow(window, x, y, r.width, r.height);
}

int32_t PumpAllMessages()
{
    plat::Msg msg;
    // The limit ends the loop after 10000 messages even when more keep arriving. Invalid windows
    // are painted afterwards either way, and the result is always 0.
    for (int i = 0; i < kPumpLimit && plat::PeekMessage(msg, true); ++i) plat::DispatchMessage(msg);
    plat::UpdateAllWindows();
    return 0;
}

void PumpPaintMessages()
{
    plat::Msg msg;
    // Each peeked message is removed and not dispatched, so keys, clicks and timers arriving
    // meanwhile are lost. Painting happens only through UpdateAllWindows.
    for (int i = 0; i < kPumpLimit && plat::PeekMessage(msg, true); ++i) {
    }
    plat::UpdateAllWindows();
}

WindowHandle MainWindow()
{
    // A stored handle whose window has gone gives null, so a destroyed window is never used as a
    // box owner.
    return plat::IsWindow(gMainWindow) ? gMainWindow : nullptr;
}

void SetMainWindow(WindowHandle window)
{
    gMainWindow = window;
}

}  // namespace korvane
