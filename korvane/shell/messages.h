// Messages, interface language and message pumps.
//
// Every message the viewer shows has a French and an English text; the English one
// is shown only when the interface language is 2. Captions: "Erreur!" / "Error!",
// "Attention" / "Warning", "Information". Notices the viewer does not show go to
// IgnoreMessage.
#pragma once

#include <cstdint>
#include <string>

namespace plat {
struct Window;
}

namespace korvane {

using WindowHandle = plat::Window*;

// Interface language codes.
inline constexpr int32_t kLangueFrancais = 1;
inline constexpr int32_t kLangueAnglais = 2;
inline constexpr int32_t kLangueRusse = 5;

// Sets the resource language (0x0409 for 2, 0x0419 for 5, 0x040C otherwise) and,
// once the plan model is registered, the interface language of the plan settings.
void SetLanguage(int32_t code);
int32_t GetResourceLanguage();
bool IsEnglish();  // the interface language is 2

// Box answers.
enum BoxAnswer : int32_t { kAnswerOk = 1, kAnswerCancel = 2, kAnswerYes = 6, kAnswerNo = 7 };

// Error icon, OK. English text only when the language is 2 and english is not null.
int32_t ShowError(WindowHandle owner, const char* french, const char* english = nullptr);
int32_t ShowError(const char* french, const char* english = nullptr);  // owned by the main window
// Shows a fixed-length text (cut to 255 characters) under "Erreur!" in every language.
int32_t ShowErrorText(const char* text, int32_t n);
// Box code: 0 OK; 1, 3, 8 OK warning icon; 2 OK error icon; 4 OK information icon;
// 5 OK question icon; 6 Yes/No; 7 Yes/No/Cancel; 9 OK/Cancel; other OK.
int32_t ShowWarning(WindowHandle owner, const char* french, const char* english, int32_t code);
int32_t ShowInformation(WindowHandle owner, const char* french, const char* english = nullptr);
int32_t ShowInformation(const char* french, const char* english = nullptr);

// The sink for notices the viewer does not show (table overflows and the like).
inline void IgnoreMessage(const char* /*french*/ = nullptr, const char* /*english*/ = nullptr) {}

// Appends the system's text for the last error (errno) to message, separated by
// "\n\n" when the message was not empty.
void AppendSystemError(std::string& message);

void CenterWindow(WindowHandle window);

// Dispatches every pending event; returns 0 when the queue is empty.
int32_t PumpAllMessages();
// Dispatches only paint events; every other pending input is dropped.
void PumpPaintMessages();

// The main window, owner of the boxes of the one-argument forms (null before it exists).
WindowHandle MainWindow();
void SetMainWindow(WindowHandle window);

}  // namespace korvane
