#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Slider;
class Text;
}  // namespace engine
class IMenuHub;

// The settings page "SettingsPage" of the main menu: the music and effects volumes (per cent,
// kept in the settings store and applied to the two sound buses; the stored sound switch of the
// player record stays the master switch above them), and the player's progress exported to or
// imported from one file in the player's documents folder, and the language of the game (the
// system's by default). Every outcome of an export or import is a localised toast.
class SettingsPage : public engine::Component {
    SKID_COMPONENT(SettingsPage)
public:
    static constexpr const char* KEY_MUSIC_VOLUME = "settings_music_volume";
    static constexpr const char* KEY_EFFECTS_VOLUME = "settings_effects_volume";
    static constexpr int DEFAULT_VOLUME = 100;
    // What one press of a "-" or "+" button beside a slider changes (per cent).
    static constexpr int VOLUME_STEP = 10;
    static constexpr const char* PROGRESS_FILE_NAME = "skidlot-progress.skidlot";

    engine::Ref<engine::Slider> sliderMusic, sliderEffects;
    engine::Ref<engine::Text> txtMusicValue, txtEffectsValue;
    engine::Ref<engine::Button> btnMusicDown, btnMusicUp, btnEffectsDown, btnEffectsUp;
    engine::Ref<engine::Button> btnExport, btnImport, btnClose;
    engine::Ref<engine::Button> btnLanguagePrevious, btnLanguageNext;
    engine::Ref<engine::Text> txtLanguage;
    // The vibration switch: its button shows "On" or "Off" (always "Off" where nothing vibrates).
    engine::Ref<engine::Button> btnVibration;
    engine::Ref<engine::Text> txtVibration;

    // The choices of the language row in order: the system's language, then the seven tables.
    static std::vector<std::string> LanguageChoices();
    // The name a choice is shown under: each language in its own script, so that a player who
    // cannot read the current one still finds theirs.
    static std::string LanguageName(const std::string& choice);

    void Awake() override;
    void OnEnable() override;
    void RegisterMethods(engine::Methods& methods) override;

    void SetMusicVolume(int percent);
    void SetEffectsVolume(int percent);
    void ExportProgress();
    void ImportProgress();
    void Close();
    // Moves the language choice `step` entries on (wrapping), stores it and rebuilds the menu in
    // it at once, with this page open again.
    void StepLanguage(int step);
    // Turns the race's vibration on or off (stored), where the platform can vibrate.
    void ToggleVibration();

    // The stored volume of `key` (0..100; a missing or out-of-range value reads as its nearest
    // valid one, 100 when absent).
    static int StoredVolume(const char* key);
    // Sets both sound buses from the store (at every menu start, and after an import).
    static void ApplyStoredVolumes();
    // Where the progress file goes: $XDG_DOCUMENTS_DIR, else ~/Documents, else the home folder,
    // else the player's data folder.
    static std::filesystem::path ProgressFilePath();
    // The toast an import left for the menu it rebuilt (empty when none); taking it clears it.
    static std::string TakePendingNotice();
    // Whether a rebuilt menu should open this page again (a language change); taking it clears it.
    static bool TakeReopen();

private:
    void _ImportFile();  // the import itself, once the file is at ProgressFilePath()
    void _SetVolume(const char* key, int percent);
    void _ShowVolumes();
    void _ShowVibration();
    void _Toast(const std::string& text);
    void _Click();
    IMenuHub* _Hub();

    engine::Ref<IMenuHub> _hub;
    static inline std::string _pendingNotice;
    static inline bool _reopen = false;
};
