// Telling the settings files that could not be written: the reporter of the
// files layer, the files already told and the failures held back.
#include "platform/app/unsaved_settings.h"

#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/app/display_loss.h"
#include "platform/app/end_signals.h"
#include "platform/app/interface_language.h"
#include "platform/app/message_box.h"
#include "platform/files/file_failure.h"
#include "platform/files/ini.h"

namespace plat {
namespace {

constexpr InterfaceText kUnsaved{
    "Les réglages n'ont pas pu être enregistrés : ils ne seront pas repris au prochain lancement.",
    "The settings could not be saved: they will not be kept for the next start."};
constexpr InterfaceText kCaption{"Attention", "Warning"};

struct Teller {
    uint16_t (*language)() = nullptr;
    std::set<std::string> told;
    int holds = 0;
    std::vector<std::pair<std::string, int>> held;
};

// Kept for the whole run (never destroyed: a write at the very end may report).
Teller& State()
{
    static auto* teller = new Teller;
    return *teller;
}

// The headline, the file as the screen shows it and the cause the system gave.
std::string UnsavedSettingsText(const std::string& nativePath, int error, uint16_t language)
{
    return FileFailureText(kUnsaved.In(language), nativePath, error);
}

void Tell(const std::string& nativePath, int error)
{
    Teller& teller = State();
    if (teller.language == nullptr || !teller.told.insert(nativePath).second) return;
    const uint16_t language = teller.language();
    const std::string text = UnsavedSettingsText(nativePath, error, language);
    // Without a display, or ending at the session's or the terminal's request,
    // a box would hold the end back with nobody to answer it.
    if (DisplayLost() || EndSignalCame()) {
        std::fprintf(stderr, "%s\n", text.c_str());
        return;
    }
    MessageBox(nullptr, text, kCaption.In(language), BoxButtons::Ok, BoxIcon::Warning);
}

void OnSettingsWriteFailed(const std::string& nativePath, int error)
{
    Teller& teller = State();
    if (teller.holds > 0)
        teller.held.emplace_back(nativePath, error);
    else
        Tell(nativePath, error);
}

}  // namespace

void TellUnsavedSettings(uint16_t (*language)())
{
    Teller& teller = State();
    teller.language = language;
    teller.told.clear();
    teller.held.clear();
    SetSettingsWriteReporter(language != nullptr ? OnSettingsWriteFailed : nullptr);
}

UnsavedSettingsHeld::UnsavedSettingsHeld()
{
    ++State().holds;
}

UnsavedSettingsHeld::~UnsavedSettingsHeld()
{
    Teller& teller = State();
    if (--teller.holds > 0) return;
    // Telling takes memory; when there is none left, the file is still named.
    for (const auto& [nativePath, error] : std::exchange(teller.held, {})) {
        try {
            Tell(nativePath, error);
        } catch (...) {
            std::fprintf(stderr, "%s\n%s\n",
                         kUnsaved.In(teller.language ? teller.language() : kLanguageEnglish),
                         nativePath.c_str());
        }
    }
}

}  // namespace plat
