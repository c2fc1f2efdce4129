// Message boxes of the drawing layer on GTK, and the main window's title.
#include "korvane/base/gdi_boxes.h"

#include <algorithm>
#include <cstring>

#include "korvane/base/messages.h"
#include "korvane/base/records.h"
#include "platform/app/message_box.h"
#include "platform/files/codepage.h"

namespace korvane {

namespace {

constexpr int32_t kMessageBuffer = 255;  // longer texts are cut

// Cut at kMessageBuffer characters and at the first zero byte before conversion: a 300-character
// text without a zero shows its first 255.
std::string BoxText(const char* text, int32_t length)
{
    if (!text || length <= 0) return {};
    int32_t n = std::min(length, kMessageBuffer);
    const void* nul = std::memchr(text, '\0', static_cast<size_t>(n));
    if (nul) n = static_cast<int32_t>(static_cast<const char*>(nul) - text);
    return plat::DisplayMessageText(std::string_view(text, static_cast<size_t>(n)));
}

// Runs a box captioned "Message": kind 0 OK, 1 Yes/No, 2 Yes/No/Cancel. Answers
// 1 for OK or Yes, 2 for Cancel, 0 for No.
int32_t RunBox(int32_t kind, const std::string& text, int32_t defaultYes)
{
    const plat::BoxButtons buttons = kind == 0   ? plat::BoxButtons::Ok
                                     : kind == 1 ? plat::BoxButtons::YesNo
                                                 : plat::BoxButtons::YesNoCancel;
    // Question boxes use button index 1 as the default unless defaultYes is 1; the OK box always
    // uses 0.
    const int defaultButton = kind != 0 && defaultYes != 1 ? 1 : 0;
    const int32_t answer =
        ShowBox(MainWindow(), text, "Message", buttons,
                kind == 0 ? plat::BoxIcon::Information : plat::BoxIcon::Question, defaultButton);
    if (answer == plat::kIdOk || answer == plat::kIdYes) return 1;
    // Cancel answers 2 only in the three-button box; any other answer gives 0.
    if (answer == plat::kIdCancel) return kind == 2 ? 2 : 0;
    return 0;
}

// A function-local static, so the title exists at first use whatever the order of static
// initialisation.
std::string& Title()
{
    static std::string title;
    return title;
}

}  // namespace

void GdiMessage(const char* text, int32_t length)
{
    RunBox(0, BoxText(text, length), 1);
}

void GdiAskYesNo(const char* text, int32_t length, int32_t defaultYes, int32_t& answer)
{
    answer = RunBox(1, BoxText(text, length), defaultYes);
}

void GdiAskYesNoCancel(const char* text, int32_t length, int32_t defaultYes, int32_t& answer)
{
    answer = RunBox(2, BoxText(text, length), defaultYes);
}

void GdiSetWindowTitle(const char* text, int32_t length)
{
    // Only program modes 0 and 99 change the title; in any other mode the last one stays.
    if (gModeRecord.programMode != 0 && gModeRecord.programMode != 99) return;
    // A length of 0 or less gives "Korvane".
    std::string title = length > 0 ? BoxText(text, length) : std::string("Korvane");
    const std::string& folder = gFolderRecord.studyFolder;
    // In folder mode 1, a study folder with any non-blank character comes first: folder "A1" and
    // text "Plan" give "Dossier : A1 - Plan".
    if (gModeRecord.folderMode == 1 && folder.find_first_not_of(' ') != std::string::npos)
        title = "Dossier : " + folder + " - " + title;
    // The title is only stored here; GdiWindowTitle answers it.
    Title() = title;
}

const std::string& GdiWindowTitle()
{
    return Title();
}

}  // namespace korvane
