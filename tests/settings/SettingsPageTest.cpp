/*
 * Plays the settings page of the real menu by tapping its buttons, then compares what the store
 * holds, what the running game does and what the page shows. The fixture lays out a temporary
 * documents folder, the stored flag and the bus volumes before it opens the menu, because the menu
 * reads stored settings while it is built. Export and import meet in one file in that folder,
 * which the tests also replace by hand. Bus volumes, language and platform side outlast a single
 * menu, so the code that changes them puts them back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/Haptics.h"
#include "core/I18N.h"
#include "core/menu/PageActions.h"
#include "data/DBParking.h"
#include "data/DBPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/storage/SettingsStore.h"
#include "lot/SettingsPage.h"
#include "platform/DesktopPlatformSide.h"
#include "tests/lot/LotSceneFixture.h"

namespace {

using engine::AudioBus;
using engine::AudioSource;
namespace fs = std::filesystem;

// The real menu with the tutorial already done, the player's documents folder in the test's
// temporary folder, and both sound buses back at full volume.
class SettingsPageTest : public LotSceneTest {
protected:
    // The base class goes first because _root comes from it, and OpenMenu goes last so that the
    // menu finds everything above it in place.
    void SetUp() override {
        LotSceneTest::SetUp();
        _docs = _root / "Documents";
        fs::create_directories(_docs);
        // The last argument replaces a value already in the environment; without it an export
        // could land in the real documents folder of whoever runs the tests.
        setenv("XDG_DOCUMENTS_DIR", _docs.c_str(), 1);
        engine::SettingsStore::Instance().SetInt("first", 1);
        AudioSource::SetCategoryVolume(AudioBus::Music, 1.0f);
        AudioSource::SetCategoryVolume(AudioBus::Effects, 1.0f);
        OpenMenu();
    }
    // The variable and the bus volumes belong to the process, not to the fixture, so they would
    // carry over into the next test.
    void TearDown() override {
        unsetenv("XDG_DOCUMENTS_DIR");
        AudioSource::SetCategoryVolume(AudioBus::Music, 1.0f);
        AudioSource::SetCategoryVolume(AudioBus::Effects, 1.0f);
        LotSceneTest::TearDown();
    }

    // A failed ASSERT leaves only this helper, not the calling test, which then runs on with the
    // page closed.
    static void OpenSettings() {
        Tap("btnSettings");
        ASSERT_TRUE(Active("SettingsPage"));
    }
    // Gives -1 for a key that was never written, which keeps it apart from a stored 0, a valid
    // volume and also the switched-off state.
    static int64_t Stored(const char* key) {
        return engine::SettingsStore::Instance().GetInt(key, -1);
    }
    // Builds the toast from the current language's text with the file path filled in, so the
    // checks don't depend on one language's wording.
    static std::string Expected(const char* key, const fs::path& file) {
        return I18N::Format(I18N::Text(key), {file.string()});
    }
    fs::path ExportFile() const { return _docs / SettingsPage::PROGRESS_FILE_NAME; }

    fs::path _docs;
};

TEST_F(SettingsPageTest, TheGearOpensThePageAndItsCloseButtonClosesIt) {
    EXPECT_FALSE(Active("SettingsPage"));
    OpenSettings();
    Tap("SettingsPage/Panel/BtnClose");
    EXPECT_FALSE(Active("SettingsPage"));
}

TEST_F(SettingsPageTest, SlidersAndStepButtonsStoreAndApplyEachVolumeOnItsOwnBus) {
    const int32_t soundSwitch = DBPlayer::GetInstance().GetPlaySound();
    OpenSettings();
    EXPECT_EQ(TextOf("SettingsPage/Panel/Music/Value"), "100%");

    // A tap in the middle of the music bar sets half volume on the music bus only.
    Tap("SettingsPage/Panel/Music/Slider");
    EXPECT_EQ(Stored(SettingsPage::KEY_MUSIC_VOLUME), 50);
    EXPECT_FLOAT_EQ(AudioSource::CategoryVolume(AudioBus::Music), 0.5f);
    EXPECT_FLOAT_EQ(AudioSource::CategoryVolume(AudioBus::Effects), 1.0f);
    EXPECT_EQ(TextOf("SettingsPage/Panel/Music/Value"), "50%");

    // "-" twice and "+" once: one step down on effects; "+" stops at 100.
    Tap("SettingsPage/Panel/Effects/BtnDown");
    Tap("SettingsPage/Panel/Effects/BtnDown");
    Tap("SettingsPage/Panel/Effects/BtnUp");
    // Effects went 100, 90, 80 and back to 90.
    EXPECT_EQ(Stored(SettingsPage::KEY_EFFECTS_VOLUME), 100 - SettingsPage::VOLUME_STEP);
    EXPECT_FLOAT_EQ(AudioSource::CategoryVolume(AudioBus::Effects), 0.9f);
    // Music stands at 50 from the tap on the bar, so three steps of 10 give 80.
    for (int i = 0; i < 3; ++i) Tap("SettingsPage/Panel/Music/BtnUp");
    EXPECT_EQ(Stored(SettingsPage::KEY_MUSIC_VOLUME), 80);
    // Two of these twelve taps reach 100; the other ten must change nothing.
    for (int i = 0; i < 12; ++i) Tap("SettingsPage/Panel/Music/BtnUp");
    EXPECT_EQ(Stored(SettingsPage::KEY_MUSIC_VOLUME), 100);

    // The stored sound switch is not the volumes' business.
    EXPECT_EQ(DBPlayer::GetInstance().GetPlaySound(), soundSwitch);

    // The next menu applies the stored volumes at once and shows them when the page opens.
    AudioSource::SetCategoryVolume(AudioBus::Effects, 1.0f);
    OpenMenu();
    EXPECT_FLOAT_EQ(AudioSource::CategoryVolume(AudioBus::Effects), 0.9f);
    OpenSettings();
    EXPECT_EQ(TextOf("SettingsPage/Panel/Effects/Value"), "90%");
}

TEST_F(SettingsPageTest, AStoredVolumeOutOfRangeReadsAsTheNearestValidOne) {
    struct Case {
        int64_t stored;
        int reads;
    };
    for (const Case& c : {Case{-20, 0}, Case{0, 0}, Case{35, 35}, Case{250, 100}}) {
        engine::SettingsStore::Instance().SetInt(SettingsPage::KEY_MUSIC_VOLUME, c.stored);
        EXPECT_EQ(SettingsPage::StoredVolume(SettingsPage::KEY_MUSIC_VOLUME), c.reads) << c.stored;
    }
    // Text under a number's key must read as the default volume, not as 0.
    engine::SettingsStore::Instance().SetString(SettingsPage::KEY_MUSIC_VOLUME, "loud");
    EXPECT_EQ(SettingsPage::StoredVolume(SettingsPage::KEY_MUSIC_VOLUME),
              SettingsPage::DEFAULT_VOLUME);
}

TEST_F(SettingsPageTest, ExportThenImportThroughThePageBringsTheProgressBack) {
    SetCoins("123456789");
    OpenSettings();
    Tap("SettingsPage/Panel/Effects/BtnDown");
    ASSERT_EQ(Stored(SettingsPage::KEY_EFFECTS_VOLUME), 90);

    Tap("SettingsPage/Panel/BtnExport");
    ASSERT_TRUE(fs::is_regular_file(ExportFile()));
    EXPECT_EQ(Toast(), Expected("SETTINGS_EXPORT_DONE", ExportFile()));

    // Play on after the export: the import must undo all of it.
    SetCoins("7");
    // Two steps take effects from the exported 90 down to 70, so the import has a difference to
    // undo.
    Tap("SettingsPage/Panel/Effects/BtnDown");
    Tap("SettingsPage/Panel/Effects/BtnDown");
    ASSERT_EQ(Stored(SettingsPage::KEY_EFFECTS_VOLUME), 70);

    Tap("SettingsPage/Panel/BtnImport");
    Ticks(3);  // the menu is rebuilt from the imported files
    EXPECT_EQ(Coins(), "123456789");
    EXPECT_EQ(Stored(SettingsPage::KEY_EFFECTS_VOLUME), 90);
    EXPECT_FLOAT_EQ(AudioSource::CategoryVolume(AudioBus::Effects), 0.9f);
    // A rebuilt menu starts with the page closed, which shows that the rebuild took place; the
    // toast has to survive it.
    EXPECT_FALSE(Active("SettingsPage"));
    EXPECT_EQ(Toast(), Expected("SETTINGS_IMPORT_DONE", ExportFile()));
}

TEST_F(SettingsPageTest, ARefusedImportShowsWhyAndChangesNothing) {
    OpenSettings();
    Tap("SettingsPage/Panel/BtnExport");
    std::string exported;
    {
        // The stream lives in its own block, so the file is closed before the cases below remove
        // and rewrite it.
        std::ifstream in(ExportFile(), std::ios::binary);
        exported.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Makes sure the halved copy used below still has at least 32 bytes, so that it tests a
    // cut-off export and not an almost empty file.
    ASSERT_GT(exported.size(), 64u);

    struct Case {
        const char* what;
        bool present;
        std::string bytes;
        const char* toast;
    };
    const Case cases[] = {
        {"no file", false, "", "SETTINGS_IMPORT_NO_FILE"},
        {"a text file", true, "coins=999999999999\n", "SETTINGS_IMPORT_NOT_EXPORT"},
        {"a cut-off export", true, exported.substr(0, exported.size() / 2),
         "SETTINGS_IMPORT_DAMAGED"},
    };
    // Coins and music volume change after the export, so an import that applied even part of the
    // file would show up against 4242 and 90.
    SetCoins("4242");
    Tap("SettingsPage/Panel/Music/BtnDown");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts without a file; the first needs that because the export above has just
        // written one.
        fs::remove(ExportFile());
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // the import reads them.
        if (c.present) std::ofstream(ExportFile(), std::ios::binary) << c.bytes;
        Tap("SettingsPage/Panel/BtnImport");
        // As many ticks as a successful import is given, so a wrongly started rebuild would have
        // time to show.
        Ticks(3);
        EXPECT_EQ(Toast(), Expected(c.toast, ExportFile()));
        EXPECT_TRUE(Active("SettingsPage"));  // the menu was not rebuilt
        EXPECT_EQ(Coins(), "4242");
        EXPECT_EQ(Stored(SettingsPage::KEY_MUSIC_VOLUME), 90);
    }
}

// The language row steps through the system's language and the seven tables: each step is
// stored, the whole menu is built again in the new language at once with the page open again,
// and the rebuilt menu drops no reward box (it is the same visit, not a return from a race).
TEST_F(SettingsPageTest, TheLanguageChoiceIsStoredAndRebuildsTheMenuInItAtOnce) {
    I18N::ChooseLanguage("");
    OpenMenu();
    OpenSettings();
    auto emptySlots = [] { return DBParking::GetInstance().GetParkingInfoNoCarAll().size(); };
    // Counted once the menu is open, so that anything opening it did to the slots is already
    // included.
    const size_t empty = emptySlots();
    // The order matters, as each step starts from the language the one before it left. The last
    // step goes back from the system's entry and wraps round to Spanish. A null shown means the
    // caption comes from the language table.
    const struct {
        const char* path;
        const char* stored;
        const char* shown;
    } steps[] = {{"BtnNext", "English", "English"},
                 {"BtnNext", "ChineseSimplified", "简体中文"},
                 {"BtnPrevious", "English", "English"},
                 {"BtnPrevious", "", nullptr},
                 {"BtnPrevious", "Spanish", "Español"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.stored);
        Tap(std::string("SettingsPage/Panel/Language/") + step.path);
        Ticks(3);
        EXPECT_EQ(engine::SettingsStore::Instance().GetString(I18N::KEY_LANGUAGE, ""), step.stored);
        EXPECT_TRUE(Active("SettingsPage"));
        const std::string language = step.stored[0] ? step.stored : I18N::GetUserLanguage();
        EXPECT_EQ(I18N::GetInst().Language(), language);
        // The expected texts are parsed straight from the language's file, so the check doesn't
        // lean on the table I18N has loaded itself.
        const auto table = I18N::Parse([&] {
            std::ifstream in(I18N::FilePath(language));
            return std::string(std::istreambuf_iterator<char>(in), {});
        }());
        EXPECT_EQ(TextOf("SettingsPage/Panel/Header/Title"), table.entries.at("SETTINGS_TITLE"));
        EXPECT_EQ(TextOf("SettingsPage/Panel/Language/Choice/Value"),
                  step.shown ? step.shown : table.entries.at("SETTINGS_LANGUAGE_SYSTEM"));
        EXPECT_EQ(emptySlots(), empty);
    }
    I18N::ChooseLanguage("");
}

// A phone side that may or may not vibrate, and notes each vibration asked of it.
class VibratingSide : public DesktopPlatformSide {
public:
    explicit VibratingSide(bool can) : _can(can) {}
    bool canVibrate() override { return _can; }
    void vibrate(int milliseconds) override { vibrations.push_back(milliseconds); }
    std::vector<int> vibrations;

private:
    bool _can;
};

TEST_F(SettingsPageTest, TheVibrationSwitchIsStoredAndOnlyASwitchedOnPhoneVibrates) {
    const std::string on = I18N::Text("SETTINGS_ON");
    const std::string off = I18N::Text("SETTINGS_OFF");
    const std::string button = "SettingsPage/Panel/Vibration/BtnSwitch";
    for (const bool can : {true, false}) {
        SCOPED_TRACE(can ? "a phone that vibrates" : "nothing that vibrates");
        // The first round leaves 1 stored; without the delete the second could not expect -1.
        engine::SettingsStore::Instance().Delete(Haptics::KEY_VIBRATION);
        auto side = std::make_shared<VibratingSide>(can);
        // Installed before the page opens, because the caption depends on whether the side can
        // vibrate. The test keeps its own pointer to read the calls.
        PlatformSide::Install(side);
        OpenSettings();
        // On until switched off where it can vibrate; off, and staying off, where it cannot.
        EXPECT_EQ(TextOf(button + "/Caption"), can ? on : off);
        Haptics::Crash();
        Haptics::Perfect();
        const std::vector<int> both{Haptics::CRASH_MS, Haptics::PERFECT_MS};
        EXPECT_EQ(side->vibrations, can ? both : std::vector<int>{});

        side->vibrations.clear();
        Tap(button);
        EXPECT_EQ(TextOf(button + "/Caption"), off);
        // Where nothing can vibrate the tap must write nothing, so the key stays missing and reads
        // as -1.
        EXPECT_EQ(Stored(Haptics::KEY_VIBRATION), can ? 0 : -1);
        Haptics::Crash();
        Haptics::Perfect();
        EXPECT_TRUE(side->vibrations.empty());

        Tap(button);
        EXPECT_EQ(TextOf(button + "/Caption"), can ? on : off);
        EXPECT_EQ(Stored(Haptics::KEY_VIBRATION), can ? 1 : -1);
        Tap("SettingsPage/Panel/BtnClose");
    }
    DesktopPlatformSide::InstallDesktop();
}

}  // namespace
