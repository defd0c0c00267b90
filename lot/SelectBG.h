#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class ScrollRect;
}  // namespace engine
class GetI18N;

// One scenery entry of the background page before a Level race: locked until level ID × 10,
// and when its toggle turns on it becomes the scenery of the next race.
class SelectBG : public engine::Component {
    SKID_COMPONENT(SelectBG)
public:
    int ID = 0;
    engine::Ref<engine::GameObject> lockImg;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<GetI18N> text;

    // The scenery a player of `level` starts with: 5 from level 51, else level / 10.
    static int DefaultScenery(int level);

    void Start() override;
    void ToggleBG(bool isOn);
};
