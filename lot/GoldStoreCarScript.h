#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "data/EntityGarage.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class GetI18N;

// One car cell of the gold store: the car's picture and level and a buy button whose kind
// (coins, diamonds, a video, or no sale) follows from how far the car lies below the best
// unlocked car.
class GoldStoreCarScript : public engine::Component {
    SKID_COMPONENT(GoldStoreCarScript)
public:
    // Button looks (SetUIButtonStatus).
    static constexpr int TYPE_COIN = 0;
    static constexpr int TYPE_DIAMOND = 1;
    static constexpr int TYPE_VIDEO = 2;
    static constexpr int TYPE_NO_SALE = 3;
    // Buy kinds (buyStatus) handed to the store's buy callback.
    static constexpr const char* BUY_NONE = "0";
    static constexpr const char* BUY_COIN = "1";
    static constexpr const char* BUY_DIAMOND = "2";
    static constexpr const char* BUY_VIDEO = "3";
    // A car's video offer comes back ten hours after its last video.
    static constexpr double AD_COOL_DOWN_SECONDS = 36000.0;

    engine::Ref<engine::Text> carTitltText;
    engine::Ref<engine::Image> catImage;
    engine::Ref<engine::Button> CarButton;
    engine::Ref<engine::Image> buttonImage;
    engine::Ref<GetI18N> buttonText, buttonUnlockText, FreeText;

    // The store's purchase of this cell's car, by buy kind.
    using BuyCallback = std::function<void(GoldStoreCarScript* cell, const EntityGarage& car,
                                           const std::string& buyStatus)>;
    BuyCallback onBuy;
    std::optional<EntityGarage> goldStoreCarData;

    void SetItem(BuyCallback buy, const EntityGarage& carCellDate);
    void SetUIButtonStatus(int type, engine::Button* button, engine::Image* icon, GetI18N* text,
                           GetI18N* unlockText, GetI18N* freeText);
    void BuyCarTapWay();
    void RegisterMethods(engine::Methods& methods) override;

    // The button look of car `carId` when the best unlocked car is `maxUnlockCarId`; the video
    // offer counts only when `videoAllowed` (no video of this car in the last ten hours).
    static int BuyType(int maxUnlockCarId, int carId, bool videoAllowed);
    // Whether the video offer is back: no stored time (or one that is no number), or more than
    // ten hours between it and `now` (seconds since 1970).
    static bool VideoAllowed(const std::string& adTime, double now);
    static const char* BuyStatusOf(int type);

    const std::string& buyStatus() const { return _buyStatus; }

private:
    std::string _buyStatus = BUY_NONE;
};
