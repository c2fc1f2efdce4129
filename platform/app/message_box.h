// Message boxes: a modal GTK message dialog run inside our modal loop, and a
// scripted-answer seam so that in-process tests never block on one.
//
// Texts are UTF-8 (convert code-page bytes with platform/files/codepage.h first);
// invalid UTF-8 is shown with replacement characters. Button labels follow the
// user's language, as the system's own boxes do.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

struct Window;

enum class BoxButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class BoxIcon { None, Error, Warning, Information, Question };

// Answers; the values are those the programs compare against.
enum BoxResult : int32_t { kIdOk = 1, kIdCancel = 2, kIdYes = 6, kIdNo = 7 };

// Shows the box owned by owner (may be null) and returns the button pressed.
// defaultButton is the 0-based position of the default button among the box's
// buttons (out of range: the first). Closing the box without a button, a quit
// request or the owner's destruction answers Cancel, or No for Yes/No boxes, or
// OK for OK boxes. Without a display, or once an end signal came
// (end_signals.h), the box is not shown: its caption and text go to the
// standard error and it answers as closed.
int32_t MessageBox(Window* owner, std::string_view text, std::string_view caption, BoxButtons buttons,
                   BoxIcon icon = BoxIcon::None, int defaultButton = 0);

// The answer of a box for its button at the given position (first when out of range).
int32_t BoxButtonAnswer(BoxButtons buttons, int position);
// The answer given when a box is closed without a button.
int32_t BoxCloseAnswer(BoxButtons buttons);

// A box as it was asked for, recorded while answers are scripted.
struct ShownBox {
    Window* owner = nullptr;
    std::string text;
    std::string caption;
    BoxButtons buttons = BoxButtons::Ok;
    BoxIcon icon = BoxIcon::None;
    int defaultButton = 0;
};

// While an object of this class lives, MessageBox shows nothing: it records the
// box and answers with the next scripted answer, or with the default button's
// answer when none is left. Not nestable.
class ScriptedBoxes {
   public:
    ScriptedBoxes();
    ~ScriptedBoxes();
    ScriptedBoxes(const ScriptedBoxes&) = delete;
    ScriptedBoxes& operator=(const ScriptedBoxes&) = delete;

    void Answer(int32_t answer);  // queued, first in first out
    const std::vector<ShownBox>& Shown() const;
    void Clear();  // forgets the recorded boxes and the answers left
};

}  // namespace plat
