#pragma once
#include <functional>
#include <optional>

#include "data/EntityProps.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class GetI18N;

// One earning-card cell of the gold store: the card's level and income bonus, and its buy
// button (for sale), a "bought" label, or a locked button (not yet on sale).
class GoldStorePropsScript : public engine::Component {
    SKID_COMPONENT(GoldStorePropsScript)
public:
    static constexpr int STATUS_FOR_SALE = 0;
    static constexpr int STATUS_BOUGHT = 1;

    engine::Ref<engine::Image> PropsImage;
    engine::Ref<GetI18N> PropsTitleText, PropsSubTitleText;
    engine::Ref<engine::Button> BuyPropsButton;
    engine::Ref<engine::Image> GoldCoinImage;
    engine::Ref<engine::Text> GoldCoinText;
    engine::Ref<GetI18N> buttonUnlockText;
    engine::Ref<engine::Button> BuyCarButton;

    // The store's purchase of this cell's card.
    using BuyCallback = std::function<void(GoldStorePropsScript* cell, const EntityProps& card)>;
    void SetItem(BuyCallback buy, const EntityProps& carCellDate);
    void BuyEarningsCarTapWay();
    void RegisterMethods(engine::Methods& methods) override;

private:
    BuyCallback onBuy;
    std::optional<EntityProps> goldStorePropsData;
};
