#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

// A fresh scene with the UI system in the frame loop, a screen canvas, and pointer helpers that
// work in layout points (origin top-left of the 1080 x 1920 layout) or canvas units.
class UITest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneManager::ClearRegistry();
        engine::Engine::RemoveAllSystems();
        engine::Engine::AddSystem(std::make_shared<engine::UISystem>());
        engine::Time::Reset();
        engine::Input::Reset();
        engine::Screen::SetSize(540, 960);
        canvasObject = engine::GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<engine::Canvas>();
    }
    void TearDown() override {
        engine::SceneManager::ClearRegistry();
        engine::Engine::RemoveAllSystems();
        engine::Input::Reset();
    }

public:
    // A UI object with a rectangle of `size` centred at `pos` (canvas units, anchors at the
    // parent's centre).
    static engine::GameObject* Box(const std::string& name, engine::GameObject* parent,
                                   glm::vec2 pos, glm::vec2 size) {
        auto* o = engine::GameObject::Create(name, parent);
        auto* rt = engine::RectTransform::Of(o);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return o;
    }

    static void Push(engine::PlatformEvent::Type type, glm::vec2 window) {
        engine::PlatformEvent e;
        e.type = type;
        e.position = window;
        engine::Input::Push(e);
    }
    // Pointer actions at canvas-unit points, one tick each.
    static void PressAt(glm::vec2 canvasPoint) {
        Push(engine::PlatformEvent::Type::PointerDown, engine::Canvas::CanvasToWindow(canvasPoint));
        engine::Engine::Tick();
    }
    static void MoveTo(glm::vec2 canvasPoint) {
        Push(engine::PlatformEvent::Type::PointerMove, engine::Canvas::CanvasToWindow(canvasPoint));
        engine::Engine::Tick();
    }
    static void ReleaseAt(glm::vec2 canvasPoint) {
        Push(engine::PlatformEvent::Type::PointerUp, engine::Canvas::CanvasToWindow(canvasPoint));
        engine::Engine::Tick();
    }
    static void Tap(glm::vec2 canvasPoint) {
        PressAt(canvasPoint);
        ReleaseAt(canvasPoint);
    }
    // Press, move in `steps` ticks, release at the end.
    static void Drag(glm::vec2 from, glm::vec2 to, int steps = 5) {
        PressAt(from);
        for (int i = 1; i <= steps; ++i)
            MoveTo(from + (to - from) * (static_cast<float>(i) / steps));
        ReleaseAt(to);
    }

    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
};
