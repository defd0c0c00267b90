#include "platform/WebPlatformSide.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace {
// The one upload in progress: the page calls back once the chosen file is written.
std::function<void()>& pendingPick() {
    static std::function<void()> picked;
    return picked;
}
}  // namespace

// Called by the page between the game's frames. The import it starts rebuilds the menu, so it
// runs as if inside a tick: the scene it loads replaces the page at the end of the next one
// instead of destroying the page while its own call is still running.
extern "C" EMSCRIPTEN_KEEPALIVE void skidlot_file_picked() {
    auto picked = std::move(pendingPick());
    pendingPick() = nullptr;
    if (!picked) return;
    const bool inTick = engine::SceneManager::InTick();
    engine::SceneManager::SetInTick(true);
    picked();
    engine::SceneManager::SetInTick(inTick);
}

void WebPlatformSide::InstallWeb(ClipboardWriter clipboard, Notifier notify) {
    auto side = std::make_shared<WebPlatformSide>(std::move(clipboard), std::move(notify));
    PlatformSide::Install(side);
    ConnectAutomation(side);
}

bool WebPlatformSide::offerFile(const std::string& path) {
    EM_ASM(
        {
            var path = UTF8ToString($0);
            var blob = new Blob([FS.readFile(path)], {
                type:
                    'application/octet-stream'
            });
            var link = document.createElement('a');
            link.href = URL.createObjectURL(blob);
            link.download = path.split('/').pop();
            document.body.appendChild(link);
            link.click();
            setTimeout(
                function() {
                    URL.revokeObjectURL(link.href);
                    link.remove();
                },
                1000);
        },
        path.c_str());
    engine::Log("progress: offered " + path + " as a download");
    return true;
}

bool WebPlatformSide::pickFile(const std::string& path, std::function<void()> picked) {
    pendingPick() = std::move(picked);
    // The tap that asked is a moment ago, so the browser still lets the page open its file chooser.
    EM_ASM(
        {
            var path = UTF8ToString($0);
            var input = document.createElement('input');
            input.type = 'file';
            input.style.display = 'none';
            input.onchange = function() {
                var file = input.files && input.files[0];
                input.remove();
                if (!file) return;
                file.arrayBuffer().then(function(bytes) {
                    FS.writeFile(path, new Uint8Array(bytes));
                    Module._skidlot_file_picked();
                });
            };
            document.body.appendChild(input);
            input.click();
        },
        path.c_str());
    return true;
}
#endif
