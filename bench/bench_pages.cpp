// The turning car of the garage and the new-car popup: one frame's draw of a display model
// through the UI (transform, cull, light and sort its triangles), for the generated models and
// the stand-in.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/AppPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Screen.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "lot/CarDisplayModel.h"
#include "lot/CarModelView.h"

namespace {

void BM_CarModelViewFrame(benchmark::State& state) {
    engine::AppPaths::SetAssetsDir(SKIDLOT_TEST_ASSETS_DIR);
    engine::SceneManager::ClearRegistry();
    engine::Engine::RemoveAllSystems();
    engine::Engine::AddSystem(std::make_shared<engine::UISystem>());
    engine::Screen::SetSize(540, 960);
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* root = engine::GameObject::Create("car3DRoot", canvas);
    engine::RectTransform::Of(root)->SetSizeDelta({600, 400});
    root->AddComponent<CarModelView>()->zoom = 1.5f;
    const int carId = static_cast<int>(state.range(0));
    // -1: the same page without a model, the frame's cost around it.
    if (carId >= 0) {
        CarDisplayModel::Create(root, carId);
        state.counters["triangles"] =
            static_cast<double>(CarDisplayModel::LoadMesh(carId)->indices.size() / 3);
    }
    engine::Engine::Tick();
    for (auto _ : state) {
        engine::Engine::Tick();
        engine::FrameDrawData frame;
        frame.viewportWidth = 540;
        frame.viewportHeight = 960;
        engine::Engine::Draw(frame);
        benchmark::DoNotOptimize(frame.ui.vertices.data());
    }
    engine::SceneManager::UnloadAll();
    engine::Engine::RemoveAllSystems();
}
// No model, car 0, car 38; an id without a model file shows the stand-in.
BENCHMARK(BM_CarModelViewFrame)->Arg(-1)->Arg(0)->Arg(38)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
