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

namespace {
// Copies the text at once while the tap that asked still counts as the player's gesture (the
// asynchronous clipboard as a second try); false when the page may not write the clipboard.
bool writePageClipboard(const std::string& text) {
    return EM_ASM_INT(
               {
                   var text = UTF8ToString($0);
                   Module.skidlotLastShared = text;
                   var copied = false;
                   try {
                       var area = document.createElement('textarea');
                       area.value = text;
                       area.setAttribute('readonly', '');
                       area.style.position = 'fixed';
                       area.style.opacity = '0';
                       document.body.appendChild(area);
                       area.select();
                       copied = document.execCommand('copy');
                       area.remove();
                   } catch (e) {
                   }
                   if (!copied && navigator.clipboard && navigator.clipboard.writeText) {
                       navigator.clipboard.writeText(text).catch(function(){});
                       copied = true;
                   }
                   return copied ? 1 : 0;
               },
               text.c_str()) != 0;
}
}  // namespace

void WebPlatformSide::InstallWeb(Notifier notify) {
    auto side = std::make_shared<WebPlatformSide>(writePageClipboard, std::move(notify));
    PlatformSide::Install(side);
    ConnectAutomation(side);
}

void WebPlatformSide::share(const std::string& text) {
    // The share sheet is the answer the player sees; a sheet the player closes is no failure. A
    // browser that refuses it (no gesture, a blocked permission) copies the text instead.
    const bool sheet =
        EM_ASM_INT(
            {
                if (!navigator.share) return 0;
                var text = UTF8ToString($0);
                Module.skidlotLastShared = text;
                navigator.share({title : 'Skid Lot', text : text}).catch(function(e) {
                    if (e && e.name == 'AbortError') return;
                    console.log('share: the share sheet failed (' + e + '); copying the text');
                    if (navigator.clipboard && navigator.clipboard.writeText)
                        navigator.clipboard.writeText(text).catch(function(){});
                });
                return 1;
            },
            text.c_str()) != 0;
    if (!sheet) {
        DesktopPlatformSide::share(text);
        return;
    }
    engine::Log("share: the browser's share sheet");
}

bool WebPlatformSide::canVibrate() {
    return EM_ASM_INT({ return typeof navigator.vibrate == 'function' ? 1 : 0; }) != 0;
}

void WebPlatformSide::vibrate(int milliseconds) {
    EM_ASM(
        {
            // Each one is noted for a test watching the page.
            (Module.skidlotVibrations = Module.skidlotVibrations || []).push($0);
            navigator.vibrate($0);
        },
        milliseconds);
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
