// Messages, interface language and message pumps.
//
// Every message the viewer shows has a French and an English text; the English one
// is shown only when the interface language is 2. Captions: "Erreur!" / "Error!",
// "Attention" / "Warning", "Information". Notices the viewer does not show go to
// IgnoreMessage. Texts are cp1252 bytes, as everywhere in the program; they are
// converted for the screen here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/message_box.h"
#include "platform/app/resources.h"
#include "platform/app/window.h"

namespace korvane {

using WindowHandle = plat::Window*;

// Interface language codes.
inline constexpr int32_t kLangueFrancais = 1;
inline constexpr int32_t kLangueAnglais = 2;
inline constexpr int32_t kLangueRusse = 5;

// Sets the resource language (0x0409 for 2, 0x0419 for 5, 0x040C otherwise) and,
// once the plan model is registered, the interface language of the plan settings
// (gPlanSettings.interfaceLanguage).
void SetLanguage(int32_t code);
uint16_t GetResourceLanguage();
bool IsEnglish();  // the interface language is 2

// Called by RegisterCommons once the plan model is registered: from then on
// SetLanguage also stores the interface language. (false undoes it, for tests.)
void MarkCommonsRegistered(bool registered = true);

// Box answers.
enum BoxAnswer : int32_t {
    kAnswerOk = plat::kIdOk,
    kAnswerCancel = plat::kIdCancel,
    kAnswerYes = plat::kIdYes,
    kAnswerNo = plat::kIdNo,
};

// Error icon, OK. English text only when the language is 2 and english is given
// (null or empty: absent).
int32_t ShowError(WindowHandle owner, const char* french, const char* english = nullptr);
int32_t ShowError(const char* french, const char* english = nullptr);  // owned by the main window
// Shows a fixed-length text (cut to 255 characters) under "Erreur!" in every language.
int32_t ShowErrorText(const char* text, int32_t n);
// Box code: 0 OK; 1, 3, 8 OK warning icon; 2 OK error icon; 4 OK information icon;
// 5 OK question icon; 6 Yes/No; 7 Yes/No/Cancel; 9 OK/Cancel; other OK.
// Returns the button pressed.
int32_t ShowWarning(WindowHandle owner, const char* french, const char* english, int32_t code);
int32_t ShowInformation(WindowHandle owner, const char* french, const char* english = nullptr);
int32_t ShowInformation(const char* french, const char* english = nullptr);

// While an object of this class lives, the viewer's message boxes are not shown:
// each box's text (UTF-8) is kept and the box answers as one closed without a
// button. An unattended show holds the boxes of a plan it opens, so that a
// damaged file never stops it. Objects nest; the innermost keeps the texts.
class HeldMessages {
   public:
    HeldMessages();
    ~HeldMessages();
    HeldMessages(const HeldMessages&) = delete;
    HeldMessages& operator=(const HeldMessages&) = delete;
    const std::vector<std::string>& Texts() const { return texts_; }
    void Keep(std::string_view text) { texts_.emplace_back(text); }

   private:
    std::vector<std::string> texts_;
    HeldMessages* outer_;
};
// Shows a box through plat::MessageBox, or keeps its text while messages are held.
int32_t ShowBox(WindowHandle owner, std::string_view utf8Text, std::string_view utf8Caption,
                plat::BoxButtons buttons, plat::BoxIcon icon = plat::BoxIcon::None, int defaultButton = 0);

// The sink for notices the viewer does not show (table overflows and the like).
inline void IgnoreMessage(const char* /*french*/ = nullptr, const char* /*english*/ = nullptr) {}

// The resource path in the resource language, else English, else French.
std::optional<std::string> FindResourceLang(plat::ResourceKind kind, int32_t id);
// Runs dialog template id (in the resource language, see FindResourceLang)
// modally with the dialog procedure and returns its EndDialog result. A missing
// or broken template gives the warning "Impossible de charger la boite de
// dialogue" / "It is unable to charge Dialog Box" and -1.
int32_t DialogBoxLang(int32_t id, WindowHandle owner, plat::WindowProc proc, intptr_t param = 0);

// Appends the system's text for the last error (errno) to message, separated by
// "\n\n" when the message was not empty; "Erreur étendue <n>" when the system
// has no text for it. The system's text is kept in UTF-8, as it is given, in the
// cp1252 message: the boxes read such a message as letters (DisplayMessageText).
void AppendSystemError(std::string& message);

// A file name, as found on disk or as the programs' text of one, for a message
// text: the name's text (plat::TextFromFileName), cp1252 where cp1252 spells it,
// which the message boxes show as the name's letters whichever it is.
std::string MessageFileName(std::string_view name);
// A message that names what it is about (cp1252): the text, a blank line, the
// file or folder name as the screen shows it, and, when given, a blank line and
// the cause.
std::string NamedMessage(std::string_view text, std::string_view name, std::string_view cause = {});

// Moves the window, keeping its size, to the middle of the full-screen client
// area (the caption height counted as in the system metrics).
void CenterWindow(WindowHandle window);

// Dispatches every pending message and paints invalid windows; returns 0 when
// the queue is empty.
int32_t PumpAllMessages();
// Paints invalid windows; every other pending message (keys, clicks, timers) is dropped.
void PumpPaintMessages();

// The main window, owner of the boxes of the one-argument forms (null before it exists).
WindowHandle MainWindow();
void SetMainWindow(WindowHandle window);

}  // namespace korvane
