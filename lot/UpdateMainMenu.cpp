/*
 * Keeps the main menu's figures current and pays the parking lot's income into the player's coins.
 * The databases hold the state, and the update methods redraw the widgets from them.
 * CalculatedIncome turns the parking rows and the player's bonuses into _incomeEach6Sec, and Tick
 * pays that same amount until it is calculated again, so code that changes the lot or a bonus has
 * to lead there. Reward boxes, purchases and newly unlocked cars are written to the databases
 * first and then shown. Unassigned widgets are mostly skipped.
 */
#include "lot/UpdateMainMenu.h"

#include <cmath>
#include <cstdio>

#include "core/AnalyticsHelper.h"
#include "core/Constants.h"
#include "core/Formula.h"
#include "core/GetI18N.h"
#include "core/I18N.h"
#include "core/RaceChoice.h"
#include "core/VKUtils.h"
#include "core/menu/MenuPageContracts.h"
#include "core/menu/PageActions.h"
#include "data/DBGarage.h"
#include "data/DBParking.h"
#include "data/DBPlayer.h"
#include "data/DBTaskTable.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/effects/ParticleEmitter2D.h"
#include "engine/resources/Resources.h"
#include "engine/storage/DiskFaults.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lot/FlyText.h"
#include "lot/ParkingCar.h"
#include "lot/ParkingFastBuy.h"

namespace {
void setActive(engine::GameObject* o, bool active) {
    if (o) o->SetActive(active);
}
// Acts on the object that carries the component. A Ref to a GameObject is passed with .get()
// instead, which picks the overload above.
template <class T>
void setActive(const engine::Ref<T>& c, bool active) {
    if (c) c->gameObject()->SetActive(active);
}
std::string levelText(int level) {
    return I18N::Text("MAIN_MENU_TXT_LEVEL", {std::to_string(level)});
}
}  // namespace

void UpdateMainMenu::Start() {
    UpdateCoin();
    UpdateDiamond();
    UpdateCar();
    UpdateCurrentLevel();
    UpdateSpeedModeLevel();
    UpdateParking();
    UpdateSound(false);
    UpdateDot();
    UpdateEndlessMode();
    UpdateArena();
    // UpdateParking above has already calculated the income, so the first tick has an amount to
    // pay.
    InvokeRepeating("Tick", time, repeatRate);
    if (randomGift) randomGift->SendMessage("Begin");
    UpdateTeaching();
    VKUtils& flags = VKUtils::GetInstance();
    // A cleared flag skips the reward box for this one build of the menu. It is set again at once,
    // so the next build gives one unless the flag is cleared anew.
    if (flags.IsStartMainMenu) {
        AwardCar();
    } else {
        flags.IsStartMainMenu = true;
    }
}

void UpdateMainMenu::RegisterMethods(engine::Methods& methods) {
    // Start repeats the tick by this name, so the two strings must stay equal.
    methods.Add("Tick", [this] { Tick(); });
    methods.Add("CalculatedIncome", [this] { CalculatedIncome(); });
    methods.Add("UpdateParking", [this] { UpdateParking(); });
    methods.Add("UpdateCoin", [this] { UpdateCoin(); });
    methods.Add("UpdateDiamond", [this] { UpdateDiamond(); });
    methods.Add("UpdateDot", [this] { UpdateDot(); });
    methods.Add("AwardCar", [this] { AwardCar(); });
}

void UpdateMainMenu::_SetTrigger(const engine::Ref<engine::Text>& text, const char* trigger) {
    if (!text) return;
    if (auto* animator = text->gameObject()->GetComponent<engine::Animator>())
        animator->SetTrigger(trigger);
}

// A write of the player's files that the disk refused (full, failing) since the last tick: the
// income and everything else played now is not being kept, so the player is told, at most every
// half minute while it goes on.
void UpdateMainMenu::_TellOfDiskFaults() {
    constexpr int TICKS_BETWEEN_NOTICES = 30;
    // The faults counted at the last tick, for the whole process: a menu built again after a
    // race tells of the faults since, and none of older ones.
    static uint64_t seen = 0;
    // The counter stops at the limit, so it stays small however long the menu is open.
    if (_ticksSinceDiskNotice < TICKS_BETWEEN_NOTICES) ++_ticksSinceDiskNotice;
    const uint64_t faults = engine::DiskFaults::Count();
    const bool fresh = faults != seen;
    // Updated even when the notice is held back, so a fault during the wait is not told later. If
    // one comes 10 ticks after a notice and none follows, the player hears nothing more; one that
    // comes 30 ticks after is told at once.
    seen = faults;
    if (!fresh || _ticksSinceDiskNotice < TICKS_BETWEEN_NOTICES) return;
    _ticksSinceDiskNotice = 0;
    if (coin) PageActions::Toast(this, coin->gameObject(), engine::DiskFaults::NoticeKey());
}

void UpdateMainMenu::Tick() {
    _TellOfDiskFaults();
    _SetTrigger(coin, "Play");
    DBPlayer& player = DBPlayer::GetInstance();
    int64_t finish = player.GetIncomeFinishTime();
    const int64_t now = VKUtils::GetUnixTimeSeconds();
    // A finish time below 1 means that no boost is running. With 120 seconds allowed, a finish of
    // 5000 at time 4000 leaves 1000, which is too long, so the finish becomes 4120.
    if (finish >= 1 && finish - now > Constants::TEMP_INCOME_TIME) {
        // The clock went back: a boost runs at most its two minutes from now, not the jump on top.
        finish = now + Constants::TEMP_INCOME_TIME;
        player.UpdateIncomeFinishTime(finish);
    }
    // The expired boost is removed before the payment below, so this tick already pays the normal
    // rate. The finish time must be cleared before CalculatedIncome, which reads it to decide
    // whether the coin shower goes on.
    if (finish >= 1 && now > finish) {
        player.UpdateIncomeFinishTime(0);
        player.ClearTemporaryIncome();
        CalculatedIncome();
    }
    // Paid once per tick, so repeatRate decides how fast the coins grow.
    player.AddPlayerCoinNum(_incomeEach6Sec);
    // The leave time is kept current while the lot earns, so that after a crash or a kill the
    // next start pays offline income from the last tick, not for the time played.
    player.UpdateOutGameTime(now);
    UpdateCoin();
}

// A whole bonus is printed as an integer, since %g would turn 1000000 into 1e+06. So 50 becomes
// "+50%" and 12.5 becomes "+12.5%".
std::string UpdateMainMenu::BonusText(double points) {
    char buffer[32];
    if (points == std::floor(points)) {
        std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(points));
    } else {
        std::snprintf(buffer, sizeof buffer, "%g", points);
    }
    return std::string("+") + buffer + "%";
}

// Adds up the income of the parked cars, works out the amount of one tick from it and refreshes
// the income displays. It pays nothing itself; Tick does that.
void UpdateMainMenu::CalculatedIncome() {
    const EntityPlayer player = DBPlayer::GetInstance().GetPlayerInfo();
    const double b = player.BasicIncome();
    const double t = player.TemporaryIncome();
    Formula& formula = Formula::GetInstance();
    // The sum is kept as decimal text and added by Formula, so it is not bound to the range of a
    // built-in number.
    std::string sum = "0";
    for (const EntityParking& row : DBParking::GetInstance().GetAllParkingCars())
        sum = formula.NumberAddOrSubCalculation(sum, row.Income(), true);
    // The same tick the offline reward pays: one rule for both.
    _incomeEach6Sec = formula.IncomeOfOneTick(b + t, sum);

    if (earnings) earnings->SetText(formula.Conversion(sum) + "/s");
    _SetTrigger(earnings, "Play");

    // A basic income of 100 means no bonus. With 120 basic and 100 temporary, the label shows 120
    // - 100 + 100 = 120, as "+120%".
    const double bonus = b - 100.0 + t;
    if (addition) {
        // The parent is switched, so whatever stands around the figure disappears along with it
        // when there is no bonus.
        engine::GameObject* label = addition->gameObject()->parent();
        if (bonus != 0.0) {
            setActive(label, true);
            addition->SetText(BonusText(bonus));
        } else {
            setActive(label, false);
        }
    }

    if (dropCoins) {
        if (player.IncomeFinishTime() > 0) {
            // This method runs often while a boost lasts, so a shower already playing is left
            // alone instead of being started again.
            if (!dropCoins->isPlaying()) {
                dropCoins->gameObject()->SetActive(true);
                dropCoins->Play();
            }
        } else if (dropCoins->isPlaying()) {
            dropCoins->Stop();
            dropCoins->gameObject()->SetActive(false);
        }
    }
}

// Binds the slots to the parking rows by position: the first child tagged as a parking car gets
// row 0, the next row 1. The children must therefore stand in the order in which GetParkingInfo
// returns the rows. _BindSlot, in contrast, finds its slot by name.
void UpdateMainMenu::UpdateParking() {
    std::vector<EntityParking> rows = DBParking::GetInstance().GetParkingInfo();
    size_t next = 0;
    if (parkingCars) {
        for (engine::GameObject* child : parkingCars->children()) {
            if (child->CompareTag(ParkingCar::TAG)) {
                auto* slot = child->GetComponent<ParkingCar>();
                if (slot && next < rows.size()) slot->SetParkingData(rows[next]);
                // Counted even when the slot got no data, so that the check below compares all
                // tagged slots with the rows.
                ++next;
            } else if (child->CompareTag(ParkingFastBuy::TAG)) {
                if (auto* buy = child->GetComponent<ParkingFastBuy>())
                    buy->SetParkingData(DBGarage::GetInstance().GetGoldBuyCar());
            }
        }
    }
    if (next != rows.size())
        engine::LogError("the lot has " + std::to_string(next) + " slots for " +
                         std::to_string(rows.size()) + " parking rows");
    // The rows may have changed, so the amount paid by Tick is brought up to date with them.
    CalculatedIncome();
}

void UpdateMainMenu::UpdateCoin() {
    if (coin)
        coin->SetText(
            Formula::GetInstance().Conversion(DBPlayer::GetInstance().GetPlayerCoinNum()));
}

void UpdateMainMenu::UpdateDiamond() {
    if (diamond)
        diamond->SetText(
            Formula::GetInstance().Conversion(DBPlayer::GetInstance().GetPlayerDiamondNum()));
}

void UpdateMainMenu::UpdateCar() {
    if (!carRoot) return;
    auto* image = carRoot->gameObject()->GetComponent<engine::Image>();
    if (!image) return;
    image->SetSprite(engine::Resources::LoadSprite(
        "Car/Car2D/car" + std::to_string(DBGarage::GetInstance().GetUsingCar().Id())));
}

void UpdateMainMenu::UpdateCurrentLevel() {
    if (currentLevel) currentLevel->SetText(levelText(DBPlayer::GetInstance().GetLevel()));
}

void UpdateMainMenu::UpdateSpeedModeLevel() {
    if (speedModeLevel) speedModeLevel->SetText(levelText(RaceChoice::SpeedModeLevel()));
}

void UpdateMainMenu::UpdateSound(bool changeStatus) {
    DBPlayer& player = DBPlayer::GetInstance();
    // With changeStatus the player record changes the switch and returns the value; without it the
    // stored value is only read, as Start does to show the right picture.
    const int32_t value = changeStatus ? player.UpdatePlaySound() : player.GetPlaySound();
    PlaySound = value == 1;
    if (btnPlaySound)
        if (auto* image = btnPlaySound->gameObject()->GetComponent<engine::Image>())
            image->SetSprite(engine::Resources::LoadSprite(PlaySound ? "UI/UI_btn_sound_open"
                                                                     : "UI/UI_btn_sound_off"));
    AnalyticsHelper::AddAnalyticsTrackEvent("首页_声音点击", "声音状态",
                                            PlaySound ? "有声" : "静音");
}

// The page is found by its path below the menu and asked through an interface. A missing page or
// component counts as nothing to receive, so the dot stays off instead of failing.
bool UpdateMainMenu::_TaskCanReceive(const char* path) {
    engine::GameObject* page = gameObject()->Find(path);
    auto* task = page ? page->GetComponent<ITaskRedDot>() : nullptr;
    return task && task->GetCanReceiveTask();
}

bool UpdateMainMenu::_CheckInOpen(const char* path) {
    engine::GameObject* page = gameObject()->Find(path);
    auto* checkIn = page ? page->GetComponent<ICheckInRedDot>() : nullptr;
    return checkIn && checkIn->GetTodayCheckInState();
}

void UpdateMainMenu::UpdateDot() {
    if (!imageCheckInRedDot) return;
    // One dot stands for both pages, so it goes out only when neither has anything waiting.
    const bool show = _TaskCanReceive("Task/TaskCanvas") || _CheckInOpen("Task/CheckInRootCanvas");
    imageCheckInRedDot->gameObject()->SetActive(show);
}

void UpdateMainMenu::UpdateCheckInRedDot() {
    setActive(imageCheckInRedDot, _CheckInOpen("CheckInRootCanvas"));
}

void UpdateMainMenu::UpdateTaskRedDot() {
    setActive(imageTaskRedDot, _TaskCanReceive("TaskCanvas"));
}

void UpdateMainMenu::UpdateEndlessMode() {
    engine::SettingsStore& settings = engine::SettingsStore::Instance();
    // Level 30 in either mode is enough: a player at level 12 whose stored speed-mode level is 30
    // gets in.
    const bool open = DBPlayer::GetInstance().GetLevel() >= 30 ||
                      settings.GetInt(Constants::SPEED_MODE_LEVEL, 0) >= 30;
    setActive(imgEndlessCover, !open);
    setActive(imgEndlessPeople, open);
    setActive(txtEndlessPeopleNum, open);
    if (open && txtEndlessPeopleNum) {
        std::string record = "0";
        // The text is tried first. A record stored as the number 350 gives an empty text, is then
        // read as a number and shows as "350m"; with no record at all it is "0m".
        if (settings.Has("DistanceRecord")) {
            record = settings.GetString("DistanceRecord", "");
            // The race may store the record as a number.
            if (record.empty()) record = std::to_string(settings.GetInt("DistanceRecord", 0));
        }
        txtEndlessPeopleNum->SetText(record + "m");
    }
}

void UpdateMainMenu::UpdateArena() {
    // The cover lies over the arena at level 1 and is gone from level 2 on.
    setActive(imgArenaCover, DBPlayer::GetInstance().GetLevel() == 1);
}

// Writes only to the parking table; the caller has to refresh the slot on screen, as AwardCar does
// with UpdateParking and UpdateAfterSyntheticCar with _BindSlot.
void UpdateMainMenu::_PlaceRewardBox(int parkingId, const EntityGarage& a, const EntityGarage& a2) {
    // Nine boxes in ten are of the first kind; the tenth holds the best unlocked car.
    if (engine::Random::Range(0, 10) != 0) {
        DBParking::GetInstance().UpdateParking(parkingId, a.Id(), Constants::PARKING_TYPE_BOX);
    } else {
        DBParking::GetInstance().UpdateParking(parkingId, a2.Id(), Constants::PARKING_TYPE_BOX2);
    }
}

// Puts a reward box on a free slot. When there is none, the reward is added to a counter in the
// player record, and UpdateAfterSyntheticCar places it once a slot is free.
void UpdateMainMenu::AwardCar() {
    std::vector<EntityParking> free = DBParking::GetInstance().GetParkingInfoNoCarAll();
    if (!free.empty()) {
        Formula& formula = Formula::GetInstance();
        std::vector<EntityGarage> a = formula.GetRewardCars(1);
        std::vector<EntityGarage> a2 = formula.GetRewardCars2(1);
        // The shortest of the three lists sets the limit, so an empty list of reward cars places
        // no box and nothing is read past an end.
        for (size_t i = 0; i < a.size() && i < a2.size() && i < free.size(); ++i)
            _PlaceRewardBox(free[i].ParkingId(), a[i], a2[i]);
    } else {
        DBPlayer::GetInstance().AddPlayerRewardCarNum(1);
    }
    UpdateParking();
}

// Refreshes a single slot, found by its name: id 3 is the child "ParkingCar3". The income is not
// recalculated here, so a caller that adds an earning car must do that itself.
void UpdateMainMenu::_BindSlot(int parkingId) {
    if (!parkingCars) return;
    engine::GameObject* slot = parkingCars->Find("ParkingCar" + std::to_string(parkingId));
    auto* car = slot ? slot->GetComponent<ParkingCar>() : nullptr;
    if (car) car->SetParkingData(DBParking::GetInstance().GetParkingById(parkingId));
}

void UpdateMainMenu::UpdateAfterSyntheticCar(const EntityGarage& newCar) {
    CalculatedIncome();
    DBPlayer& player = DBPlayer::GetInstance();
    // At most one waiting box is placed per call: with 3 waiting and a free slot, 2 remain for
    // later calls.
    if (player.GetPlayerRewardCarNum() > 0) {
        Formula& formula = Formula::GetInstance();
        std::vector<EntityGarage> a = formula.GetRewardCars(1);
        std::vector<EntityGarage> a2 = formula.GetRewardCars2(1);
        std::optional<EntityParking> empty = DBParking::GetInstance().GetParkingInfoNoCarFirst();
        if (empty && !a.empty() && !a2.empty()) {
            _PlaceRewardBox(empty->ParkingId(), a[0], a2[0]);
            _BindSlot(empty->ParkingId());
            // Subtracted only after the box is placed, so with no free slot or no reward car the
            // reward stays owed.
            player.SubtractPlayerCarNum(1);
        }
    }
    CheckUnlockNewCar(newCar);
    DBTaskTable::GetInstance().UpdateTaskDayDateOtherPages(Constants::TASK_TYPE_SUCCESSFUL_CAR,
                                                           [this] { TaskSuccessfulBlock(); });
}

// Renews only the quick-buy offer, which spares a full UpdateParking and its rebinding of every
// slot.
void UpdateMainMenu::_SetQuickBuyOffer() {
    if (!parkingCars) return;
    engine::GameObject* buyObject = parkingCars->Find("ParkingFastBuy");
    if (auto* buy = buyObject ? buyObject->GetComponent<ParkingFastBuy>() : nullptr)
        buy->SetParkingData(DBGarage::GetInstance().GetGoldBuyCar());
}

void UpdateMainMenu::CheckUnlockNewCar(const EntityGarage& entityGarage) {
    DBGarage& garage = DBGarage::GetInstance();
    // Only a car of a higher level than the best unlocked one goes on, so calling again with the
    // same car neither unlocks it twice nor opens the popup twice.
    if (garage.GetMaxUnlockCar().Level() >= entityGarage.Level()) return;
    garage.UnlockNewCar(entityGarage.Id());
    // Stored before UpdateCar, which reads the car in use back from the garage to choose the
    // picture.
    DBPlayer::GetInstance().UpdateUsingCar(entityGarage.Id());
    UpdateCar();
    _SetQuickBuyOffer();
    // The unlock is already stored by now, so a menu without the popup loses only the display and
    // its reward.
    if (!unlockNewCarCanvas) return;
    if (auto* pop = unlockNewCarCanvas->GetComponent<IUnlockNewCarPop>()) {
        pop->ShowPop(entityGarage);
    } else {
        engine::Log("new car " + std::to_string(entityGarage.Id()) +
                    " unlocked; the menu has no new-car popup");
    }
}

void UpdateMainMenu::UpdateBuyNewCar(const EntityGarage& entityGarage) {
    _SetQuickBuyOffer();
    if (std::optional<EntityParking> empty = DBParking::GetInstance().GetParkingInfoNoCarFirst()) {
        DBParking::GetInstance().UpdateParking(empty->ParkingId(), entityGarage.Id(),
                                               Constants::PARKING_TYPE_CAR);
        _BindSlot(empty->ParkingId());
    }
    // Comes after the car is placed, so that its income counts from the next tick.
    CalculatedIncome();
}

bool UpdateMainMenu::TeachingShowing() const {
    return teachingZheZhao && teachingZheZhao->activeSelf();
}

void UpdateMainMenu::UpdateTeaching() {
    engine::SettingsStore& settings = engine::SettingsStore::Instance();
    // The key "first" holds the progress of the teaching: absent means the first step, present
    // with a value other than 1 the second, and 1 finished. A player with an unlocked car counts
    // as finished whatever the key says.
    const bool hasFirst = settings.Has("first");
    const bool finished = DBPlayer::GetInstance().GetMaxUnlockCar() > 0 ||
                          (hasFirst && settings.GetInt("first", 0) == 1);
    if (finished) {
        setActive(teachingZheZhao.get(), false);
        setActive(jiaoXue1.get(), false);
        setActive(jiaoXue2.get(), false);
        for (auto& zone : parkingDelete) setActive(zone.get(), true);
        return;
    }
    setActive(teachingZheZhao.get(), true);
    // The delete zones are off for as long as the teaching runs and come back in the finished
    // branch above.
    for (auto& zone : parkingDelete) setActive(zone.get(), false);
    if (hasFirst) {
        setActive(jiaoXue1.get(), false);
        setActive(jiaoXue2.get(), true);
    } else {
        setActive(jiaoXue1.get(), true);
    }
}

void UpdateMainMenu::ClickSound() {
    if (musicControl) musicControl->PlayButtonClick();
}

void UpdateMainMenu::RewardSound() {
    if (musicControl) musicControl->GetReward();
}

void UpdateMainMenu::ShowFlyText(engine::GameObject* target, const std::string& content) {
    if (!target) return;
    auto* rect = target->GetComponent<engine::RectTransform>();
    const float height = rect ? rect->rect().size.y : 0.0f;
    // Measured from the target's height: 1920 gives y = -960 + 100 = -860, which is 100 units
    // above the lower edge when the origin is in the middle.
    const glm::vec3 position(0.0f, -0.5f * height + 100.0f, target->localPosition().z);
    // One text object is reused while it lives, so a new message replaces the one still flying
    // instead of covering it. Only after it is destroyed is another made from the prefab.
    if (!go || go->destroyed()) {
        engine::GameObject* root = engine::GameObject::FindObject("MainRootCanvas");
        go = engine::Templates::Instantiate("Prefabs/FlyText", root);
        if (!go) return;
    }
    // Place and scale are set every time, because a reused object still has those its last flight
    // left it with.
    go->SetLocalPosition(position);
    go->SetLocalScale(glm::vec3(1.0f));
    if (auto* fly = go->GetComponent<FlyText>()) fly->content = content;
}
