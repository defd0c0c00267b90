#pragma once
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/GameLoop.h"
#include "app/ScriptRunner.h"

// Everything a run of the program needs around the game: the window (or the headless
// offscreen surface), the renderer, the audio device, the engine's systems, and the loop that
// plays either the player's input or an automation script. The game and the examples share it.
class AppHost {
public:
    // Opens the window or the headless surface and installs the renderer, audio and systems.
    // Headless runs fall back to drawing nothing when no OpenGL context can be had.
    bool Init(const CommandLine& cl, std::string& error);
    // Loads `startScene` and runs until the window closes, the script ends or the game quits.
    // `scriptText` (with `scriptName` for messages) overrides --script, e.g. a built-in demo.
    int Run(const std::string& startScene, const std::string& scriptText = "",
            const std::string& scriptName = "");
    ~AppHost();

private:
    int RunScript(const std::string& text, const std::string& name);
    CommandLine cl_;
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<GameLoop> loop_;
#ifdef __EMSCRIPTEN__
    // The browser's script loop: one frame at a time, the ticks due in real time before it.
    void RunScriptInBrowser(std::unique_ptr<ScriptRunner> runner);
    void ScriptFrame();
    std::unique_ptr<ScriptRunner> browserScript_;
    double browserLast_ = 0.0;
    double browserBehind_ = 0.0;  // seconds of ticks still due
#endif
};
