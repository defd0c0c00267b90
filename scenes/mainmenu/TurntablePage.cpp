#include <cmath>
#include <string>
#include <vector>

#include "core/Constants.h"
#include "core/GetI18N.h"
#include "daily/Turntable.h"
#include "data/DBTurntable.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/mainmenu/MainMenuPages.h"
#include "scenes/ui/UiBuild.h"

namespace {
constexpr float kWheelSize = 720.0f;
constexpr float kIconRadius = 235.0f;

// Puts each prize's icon and amount on its sector of the wheel (sector i is centred i x 60
// degrees clockwise from the top). It reads the prize table when the wheel is first shown, after
// the menu's start-up work has brought the database up to date.
class WheelPrizeLabels : public engine::Component {
    SKID_COMPONENT(WheelPrizeLabels)
public:
    void Start() override {
        for (const ResultRow& row : DBTurntable::GetInstance().GetTurntable()) {
            const int id = row.Int("ID");
            const int type = row.Int("REWARD_TYPE");
            const int num = row.Int("REWARD_NUM");
            const float radians =
                static_cast<float>(id * Turntable::SECTOR_DEGREES) * 3.14159265f / 180.0f;
            auto* sector = ui::Box(
                "Prize" + std::to_string(id), gameObject(),
                {kIconRadius * std::sin(radians), kIconRadius * std::cos(radians)}, {150, 190});
            sector->SetLocalEulerAngles(
                {0.0f, 0.0f, -static_cast<float>(id * Turntable::SECTOR_DEGREES)});
            // The amount sits clear below the icon and fits the sector's width.
            ui::Picture("Icon", sector, _Icon(type), {0, 36}, {104, 104});
            _amounts.push_back(
                ui::Label("Amount", sector, _Amount(type, num), {0, -60}, {150, 50}, 40)
                    ->gameObject());
        }
    }

    // Texts are drawn upright in the box their rectangle spans: a rectangle turned with its
    // sector spans a thin box at some angles, which shrank "20" and hid "X10" at rest. Each
    // amount keeps its rectangle level while the wheel and its sectors turn.
    void LateUpdate() override {
        for (engine::GameObject* amount : _amounts) amount->SetRotation(glm::quat(1, 0, 0, 0));
    }

private:
    std::vector<engine::GameObject*> _amounts;

    static const char* _Icon(int type) {
        switch (type) {
            case Constants::REWARD_TYPE_0:
                return "UI/UI_bg2_day1";
            case Constants::REWARD_TYPE_1:
                return "UI/UI_icon_gold";
            case Constants::REWARD_TYPE_2:
                return "UI/UI_pop_gift1";
            default:
                return "UI/icon_card";
        }
    }
    static std::string _Amount(int type, int num) {
        switch (type) {
            case Constants::REWARD_TYPE_1:
                return "X10";  // ten times the quick-buy price
            case Constants::REWARD_TYPE_3:
                return "+" + std::to_string(num) + "%";
            case Constants::REWARD_TYPE_2:
                return "X" + std::to_string(num);
            default:
                return std::to_string(num);
        }
    }
};

GetI18N* localisedLabel(const std::string& name, engine::GameObject* parent, glm::vec2 pos,
                        glm::vec2 size, int fontSize) {
    auto* holder =
        ui::Label(name, parent, "", pos, size, fontSize, engine::TextAnchor::MiddleCenter, ui::kInk)
            ->gameObject()
            ->AddComponent<GetI18N>();
    holder->isOpenLocalize = false;  // the wheel fills it
    return holder;
}
}  // namespace

// The lottery wheel "TurntableRootCanvas": the wheel with its prizes, the pointer, the spin
// button in the hub of the wheel (free, or for a video), the spins left, the refill countdown and
// room for a native ad below the panel.
void BuildTurntablePage(MenuContext& ctx) {
    constexpr float kSpinFace = 150.0f;
    const glm::vec2 size{960, 1300};
    engine::GameObject* page = nullptr;
    engine::GameObject* panel =
        ui::Page("TurntableRootCanvas", ctx.root, ui::Tr("TURNTABLE_TITLE"), size, &page);
    engine::RectTransform::Of(panel)->SetAnchoredPosition({0, 150});

    // Everything is laid out with the page inactive, so the wheel starts with its references set.
    auto* turntable = page->AddComponent<Turntable>();
    turntable->adManager = ctx.ads;

    auto* wheel =
        ui::Picture("Wheel", panel, "UI/turntable_wheel", {0, 110}, {kWheelSize, kWheelSize});
    wheel->AddComponent<WheelPrizeLabels>();
    turntable->turntableObj = wheel;
    ui::Picture("Pointer", panel, "UI/turntable_pointer", {0, 110 + kWheelSize * 0.5f + 10},
                {96, 128});

    turntable->btnGo =
        ui::SpriteButton("btnGo", panel, "UI/turntable_center", {0, 110}, {210, 210});
    // The captions stay on the red face of the button, inside its golden ring.
    ui::Label("Caption", turntable->btnGo->gameObject(), ui::Tr("TURNTABLE_SPIN"), {0, 0},
              {kSpinFace, 80}, 50);
    turntable->btnReward =
        ui::SpriteButton("btnReward", panel, "UI/turntable_center", {0, 110}, {210, 210});
    ui::Picture("Video", turntable->btnReward->gameObject(), "UI/icon_video", {0, 28}, {80, 80});
    ui::Label("Caption", turntable->btnReward->gameObject(), ui::Tr("TURNTABLE_SPIN"), {0, -40},
              {kSpinFace, 60}, 40);
    turntable->btnReward->gameObject()->SetActive(false);

    turntable->textNumber = localisedLabel("textNumber", panel, {0, -360}, {800, 70}, 46);
    turntable->time = localisedLabel("time", panel, {0, -440}, {800, 60}, 38);
    turntable->time->gameObject()->SetActive(false);

    turntable->btnClose = ui::SpriteButton("btnClose", panel, "UI/btn_close",
                                           {size.x * 0.5f - 30, size.y * 0.5f - 30}, {110, 110});

    // The native ad's room under the panel, measured against the full page.
    turntable->heightImage = engine::RectTransform::Of(NativeAdBand(page, 300));
    turntable->referImage = engine::RectTransform::Of(page);
}
