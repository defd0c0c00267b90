#include "core/AdManager.h"
#include "core/I18N.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PressGuard.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "race/CaiDai.h"
#include "race/ClaimAwardAnima.h"
#include "race/GameController.h"
#include "race/GameOverFail.h"
#include "race/GameOverRibbon.h"
#include "race/GameOverSuc.h"
#include "race/ReadyCount.h"
#include "race/ReviveAd.h"
#include "race/ReviveReadyCount.h"
#include "race/SavingPeopleFly.h"
#include "race/SceneFade.h"
#include "race/Weather.h"
#include "scenes/race/RaceSceneParts.h"
#include "scenes/race/TeachingPop.h"
#include "scenes/ui/UiBuild.h"

namespace {

// The failure screen's line of how far the car got: the HUD's share of the course when the
// screen opens ("You got 10% of the way").
class FailProgress : public engine::Component {
    SKID_COMPONENT(FailProgress)
public:
    engine::Ref<engine::Text> hudPercent, line;
    void OnEnable() override {
        if (!hudPercent || !line) return;
        line->SetText(I18N::Format(ui::Tr("RUN_FAIL_PROGRESS"), {hudPercent->text()}));
    }
};

// Each call makes a separate label under its parent, so the two countdowns never write to the same
// text. The "3" is only the first content; the countdown script gets the pointer and can change
// it.
engine::Text* bigCount(engine::GameObject* parent) {
    engine::Text* t = ui::Label("TxtCount", parent, "3", {0, 120}, {600, 360}, 300,
                                engine::TextAnchor::MiddleCenter, ui::kGold);
    t->outlineColor = ui::kInk;
    t->outlineWidth = 6.0f;
    return t;
}

// A finger still steering when a race screen opens meets only its shade, pictures and texts:
// the screens hang from the top, every button above the steering taps (kDriftTapsTop).
constexpr float kPanelTop = 100.0f;
constexpr float kLayoutHeight = 1920.0f;

// Puts a screen's panel of `height` at kPanelTop; its buttons must end above kDriftTapsTop.
void hangFromTop(engine::GameObject* panel, float height) {
    engine::RectTransform::Of(panel)->SetAnchoredPosition(
        {0.0f, kLayoutHeight * 0.5f - kPanelTop - height * 0.5f});
}

// A reward of the results screen, one of three side by side: icon, then "X<count>".
engine::Text* rewardCell(engine::GameObject* panel, const std::string& name, glm::vec2 at,
                         const std::string& icon, ClaimAwardAnima** animaOut) {
    engine::GameObject* cell = ui::Box(name, panel, at, {270, 110});
    engine::GameObject* iconObject = ui::Picture("Icon", cell, icon, {-80, 0}, {84, 84});
    if (animaOut) *animaOut = iconObject->AddComponent<ClaimAwardAnima>();
    return ui::Label("Text", cell, "X0", {50, 0}, {170, 100}, 56, engine::TextAnchor::MiddleLeft,
                     ui::kInk);
}

// A race screen opens while the player may still be tapping to steer: it takes a press only
// from half a second after it opened, and none held from the race.
void waitsForTheFinger(engine::GameObject* page) { page->AddComponent<engine::PressGuard>(); }

}  // namespace

void BuildRacePopups(RaceSceneParts& parts) {
    GameController* ctrl = parts.ctrl;
    engine::GameObject* canvas = parts.canvas;
    engine::Ref<GameController> ctrlRef(ctrl);

    // The start countdown and the one after a revive.
    engine::GameObject* ready = ui::Fill("Ready", canvas);
    auto* readyCount = ready->AddComponent<ReadyCount>();
    readyCount->timeString = bigCount(ready);
    readyCount->gameCtrl = ctrl;
    ready->SetActive(false);
    ctrl->popList.readyCount = ready;
    engine::GameObject* recoverReady = ui::Fill("RecoverReady", canvas);
    auto* reviveReady = recoverReady->AddComponent<ReviveReadyCount>();
    reviveReady->timeString = bigCount(recoverReady);
    reviveReady->gameCtrl = ctrl;
    recoverReady->SetActive(false);
    ctrl->popList.reviveReadyCount = recoverReady;

    // How to play, before the very first race: the animated pop.
    ctrl->popList.teaching = BuildTeachingPop(canvas, ctrl);

    // The revive offer.
    engine::GameObject* reviveAd = nullptr;
    engine::GameObject* revivePanel =
        ui::Page("RecoverAd", canvas, ui::Tr("RUN_REVIVE_TITLE"), {800, 600}, &reviveAd);
    hangFromTop(revivePanel, 600);
    waitsForTheFinger(reviveAd);
    auto* revive = reviveAd->AddComponent<ReviveAd>();
    revive->adManager = parts.ads;
    revive->gameCtrl = ctrl;
    engine::Text* reviveCount = ui::Label("TxtTime", revivePanel, "3", {0, 95}, {300, 220}, 180,
                                          engine::TextAnchor::MiddleCenter, ui::kGold);
    reviveCount->outlineColor = ui::kInk;
    reviveCount->outlineWidth = 5.0f;
    revive->timeString = reviveCount;
    engine::Button* retry = ui::TextButton("BtnRevive", revivePanel, "UI/btn_green", {0, -180},
                                           {520, 150}, ui::Tr("RUN_REVIVE"), 54);
    ui::LeadingIcon(retry, "Video", "UI/icon_video");
    engine::Ref<ReviveAd> reviveRef(revive);
    retry->onClick.AddListener([reviveRef] {
        if (reviveRef) reviveRef->AdRetry();
    });
    ctrl->popList.reviveAd = reviveAd;

    // The failure screen.
    engine::GameObject* fail = nullptr;
    engine::GameObject* failPanel =
        ui::Page("GameOver", canvas, ui::Tr("RUN_FAILED"), {820, 640}, &fail);
    hangFromTop(failPanel, 640);
    waitsForTheFinger(fail);
    auto* failScript = fail->AddComponent<GameOverFail>();
    failScript->adManager = parts.ads;
    failScript->gameCtrl = ctrl;
    if (engine::GameObject* title = failPanel->Find("Header/Title"))
        failScript->titleString = title->GetComponent<engine::Text>();
    // The ending's line is a sentence: it wraps inside the panel.
    failScript->reasonString =
        ui::Label("TxtCrash", failPanel, ui::Tr("RUN_CRASHED"), {0, 100}, {720, 150}, 50,
                  engine::TextAnchor::MiddleCenter, ui::kInk);
    failScript->reasonString->horizontalOverflow = engine::Text::HorizontalOverflow::Wrap;
    if (engine::GameObject* percent = parts.canvas->Find("TopBar/Progress/TxtPercent")) {
        auto* progress = fail->AddComponent<FailProgress>();
        progress->hudPercent = percent->GetComponent<engine::Text>();
        progress->line = ui::Label("TxtProgress", failPanel, "", {0, 215}, {720, 60}, 40,
                                   engine::TextAnchor::MiddleCenter, ui::kInk);
    }
    engine::Ref<GameOverFail> failRef(failScript);
    ui::TextButton("BtnTryAgain", failPanel, "UI/btn_green", {0, -70}, {480, 140},
                   ui::Tr("RUN_TRY_AGAIN"), 52)
        ->onClick.AddListener([failRef] {
            if (failRef) failRef->TryAgain();
        });
    ui::TextButton("BtnHome", failPanel, "UI/btn_blue", {0, -230}, {480, 130}, ui::Tr("RUN_HOME"),
                   50)
        ->onClick.AddListener([failRef] {
            if (failRef) failRef->BackToHome();
        });
    ctrl->popList.gameOverFail = fail;

    // The results screen.
    engine::GameObject* suc = nullptr;
    const bool endless = parts.mode == GameType::Unlimited;
    // The Endless results lead with the run's distance and its record line; the rewards, the
    // video's triple claim beside the way on, and the small buttons follow.
    const float sucHeight = endless ? 780.0f : 620.0f;
    engine::GameObject* sucPanel =
        // An Arena race is won only in first place, and its title says so.
        ui::Page("GameSuc", canvas,
                 ui::Tr(endless                         ? "RUN_RESULTS"
                        : parts.mode == GameType::Arena ? "RUN_ARENA_WON"
                                                        : "RUN_COMPLETE"),
                 {880, sucHeight}, &suc);
    hangFromTop(sucPanel, sucHeight);
    waitsForTheFinger(suc);
    auto* results = suc->AddComponent<GameOverSuc>();
    results->adManager = parts.ads;
    results->gameCtrl = ctrl;
    results->txtDistance = parts.distanceText;
    const float top = sucHeight * 0.5f;
    if (endless) {
        results->runDistanceString =
            ui::Label("TxtRunDistance", sucPanel, "0m", {0, top - 110.0f}, {600, 90}, 76,
                      engine::TextAnchor::MiddleCenter, ui::kInk);
        engine::GameObject* queen = ui::Box("QueenTxt", sucPanel, {0, top - 185.0f}, {600, 60});
        engine::Text* record = ui::AddLabel(queen, ui::Tr("RUN_NEW_RECORD"), 46,
                                            engine::TextAnchor::MiddleCenter, ui::kGold);
        record->outlineColor = ui::kInk;
        record->outlineWidth = 3.0f;
        queen->SetActive(false);
        results->QueenTxt = queen;
    }
    const float rewardsY = top - (endless ? 295.0f : 160.0f);
    ClaimAwardAnima* diamondAnima = nullptr;
    ClaimAwardAnima* coinAnima = nullptr;
    results->_diamondString =
        rewardCell(sucPanel, "Diamonds", {-280, rewardsY}, "UI/icon_diamond_shop", &diamondAnima);
    results->_rescuedString =
        rewardCell(sucPanel, "People", {0, rewardsY}, "UI/icon_person", nullptr);
    results->_coinString =
        rewardCell(sucPanel, "Coins", {280, rewardsY}, "UI/UI_icon_gold", &coinAnima);
    results->_awardAnima = diamondAnima;
    results->_awardGoldAnima = coinAnima;
    engine::Ref<GameOverSuc> sucRef(results);
    for (ClaimAwardAnima* anima : {diamondAnima, coinAnima})
        anima->onClaimed = [sucRef] {
            if (sucRef) sucRef->PlayClaimAwardAnimaCallback();
        };
    const float claimY = rewardsY - 165.0f, smallY = claimY - 175.0f;
    engine::Button* triple = ui::TextButton("BtnTriple", sucPanel, "UI/btn_yellow", {-205, claimY},
                                            {400, 150}, ui::Tr("RUN_TRIPLE"), 48);
    ui::LeadingIcon(triple, "Video", "UI/icon_video");
    triple->onClick.AddListener([sucRef] {
        if (sucRef) sucRef->WatchAd();
    });
    results->_adAwardBtn = triple;
    engine::Button* next =
        ui::TextButton("BtnNext", sucPanel, "UI/btn_green", {205, claimY}, {400, 150},
                       ui::Tr(endless ? "RUN_TRY_AGAIN" : "RUN_NEXT"), 48);
    next->onClick.AddListener([sucRef] {
        if (sucRef) sucRef->NextLevel();
    });
    // Half as wide as the panel: a long caption ("Next level" in Russian) takes two lines
    // before it gets small.
    for (engine::Button* half : {triple, next})
        if (engine::GameObject* caption = half->gameObject()->Find("Caption"))
            caption->GetComponent<engine::Text>()->minFitRatio = 0.85f;
    ui::TextButton("BtnHome", sucPanel, "UI/btn_blue", {-230, smallY}, {260, 120},
                   ui::Tr("RUN_HOME"), 44)
        ->onClick.AddListener([sucRef] {
            if (sucRef) sucRef->BackToHome();
        });
    // The guided race "Runteach", to practise the drift.
    ui::TextButton("BtnTeach", sucPanel, "UI/btn_green", {80, smallY}, {300, 120},
                   ui::Tr("RUN_PRACTICE"), 42)
        ->onClick.AddListener([sucRef] {
            if (sucRef) sucRef->TryAgain();
        });
    ui::SpriteButton("BtnShare", sucPanel, "UI/icon_share", {320, smallY}, {110, 110})
        ->onClick.AddListener([sucRef] {
            if (sucRef) sucRef->OnClickBtnShare();
        });
    // Confetti over the results.
    engine::GameObject* confetti = ui::Fill("CaiDai", suc);
    const glm::vec4 colours[] = {{0.95f, 0.3f, 0.3f, 1},
                                 {0.3f, 0.6f, 0.98f, 1},
                                 {1, 0.85f, 0.2f, 1},
                                 {0.3f, 0.85f, 0.5f, 1}};
    for (int i = 0; i < 28; ++i) {
        engine::GameObject* piece = ui::Box(
            "Piece", confetti, {-500.0f + (i * 137) % 1000, 880.0f - (i * 211) % 420}, {18, 34});
        ui::AddImage(piece, "")->SetColor(colours[i % 4]);
        piece->GetComponent<engine::Image>()->SetRaycastTarget(false);
        piece->SetLocalEulerAngles({0, 0, static_cast<float>((i * 53) % 180)});
    }
    confetti->AddComponent<CaiDai>();
    ctrl->popList.gameOverSuc = suc;

    // The ribbon before the results (no race shows it yet) and the weather effects.
    engine::GameObject* ribbonHolder = ui::Fill("Ribbon", canvas);
    engine::GameObject::Create("RibbonAnima", ribbonHolder)
        ->AddComponent<GameOverRibbon>()
        ->gameCtrl = ctrl;
    ribbonHolder->SetActive(false);
    ctrl->popList.ribbon = ribbonHolder;
    engine::GameObject* weather = engine::GameObject::Create("Weather");
    weather->AddComponent<Weather>();
    ctrl->popList.weather = weather;

    // The fade over everything.
    engine::GameObject* fadeCanvas = ui::Fill("FadeCanvas", canvas);
    fadeCanvas->AddComponent<engine::Canvas>()->SetOverrideSorting(true);
    fadeCanvas->GetComponent<engine::Canvas>()->SetSortingOrder(100);
    engine::GameObject* cover = ui::Fill("Cover", fadeCanvas);
    ui::AddImage(cover, "")->SetColor({0, 0, 0, 1});
    auto* fade = fadeCanvas->AddComponent<SceneFade>();
    fade->cover = cover;
    fade->gameCtrl = ctrl;
}

// The path registered here is the one BuildRaceWorld stores in the controller's savingImgPre.
// Registration must come before the first icon is created from it.
void RegisterRaceUiTemplates() {
    engine::Templates::Register(kSavingImgTemplate, [](engine::GameObject* parent) {
        engine::GameObject* icon =
            ui::Picture("SavingImg", parent, "UI/icon_person", {0, 0}, {8, 8});
        icon->AddComponent<SavingPeopleFly>();
        return icon;
    });
}
