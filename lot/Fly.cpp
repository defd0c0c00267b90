/*
 * Plays the coin or diamond flight when a reward event arrives and redraws the matching counter
 * near its end. Awake subscribes two handlers, and both go through _StartFlight, which shows
 * zheDang, plays the sound, triggers the animator and leaves the rest to a coroutine. The
 * coroutine polls the animator once a frame, then updates the hub and hides zheDang. The event
 * path itself changes no balance.
 */
#include "lot/Fly.h"

#include "core/EventCenter.h"
#include "core/MusicControl.h"
#include "core/RewardFlight.h"
#include "core/menu/IMenuHub.h"
#include "core/menu/PageActions.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

void Fly::Awake() {
    _updateMainMenu = PageActions::FindHub(this);
    EventCenter::AddListener(EventTypeGame::FeiJinBi, EventCallback(this, &Fly::FeiJinBi));
    EventCenter::AddListener(EventTypeGame::FeiZuanShi, EventCallback(this, &Fly::FeiZuanShi));
    _listening = true;
}

// _listening lets the removal run only after Awake has subscribed, and only once. The callbacks
// are built again from the same object and method to match those added.
void Fly::OnDestroy() {
    if (!_listening) return;
    EventCenter::RemoveListener(EventTypeGame::FeiJinBi, EventCallback(this, &Fly::FeiJinBi));
    EventCenter::RemoveListener(EventTypeGame::FeiZuanShi, EventCallback(this, &Fly::FeiZuanShi));
    _listening = false;
}

void Fly::RegisterMethods(engine::Methods& methods) {
    methods.AddWithArg("BtnText", [this](const engine::MethodArg& arg) {
        if (const auto* text = std::get_if<std::string>(&arg)) BtnText(*text);
    });
}

void Fly::FeiJinBi(const EventData& data) { _StartFlight(Currency::Coins, data); }
void Fly::FeiZuanShi(const EventData& data) { _StartFlight(Currency::Diamonds, data); }
void Fly::BtnText(const std::string& a) { RewardFlight::Diamonds(a); }

void Fly::_StartFlight(Currency currency, const EventData& data) {
    if (zheDang) zheDang->SetActive(true);
    if (_updateMainMenu && _updateMainMenu->GetMusicControl()) {
        if (currency == Currency::Coins) {
            _updateMainMenu->GetMusicControl()->GainGold();
        } else {
            _updateMainMenu->GetMusicControl()->GainDiamond();
        }
    }
    engine::Ref<engine::Animator> player = currency == Currency::Coins ? feijinbi : feizuanshi;
    if (player) player->SetTrigger("Play");
    StartCoroutine(_RedrawWhenDone(currency, player, data));
}

// The parameters are taken by value because the coroutine goes on after _StartFlight returns, when
// a reference to the event's data could dangle.
engine::Routine Fly::_RedrawWhenDone(Currency currency, engine::Ref<engine::Animator> player,
                                     std::optional<std::string> amount) {
    for (;;) {
        if (player) {
            const engine::AnimatorStateInfo info = player->GetCurrentAnimatorStateInfo(0);
            // The name is tested as well as the time, since the state playing before the trigger
            // takes effect can already be past 0.9.
            if (info.IsName(FLIGHT_STATE) && info.normalizedTime >= 0.9f) break;
        }
        co_await engine::NextFrame{};
    }
    // The amount is already in the wallet (RewardFlight); the counter catches up as it lands.
    if (amount && _updateMainMenu) {
        if (currency == Currency::Coins) {
            _updateMainMenu->UpdateCoin();
        } else {
            _updateMainMenu->UpdateDiamond();
        }
    }
    if (zheDang) zheDang->SetActive(false);
}
