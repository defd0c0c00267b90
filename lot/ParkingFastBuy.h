#pragma once
#include <optional>

#include "data/EntityGarage.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class LotHub;

// The quick-buy button beside the lot: offers one catalogue car for coins and buys it into the
// first free slot; every purchase raises that car's price by 7.5 %.
class ParkingFastBuy : public engine::Component {
    SKID_COMPONENT(ParkingFastBuy)
public:
    static constexpr const char* TAG = "TagParkingFastBuy";
    // Above this price a coin shortage offers the coin video panel instead of the free page.
    static constexpr const char* VIDEO_PANEL_PRICE = "5000000";

    engine::Ref<engine::Image> btnFastBuy;
    engine::Ref<engine::Button> btnBuy;
    engine::Ref<engine::Text> txtPrice;

    void Start() override;
    void SetParkingData(const std::optional<EntityGarage>& entityGarage);
    void BuyCar();
    // ⌊price × 1075 / 1000⌋ as text.
    static std::string RaisedPrice(const std::string& price);

private:
    LotHub* _Hub();
    std::optional<EntityGarage> _entityGarage;
    engine::Ref<LotHub> _updateMainMenu;
};
