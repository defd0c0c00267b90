#pragma once
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/render/Renderer.h"

// A fresh active scene, game time at zero and a portrait window size for every case.
class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneManager::ClearRegistry();
        engine::Engine::RemoveAllSystems();
        engine::Time::Reset();
        engine::Screen::SetSize(540, 960);
    }
    void TearDown() override {
        engine::Engine::RemoveAllSystems();
        engine::SceneManager::ClearRegistry();
    }
};
