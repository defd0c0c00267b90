/*
 * Gives the animation tests a clean engine and a way to observe animation events. SetUp clears
 * registries, systems and tweens left by an earlier test before it routes log lines into `log`.
 * Tests then advance frames through RunFor, while CallCounter records the methods that clips call
 * by name.
 */
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Tween.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

// A fresh scene with the animation phase installed; the frame step is 1/120 s.
class AnimTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneManager::ClearRegistry();
        engine::Engine::RemoveAllSystems();
        engine::Engine::AddSystem(std::make_shared<engine::AnimationSystem>());
        engine::Tween::KillAll();
        engine::Time::Reset();
        engine::SetLogSink([this](const std::string& line) { log.push_back(line); });
    }
    void TearDown() override {
        engine::Tween::KillAll();
        engine::SceneManager::ClearRegistry();
        engine::Engine::RemoveAllSystems();
        // The sink captures `this`, so it has to go before the fixture is destroyed.
        engine::SetLogSink(nullptr);
    }
    // Ticks until `seconds` of game time have passed.
    static void RunFor(float seconds) {
        // Adding 0.5 rounds to the nearest frame, so float error cannot drop one: 0.45 s gives 54
        // ticks. The count ignores the time scale, so frames still pass while the game is paused.
        engine::Engine::Step(static_cast<int>(seconds * 120.0f + 0.5f));
    }
    std::vector<std::string> log;
};

// Counts the calls by name it receives, with their text arguments.
class CallCounter : public engine::Component {
    SKID_COMPONENT(CallCounter)
public:
    void RegisterMethods(engine::Methods& m) override {
        for (const char* name : {"Credit", "OnFadeOutComplete", "Tick", "Jump"}) {
            m.AddWithArg(name, [this, name](const engine::MethodArg& arg) {
                ++calls[name];
                if (auto* text = std::get_if<std::string>(&arg)) args.push_back(*text);
                if (auto* number = std::get_if<int>(&arg)) args.push_back(std::to_string(*number));
                // Runs after the count is updated, so a hook may change the animator's state.
                if (onCall) onCall(name);
            });
        }
    }
    std::map<std::string, int> calls;
    std::vector<std::string> args;
    std::function<void(const std::string&)> onCall;
};
