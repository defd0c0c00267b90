/*
 * Takes a snapshot of what the process holds: CountLive gathers totals from the scene, renderer,
 * resource cache and font library, then adds a resident size read from procfs and a heap size from
 * glibc.
 */
#include "engine/diagnostics/LiveCounts.h"

#include <cmath>
#include <fstream>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/text/FontLibrary.h"

namespace engine {

long long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long long kb = 0;
            status >> kb;
            return kb;
        }
        // Drops the rest of a line with another key, up to 4096 characters, so the next word read
        // is a key again.
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

long long HeapKilobytes() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    const struct mallinfo2 info = mallinfo2();
    // uordblks covers blocks inside the arenas and hblkhd those mapped separately, so big
    // allocations show only through the second.
    return static_cast<long long>((info.uordblks + info.hblkhd) / 1024);
#else
    return 0;
#endif
}

LiveCounts CountLive() {
    LiveCounts c;
    c.objects = GameObject::LiveCount();
    c.components = Component::LiveCount();
    // Active() makes and activates an empty scene when there is none, so both counts then come
    // from that one.
    if (Scene* scene = SceneManager::Active()) {
        c.timers = static_cast<long long>(scene->PendingTimerCount());
        c.routines = static_cast<long long>(scene->RoutineCount());
    }
    c.textures = static_cast<long long>(Renderer::Get().LiveTextureCount());
    c.meshes = static_cast<long long>(Renderer::Get().LiveMeshCount());
    // A fraction becomes a whole percent: 0.756 gives 76.
    c.worldScalePercent = std::lround(Renderer::Get().LastWorldScale() * 100.0f);
    c.sprites = Resources::CachedSpriteCount();
    c.glyphPages = FontLibrary::Get().AtlasPageCount();
    c.fontSizes = FontLibrary::Get().OpenSizeCount();
    c.drawCalls = static_cast<long long>(Renderer::Get().LastFrameDrawCalls());
    c.residentKilobytes = ResidentKilobytes();
    c.heapKilobytes = HeapKilobytes();
    return c;
}

}  // namespace engine
