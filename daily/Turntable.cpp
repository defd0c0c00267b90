/*
 * Runs the prize wheel: a limited number of spins, a countdown that refills them, and the payout.
 * Init turns the prize rows into a weighted list, Start restores the stored count and time, and
 * Update runs the countdown. Free and video spins both reach DoRotation, which draws the prize,
 * turns the wheel to it and leaves payment to _Payout when the tween ends. The settings store
 * holds the spin count and the time of the last spin; lotteryNumber and lotteryTime are working
 * copies that must be kept in step with it.
 */
#include "daily/Turntable.h"

#include <algorithm>
#include <charconv>

#include "core/AdManager.h"
#include "core/AnalyticsHelper.h"
#include "core/Constants.h"
#include "core/Formula.h"
#include "core/GetI18N.h"
#include "core/I18N.h"
#include "core/MusicControl.h"
#include "core/VKUtils.h"
#include "core/menu/IMenuHub.h"
#include "core/menu/PageActions.h"
#include "daily/RewardCarsPlacer.h"
#include "data/DBPlayer.h"
#include "data/DBTaskTable.h"
#include "data/DBTurntable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Screen.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace {
engine::SettingsStore& settings() { return engine::SettingsStore::Instance(); }
}  // namespace

// The exists flag tells a missing key from a stored 0. The whole text must be a number: "12x"
// gives 0 just like "abc", yet still counts as present.
int64_t Turntable::_StoredLotteryTime(bool* exists) {
    const bool has = settings().Has(KEY_LOTTERY_TIME);
    if (exists) *exists = has;
    if (!has) return 0;
    const std::string text = settings().GetString(KEY_LOTTERY_TIME, "0");
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        engine::Log("LotteryTime \"" + text + "\" is no time; the wheel counts it as refilled");
        return 0;
    }
    return value;
}

void Turntable::Init() {
    if (btnGo) btnGo->onClick.AddListener([this] { Lottery(); });
    if (btnClose) btnClose->onClick.AddListener([this] { CloseTurntable(); });
    if (btnReward) btnReward->onClick.AddListener([this] { PlayRewardVideo(); });
    _percentList.clear();
    _rewardList.clear();
    for (const ResultRow& row : DBTurntable::GetInstance().GetTurntable()) {
        const int probability = row.Int("PROBABILITY");
        _percentList.push_back(probability);
        const EntityTurntable prize(row.Int("ID"), row.Int("REWARD_TYPE"), row.Int("REWARD_NUM"));
        // A weight of 20 puts 20 copies of the prize in the list, so one uniform index draws it 20
        // times in 100 when the weights sum to 100. A zero weight adds none.
        for (int i = 0; i < probability; ++i) _rewardList.push_back(prize);
    }
    if (static_cast<int>(_rewardList.size()) < DRAW_ENTRIES)
        engine::Log("the turntable's weights sum to " + std::to_string(_rewardList.size()) +
                    ", not 100; draws use the entries there are");
}

void Turntable::Start() {
    _updateMainMenu = PageActions::FindHub(this);
    if (engine::GameObject* parent = gameObject()->parent())
        if (engine::GameObject* pop = parent->Find("PopRootCanvas"))
            _popScript = pop->GetComponentInChildren<IRewardPop>(true);
    Init();

    bool timeExists = false;
    const int64_t stored = _StoredLotteryTime(&timeExists);
    // A stored time other than 0 means a countdown is running. With no spins left the wheel opens
    // in its waiting state and Update ends it; with spins left the normal button choice at the end
    // follows.
    if (timeExists && stored != 0) {
        lotteryTime = stored;
        if (settings().GetInt(KEY_LOTTERY_NUMBER, 0) <= 0) {
            _ShowNumber(0);
            _SetButtonsInteractable(false);
            _SetShown(btnGo, false);
            _SetShown(btnReward, true);
            if (time) time->gameObject()->SetActive(true);
            return;
        }
    } else if (!settings().Has(KEY_LOTTERY_NUMBER)) {
        // First use: the buttons stay as laid out.
        settings().SetInt(KEY_LOTTERY_NUMBER, LOTTERY_NUMBER_FULL);
        _ShowNumber(LOTTERY_NUMBER_FULL);
        return;
    }
    lotteryNumber = static_cast<int>(settings().GetInt(KEY_LOTTERY_NUMBER, 0));
    _ShowNumber(lotteryNumber);
    GoOrAD();
}

void Turntable::Update() {
    bool exists = false;
    const int64_t stored = _StoredLotteryTime(&exists);
    // The countdown also runs while spins are left, so a wheel with 5 left is set back to full
    // once the wait since the last spin is over. A missing, zero or unreadable time means there is
    // nothing to count.
    if (!exists || stored < 1) return;
    int64_t remaining = lotteryTime + REFILL_SECONDS - VKUtils::GetUnixTimeSeconds();
    if (remaining > REFILL_SECONDS) {
        // The last spin lies in the future: the clock was set back. The four hours count from
        // now, so the wheel never waits longer than that.
        lotteryTime = VKUtils::GetUnixTimeSeconds();
        settings().SetString(KEY_LOTTERY_TIME, std::to_string(lotteryTime));
        remaining = REFILL_SECONDS;
    }
    if (time)
        time->SetText(I18N::Format(I18N::Text("TURNTABLE_TIME"),
                                   {TimeRemaining(std::max<int64_t>(remaining, 0))}));
    if (remaining > 0) return;
    // Storing 0 marks the countdown as finished for the next Update and the next Start; without it
    // the refill would repeat on each Update.
    settings().SetString(KEY_LOTTERY_TIME, "0");
    lotteryNumber = LOTTERY_NUMBER_FULL;
    settings().SetInt(KEY_LOTTERY_NUMBER, LOTTERY_NUMBER_FULL);
    _ShowNumber(LOTTERY_NUMBER_FULL);
    _SetButtonsInteractable(true);
    _SetShown(btnGo, true);
    _SetShown(btnReward, false);
    if (time) time->gameObject()->SetActive(false);
}

void Turntable::OnEnable() {
    if (!adManager || !heightImage || !referImage) return;
    const float referHeight = referImage->rect().size.y;
    if (referHeight <= 0.0f) return;
    // Screen pixels per layout unit: a screen 1920 high over a reference 1280 high gives 1.5. The
    // check above prevents a division by zero.
    const float unit = static_cast<float>(engine::Screen::height()) / referHeight;
    adManager->ShowNativeAd(
        static_cast<float>(VKUtils::AdpixelHeight(heightImage->rect().size.y, unit)));
}

void Turntable::OnDisable() {
    if (adManager) adManager->DestroyNativeAd();
}

void Turntable::RegisterMethods(engine::Methods& methods) {
    methods.Add("Lottery", [this] { Lottery(); });
    methods.Add("PlayRewardVideo", [this] { PlayRewardVideo(); });
    methods.Add("CloseTurntable", [this] { CloseTurntable(); });
    methods.Add("DoRotation", [this] { DoRotation(); });
    methods.AddWithArg("PlayVideoAdResultsBack", [this](const engine::MethodArg& arg) {
        const auto* status = std::get_if<std::string>(&arg);
        PlayVideoAdResultsBack(status ? *status
                                      : std::string(AdManager::RewardedVideoCallbackStatusClose));
    });
}

void Turntable::Lottery() {
    PageActions::ClickSound(_updateMainMenu.get());
    AnalyticsHelper::AddAnalyticsTrackEvent("首页_抽奖点击", "抽奖类型", "免费抽奖");
    DoRotation();
}

void Turntable::PlayRewardVideo() {
    AnalyticsHelper::AddAnalyticsTrackEvent("首页_抽奖点击", "抽奖类型", "广告抽奖");
    PageActions::ClickSound(_updateMainMenu.get());
    if (adManager && adManager->IsRewardedVideoLoaded()) {
        // The result arrives later, when the wheel may be gone, so the callback keeps a Ref and
        // tests it.
        engine::Ref<Turntable> self(this);
        adManager->ShowRewardedVideo([self](const std::string& status) {
            if (self) self->PlayVideoAdResultsBack(status);
        });
    } else {
        PageActions::Toast(_updateMainMenu.get(), turntableObj ? turntableObj.get() : gameObject(),
                           "NO_AD_THIS_TIME");
    }
}

void Turntable::PlayVideoAdResultsBack(const std::string& status) {
    // Both the success and the fail status earn the spin; other results leave the count untouched.
    if (status != AdManager::RewardedVideoCallbackStatusSuccess &&
        status != AdManager::RewardedVideoCallbackStatusFail)
        return;
    DoRotation();
    if (_updateMainMenu) _updateMainMenu->UpdateDot();
}

void Turntable::CloseTurntable() {
    AnalyticsHelper::AddAnalyticsTrackEvent("首页_抽奖关闭点击");
    PageActions::ClickSound(_updateMainMenu.get());
    gameObject()->SetActive(false);
    // With liXianTiaoZhuan set, closing leads on to the offline page under the same parent. The
    // flag is cleared even when that page is not found, so the detour is tried once per setting.
    if (!liXianTiaoZhuan) return;
    engine::GameObject* parent = gameObject()->parent();
    if (engine::GameObject* offline = parent ? parent->Find("OfflineIncomeCanvas") : nullptr) {
        offline->SetActive(true);
        if (auto* pop = offline->GetComponentInChildren<IOfflinePopReturn>(true))
            pop->SetTiaoChouJiang(false);
    } else {
        engine::LogError("the turntable's detour finds no \"OfflineIncomeCanvas\" to return to");
    }
    liXianTiaoZhuan = false;
}

// Sets enabled, while _SetButtonsInteractable sets interactable. Keeping the two apart lets
// _Payout enable the buttons after a spin without undoing the block put on them when no spins
// remain.
void Turntable::ManageBtns(bool enable) {
    for (const auto* button : {&btnGo, &btnReward, &btnClose})
        if (*button) (*button)->SetEnabled(enable);
}

void Turntable::_SetButtonsInteractable(bool interactable) {
    if (btnGo) btnGo->SetInteractable(interactable);
    if (btnReward) btnReward->SetInteractable(interactable);
}

void Turntable::_SetShown(const engine::Ref<engine::Button>& button, bool shown) {
    if (button) button->gameObject()->SetActive(shown);
}

// With 1, 4 or 7 spins left the next one costs a video, but only if one is loaded; otherwise it is
// free, so a missing video does not block the wheel.
void Turntable::GoOrAD() {
    const bool videoSpin = (lotteryNumber == 1 || lotteryNumber == 4 || lotteryNumber == 7) &&
                           adManager && adManager->IsRewardedVideoLoaded();
    _SetShown(btnGo, !videoSpin);
    _SetShown(btnReward, videoSpin);
}

void Turntable::_ShowNumber(int number) {
    if (textNumber)
        textNumber->SetText(I18N::Format(I18N::Text("TURNTABLE_NUMBER"), {std::to_string(number)}));
}

// One full turn is added to extraTurns, in the negative direction: index 0 with 2 extra turns
// gives -1080, three whole turns. A higher index moves the stop by SECTOR_DEGREES per step.
float Turntable::TargetAngle(int index, int extraTurns) {
    return static_cast<float>(SECTOR_DEGREES * index - 360 * extraTurns - 360);
}

void Turntable::DoRotation() {
    // Buttons ignore taps while the wheel turns; a call by name must not start a second spin,
    // nor a spin when none is left.
    if (_spinning || settings().GetInt(KEY_LOTTERY_NUMBER, 0) <= 0) return;
    // Copies past DRAW_ENTRIES are never drawn: with a limit of 100 and weights summing to 120,
    // the last 20 copies in row order are out of play.
    const int entries = std::min<int>(DRAW_ENTRIES, static_cast<int>(_rewardList.size()));
    if (entries == 0) {
        engine::LogError("the turntable has no prizes to draw");
        return;
    }
    ManageBtns(false);
    _spinning = true;
    // The prize is settled before the wheel moves; the animation just lands on it. Its ID doubles
    // as the sector index, so the IDs must follow the order of the sectors. Range leaves out its
    // upper bound, hence the + 1 for the turns.
    _reward = _rewardList[static_cast<size_t>(engine::Random::Range(0, entries))];
    _rewardIndex = _reward->Index();
    const int extraTurns = engine::Random::Range(MIN_EXTRA_TURNS, MAX_EXTRA_TURNS + 1);
    const float angle = TargetAngle(_rewardIndex, extraTurns);

    if (_spin) _spin->Kill();
    engine::Ref<Turntable> self(this);
    if (!turntableObj) {
        _Payout();
        return;
    }
    // Back to zero first, so the angle is measured from the wheel's rest position and not from
    // where the last spin stopped.
    turntableObj->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    _spin = engine::Tween::LocalRotate(turntableObj.get(), {0.0f, 0.0f, angle}, SPIN_SECONDS);
    _spin->From(glm::vec3(0.0f)).SetEase(engine::Ease::OutCubic).OnComplete([self] {
        if (self) self->_Payout();
    });
}

// Pays the prize, then takes the spin off the count and starts the wait. The count goes down here
// and not in DoRotation, so _spinning has to hold off a second spin until this runs.
void Turntable::_Payout() {
    _spinning = false;
    if (_updateMainMenu) _updateMainMenu->RewardSound();
    if (adManager) adManager->DestroyNativeAd();

    const EntityTurntable prize = *_reward;
    const std::string amount = std::to_string(prize.RewardNum());
    auto showPop = [this](const std::string& num, int type) {
        if (_popScript) {
            _popScript->ShowPop(num, type);
        } else {
            engine::LogError("the turntable has no reward popup \"PopRootCanvas\"");
        }
    };
    switch (prize.RewardType()) {
        case Constants::REWARD_TYPE_0:
            showPop(amount, Constants::REWARD_TYPE_0);
            break;
        case Constants::REWARD_TYPE_1:
            // The coin amount comes from Formula at payout; the row's own number is not used.
            showPop(Formula::GetInstance().CalculateCoinForTurntable(), Constants::REWARD_TYPE_1);
            break;
        case Constants::REWARD_TYPE_2:
            // Placed before UpdateParking so that the menu refresh can pick up the new cars.
            RewardCarsPlacer::PlaceRewardCars(prize.RewardNum());
            showPop(amount, Constants::REWARD_TYPE_2);
            if (_updateMainMenu) _updateMainMenu->UpdateParking();
            break;
        case Constants::REWARD_TYPE_3: {
            DBPlayer& player = DBPlayer::GetInstance();
            // Boosts stack, and a new one restarts the two minutes for the whole boost.
            player.UpdateTemporaryIncome(prize.RewardNum());
            player.UpdateIncomeFinishTime(VKUtils::GetUnixTimeSeconds() +
                                          Constants::TEMP_INCOME_TIME);
            showPop(amount, Constants::REWARD_TYPE_3);
            if (_updateMainMenu) _updateMainMenu->CalculatedIncome();
            break;
        }
        default:
            engine::Log("turntable prize " + std::to_string(prize.Index()) +
                        " has an unknown kind " + std::to_string(prize.RewardType()));
            break;
    }

    engine::Ref<Turntable> self(this);
    DBTaskTable::GetInstance().UpdateTaskDayDateOtherPages(Constants::TASK_TYPE_LUCKY_DRAW, [self] {
        if (self) self->TaskSuccessfulBlock();
    });

    // Counts down from the stored value, because Start returns on first use without setting
    // lotteryNumber.
    lotteryNumber = static_cast<int>(settings().GetInt(KEY_LOTTERY_NUMBER, 0)) - 1;
    settings().SetInt(KEY_LOTTERY_NUMBER, lotteryNumber);
    _ShowNumber(lotteryNumber);

    // Every paid spin restarts the wait. The second taken off makes the four-hour countdown begin
    // at 03:59:59.
    const int64_t spunAt = VKUtils::GetUnixTimeSeconds() - 1;
    settings().SetString(KEY_LOTTERY_TIME, std::to_string(spunAt));
    lotteryTime = spunAt;

    if (lotteryNumber <= 0) {
        _SetButtonsInteractable(false);
        if (time) time->gameObject()->SetActive(true);
    } else {
        GoOrAD();
    }
    ManageBtns(true);
}

void Turntable::TaskSuccessfulBlock() {
    if (_updateMainMenu) _updateMainMenu->UpdateDot();
}

// Formats seconds as two-digit hours, minutes and seconds: 3725 gives "01:02:05". Below 36000 the
// hours have one digit and need the extra zero. Update clamps its value to 0 or more before
// calling.
std::string Turntable::TimeRemaining(int64_t time) {
    const int32_t t = static_cast<int32_t>(time);
    const int32_t hours = t / 3600;
    const int32_t minutes = (t % 3600) / 60;
    const int32_t seconds = t % 60;
    auto two = [](int32_t v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    return (t < 36000 ? "0" : "") + std::to_string(hours) + ":" + two(minutes) + ":" + two(seconds);
}
