#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "scenes/mainmenu/MainMenuPages.h"
#include "scenes/ui/UiBuild.h"

namespace {
// The menu's races at the bottom (Start, the modes and their level captions) reach this far up
// from the bottom edge, to 620 under the centre, where the quick-buy row begins: the band hides
// them whole, never cut in half.
constexpr float kRacesBandHeight = 340.0f;

engine::GameObject* bottomBand(const char* name, engine::GameObject* parent, float height) {
    engine::GameObject* band = engine::GameObject::Create(name, parent);
    // Held to the bottom edge across the whole width, as the ad is held to the screen's.
    engine::RectTransform::Of(band)->Set({0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f},
                                         {0.0f, height});
    return band;
}
}  // namespace

engine::GameObject* NativeAdBand(engine::GameObject* page, float height) {
    engine::GameObject* band = bottomBand("NativeAdBand", page, std::max(height, kRacesBandHeight));
    // The page's shade, without the menu showing through.
    ui::AddImage(band, "")->SetColor({ui::kShade.r, ui::kShade.g, ui::kShade.b, 1.0f});
    return bottomBand("heightImage", band, height);
}
