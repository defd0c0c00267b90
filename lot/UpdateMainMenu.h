#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/MusicControl.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "lot/LotHub.h"

namespace engine {
class Button;
class GameObject;
class Image;
class ParticleEmitter2D;
class Text;
}  // namespace engine
class EntityGarage;
class GetI18N;

// The hub of the merge lot on the main menu's root object: the income tick, the wallet and
// level counters, the slots' binding, reward boxes, new-car unlocks, the tutorial hints and the
// toast that every menu screen uses.
class UpdateMainMenu : public engine::Component, public LotHub {
    SKID_COMPONENT(UpdateMainMenu)
public:
    // The menu's copy of the stored sound switch; every menu sound tests it.
    static inline bool& PlaySound = MusicControl::MenuSoundOn;

    engine::Ref<engine::Text> earnings, addition, coin, diamond;
    engine::Ref<engine::Button> carRoot;
    engine::Ref<GetI18N> currentLevel, speedModeLevel;
    engine::Ref<engine::GameObject> parkingCars;
    engine::Ref<engine::Button> btnPlaySound;
    engine::Ref<MusicControl> musicControl;
    engine::Ref<engine::Image> imageCheckInRedDot, imageTaskRedDot;
    engine::Ref<engine::GameObject> unlockNewCarCanvas;
    engine::Ref<engine::Image> imgEndlessCover, imgArenaCover, imgEndlessPeople;
    engine::Ref<engine::Text> txtEndlessPeopleNum;
    engine::Ref<engine::GameObject> teachingZheZhao, jiaoXue1, jiaoXue2;
    std::vector<engine::Ref<engine::GameObject>> parkingDelete;
    engine::Ref<engine::ParticleEmitter2D> dropCoins;
    engine::Ref<engine::GameObject> randomGift;

    void Start() override;
    void RegisterMethods(engine::Methods& methods) override;

    void Tick();
    void CalculatedIncome() override;
    void UpdateParking() override;
    void UpdateCoin() override;
    void UpdateDiamond() override;
    void UpdateCar() override;
    void UpdateCurrentLevel();
    void UpdateSpeedModeLevel();
    void UpdateSound(bool changeStatus);
    void UpdateDot() override;
    void TaskSuccessfulBlock() { UpdateDot(); }
    void UpdateCheckInRedDot();
    void UpdateTaskRedDot();
    void UpdateEndlessMode();
    void UpdateArena();
    void AwardCar();
    void UpdateAfterSyntheticCar(const EntityGarage& newCar) override;
    void CheckUnlockNewCar(const EntityGarage& entityGarage);
    void UpdateBuyNewCar(const EntityGarage& entityGarage) override;
    void UpdateTeaching() override;
    void ShowFlyText(engine::GameObject* target, const std::string& content) override;
    void ClickSound() override;
    void RewardSound() override;
    MusicControl* GetMusicControl() const override { return musicControl.get(); }
    const std::shared_ptr<char>& lifetimeToken() const override {
        return Component::lifetimeToken();
    }

    // Coins added per tick, as the last CalculatedIncome found them.
    const std::string& incomeEach6Sec() const { return _incomeEach6Sec; }
    // Whether the tutorial mask is showing.
    bool TeachingShowing() const override;
    // The bonus label's text for a bonus of `points` percentage points ("+50%", "+12.5%").
    static std::string BonusText(double points);

private:
    void _SetTrigger(const engine::Ref<engine::Text>& text, const char* trigger);
    void _BindSlot(int parkingId);
    void _SetQuickBuyOffer();
    bool _TaskCanReceive(const char* path);
    bool _CheckInOpen(const char* path);
    void _PlaceRewardBox(int parkingId, const EntityGarage& a, const EntityGarage& a2);

    void _TellOfDiskFaults();

    std::string _incomeEach6Sec = "0";
    int _ticksSinceDiskNotice = 1 << 20;  // the first disk fault is told at once
    float time = 1.0f;
    float repeatRate = 1.0f;
    engine::Ref<engine::GameObject> go;
};
