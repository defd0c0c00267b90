#pragma once
#include <functional>
#include <optional>

#include "data/EntityTask.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class GetI18N;

// One cell of the daily task list: caption, progress bar, reward and the claim button.
class TaskScript : public engine::Component {
    SKID_COMPONENT(TaskScript)
public:
    // The bar's full width in layout units; the fill grows from its left edge.
    static constexpr float BAR_WIDTH = 250.0f;
    static constexpr float BAR_HEIGHT = 20.0f;

    engine::Ref<GetI18N> taskTitleText;
    engine::Ref<engine::Image> LIneImage, taskLineChooseImage;
    engine::Ref<engine::Text> taskProgressText;
    engine::Ref<engine::Image> DiamondImage;
    engine::Ref<engine::Text> taskPrizeText;
    engine::Ref<engine::Button> taskReceiveButton;
    engine::Ref<GetI18N> taskReceiveButtonText;
    engine::Ref<engine::GameObject> AlreadyText;
    // The task page's claim of this cell's task, set by the page as it lists the tasks.
    std::function<void(const EntityTask& task)> onTap;
    std::optional<EntityTask> taskData;

    void Start() override;
    void RegisterMethods(engine::Methods& methods) override;

    void SetItem(const EntityTask& task);
    void TaskTapWay();
};
