/*
 * Gets the game's data ready on the first successful menu entry of a process, then routes menu
 * taps to pages, race modes and platform services. Awake comes first: it runs _Init and binds the
 * buttons, or on failure sets _databaseFailed, hides the menu and loads the problem scene.
 * OnEnable and OnDestroy test that flag, so a failed menu neither refreshes the hub nor writes a
 * leave time. The failure details sit in one process-wide record that outlives this object and is
 * read through LastDatabaseProblem.
 */
#include "lot/MainMenu.h"

#include <charconv>

#include "core/AnalyticsHelper.h"
#include "core/Constants.h"
#include "core/I18N.h"
#include "core/LeaderboardUtils.h"
#include "core/MusicControl.h"
#include "core/PlatformSide.h"
#include "core/UIBus.h"
#include "core/VKUtils.h"
#include "core/tuning/ComboManager.h"
#include "core/tuning/MusicManager.h"
#include "core/tuning/VarManager.h"
#include "data/DBPlayer.h"
#include "data/DBUtils.h"
#include "engine/anim/Tween.h"
#include "engine/core/AppPaths.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Button.h"
#include "lot/UpdateMainMenu.h"

namespace {
// Built on first use and kept until the process ends, so the details survive the change from the
// menu scene to the problem scene.
MainMenu::DatabaseProblem& problem() {
    static MainMenu::DatabaseProblem p;
    return p;
}

// The stored payout time; a text that is not a number counts as never.
int64_t storedRewardTime() {
    const std::string text =
        engine::SettingsStore::Instance().GetString(Constants::KEY_GET_OFFLINE_REWARD_TIME, "0");
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be consumed: "1700x" parses as 1700 but stops at the x, so it is
    // logged and counts as 0, as does an empty text.
    if (ec != std::errc() || end != text.data() + text.size()) {
        engine::LogError("the stored offline reward time is not a number: \"" + text + "\"");
        return 0;
    }
    return value;
}
}  // namespace

const MainMenu::DatabaseProblem& MainMenu::LastDatabaseProblem() { return problem(); }

// An empty `file` falls back to the data folder, so the record still names a place. The assignment
// replaces every field, so an earlier report is lost.
void MainMenu::ReportStartupProblem(const std::string& message, const std::string& file,
                                    bool canContinue, bool disk, const std::string& titleKey,
                                    const std::string& hintKey) {
    problem() = {message,     file.empty() ? engine::AppPaths::DataDir().string() : file,
                 canContinue, disk,
                 titleKey,    hintKey};
}

// The other overload resets restoredOn and keptAside, so the loop has to come after that call. The
// first finding names the file, the first one with a restore date fills restoredOn, and a single
// file set aside is enough for keptAside.
void MainMenu::ReportStartupProblem(const StartupReport& report) {
    const StartupReport::Finding* first = report.findings.empty() ? nullptr : &report.findings[0];
    ReportStartupProblem(report.message, first ? first->file.string() : "", report.CanPlay(),
                         report.DiskProblem());
    for (const StartupReport::Finding& f : report.findings) {
        if (problem().restoredOn.empty()) problem().restoredOn = f.restoredOn;
        if (!f.setAside.empty()) problem().keptAside = true;
    }
}

// Can return null when the object has no hub, so callers test the result.
UpdateMainMenu* MainMenu::_Hub() { return gameObject()->GetComponent<UpdateMainMenu>(); }

// Returns true at once when an earlier menu of this process finished the work. IsInit is set only
// after the last step, so a failed attempt is repeated in full on the next menu entry.
bool MainMenu::_Init() {
    VKUtils& flags = VKUtils::GetInstance();
    if (flags.IsInit) return true;
    problem() = {};
    // The start-up checks have already brought the database up to date, once for the process
    // (a second run would only rewrite the version); reading the version proves that the
    // database answers. One that cannot be used stops here, before anything writes it, and the
    // player's file is left as it is.
    GameDatabase& db = DBUtils::GetInstance().getSqlite();
    try {
        DBPlayer::GetInstance().GetDBVersion();
    } catch (const std::exception& e) {
        problem() = {e.what(), db.Path().string()};
    }
    // Tested after the read above, so when both fail this text and the asset path replace the
    // exception's.
    if (!db.Usable())
        problem() = {"The game's own database is missing or could not be installed.",
                     (engine::AppPaths::AssetsDir() / Constants::DB_FILE_NAME).string()};
    if (!problem().what.empty()) return false;
    VarManager::Init();
    ComboManager::Init();
    MusicManager::Init();
    ShowOffline();
    LeaderboardUtils::InitPlayGamesAndGameCenter();
    flags.IsInit = true;
    return true;
}

void MainMenu::Awake() {
    // A menu built on a return from a race is the re-activation after a race start: the rating
    // popup may be offered on it. (This menu object is new on every entry, so a flag cleared by
    // the race start itself would never reach it.) Read before the hub marks the menu started.
    _isJustEnter = !VKUtils::GetInstance().IsStartMainMenu;
    if (!_Init()) {
        _databaseFailed = true;
        engine::LogError("the game database cannot be used: " + problem().what + " (" +
                         problem().file + ")");
        gameObject()->SetActive(false);
        // Not at once: this runs while the menu scene is being activated.
        engine::SceneManager::LoadSceneAsync("DatabaseError");
        return;
    }
    _BindButtons();
}

void MainMenu::_BindButtons() {
    // Handlers go in as member function pointers, so each has to be a void method without
    // arguments. A button that is not set is skipped.
    auto bind = [this](const engine::Ref<engine::Button>& button, void (MainMenu::*op)()) {
        if (button) button->onClick.AddListener([this, op] { (this->*op)(); });
    };
    bind(btnShare, &MainMenu::OnClickBtnShare);
    bind(btnDiamond, &MainMenu::OpenStore);
    bind(btnStore, &MainMenu::OpenGoldStorePage);
    bind(btnTurntable, &MainMenu::OpenTurntable);
    bind(btnCheckIn, &MainMenu::OpenCheckIn);
    bind(btnTask, &MainMenu::OpenTaskPage);
    bind(garage, &MainMenu::OpenGarage);
    bind(btnEndless, &MainMenu::StartEndless);
    bind(btnStart, &MainMenu::SelectBG);
    bind(btnArena, &MainMenu::StartRunArena);
    bind(btnSound, &MainMenu::ControlSound);
    bind(btnLeaderBoard, &MainMenu::ShowLeaderBoardPop);
    // Endless opens one level before its cover goes (the hub hides it from level 30), so its
    // cover asks StartEndless, which starts the race or says that the mode is locked.
    bind(btnEndlessCover, &MainMenu::StartEndless);
    // ShowLocked takes arguments that `bind` cannot pass, so this cover gets its own lambda.
    if (btnArenaCover)
        btnArenaCover->onClick.AddListener(
            [this] { ShowLocked(btnArena.get(), Constants::UNLOCK_ARENA); });
}

void MainMenu::RegisterMethods(engine::Methods& methods) {
    // btnStart only opens the SelectBG page; StartRunGame is not bound to a button in _BindButtons
    // and is offered under this name instead.
    methods.Add("StartRunGame", [this] { StartRunGame(); });
    methods.Add("ShowOffline", [this] { ShowOffline(); });
    methods.Add("OpenRatingPop", [this] { OpenRatingPop(); });
}

void MainMenu::OnEnable() {
    if (_databaseFailed) return;
    if (UpdateMainMenu* hub = _Hub()) {
        hub->UpdateCoin();
        hub->UpdateDiamond();
        hub->UpdateEndlessMode();
        hub->UpdateArena();
    }
    OpenRatingPop();
}

// ShowOffline later measures the player's absence from this time.
void MainMenu::OnDestroy() {
    if (_databaseFailed) return;
    DBPlayer::GetInstance().UpdateOutGameTime(VKUtils::GetUnixTimeSeconds());
}

void MainMenu::ShowOffline() {
    const int64_t outGameTime = DBPlayer::GetInstance().GetOutGameTime();
    const int64_t rewardTime = storedRewardTime();
    // Both zero means that no time is stored. Without this exit the base would be 0 and the whole
    // Unix time would count as absence.
    if (outGameTime == 0 && rewardTime == 0) return;
    // The leave time wins; the reward time only stands in when there is none. The test below is
    // strict, so an absence of exactly OFFLINE_TIME opens nothing.
    const int64_t base = outGameTime != 0 ? outGameTime : rewardTime;
    if (VKUtils::GetUnixTimeSeconds() - base > Constants::OFFLINE_TIME)
        if (engine::GameObject* pop = gameObject()->Find("OfflineIncomeCanvas"))
            pop->SetActive(true);
}

void MainMenu::_Click() {
    if (musicControl) musicControl->PlayButtonClick();
}

// The event and the click come before the lookup, so a tap on a missing page still sounds and then
// logs an error. A null `analyticsEvent`, as SelectBG passes, sends no event.
void MainMenu::_OpenPage(const std::string& name, const char* analyticsEvent) {
    if (analyticsEvent) AnalyticsHelper::AddAnalyticsTrackEvent(analyticsEvent);
    _Click();
    engine::GameObject* page = gameObject()->Find(name);
    if (!page) page = gameObject()->FindDeep(name);
    if (!page) {
        engine::LogError("the menu has no page \"" + name + "\"");
        return;
    }
    // A page kept inside a group page ("Task/TaskCanvas") opens with its group.
    for (engine::GameObject* o = page; o && o != gameObject(); o = o->parent()) o->SetActive(true);
}

void MainMenu::OpenStore() { _OpenPage("InAppPurchaseRootCanvasGN", "首页_钻石打开点击"); }
void MainMenu::OpenGoldStorePage() { _OpenPage("GoldStoreCanvas", "首页_车行_道具卡_打开点击"); }
void MainMenu::OpenTurntable() { _OpenPage("TurntableRootCanvas", "首页_抽奖打开点击"); }
void MainMenu::OpenCheckIn() { _OpenPage("Task", "首页_签到_每日任务_打开点击"); }
void MainMenu::OpenTaskPage() { _OpenPage("TaskCanvas", "首页_签到_每日任务_打开点击"); }
void MainMenu::OpenGarage() { _OpenPage("GarageRootCanvas", "首页_车库点击选车"); }
void MainMenu::SelectBG() { _OpenPage("SelectBG", nullptr); }

void MainMenu::OnClickBtnShare() {
    AnalyticsHelper::AddAnalyticsTrackEvent("首页_分享点击");
    PlatformSide::Get().share(I18N::Text("SHARE_MAINMENU"));
}

void MainMenu::StartRunGame() {
    _isJustEnter = false;
    AnalyticsHelper::AddAnalyticsTrackEvent("首页_开始漂移点击");
    _Click();
    UIBus::GetInstance().ToRun();
}

void MainMenu::StartEndless() {
    _isJustEnter = false;
    // Either condition is enough: a player below UNLOCK_ENDLESS still gets in with a stored
    // SPEED_MODE_LEVEL of 30 or more.
    const bool open =
        DBPlayer::GetInstance().GetLevel() >= Constants::UNLOCK_ENDLESS ||
        engine::SettingsStore::Instance().GetInt(Constants::SPEED_MODE_LEVEL, 0) >= 30;
    if (!open) {
        ShowLocked(btnEndless.get(), Constants::UNLOCK_ENDLESS);
        return;
    }
    AnalyticsHelper::AddAnalyticsTrackEvent("首页_无尽模式点击");
    _Click();
    UIBus::GetInstance().ToRunUnlimited();
}

// Makes no level check of its own, unlike StartEndless; the lock on this mode rests on
// btnArenaCover taking the tap.
void MainMenu::StartRunArena() {
    AnalyticsHelper::AddAnalyticsTrackEvent("首页_多人模式点击");
    _Click();
    UIBus::GetInstance().ToRunArena();
}

void MainMenu::ShowLocked(engine::Button* button, int level) {
    if (!button) return;
    engine::GameObject* o = button->gameObject();
    // A second tap can come during a shake. Stopping the old tween and zeroing the angle keeps the
    // new shake from starting on a tilted button.
    engine::Tween::KillTweensOf(o);
    o->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    // The button may be destroyed before the shake ends, so the completion step holds a Ref and
    // tests it.
    engine::Ref<engine::GameObject> target(o);
    engine::Tween::LocalRotate(o, {0.0f, 0.0f, 5.0f}, 0.06f)
        ->SetLoops(4, engine::LoopType::Yoyo)
        .OnComplete([target] {
            if (target) target->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
        });
    if (UpdateMainMenu* hub = _Hub())
        hub->ShowFlyText(gameObject(), I18N::Text("BG_UNLOCK", {std::to_string(level)}));
}

void MainMenu::ControlSound() {
    if (UpdateMainMenu* hub = _Hub()) hub->UpdateSound(true);
    _Click();
}

void MainMenu::ShowLeaderBoardPop() {
    _Click();
    engine::SettingsStore& settings = engine::SettingsStore::Instance();
    // Counts the hints given while the sign-in status is 0. Stored values 0, 1 and 2 each show the
    // toast and add one; at 3 it stops. The popup opens in either case.
    const int64_t shown = settings.GetInt(Constants::KEY_SHOW_TOAST_GAME_CENTER_AND_PLAY_GAMES, 0);
    if (settings.GetInt(Constants::KEY_GAME_CENTER_AND_PLAY_GAMES_SIGN_IN_STATUS, 0) == 0 &&
        shown <= 2) {
        if (UpdateMainMenu* hub = _Hub())
            hub->ShowFlyText(gameObject(), I18N::Text("PLAY_GAMES_SUPPORT"));
        settings.SetInt(Constants::KEY_SHOW_TOAST_GAME_CENTER_AND_PLAY_GAMES, shown + 1);
    }
    if (engine::GameObject* pop = gameObject()->Find("PopLeaderboard")) pop->SetActive(true);
}

// Every test has to pass: not the first menu entry, a stored "Rating" of 0, a random draw of
// exactly 0, and level 5 or higher. The level is read from the player data only after the draw
// succeeds.
void MainMenu::OpenRatingPop() {
    if (_isJustEnter) return;
    if (engine::SettingsStore::Instance().GetInt("Rating", 0) != 0) return;
    if (engine::Random::Range(0, 10) != 0) return;
    if (DBPlayer::GetInstance().GetLevel() <= 4) return;
    if (engine::GameObject* pop = gameObject()->Find("RatingRoot")) pop->SetActive(true);
}
