// CLinkLabel: a static text of the launcher turned into a hyperlink. Its text
// is drawn underlined in the link colour (the visited colour after a
// successful click, the selection colour while the mouse is over it), the
// pointer becomes the theme's hand over it, a tool tip shows the target, and a
// click opens the target with the desktop's default web browser. Only web
// addresses (http and https) are opened; anything else fails like an address
// that no browser takes: a beep and a message box in the desktop's language.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/app/window.h"
#include "platform/gdi/gdi.h"

typedef struct _GtkWidget GtkWidget;
typedef struct _cairo cairo_t;
typedef union _GdkEvent GdkEvent;

namespace start {

// What opening a link answers: above 32 for success, else an error code of
// the table of LinkErrorText.
inline constexpr int32_t kLinkOpened = 33;
inline constexpr int32_t kLinkFileNotFound = 2;
inline constexpr int32_t kLinkNoAssociation = 31;
// A web address that no program of this computer opens (no browser).
inline constexpr int32_t kLinkNoWebProgram = -2;

// The text shown for a failure code in the language (the part after "Unable to
// open hyperlink:"), and the whole message with that head.
std::string LinkErrorText(int32_t code, uint16_t language);
std::string LinkErrorMessage(int32_t code, uint16_t language);

// Whether the target is a web address the link may open: "http://" or
// "https://" (any case) followed by a host, with no blank or control character.
bool IsWebAddress(std::string_view target);

class CLinkLabel {
   public:
    CLinkLabel();
    ~CLinkLabel();
    CLinkLabel(const CLinkLabel&) = delete;
    CLinkLabel& operator=(const CLinkLabel&) = delete;

    // Makes the static control: text and place (client pixels of the parent),
    // then turns it into the link (underlined font, fit to its text, hand
    // cursor, tool tip). An empty target takes the text; an empty text shows
    // the target.
    bool Subclass(plat::Window* parent, std::string_view text, const plat::Rect& place);

    // Keeps the target; the tool tip shows tip, or the target when tip is empty.
    void SetLinkTarget(std::string_view target, std::string_view tip);
    void SetVisited(bool visited);

    // Opens the target: a code above 32 on success (see LinkErrorText).
    static int32_t OpenLink(const std::string& target);
    // The message box of a failure code, in the desktop's language.
    void ShowLinkError(int32_t code);
    // What a click does: open, then mark visited or beep and show the error.
    void OnLinkClicked();

    GtkWidget* Widget() const { return widget_; }
    const std::string& Text() const { return text_; }
    const std::string& Target() const { return target_; }
    const std::string& ToolTipText() const { return toolTip_; }
    plat::Rect Place() const { return place_; }
    bool Visited() const { return visited_; }
    bool Hovering() const { return hovering_; }
    plat::ColorRef TextColour() const;

   private:
    static int OnDraw(GtkWidget*, cairo_t* cr, void* self);
    static int OnEvent(GtkWidget*, GdkEvent* event, void* self);
    static void OnRealize(GtkWidget*, void* self);
    static void OnDestroy(GtkWidget*, void* self);
    void FitToText();
    void Invalidate();

    plat::ColorRef linkColour_;
    plat::ColorRef visitedColour_;
    plat::ColorRef hoverColour_;
    bool hovering_ = false;
    bool visited_ = false;
    bool underline_ = true;
    bool fitToText_ = true;
    std::string target_;
    std::string toolTip_;
    plat::GdiFont font_;

    GtkWidget* widget_ = nullptr;
    plat::Window* parent_ = nullptr;
    std::string text_;
    plat::Rect place_;
    int32_t ascent_ = 0;
};

}  // namespace start
