// One tick of a menu-sized UI (about 300 objects: a scroll view of tiles with images, texts and
// buttons, a header and a row of buttons), its layout, pointer events and draw submission.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {

// Returns the new object so that callers can chain AddComponent straight onto it.
GameObject* box(const std::string& name, GameObject* parent, glm::vec2 pos, glm::vec2 size) {
    GameObject* o = GameObject::Create(name, parent);
    auto* rt = RectTransform::Of(o);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return o;
}

Text* label(GameObject* parent, const std::string& text, glm::vec2 pos) {
    auto* t = box("Text", parent, pos, {160, 40})->AddComponent<Text>();
    t->SetText(text);
    t->fontSize = 28;
    t->alignment = TextAnchor::MiddleCenter;
    return t;
}

// Builds the whole scene from nothing and returns how many objects it made: canvas and background
// 2, six buttons with labels 12, scroll view and content 2, 72 tiles of four objects 288, so 304.
// The count is kept by hand, so whoever adds an object here must also raise it.
int buildMenu() {
    // Google Benchmark may call a benchmark function several times while it settles the iteration
    // count, so whatever an earlier run left behind is dropped before the new menu is built.
    SceneManager::ClearRegistry();
    Engine::RemoveAllSystems();
    Engine::AddSystem(std::make_shared<UISystem>());
    Time::Reset();
    Input::Reset();
    Screen::SetSize(540, 960);
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = 1;
    sprite->size = {64, 64};
    // A border of 16 on each side of a 64 by 64 sprite leaves a 32 by 32 centre for the sliced
    // tiles below.
    sprite->border = {16, 16, 16, 16};

    GameObject* canvas = GameObject::Create("MainRootCanvas");
    canvas->AddComponent<Canvas>();
    int objects = 1;
    box("Background", canvas, {0, 0}, {1080, 1920})->AddComponent<Image>()->SetSprite(sprite);
    ++objects;
    for (int i = 0; i < 6; ++i) {  // header counters and menu buttons
        // The x positions run -450, -270, -90, 90, 270, 450: a row centred on 0, with gaps of 20
        // between buttons 160 wide.
        GameObject* b =
            box("Btn" + std::to_string(i), canvas, {-450.0f + 180.0f * i, 850}, {160, 120});
        b->AddComponent<Image>()->SetSprite(sprite);
        b->AddComponent<Button>();
        label(b, "12.5K", {0, -40});
        objects += 2;
    }
    GameObject* view = box("Scroll", canvas, {0, -100}, {1000, 1400});
    view->AddComponent<Image>();
    view->AddComponent<RectMask2D>();
    auto* content = RectTransform::Of(GameObject::Create("Content", view));
    // Ties the content to the top edge of the view over its full width, so that added height
    // extends downwards.
    content->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
    // Three cells fit a width of 1000 (3 * 300 + 2 * 20 = 940), so 72 tiles make 24 rows, 7660
    // high against a view of 1400.
    grid->cellSize = {300, 300};
    grid->spacing = {20, 20};
    // The content starts with no height of its own; the fitter takes it from the grid, which gives
    // the scroll view something to scroll.
    content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->SetContent(content);
    scroll->horizontal = false;
    objects += 2;
    for (int i = 0; i < 72; ++i) {  // garage tiles: background, car button, lock, level text
        // The zero position is only a starting value, since the grid places its children.
        GameObject* tile =
            box("CarPlace" + std::to_string(i), content->gameObject(), {0, 0}, {300, 300});
        auto* bg = tile->AddComponent<Image>();
        bg->SetSprite(sprite);
        bg->type = Image::Type::Sliced;
        GameObject* car = box("CarImage", tile, {0, 20}, {220, 160});
        car->AddComponent<Image>()->SetSprite(sprite);
        car->AddComponent<Button>();
        box("ImgLock", tile, {100, 100}, {60, 60})->AddComponent<Image>()->SetSprite(sprite);
        label(tile, "Lv." + std::to_string(i + 1), {0, -110});
        objects += 4;
    }
    // The first tick after creation runs here, outside the timed loops.
    Engine::Tick();
    return objects;
}

void BM_UITickLayoutAndDraw(benchmark::State& state) {
    const int objects = buildMenu();
    FrameDrawData frame;
    size_t vertices = 0;
    for (auto _ : state) {
        Engine::Tick();
        // One frame object serves all iterations; clearing it before the draw keeps the vertex
        // count to a single frame.
        frame.ui.Clear();
        frame.viewportWidth = 540;
        frame.viewportHeight = 960;
        Engine::Draw(frame);
        vertices = frame.ui.vertices.size();
        benchmark::DoNotOptimize(frame.ui.vertices.data());
    }
    state.counters["objects"] = objects;
    state.counters["vertices"] = static_cast<double>(vertices);
    SceneManager::ClearRegistry();
    Engine::RemoveAllSystems();
}
BENCHMARK(BM_UITickLayoutAndDraw)->Unit(benchmark::kMicrosecond);

// The same while a finger drags the list: raycasts and scroll events every tick.
void BM_UITickWhileDragging(benchmark::State& state) {
    buildMenu();
    FrameDrawData frame;
    PlatformEvent e;
    // The press is sent once and gets a tick of its own before timing starts, so the moves in the
    // loop belong to a press already under way. No release follows; the Input::Reset in buildMenu
    // clears the state for the next run.
    e.type = PlatformEvent::Type::PointerDown;
    e.position = {270, 600};
    Input::Push(e);
    Engine::Tick();
    float y = 600.0f;
    for (auto _ : state) {
        // Moves 2 units per tick from 600 down to 300, then jumps back to 600, so the position
        // stays in that range for any number of iterations.
        y = y > 300.0f ? y - 2.0f : 600.0f;
        e.type = PlatformEvent::Type::PointerMove;
        e.position = {270, y};
        Input::Push(e);
        Engine::Tick();
        frame.ui.Clear();
        Engine::Draw(frame);
        benchmark::DoNotOptimize(frame.ui.vertices.data());
    }
    SceneManager::ClearRegistry();
    Engine::RemoveAllSystems();
}
BENCHMARK(BM_UITickWhileDragging)->Unit(benchmark::kMicrosecond);

}  // namespace
