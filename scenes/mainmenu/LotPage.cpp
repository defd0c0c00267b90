/*
 * Builds the parking lot of the main menu and hands its parts to the hub. Painted bays and car
 * slots take their places from the same grid function, so a slot sits exactly over its bay. Each
 * slot carries the ParkingCar script, a trigger area, sparkles, the car's picture and labels, and
 * an animator for the merge effect, which finds its parts by child name. Below the grid stand the
 * quick-buy button, the delete zone and the racing car's button, and a coin emitter waits switched
 * off above the screen.
 */
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/effects/ParticleEmitter2D.h"
#include "engine/resources/Resources.h"
#include "engine/ui/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lot/ParkingCar.h"
#include "lot/ParkingFastBuy.h"
#include "lot/UpdateMainMenu.h"
#include "scenes/mainmenu/MainMenuPages.h"
#include "scenes/ui/UiBuild.h"

namespace {
constexpr int kColumns = 3;
constexpr int kSlots = 12;  // one per PARKING row of the shipped database
// Distances between slot centres. Against the slot size they leave 30 units between columns and 12
// between rows, and 120 and 86 between the trigger areas.
constexpr float kPitchX = 270.0f, kPitchY = 236.0f, kTopY = 440.0f;
const glm::vec2 kSlotSize{240.0f, 224.0f};
// Smaller than a slot, so areas at rest never touch and a car dropped over a slot does.
const glm::vec2 kTriggerSize{150.0f, 150.0f};

// Fills the grid row by row from the top left. Slot 4 has column 1 and row 1, so it lies at {0,
// 204}; slot 11 has column 2 and row 3, so it lies at {270, -268}. The row relies on the integer
// division happening before the cast.
glm::vec2 slotPosition(int i) {
    return {(static_cast<float>(i % kColumns) - 1.0f) * kPitchX,
            kTopY - static_cast<float>(i / kColumns) * kPitchY};
}

// Two copies of the old car rush together and the new one pops out of a flash.
std::shared_ptr<engine::AnimatorController> mergeController() {
    // The track names must match the children made in buildSlot; renaming one there would leave
    // its track without a target.
    auto clip = std::make_shared<engine::AnimationClip>("Merge", 0.5f);
    // The moment 0.22 s ties the tracks together: the copies meet, then vanish by 0.23, the flash
    // peaks at 0.26 and covers the swap, and the new car grows from nothing to 1.25 at 0.36 before
    // settling at 1. The copies and the flash end at alpha 0, the state buildSlot gives them.
    clip->Position("car1", {{0.0f, {-90, 0, 0}}, {0.22f, {0, 0, 0}}})
        .Position("car2", {{0.0f, {90, 0, 0}}, {0.22f, {0, 0, 0}}})
        .Alpha("car1", {{0.0f, 1.0f}, {0.22f, 1.0f}, {0.23f, 0.0f}})
        .Alpha("car2", {{0.0f, 1.0f}, {0.22f, 1.0f}, {0.23f, 0.0f}})
        .Scale(
            "carImage",
            {{0.0f, {0, 0, 1}}, {0.22f, {0, 0, 1}}, {0.36f, {1.25f, 1.25f, 1}}, {0.5f, {1, 1, 1}}},
            engine::Interpolation::Smooth)
        .Alpha("flash", {{0.0f, 0.0f}, {0.22f, 0.0f}, {0.26f, 1.0f}, {0.5f, 0.0f}})
        .Scale("flash", {{0.22f, {0.4f, 0.4f, 1}}, {0.5f, {1.6f, 1.6f, 1}}});
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddState("Idle");
    c->AddState("Merge", clip);
    c->AddTrigger("Play");
    // Starts from any state, Merge itself included, so a second merge during the effect restarts
    // it.
    c->AddAnyStateTransition("Merge").WhenTrigger("Play").ToSelf(true);
    // Returns to Idle once the clip has played to its end.
    c->AddTransition("Merge", "Idle").ExitTime(1.0f);
    return c;
}

// Builds one slot and fills the fields of its ParkingCar. Children are created from back to front:
// sparkles, car, merge copies, flash, then the level badge and the income label, which stay
// readable on top.
engine::GameObject* buildSlot(engine::GameObject* parent, int parkingId, glm::vec2 pos) {
    auto* slot = ui::Box("ParkingCar" + std::to_string(parkingId), parent, pos, kSlotSize);
    slot->SetTag(ParkingCar::TAG);
    slot->AddComponent<engine::Canvas>();  // lets a dragged car draw above the others
    slot->AddComponent<engine::BoxCollider2D>()->SetSize(kTriggerSize);
    auto* car = slot->AddComponent<ParkingCar>();

    auto* sparkles = ui::Box("particleSystem", slot, {0, 0}, {200, 200});
    auto* emitter = sparkles->AddComponent<engine::ParticleEmitter2D>();
    emitter->settings =
        engine::ParticleEmitter2D::Sparkles(engine::Resources::LoadSprite("UI/sparkle"));
    emitter->settings.emitArea = {90.0f, 80.0f};
    // Gives each slot a seed of its own, 1 to 12.
    emitter->SetSeed(static_cast<uint32_t>(parkingId + 1));
    car->particleSystem = emitter;

    auto* carObject = ui::Box("carImage", slot, {0, 6}, {196, 196});
    auto* image = ui::AddImage(carObject, "UI/img_trans");
    image->preserveAspect = true;
    // The button sits on the car's picture, not on the slot, so the pressable object is the 196
    // unit square and not the whole bay.
    car->carImage = carObject->AddComponent<engine::Button>();
    // The fourth character of the name, '1' or '2', picks the field, so the names matter here as
    // well as to the merge clip.
    for (const char* name : {"car1", "car2"}) {
        auto* copy = ui::Picture(name, slot, "UI/img_trans", {0, 6}, {196, 196});
        auto* copyImage = copy->GetComponent<engine::Image>();
        copyImage->preserveAspect = true;
        // Hidden by alpha and not by deactivating, because the merge clip brings the copies back
        // through their alpha alone.
        copyImage->SetAlpha(0.0f);
        (name[3] == '1' ? car->car1 : car->car2) = copyImage;
    }
    auto* flash = ui::Picture("flash", slot, "UI/merge_flash", {0, 0}, {240, 240});
    flash->GetComponent<engine::Image>()->SetAlpha(0.0f);

    // The level number is a child of this badge, so both move and hide together.
    auto* levelBg = ui::Picture("carLevelBg", slot, "UI/img_trans", {-88, 82}, {64, 64});
    car->carLevelBg = levelBg->GetComponent<engine::Image>();
    car->carLevel = ui::Label("carLevel", levelBg, "", {0, 2}, {64, 64}, 34);
    // The car's income per tick just under the car, on the bay's lower edge.
    car->txtIncome = ui::Label("txtIncome", slot, "", {0, -106}, {230, 40}, 32,
                               engine::TextAnchor::MiddleCenter, ui::kGold);
    // Gold on grey asphalt needs a dark edge to read.
    car->txtIncome->outlineColor = ui::kInk;
    car->txtIncome->outlineWidth = 3.0f;

    auto* animator = slot->AddComponent<engine::Animator>();
    // The call builds a fresh controller and clip for each slot.
    animator->SetController(mergeController());
    car->parkingCarAnimator = animator;
    return slot;
}
}  // namespace

// The lot: twelve bays, the slots over them in SORT order ("ParkingCar0" to "ParkingCar11"),
// quick buy below them, the delete zone, the racing car and the coin rain of a boost.
void BuildLotPage(MenuContext& ctx) {
    auto* lot = ui::Fill("parkingCars", ctx.body);
    ctx.hub->parkingCars = lot;
    // Created before the slots and therefore drawn beneath them; the bays are separate objects, so
    // a bay stays in place when its car is dragged away.
    auto* bays = ui::Fill("Bays", lot);
    for (int i = 0; i < kSlots; ++i)
        ui::Picture("Bay" + std::to_string(i), bays, "UI/parking_slot", slotPosition(i),
                    {236, 220});
    for (int i = 0; i < kSlots; ++i) buildSlot(lot, i, slotPosition(i));

    auto* buy = ui::Box("ParkingFastBuy", lot, {0, -500}, {420, 170});
    buy->SetTag(ParkingFastBuy::TAG);
    auto* quickBuy = buy->AddComponent<ParkingFastBuy>();
    // Picture, caption, coin and price are all children of this inner object, so the press scale
    // below shrinks them together while the tagged outer box keeps its size.
    auto* buttonObject = ui::Box("btnBuy", buy, {0, 0}, {420, 170});
    ui::AddImage(buttonObject, "UI/btn_green", true);
    auto* button = buttonObject->AddComponent<engine::Button>();
    button->pressedScale = 0.95f;
    quickBuy->btnBuy = button;
    auto* carPicture =
        ui::Picture("btnFastBuy", buttonObject, "UI/img_trans", {-120, 6}, {150, 150});
    carPicture->GetComponent<engine::Image>()->preserveAspect = true;
    quickBuy->btnFastBuy = carPicture->GetComponent<engine::Image>();
    ui::Label("Caption", buttonObject, ui::Tr("MENU_BUY"), {70, 34}, {240, 60}, 44);
    ui::Picture("CoinIcon", buttonObject, "UI/UI_icon_gold", {-4, -30}, {56, 56});
    quickBuy->txtPrice = ui::Label("txtPrice", buttonObject, "", {122, -30}, {176, 56}, 42,
                                   engine::TextAnchor::MiddleLeft);

    auto* zone =
        ui::Picture("parkingDelete", ctx.body, "UI/parking_delete", {390, -500}, {150, 150});
    // The tag sets this area apart from the slots, which carry ParkingCar::TAG.
    zone->SetTag(ParkingCar::TAG_DELETE);
    zone->AddComponent<engine::BoxCollider2D>();
    // The hub keeps a list of delete zones, and this adds one to it.
    ctx.hub->parkingDelete.emplace_back(zone);

    auto* carRoot = ui::Box("carRoot", ctx.body, {-390, -500}, {150, 150});
    auto* carImage = ui::AddImage(carRoot, "UI/img_trans");
    carImage->preserveAspect = true;
    ctx.hub->carRoot = carRoot->AddComponent<engine::Button>();
    ui::Label("Caption", carRoot, "", {0, -90}, {200, 40}, 28);

    // Hangs on the root, not on the safe-area body, so the coins can fall from the screen's real
    // top. On a 1080 wide 9:16 canvas that edge is at 960, 20 units below this box's centre.
    auto* rain = ui::Box("dropCoins", ctx.root, {0, 980}, {1080, 10});
    auto* emitter = rain->AddComponent<engine::ParticleEmitter2D>();
    emitter->settings =
        engine::ParticleEmitter2D::CoinRain(engine::Resources::LoadSprite("UI/coin_particle"));
    // With this off, activating the object is not meant to start the rain by itself.
    emitter->settings.playOnAwake = false;
    rain->SetActive(false);
    ctx.hub->dropCoins = emitter;
}
