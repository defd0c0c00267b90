/*
 * Gives a rival a name and keeps its plate readable. Awake draws the name, measures it and sizes
 * the background to fit; Update then turns the plate to the camera and passes the measured half
 * width to WorldLabel. The start event only sets a flag, which changes what FitToView is told.
 */
#include "race/NameCanvasLooKAt.h"

#include <cmath>

#include "core/EventCenter.h"
#include "engine/core/GameObject.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "race/CarName.h"
#include "race/WorldLabel.h"

// Each advance is rounded before it is added, so three characters of 13.4 give 39, not the 40 that
// rounding their sum would give.
int NameCanvasLooKAt::GetFontlen(const std::string& name) {
    // The font chain starts with Arial's metric twin; characters it lacks measure in the face
    // that draws them.
    engine::FontLibrary& fonts = engine::FontLibrary::Get();
    int sum = 0;
    for (char32_t c : engine::DecodeUtf8(name))
        sum += static_cast<int>(std::lround(fonts.MeasureAdvance(c, FONT_SIZE)));
    return sum;
}

void NameCanvasLooKAt::Awake() {
    if (engine::GameObject* t = gameObject()->Find("Text")) text = t->GetComponent<engine::Text>();
    bG = gameObject()->Find("BG");
    mainCamera = engine::GameObject::FindWithTag(engine::Camera::kMainCameraTag);
    const std::string name = CarName::CreateInstance().DrawName();
    if (text) text->SetText(name);
    // The margin is shared by both sides: a name 100 wide gives a plate of 150 and a half width of
    // 75.
    _halfWidth = static_cast<float>(GetFontlen(name) + PLATE_MARGIN) * 0.5f;
    if (bG) bG->SetLocalScale(glm::vec3(_halfWidth * 2.0f, 1.0f, 1.0f));
    EventCenter::AddListener(EventTypeGame::BeginPlaying,
                             EventCallback(this, &NameCanvasLooKAt::BeginPlaying));
    _listening = true;
}

void NameCanvasLooKAt::OnDestroy() {
    // Only a plate whose Awake registered the listener has one to remove.
    if (_listening)
        EventCenter::RemoveListener(EventTypeGame::BeginPlaying,
                                    EventCallback(this, &NameCanvasLooKAt::BeginPlaying));
}

void NameCanvasLooKAt::Update() {
    if (mainCamera) gameObject()->LookAt(mainCamera->position());
    if (text)
        WorldLabel::FitToView(*gameObject(), static_cast<float>(text->fontSize),
                              {_halfWidth, static_cast<float>(FONT_SIZE)}, _raceBegun);
}
