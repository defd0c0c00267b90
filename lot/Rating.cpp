/*
 * Leads the player through two questions inside one popup, with _ShowStep switching between them.
 * Start finds the buttons by their path below this object and connects them, and OnEnable returns
 * to the first question. Each answer is logged; all of them end in Close except ConfirmYes, which
 * moves on to the second question.
 */
#include "lot/Rating.h"

#include "core/AnalyticsHelper.h"
#include "core/PlatformSide.h"
#include "core/menu/IMenuHub.h"
#include "core/menu/PageActions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Button.h"

// A missing button is logged and skipped, so the remaining ones are still connected.
void Rating::_Bind(const char* path, void (Rating::*handler)()) {
    engine::GameObject* object = gameObject()->Find(path);
    auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
    if (!button) {
        engine::LogError(std::string("the rating popup has no button ") + path);
        return;
    }
    button->onClick.AddListener([this, handler] { (this->*handler)(); });
}

void Rating::Start() {
    _updateMainMenu = PageActions::FindHub(this);
    _Bind("BtnClose", &Rating::Close);
    _Bind("Confirm/BtnConfirmLeft", &Rating::ConfirmNo);
    _Bind("Confirm/BtnConfirmRight", &Rating::ConfirmYes);
    _Bind("Rating/BtnRatingLeft", &Rating::RatingRefuse);
    _Bind("Rating/BtnRatingRight", &Rating::RatingRate);
}

// A popup offered again on a later visit begins with the first question.
void Rating::OnEnable() { _ShowStep(true); }

void Rating::RegisterMethods(engine::Methods& methods) {
    methods.Add("Close", [this] { Close(); });
    methods.Add("ConfirmNo", [this] { ConfirmNo(); });
    methods.Add("ConfirmYes", [this] { ConfirmYes(); });
    methods.Add("RatingRefuse", [this] { RatingRefuse(); });
    methods.Add("RatingRate", [this] { RatingRate(); });
}

// The two steps get opposite states, so one call both shows the wanted question and hides the
// other.
void Rating::_ShowStep(bool confirm) {
    if (engine::GameObject* o = gameObject()->Find("Confirm")) o->SetActive(confirm);
    if (engine::GameObject* o = gameObject()->Find("Rating")) o->SetActive(!confirm);
}

void Rating::Close() {
    PageActions::ClickSound(_updateMainMenu.get());
    gameObject()->SetActive(false);
}

void Rating::ConfirmNo() {
    AnalyticsHelper::AddAnalyticsTrackEvent("评分提示", "是否喜欢", "不喜欢");
    // Close plays the click sound itself, so this handler does not.
    Close();
}

void Rating::ConfirmYes() {
    AnalyticsHelper::AddAnalyticsTrackEvent("评分提示", "是否喜欢", "喜欢");
    // This answer keeps the popup open and never reaches Close, so it plays the sound on its own.
    PageActions::ClickSound(_updateMainMenu.get());
    _ShowStep(false);
}

// KEY_RATING is not written here, so a refusal does not stop later offers.
void Rating::RatingRefuse() {
    AnalyticsHelper::AddAnalyticsTrackEvent("评分提示", "去评分", "拒绝");
    Close();
}

void Rating::RatingRate() {
    AnalyticsHelper::AddAnalyticsTrackEvent("评分提示", "去评分", "评分");
    PageActions::ClickSound(_updateMainMenu.get());
    // Stored before the store page opens: it records that the player went there, not that a rating
    // was given.
    engine::SettingsStore::Instance().SetInt(KEY_RATING, 1);
    PlatformSide::Get().openStorePage();
    Close();
}
