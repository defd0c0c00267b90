/*
 * Plays an automation script against the running game, one logic tick at a time. AppHost calls
 * BeforeTick ahead of a logic step, and from there RunDueCommands works through the script's
 * commands in order until one has to wait. A waiting command leaves three things behind for later
 * calls: the ticks still to wait, an optional action per tick and an optional action for the end.
 * Pointer commands push the same platform events into the input system that a window would. A
 * failed command logs its script line, sets the exit code to 1 and marks the script finished,
 * which AppHost checks before it steps the game again.
 */
#include "app/ScriptRunner.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/automation/AutomationHooks.h"
#include "engine/core/FrameTimes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/diagnostics/LiveCounts.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutCheck.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDump.h"

using engine::automation::Command;
using engine::automation::Op;
using engine::automation::Target;

namespace {
long long ticksFor(double seconds) {
    return static_cast<long long>(std::llround(seconds / engine::Time::fixedDeltaTime()));
}
}  // namespace

ScriptRunner::ScriptRunner(engine::automation::Script script, std::string scriptName, Host host)
    : script_(std::move(script)), name_(std::move(scriptName)), host_(std::move(host)) {}

// A target given as a point has no object behind it and yields null, just like a path that finds
// nothing, so callers must check before using the result.
engine::GameObject* ScriptRunner::FindTarget(const Target& t) {
    if (t.point) return nullptr;
    return engine::GameObject::FindObject(t.path);
}

// Turns a target into the window position that pointer events carry. A point is converted straight
// from layout coordinates; an object must exist, be active and have a place on the screen, checked
// in that order so that the message names the first obstacle. The point may be used only when this
// returns true.
bool ScriptRunner::Resolve(const Target& t, glm::vec2& windowPoint, std::string& error) const {
    if (t.point) {
        windowPoint = engine::Canvas::LayoutToWindow(*t.point);
        return true;
    }
    engine::GameObject* o = FindTarget(t);
    if (!o) {
        error = "no object \"" + t.path + "\"";
        return false;
    }
    if (!o->activeInHierarchy()) {
        error = "\"" + t.path + "\" is inactive";
        return false;
    }
    if (!engine::RectTransformUtility::ScreenCenterOf(o, windowPoint)) {
        error = "\"" + t.path + "\" has no place on the screen";
        return false;
    }
    return true;
}

std::string ScriptRunner::TextOf(engine::GameObject* object) {
    // The object's own text, else the first text below it (a button's label).
    if (auto* t = object->GetComponent<engine::Text>()) return t->text();
    if (auto* t = object->GetComponentInChildren<engine::Text>(true)) return t->text();
    return "";
}

void ScriptRunner::PointerMove(const glm::vec2& p) {
    pointer_ = p;
    engine::PlatformEvent e;
    e.type = engine::PlatformEvent::Type::PointerMove;
    e.position = p;
    engine::Input::Push(e);
}

// The move goes first, so the input system has the pointer at the new place before the button goes
// down there.
void ScriptRunner::PointerDown(const glm::vec2& p) {
    PointerMove(p);
    engine::PlatformEvent e;
    e.type = engine::PlatformEvent::Type::PointerDown;
    e.position = p;
    engine::Input::Push(e);
}

void ScriptRunner::PointerUp(const glm::vec2& p) {
    pointer_ = p;
    engine::PlatformEvent e;
    e.type = engine::PlatformEvent::Type::PointerUp;
    e.position = p;
    engine::Input::Push(e);
}

// Returns nothing, so that a command can leave its function with "return Fail(...)". The message
// has the same name:line: form that AppHost gives to parse errors.
void ScriptRunner::Fail(const Command& c, const std::string& message) {
    engine::Log(name_ + ":" + std::to_string(c.line) + ": " + message);
    exitCode_ = 1;
    finished_ = true;
}

// Appends one CSV row of live counts to the file named by the command. The game's own counts
// follow the engine's, and later rows repeat no names, so rows line up with the header only as
// long as the order of the counts stays the same.
void ScriptRunner::WriteStats(const Command& c) {
    const engine::LiveCounts live = engine::CountLive();
    std::vector<std::pair<std::string, long long>> counts = {
        {"rss_kb", live.residentKilobytes},
        {"heap_kb", live.heapKilobytes},
        {"objects", live.objects},
        {"components", live.components},
        {"timers", live.timers},
        {"routines", live.routines},
        {"textures", live.textures},
        {"meshes", live.meshes},
        {"sprites", live.sprites},
        {"glyph_pages", live.glyphPages},
        {"font_sizes", live.fontSizes},
        {"draw_calls", live.drawCalls},
        {"world_scale_pct", live.worldScalePercent}};
    if (auto& game = engine::automation::AutomationHooks::Get().gameCounts) {
        for (auto& entry : game()) counts.push_back(std::move(entry));
    }
    std::error_code ec;
    const auto parent = std::filesystem::path(c.text).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    // A missing file makes file_size set the error code, and an empty one has size 0; both need
    // the header. An earlier failure to create the folder does not linger in the code, since
    // file_size sets it anew, and shows up when the file is opened.
    const bool fresh = std::filesystem::file_size(c.text, ec) == 0 || ec;
    std::ofstream out(c.text, std::ios::app);
    if (!out) return Fail(c, "stats: could not write " + c.text);
    if (fresh) {
        out << "game_seconds,label,scene";
        for (auto& [name, value] : counts) out << ',' << name;
        out << '\n';
    }
    engine::Scene* scene = engine::SceneManager::Active();
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", engine::Time::unscaledTime());
    out << seconds << ',' << c.label << ',' << (scene ? scene->name() : "");
    for (auto& [name, value] : counts) out << ',' << value;
    out << '\n';
    // The stream buffers what is written, so a full disk may first be noticed at this flush.
    if (!out.flush()) Fail(c, "stats: could not write " + c.text);
}

// Appends one row per recorded gap, with the same rule for the header as WriteStats. With no gaps
// a fresh file still gets its header.
void ScriptRunner::WriteFrameTimes(const Command& c) {
    const std::vector<engine::FrameTimes::Gap> gaps = engine::FrameTimes::Take();
    std::error_code ec;
    const auto parent = std::filesystem::path(c.text).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    const bool fresh = std::filesystem::file_size(c.text, ec) == 0 || ec;
    std::ofstream out(c.text, std::ios::app);
    if (!out) return Fail(c, "frametimes: could not write " + c.text);
    if (fresh) out << "label,frame_ms,cpu_ms\n";
    char ms[64];
    for (const auto& gap : gaps) {
        std::snprintf(ms, sizeof ms, "%.3f,%.3f", gap.wallMs, gap.cpuMs);
        out << c.label << ',' << ms << '\n';
    }
    if (!out.flush()) Fail(c, "frametimes: could not write " + c.text);
}

// Call this once before each logic step and check Finished afterwards: the last command can end
// the script here, and then the step is not run.
void ScriptRunner::BeforeTick() {
    // Commands act as if inside the coming tick: a scene load they cause (a "send" that starts a
    // race) waits for the end of that tick instead of destroying the sender mid-call.
    engine::SceneManager::SetInTick(true);
    if (human_) TakeOffers();
    RunDueCommands();
    ++tick_;
    engine::SceneManager::SetInTick(false);
}

// Presses the buttons of the offers registered by the game, for the human-like autopilot. With
// 1/120 s ticks the reading time is 72 ticks: an offer first seen at tick 100 is pressed at tick
// 172 at the earliest and released at the next call.
void ScriptRunner::TakeOffers() {
    // A person reads the offer before pressing: the press comes this long after it appeared
    // (longer than a popup's guard against presses carried over from the race).
    constexpr double kReadSeconds = 0.6;
    const auto& takes = engine::automation::AutomationHooks::Get().humanTakes;
    offers_.resize(takes.size());
    if (releaseOffer_) {
        PointerUp(pointer_);
        releaseOffer_ = false;
    }
    for (size_t i = 0; i < takes.size(); ++i) {
        engine::GameObject* offer = engine::GameObject::FindObject(takes[i].offer);
        OfferSeen& seen = offers_[i];
        if (!offer || !offer->activeInHierarchy()) {
            // Forgetting a vanished offer lets it be timed and pressed afresh when it appears
            // again; while it stays up, the pressed flag keeps it to one press.
            seen = OfferSeen{};
            continue;
        }
        if (seen.since < 0) seen.since = tick_;
        if (seen.pressed || tick_ - seen.since < ticksFor(kReadSeconds)) continue;
        glm::vec2 at;
        std::string error;
        Target button;
        button.path = takes[i].button;
        if (!Resolve(button, at, error)) continue;  // not on the screen yet
        PointerDown(at);
        releaseOffer_ = true;
        seen.pressed = true;
    }
}

// Commands that need no ticks run one after another within a single call. A wait of 3 ticks uses
// up its first in the call that starts it, so the next command starts exactly 3 calls later.
void ScriptRunner::RunDueCommands() {
    // Finish the waiting command first; then start commands until one needs ticks.
    while (!finished_) {
        if (waitTicks_ > 0) {
            --waitTicks_;
            if (perTick_) perTick_(tickIndex_);
            ++tickIndex_;
            return;
        }
        if (onDone_) {
            // The callback is taken out before it runs, because it may ask for another tick; left
            // in place, it would run again after that tick and the script would never move on.
            auto done = std::move(onDone_);
            onDone_ = nullptr;
            done();
            if (waitTicks_ > 0) continue;
        }
        // Without this, the action per tick of a finished drag or waitfor would go on running
        // during the next command's wait.
        perTick_ = nullptr;
        if (next_ >= script_.commands.size()) {
            finished_ = true;
            return;
        }
        Start(script_.commands[next_++]);
    }
}

// Begins one command, with no earlier wait or callback pending. A command that leaves the wait at
// zero is over at once, and the next one starts in the same tick.
void ScriptRunner::Start(const Command& c) {
    tickIndex_ = 0;
    std::string error;
    glm::vec2 a, b;
    auto& hooks = engine::automation::AutomationHooks::Get();
    switch (c.op) {
        case Op::Wait:
            waitTicks_ = ticksFor(c.seconds);
            break;
        case Op::Frames:
            waitTicks_ = c.count;
            break;
        case Op::Tap:
            if (!Resolve(c.target, a, error)) return Fail(c, "tap: " + error);
            // Press and release fall in different ticks, so the game runs a step with the pointer
            // down. The release gets a tick of its own too, before the next command starts.
            PointerDown(a);
            waitTicks_ = 1;
            onDone_ = [this, a] {
                PointerUp(a);
                waitTicks_ = 1;
            };
            break;
        case Op::Press:
            if (!Resolve(c.target, a, error)) return Fail(c, "press: " + error);
            PointerDown(a);
            waitTicks_ = 1;
            break;
        case Op::Release:
            PointerUp(pointer_);
            waitTicks_ = 1;
            break;
        case Op::Hold:
            if (!Resolve(c.target, a, error)) return Fail(c, "hold: " + error);
            PointerDown(a);
            waitTicks_ = std::max(1LL, ticksFor(c.seconds));
            onDone_ = [this, a] {
                PointerUp(a);
                waitTicks_ = 1;
            };
            break;
        case Op::Drag: {
            if (!Resolve(c.target, a, error)) return Fail(c, "drag: " + error);
            // Both ends are resolved before the press, so a bad second target fails without
            // leaving the pointer down.
            if (!Resolve(c.target2, b, error)) return Fail(c, "drag: " + error);
            PointerDown(a);
            const long long steps = std::max(2LL, ticksFor(c.seconds));
            waitTicks_ = steps;
            perTick_ = [this, a, b, steps](long long i) {
                // Counting from i + 1 makes the first tick already move. A drag of 0.25 s has 30
                // steps: the first reaches 1/30 of the way and the 30th reaches b, one tick ahead
                // of the release.
                const float t = static_cast<float>(i + 1) / static_cast<float>(steps);
                PointerMove(a + (b - a) * t);
            };
            onDone_ = [this, b] {
                PointerUp(b);
                waitTicks_ = 1;
            };
            break;
        }
        case Op::Send: {
            engine::GameObject* o = FindTarget(c.target);
            if (!o) return Fail(c, "send: no object \"" + c.target.path + "\"");
            if (!o->SendMessage(c.text))
                return Fail(c, "send: no component of \"" + c.target.path + "\" has a method \"" +
                                   c.text + "\"");
            break;
        }
        case Op::Clock: {
            const auto step = static_cast<int64_t>(c.seconds);  // the parser bounds it
            // Checked before the clock is touched, so a refused step leaves it as it was.
            if (engine::WallClock::NowUnixSeconds() + step < 0)
                return Fail(c, "clock: the step would set the clock before 1970");
            engine::WallClock::Advance(step);
            break;
        }
        case Op::VideoAvailable:
        case Op::VideoUnavailable:
            if (hooks.setVideoAvailable) {
                hooks.setVideoAvailable(c.op == Op::VideoAvailable);
            } else {
                engine::Log("script: the game has no video stand-in to set");
            }
            break;
        case Op::VideoResult:
            if (hooks.setVideoResult) {
                hooks.setVideoResult(c.text);
            } else {
                engine::Log("script: the game has no video stand-in to set");
            }
            break;
        case Op::Seed:
            // Kept as well as applied, because the human-like autopilot is handed this value; a
            // seed command has to come before the autopilot command to affect it.
            seed_ = static_cast<uint32_t>(c.count);
            engine::Random::Seed(seed_);
            break;
        case Op::AutopilotHuman:
            if (hooks.setHumanPlayer) {
                hooks.setHumanPlayer(c.seconds, static_cast<int>(c.count), seed_);
                human_ = true;
            } else {
                engine::Log("script: the game has no autopilot");
            }
            break;
        case Op::AutopilotOn:
        case Op::AutopilotOff:
            human_ = false;
            if (hooks.setAutopilot) {
                hooks.setAutopilot(c.op == Op::AutopilotOn);
            } else {
                engine::Log("script: the game has no autopilot");
            }
            break;
        case Op::Screenshot:
            // Draws the state as of this command, which the last drawn frame may not show when the
            // script draws rarely or not at all.
            if (host_.renderFrame) host_.renderFrame();
            {
                // Only into a folder that exists: a mistyped path must not make folders.
                std::error_code ec;
                const auto parent = std::filesystem::path(c.text).parent_path();
                if (!parent.empty() && !std::filesystem::is_directory(parent, ec))
                    return Fail(c, "screenshot: there is no folder " + parent.string());
            }
            if (!engine::SaveScreenshot(c.text))
                return Fail(c, "screenshot: could not write " + c.text);
            break;
        case Op::ExpectExists:
            if (!FindTarget(c.target))
                return Fail(c, "expected \"" + c.target.path + "\" to exist");
            break;
        case Op::ExpectActive: {
            engine::GameObject* o = FindTarget(c.target);
            if (!o || !o->activeInHierarchy())
                return Fail(c, "expected \"" + c.target.path + "\" to be active");
            break;
        }
        case Op::ExpectInactive: {
            // A bare name finds active objects only, so "not found" also means inactive.
            engine::GameObject* o = FindTarget(c.target);
            if (o && o->activeInHierarchy())
                return Fail(c, "expected \"" + c.target.path + "\" to be inactive");
            break;
        }
        case Op::ExpectText: {
            engine::GameObject* o = FindTarget(c.target);
            if (!o) return Fail(c, "expected \"" + c.target.path + "\" to exist");
            const std::string shown = TextOf(o);
            if (shown != c.text)
                return Fail(c, "expected \"" + c.target.path + "\" to show \"" + c.text +
                                   "\", it shows \"" + shown + "\"");
            break;
        }
        case Op::ExpectFits: {
            engine::GameObject* o = c.hasTarget ? FindTarget(c.target) : nullptr;
            if (c.hasTarget && !o)
                return Fail(c, "expect fits: no object \"" + c.target.path + "\"");
            // The same moment drawn twice: without its texts (what lies behind them, for their
            // contrast), then as the player sees it.
            engine::Bitmap behind, shown;
            if (host_.renderFrame) {
                engine::Text::SetAllHidden(true);
                host_.renderFrame();
                // Texts are shown again straight after the one hidden frame, so that no later
                // frame or check finds them hidden.
                engine::Text::SetAllHidden(false);
                if (!engine::Renderer::Get().ReadPixels(behind)) behind = {};
                host_.renderFrame();
                if (!engine::Renderer::Get().ReadPixels(shown)) shown = {};
            }
            glm::vec2 canvasMin, canvasMax;
            engine::CanvasInWindow(canvasMin, canvasMax);
            std::vector<std::string> problems;
            for (engine::GameObject* root : o ? std::vector<engine::GameObject*>{o}
                                              : engine::SceneManager::Active()->roots()) {
                for (std::string& p : engine::FindTextOverflows(root, canvasMin, canvasMax))
                    problems.push_back(std::move(p));
                for (std::string& p : engine::FindSmallTexts(root))
                    problems.push_back(std::move(p));
                for (std::string& p : engine::FindLowContrastTexts(root, behind, shown))
                    problems.push_back(std::move(p));
            }
            if (!problems.empty()) {
                std::string all;
                for (const std::string& p : problems) all += "\n  " + p;
                return Fail(c, "expected every text to fit, at its least size and in contrast, " +
                                   std::to_string(problems.size()) + " do not:" + all);
            }
            break;
        }
        case Op::Dump: {
            engine::GameObject* o = c.hasTarget ? FindTarget(c.target) : nullptr;
            if (c.hasTarget && !o) return Fail(c, "dump: no object \"" + c.target.path + "\"");
            if (o) {
                std::fputs(engine::DumpObjectTree(o).c_str(), stdout);
            } else {
                for (engine::GameObject* root : engine::SceneManager::Active()->roots())
                    std::fputs(engine::DumpObjectTree(root).c_str(), stdout);
            }
            break;
        }
        case Op::WaitFor: {
            // Looks the object up by path each time, since it may be created or destroyed between
            // ticks and a kept pointer could go stale.
            auto active = [path = c.target.path] {
                engine::GameObject* o = engine::GameObject::FindObject(path);
                return o && o->activeInHierarchy();
            };
            if (active()) break;
            waitTicks_ = std::max(1LL, ticksFor(c.seconds));
            perTick_ = [this, active](long long) {
                // Cuts the wait short. The end action then runs at the next call and looks once
                // more, so the object must still be active after the tick in between.
                if (active()) waitTicks_ = 0;
            };
            onDone_ = [this, c, active] {
                if (!active())
                    Fail(c, "waitfor: \"" + c.target.path + "\" did not become active in time");
            };
            break;
        }
        case Op::Draw:
            // Read by the loop in AppHost::RunScript. A rate of 30 at 120 ticks a second draws
            // every 4th tick; at 0 a window draws every tick and a headless run draws just when a
            // command asks for it.
            drawRate_ = static_cast<int>(c.count);
            break;
        case Op::Stats:
            WriteStats(c);
            break;
        case Op::FrameTimes:
            WriteFrameTimes(c);
            break;
        case Op::Quit:
            finished_ = true;
            break;
    }
}
