#include "core/AdManager.h"
#include "core/GetI18N.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lot/CarModelView.h"
#include "lot/UnlockNewCar.h"
#include "lot/UnlockNewCarBgRotate.h"
#include "lot/UnlockNewCarBgRotateBack.h"
#include "lot/UpdateMainMenu.h"
#include "scenes/mainmenu/MainMenuPages.h"
#include "scenes/ui/UiBuild.h"

namespace {
const glm::vec4 kDiamondLight{0.56f, 0.82f, 1.0f, 1.0f};
const glm::vec4 kRewardStrip{0.16f, 0.18f, 0.30f, 1.0f};
}  // namespace

// The new-car popup "unlockNewCarCanvas": light rays turning behind the new car's 3D model, its
// picture, level and property, the reward of diamonds and coins, the collect and video buttons
// and a share button. The hub opens it through IUnlockNewCarPop.
void BuildUnlockNewCarPage(MenuContext& ctx) {
    auto* page = ui::Fill("unlockNewCarCanvas", ctx.root);
    ui::AddImage(ui::Fill("Shade", page), "")->SetColor(ui::kShade);
    auto* pop = page->AddComponent<UnlockNewCar>();
    pop->adManager = ctx.ads;

    const glm::vec2 panelSize{920, 1240};
    auto* panel = ui::Box("Panel", page, {0, 120}, panelSize);
    ui::AddImage(panel, "UI/panel", true);
    ui::HeaderRibbon(panel, panelSize, ui::Tr("UNLOCK_NEW_CAR_TITLE"), 640.0f);

    // Two ray layers turning against each other behind the model.
    auto* rays = ui::Picture("Rays", panel, "UI/merge_flash", {0, 300}, {760, 760});
    rays->GetComponent<engine::Image>()->SetColor({1.0f, 0.86f, 0.35f, 0.55f});
    rays->AddComponent<UnlockNewCarBgRotate>();
    auto* raysBack = ui::Picture("RaysBack", panel, "UI/merge_flash", {0, 300}, {600, 600});
    raysBack->GetComponent<engine::Image>()->SetColor({1.0f, 1.0f, 1.0f, 0.45f});
    raysBack->AddComponent<UnlockNewCarBgRotateBack>();
    // The car stands on a turntable disc.
    ui::Picture("Stage", panel, "UI/car_floor", {0, 165}, {560, 140});
    auto* car3DRoot = ui::Box("car3DRoot", panel, {0, 260}, {600, 420});
    auto* view = car3DRoot->AddComponent<CarModelView>();
    view->zoom = 1.7f;
    view->SetRaycastTarget(false);
    pop->car3DRoot = car3DRoot;

    // The picture beside the level and property, pulsing as the popup opens.
    auto* badge = ui::Picture("CarBadge", panel, "UI/panel_inner", {-300, -40}, {190, 190}, true);
    auto* carImage = ui::Picture("carImage", badge, "", {0, 0}, {170, 170});
    auto* animator = carImage->AddComponent<engine::Animator>();
    animator->SetController(ui::PulseController("Pop", 0.5f, 1.25f));
    pop->carImage = carImage->GetComponent<engine::Image>();
    auto* property = ui::Label("carProperty", panel, "", {90, -40}, {560, 150}, 44,
                               engine::TextAnchor::MiddleCenter, ui::kInk);
    property->horizontalOverflow = engine::Text::HorizontalOverflow::Wrap;
    auto* holder = property->gameObject()->AddComponent<GetI18N>();
    holder->isOpenLocalize = false;
    pop->carProperty = holder;

    // The reward: diamonds and coins.
    // A dark strip under the amounts: light blue and gold read clearly on it.
    auto* reward = ui::Picture("Reward", panel, "UI/counter_bg", {0, -215}, {720, 120}, true);
    reward->GetComponent<engine::Image>()->SetColor(kRewardStrip);
    ui::Picture("Diamond", reward, "UI/UI_bg2_day1", {-280, 0}, {96, 96});
    pop->diamondNum = ui::Label("diamondNum", reward, "X2", {-120, 0}, {180, 100}, 54,
                                engine::TextAnchor::MiddleLeft, kDiamondLight);
    ui::Picture("Coin", reward, "UI/UI_icon_gold", {40, 0}, {96, 96});
    pop->goldNum = ui::Label("goldNum", reward, "X0", {235, 0}, {250, 100}, 54,
                             engine::TextAnchor::MiddleLeft, ui::kGold);

    pop->btnVideo = ui::TextButton("btnVideo", panel, "UI/btn_yellow", {0, -370}, {600, 140},
                                   "   " + ui::Tr("UNLOCK_NEW_CAR_DOUBLE"), 44);
    ui::LeadingIcon(pop->btnVideo.get(), "VideoIcon", "UI/icon_video");
    // Hidden until ShowButton, two seconds after the first popup of the visit.
    pop->btnGet = ui::TextButton("btnGet", panel, "UI/btn_green", {0, -520}, {460, 130},
                                 ui::Tr("UNLOCK_NEW_CAR_COLLECT"), 48);
    pop->btnGet->gameObject()->SetActive(false);
    pop->btnClose =
        ui::SpriteButton("btnClose", panel, "UI/btn_close",
                         {panelSize.x * 0.5f - 30.0f, panelSize.y * 0.5f - 30.0f}, {110, 110});
    auto* share = ui::SpriteButton("btnShare", panel, "UI/icon_share",
                                   {-panelSize.x * 0.5f + 90.0f, -520}, {110, 110});
    engine::Ref<UnlockNewCar> ref(pop);
    share->onClick.AddListener([ref] {
        if (ref) ref->OnClickBtnShare();
    });

    // The native ad's place at the bottom of the screen.
    pop->referImage = engine::RectTransform::Of(ctx.root);
    pop->heightImage = engine::RectTransform::Of(NativeAdBand(page, 280));

    page->SetActive(false);
    ctx.hub->unlockNewCarCanvas = page;
}
