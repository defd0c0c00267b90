#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/EntityGarage.h"
#include "data/EntityParking.h"
#include "data/EntityProps.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine
class AdManager;
class GoldStoreCarScript;
class GoldStorePropsScript;
class IMenuHub;

// The gold store "GoldStoreCanvas": a car tab that sells catalogue cars for coins, diamonds or a
// video, and an earning-card tab whose last bought card sets the lot's income bonus. Both lists
// are rebuilt from the database when the store opens and after each purchase.
class GoldStoreScript : public engine::Component {
    SKID_COMPONENT(GoldStoreScript)
public:
    // Above this coin price a shortage offers the coin video panel instead of the free page.
    static constexpr const char* VIDEO_PANEL_PRICE = "5000000";

    engine::Ref<AdManager> adManager;
    engine::Ref<engine::Image> TopImageOne, TopImageTwo;
    engine::Ref<engine::GameObject> CarScrollView, PropsScrollView;
    engine::Ref<engine::GameObject> goldStoreCarListView, goldStorePropsListView;

    void OnEnable() override;
    void RegisterMethods(engine::Methods& methods) override;

    void GetPageDateCreateUpdateUI();
    void GetPageDateCreateUpdateCarUI();
    void GetPageDateCreateUpdatePropsUI();
    void TapCarViewShow();
    void TapPropsViewShow();
    void TapBuyCar(GoldStoreCarScript* carCell, const EntityGarage& carCellDate,
                   const std::string& buyPriceType);
    void PlayVideoAdResultsBack(const std::string& status);
    void TapBuyEarningsCard(GoldStorePropsScript* propsCell, const EntityProps& carCellDate);
    void CloseGoldStore();

    // ⌊price × 1.075⌋, the rise after every coin purchase.
    static std::string RaisedPrice(const std::string& price);

    const std::vector<engine::Ref<GoldStoreCarScript>>& carCells() const {
        return goldStoreCarCellArr;
    }
    const std::vector<engine::Ref<GoldStorePropsScript>>& propsCells() const {
        return goldStorePropsCellArr;
    }

private:
    IMenuHub* _Hub();
    void _ShowTab(bool cars);
    void _Toast(const std::string& key);

    std::vector<EntityGarage> goldStoreCarArr;
    std::vector<engine::Ref<GoldStoreCarScript>> goldStoreCarCellArr;
    std::vector<EntityProps> goldStorePropsArr;
    std::vector<engine::Ref<GoldStorePropsScript>> goldStorePropsCellArr;
    std::optional<EntityParking> noCarDate;
    std::optional<EntityGarage> adCarCellDate;
    engine::Ref<IMenuHub> _updateMainMenu;
};
