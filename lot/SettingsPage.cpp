/*
 * Lets the player set the volumes, the vibration and the language, and carry progress out and in
 * through one file. Volume buttons and sliders all end in _SetVolume, which stores the value,
 * applies it to its sound bus and redraws the controls from the store, so the store decides what
 * is shown. A language change and a successful import reload the menu scene, which rebuilds this
 * page; what must outlive that is kept in static fields, taken once by the settings button of the
 * new menu.
 */
#include "lot/SettingsPage.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "core/Haptics.h"
#include "core/I18N.h"
#include "core/PlatformSide.h"
#include "core/ProgressExport.h"
#include "core/VKUtils.h"
#include "core/menu/IMenuHub.h"
#include "core/menu/PageActions.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/AppPaths.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace fs = std::filesystem;

namespace {
// The key is compared by its characters, since comparing two char pointers would compare addresses
// only. Whatever is not the music key goes to the effects bus.
engine::AudioBus busOf(const char* key) {
    return std::string(key) == SettingsPage::KEY_MUSIC_VOLUME ? engine::AudioBus::Music
                                                              : engine::AudioBus::Effects;
}

// The toast key of each refusal of an import.
const char* refusalKey(ProgressExport::Status status) {
    switch (status) {
        case ProgressExport::Status::NotAnExport:
            return "SETTINGS_IMPORT_NOT_EXPORT";
        case ProgressExport::Status::WrongVersion:
            return "SETTINGS_IMPORT_WRONG_VERSION";
        case ProgressExport::Status::Damaged:
            return "SETTINGS_IMPORT_DAMAGED";
        // A status without a text of its own gets the general failure text, so a new one still
        // yields a toast.
        default:
            return "SETTINGS_IMPORT_FAILED";
    }
}

// The error_code overload keeps a path that cannot be examined from throwing; such a path just
// counts as no folder.
bool isFolder(const fs::path& p) {
    std::error_code ec;
    return !p.empty() && fs::is_directory(p, ec);
}
}  // namespace

void SettingsPage::RegisterMethods(engine::Methods& methods) {
    methods.Add("ExportProgress", [this] { ExportProgress(); });
    methods.Add("ImportProgress", [this] { ImportProgress(); });
    methods.Add("Close", [this] { Close(); });
}

void SettingsPage::Awake() {
    // A button left unassigned is skipped, so the page also works with only some of its controls.
    auto bind = [](const engine::Ref<engine::Button>& button, std::function<void()> handler) {
        if (button) button->onClick.AddListener(std::move(handler));
    };
    bind(btnMusicDown, [this] {
        _Click();
        // The step starts from the stored value, not from the slider, and may leave the range, as
        // _SetVolume clamps it: "-" at 5 asks for -5 and stores 0.
        SetMusicVolume(StoredVolume(KEY_MUSIC_VOLUME) - VOLUME_STEP);
    });
    bind(btnMusicUp, [this] {
        _Click();
        SetMusicVolume(StoredVolume(KEY_MUSIC_VOLUME) + VOLUME_STEP);
    });
    bind(btnEffectsDown, [this] {
        _Click();
        SetEffectsVolume(StoredVolume(KEY_EFFECTS_VOLUME) - VOLUME_STEP);
    });
    bind(btnEffectsUp, [this] {
        _Click();
        SetEffectsVolume(StoredVolume(KEY_EFFECTS_VOLUME) + VOLUME_STEP);
    });
    bind(btnExport, [this] { ExportProgress(); });
    bind(btnImport, [this] { ImportProgress(); });
    bind(btnClose, [this] { Close(); });
    bind(btnLanguagePrevious, [this] { StepLanguage(-1); });
    bind(btnLanguageNext, [this] { StepLanguage(1); });
    bind(btnVibration, [this] { ToggleVibration(); });
    // The limits are set before the listeners are attached, so nothing that happens while setting
    // them can write a volume. With whole numbers the casts to int below lose nothing.
    for (auto* slider : {sliderMusic.get(), sliderEffects.get()}) {
        if (!slider) continue;
        slider->minValue = 0.0f;
        slider->maxValue = 100.0f;
        slider->wholeNumbers = true;
    }
    if (sliderMusic)
        sliderMusic->onValueChanged.AddListener(
            [this](float v) { SetMusicVolume(static_cast<int>(v)); });
    if (sliderEffects)
        sliderEffects->onValueChanged.AddListener(
            [this](float v) { SetEffectsVolume(static_cast<int>(v)); });
}

void SettingsPage::OnEnable() {
    // Shown afresh at each opening, because the values can change while the page is hidden.
    _ShowVolumes();
    if (txtLanguage) txtLanguage->SetText(LanguageName(I18N::ChosenLanguage()));
    _ShowVibration();
}

void SettingsPage::ToggleVibration() {
    _Click();
    Haptics::SetEnabled(!Haptics::Enabled());
    // The label is read back from Haptics instead of being flipped here, so a switch that did not
    // take effect is not shown as on.
    _ShowVibration();
}

void SettingsPage::_ShowVibration() {
    if (txtVibration)
        txtVibration->SetText(I18N::Text(Haptics::Enabled() ? "SETTINGS_ON" : "SETTINGS_OFF"));
}

std::vector<std::string> SettingsPage::LanguageChoices() {
    std::vector<std::string> choices{""};
    for (std::string_view language : I18N::LANGUAGES) choices.emplace_back(language);
    return choices;
}

std::string SettingsPage::LanguageName(const std::string& choice) {
    static const std::map<std::string, std::string> names = {
        {"English", "English"}, {"ChineseSimplified", "简体中文"}, {"Japanese", "日本語"},
        {"Korean", "한국어"},   {"Portuguese", "Português"},       {"Russian", "Русский"},
        {"Spanish", "Español"}};
    // A choice without a row here is shown as the system's language, so a language added to
    // I18N::LANGUAGES needs its row in this table too.
    const auto found = names.find(choice);
    return found != names.end() ? found->second : I18N::Text("SETTINGS_LANGUAGE_SYSTEM");
}

void SettingsPage::StepLanguage(int step) {
    _Click();
    const std::vector<std::string> choices = LanguageChoices();
    const auto at = std::find(choices.begin(), choices.end(), I18N::ChosenLanguage());
    const int count = static_cast<int>(choices.size());
    // A stored choice that is not in the list gives an index equal to count: a step forward then
    // lands on entry 1 and a step back on the last entry.
    const int index = static_cast<int>(at - choices.begin());
    // The remainder of a negative number is negative in C++, hence the added count. With 8
    // choices, one step back from entry 0 gives (-1 % 8 + 8) % 8 = 7, the last.
    I18N::ChooseLanguage(choices[static_cast<size_t>(((index + step) % count + count) % count)]);
    // Every text of the menu is built in the new language; the rebuilt menu is the same visit,
    // so no return-from-race reward box drops.
    _reopen = true;
    VKUtils::GetInstance().IsStartMainMenu = false;
    engine::SceneManager::LoadScene("MainMenu");
}

bool SettingsPage::TakeReopen() {
    const bool reopen = _reopen;
    _reopen = false;
    return reopen;
}

int SettingsPage::StoredVolume(const char* key) {
    const int64_t stored = engine::SettingsStore::Instance().GetInt(key, DEFAULT_VOLUME);
    // Clamped while still 64 bits wide: a stored 4294967296 reads as 100, where narrowing first
    // would have made it 0.
    return static_cast<int>(std::clamp<int64_t>(stored, 0, 100));
}

void SettingsPage::ApplyStoredVolumes() {
    // The store holds per cent and the buses take a fraction, so 70 becomes 0.7.
    for (const char* key : {KEY_MUSIC_VOLUME, KEY_EFFECTS_VOLUME})
        engine::AudioSource::SetCategoryVolume(busOf(key), StoredVolume(key) / 100.0f);
}

void SettingsPage::SetMusicVolume(int percent) { _SetVolume(KEY_MUSIC_VOLUME, percent); }
void SettingsPage::SetEffectsVolume(int percent) { _SetVolume(KEY_EFFECTS_VOLUME, percent); }

void SettingsPage::_SetVolume(const char* key, int percent) {
    percent = std::clamp(percent, 0, 100);
    // An absent key reads as 100, so without the Has test a chosen 100 would not be written on a
    // fresh store. Otherwise an unchanged value is not written again, which spares the store while
    // a slider is dragged.
    if (StoredVolume(key) != percent || !engine::SettingsStore::Instance().Has(key))
        engine::SettingsStore::Instance().SetInt(key, percent);
    engine::AudioSource::SetCategoryVolume(busOf(key), percent / 100.0f);
    _ShowVolumes();
}

void SettingsPage::_ShowVolumes() {
    const std::pair<engine::Slider*, const char*> sliders[] = {
        {sliderMusic.get(), KEY_MUSIC_VOLUME}, {sliderEffects.get(), KEY_EFFECTS_VOLUME}};
    // Setting the value with notification would call the slider's listener, which leads through
    // _SetVolume back to here.
    for (const auto& [slider, key] : sliders)
        if (slider) slider->SetValueWithoutNotify(static_cast<float>(StoredVolume(key)));
    if (txtMusicValue) txtMusicValue->SetText(std::to_string(StoredVolume(KEY_MUSIC_VOLUME)) + "%");
    if (txtEffectsValue)
        txtEffectsValue->SetText(std::to_string(StoredVolume(KEY_EFFECTS_VOLUME)) + "%");
}

fs::path SettingsPage::ProgressFilePath() {
    fs::path folder;
    // A variable that is unset or names no existing folder falls through to the home folder.
    if (const char* docs = std::getenv("XDG_DOCUMENTS_DIR"); docs && isFolder(docs)) {
        folder = docs;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        folder =
            isFolder(fs::path(home) / "Documents") ? fs::path(home) / "Documents" : fs::path(home);
    }
    // This catches both a folder still empty because HOME gave nothing and a HOME that is not a
    // directory.
    if (!isFolder(folder)) folder = engine::AppPaths::DataDir();
    return folder / PROGRESS_FILE_NAME;
}

void SettingsPage::ExportProgress() {
    _Click();
    const fs::path file = ProgressFilePath();
    const ProgressExport::Result result = ProgressExport::Export(file);
    if (result) {
        // When the platform takes the file over, the file name is enough for the toast; otherwise
        // the player gets the full path to find it by.
        const bool offered = PlatformSide::Get().offerFile(file.string());
        _Toast(I18N::Format(I18N::Text("SETTINGS_EXPORT_DONE"),
                            {offered ? file.filename().string() : file.string()}));
    } else {
        // The cause goes to the log only; the toast names just the file.
        engine::LogError("progress export failed: " + result.message);
        _Toast(I18N::Format(I18N::Text("SETTINGS_EXPORT_FAILED"), {file.string()}));
    }
}

void SettingsPage::ImportProgress() {
    _Click();
    const fs::path file = ProgressFilePath();
    // The picker may answer after the page is gone, so the callback holds a Ref and tests it
    // instead of using a bare this.
    engine::Ref<SettingsPage> self(this);
    // True means the import is left to the callback; going on here too would run it a second time.
    // On false the file is read straight from its usual place.
    if (PlatformSide::Get().pickFile(file.string(), [self] {
            if (self) self->_ImportFile();
        }))
        return;
    _ImportFile();
}

void SettingsPage::_ImportFile() {
    const fs::path file = ProgressFilePath();
    std::error_code ec;
    // A folder of that name, or a path that cannot be examined, also counts as no file.
    if (!fs::is_regular_file(file, ec)) {
        _Toast(I18N::Format(I18N::Text("SETTINGS_IMPORT_NO_FILE"), {file.string()}));
        return;
    }
    const ProgressExport::Result result = ProgressExport::Import(file);
    // A refused import leaves the present menu standing, so the toast can be shown on it directly.
    if (!result) {
        _Toast(I18N::Format(I18N::Text(refusalKey(result.status)), {file.string()}));
        return;
    }
    // The whole menu is rebuilt from the imported files; the new menu shows the notice.
    _pendingNotice = I18N::Format(I18N::Text("SETTINGS_IMPORT_DONE"), {file.string()});
    engine::SceneManager::LoadScene("MainMenu");
}

std::string SettingsPage::TakePendingNotice() {
    std::string notice;
    notice.swap(_pendingNotice);
    return notice;
}

void SettingsPage::Close() {
    _Click();
    // The page is only hidden, so the listeners from Awake stay attached for the next opening.
    gameObject()->SetActive(false);
}

void SettingsPage::_Toast(const std::string& text) {
    if (IMenuHub* hub = _Hub()) {
        hub->ShowFlyText(gameObject(), text);
    } else {
        engine::Log("settings: " + text);
    }
}

void SettingsPage::_Click() { PageActions::ClickSound(_Hub()); }

IMenuHub* SettingsPage::_Hub() {
    // Looked up on first use and kept; while none is found, each call tries again.
    if (!_hub) _hub = PageActions::FindHub(this);
    return _hub.get();
}
