#pragma once
#include <optional>
#include <string>

#include "core/EventCallback.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine
class IMenuHub;

// The flying-currency effect of the main menu: a reward announced on the event bus flies coins
// or diamonds to the wallet, and the wallet's counter is redrawn when the flight is nine tenths
// done. The amount itself was credited when the reward was claimed (RewardFlight), so a quit
// during the flight loses nothing.
class Fly : public engine::Component {
    SKID_COMPONENT(Fly)
public:
    // The state both flight animations must be in for the credit (the diamond flight too).
    static constexpr const char* FLIGHT_STATE = "feijinbi";

    engine::Ref<engine::Animator> feijinbi, feizuanshi;
    engine::Ref<engine::GameObject> zheDang;

    void Awake() override;
    void OnDestroy() override;
    void RegisterMethods(engine::Methods& methods) override;

    void FeiJinBi(const EventData& data);
    void FeiZuanShi(const EventData& data);
    void BtnText(const std::string& a);

private:
    enum class Currency { Coins, Diamonds };
    void _StartFlight(Currency currency, const EventData& data);
    engine::Routine _RedrawWhenDone(Currency currency, engine::Ref<engine::Animator> player,
                                    std::optional<std::string> amount);

    engine::Ref<IMenuHub> _updateMainMenu;
    bool _listening = false;
};
