#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <typeindex>

#include "engine/render/Sprite.h"

namespace engine {

class AudioClip;

// A data asset registered by path, loaded synchronously or "asynchronously" (the registry is in
// memory, so the request is done at once; callers still wait on isDone as with a real loader).
template <class T>
struct ResourceRequest {
    bool isDone = true;
    float progress = 1.0f;
    std::shared_ptr<T> asset;  // null when the path holds nothing of that type
};

// Everything the game loads by resource path ("Car/Car2D/car3", "Music/music2", "I18N/English",
// "Run/VarManager", "Prefabs/FlyText"). Files live under AppPaths::AssetsDir() as the path plus
// an extension. A path that finds nothing logs one clear line (once per path and kind) and
// returns nothing; a path that climbs out of the assets folder ("..", absolute) is refused the
// same way. Loaded sprites, texts and clips are cached until UnloadAll.
class Resources {
public:
    // path + ".png"; its texture comes from Renderer::Get(). Nine-slice borders come from the
    // sprite manifest "Content/sprites.txt" or a sidecar file path + ".border", the sidecar
    // winning; both write them "left top right bottom" in pixels.
    static SpritePtr LoadSprite(const std::string& path);
    // A band of rows of the picture path + ".png", from the share `top` of its height to the
    // share `bottom`, as a sprite of its own with a texture of just those rows: a strip shown out
    // of a big picture costs the strip, not the picture. Cached under the path and the band.
    static SpritePtr LoadSpriteRows(const std::string& path, float top, float bottom);
    // path + ".txt", else path + ".json".
    static std::optional<std::string> LoadText(const std::string& path);
    // path + ".json" (else ".txt") parsed; nothing, with a log line, when it does not parse.
    static std::optional<nlohmann::json> LoadJson(const std::string& path);
    // path + ".wav", else path + ".ogg".
    static std::shared_ptr<AudioClip> LoadAudioClip(const std::string& path);

    // Data assets: C++ objects made by a factory the first time their path is loaded.
    template <class T>
    static void RegisterAsset(const std::string& path,
                              std::function<std::shared_ptr<T>()> factory) {
        RegisterErased(path, std::type_index(typeid(T)),
                       [f = std::move(factory)]() -> std::shared_ptr<void> {
                           return f ? std::shared_ptr<void>(f()) : nullptr;
                       });
    }
    template <class T>
    static std::shared_ptr<T> LoadAsset(const std::string& path) {
        return std::static_pointer_cast<T>(
            LoadErased(path, std::type_index(typeid(T)), typeid(T).name()));
    }
    template <class T>
    static std::shared_ptr<ResourceRequest<T>> LoadAssetAsync(const std::string& path) {
        auto request = std::make_shared<ResourceRequest<T>>();
        request->asset = LoadAsset<T>(path);
        return request;
    }
    static bool HasAsset(const std::string& path);

    // Forgets every loaded sprite, text and clip (textures no one holds any more are destroyed)
    // and every made data asset (their factories stay), and the paths already reported missing.
    static void UnloadAll();
    // Sprites in the cache (each holds a texture).
    static int CachedSpriteCount();
    // Drops the cached sprites under a path prefix that nothing else holds, with their textures
    // (big pictures shown one at a time, like race backgrounds, need not stay cached).
    // `keep` spares paths that are worth keeping anyway.
    static int UnloadUnusedSprites(
        const std::string& prefix,
        const std::function<bool(const std::string& path)>& keep = nullptr);
    // Drops the cached sprites of at least `minPixels` pixels that nothing else holds: a
    // full-screen picture costs megabytes of texture, and the scene that showed it is gone.
    static int UnloadUnusedPictures(int minPixels);
    // Drops the cached sound clips that nothing else holds (no source, no playing voice): a
    // decoded effect is kept whole in memory, and every one a scene ever played stayed.
    static int UnloadUnusedAudioClips();
    // Forgets the registered data assets too (tests).
    static void ClearRegistry();

private:
    using ErasedFactory = std::function<std::shared_ptr<void>()>;
    static void RegisterErased(const std::string& path, std::type_index type,
                               ErasedFactory factory);
    static std::shared_ptr<void> LoadErased(const std::string& path, std::type_index type,
                                            const char* typeName);
};

}  // namespace engine
