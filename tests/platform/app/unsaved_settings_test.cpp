// Settings files that cannot be written, told once each in a run, in the
// interface's language; held back while files are written together.
#include "platform/app/unsaved_settings.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "fixtures/message_log.h"
#include "platform/app/resources.h"
#include "platform/files/codepage.h"
#include "platform/files/ini.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

uint16_t gLanguage = plat::kLanguageFrench;
uint16_t Language()
{
    return gLanguage;
}

std::string Told(const fs::path& file, int error, const char* headline)
{
    return std::string(headline) + "\n\n" + plat::DisplayFileName(file.string()) + "\n\n" + g_strerror(error);
}

class UnsavedSettings : public testing::Test {
   protected:
    void SetUp() override
    {
        // A folder that cannot be made: a file holds its name.
        fixtures::WriteFile(blocked_, "");
        fs::create_directories(dir_ / "folder.ini");
        plat::TellUnsavedSettings(Language);
    }
    void TearDown() override
    {
        plat::TellUnsavedSettings(nullptr);
        gLanguage = plat::kLanguageFrench;
    }

    fixtures::ScratchDir dir_{"unsaved-settings"};
    fs::path blocked_ = dir_ / "blocked";
    fixtures::MessageLog log_;
};

constexpr const char* kFrench =
    "Les réglages n'ont pas pu être enregistrés : ils ne seront pas repris au prochain lancement.";
constexpr const char* kEnglish = "The settings could not be saved: they will not be kept for the next start.";

// Each file is told once however often it fails, with its own cause: a whole
// file whose folder cannot be made, a key of a file that cannot be read (a
// folder holds its name); a file written, or a key refused for what it holds,
// tells nothing.
TEST_F(UnsavedSettings, EachFileThatCannotBeWrittenIsToldOnce)
{
    const fs::path whole = blocked_ / "app" / "viewer.ini", keys = dir_ / "folder.ini";
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(plat::WriteSettingsFile(whole.string(), "[Init]\n"));
        EXPECT_FALSE(plat::WriteProfileString(keys.string(), "Recent File List", "File1", "a.vxl"));
    }
    EXPECT_TRUE(plat::WriteSettingsFile((dir_ / "good.ini").string(), "[Init]\n"));
    EXPECT_FALSE(plat::WriteProfileString((dir_ / "good.ini").string(), "Init", "a\nb", "1"));
    EXPECT_EQ(log_.Messages(), (std::vector<std::string>{"Attention|" + Told(whole, ENOTDIR, kFrench),
                                                         "Attention|" + Told(keys, EISDIR, kFrench)}));

    // A new run tells them again, in the language of the moment.
    log_.Clear();
    plat::TellUnsavedSettings(Language);
    gLanguage = plat::kLanguageEnglish;
    EXPECT_FALSE(plat::WriteSettingsFile(whole.string(), "[Init]\n"));
    EXPECT_EQ(log_.Messages(), (std::vector<std::string>{"Warning|" + Told(whole, ENOTDIR, kEnglish)}));

    // Stopped, nothing is told.
    log_.Clear();
    plat::TellUnsavedSettings(nullptr);
    EXPECT_FALSE(plat::WriteSettingsFile((blocked_ / "other.ini").string(), "[Init]\n"));
    EXPECT_TRUE(log_.Empty());
}

// Held, the failures are told when the outermost hold ends, after every write.
TEST_F(UnsavedSettings, HeldFailuresAreToldWhenTheHoldEnds)
{
    const fs::path first = blocked_ / "first.ini", second = blocked_ / "second.ini";
    {
        const plat::UnsavedSettingsHeld outer;
        {
            const plat::UnsavedSettingsHeld inner;
            EXPECT_FALSE(plat::WriteSettingsFile(first.string(), "[Init]\n"));
        }
        EXPECT_FALSE(plat::WriteSettingsFile(second.string(), "[Init]\n"));
        EXPECT_FALSE(plat::WriteSettingsFile(first.string(), "[Init]\n"));
        EXPECT_TRUE(log_.Empty());
    }
    EXPECT_EQ(log_.Messages(), (std::vector<std::string>{"Attention|" + Told(first, ENOTDIR, kFrench),
                                                         "Attention|" + Told(second, ENOTDIR, kFrench)}));
}

}  // namespace
