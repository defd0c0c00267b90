#pragma once
#include <memory>
#include <string>

#include "engine/render/RenderTypes.h"

// The road surfaces "Matreial/NewRoadMaterial/0" to "/25": a textured material each, read from the
// picture of the same path (".png") in the assets folder on first use and kept. Callers that
// change a surface take a copy.
class RoadMaterials {
public:
    static constexpr int COUNT = 26;
    static constexpr const char* PATH_PREFIX = "Matreial/NewRoadMaterial/";

    // The surface `id` (0 to 25); an untextured grey surface, with a log line, when the id is out
    // of range or its picture is missing.
    static std::shared_ptr<engine::Material> Load(int id);
    // The same by resource path ("Matreial/NewRoadMaterial/7"); null for any other path.
    static std::shared_ptr<engine::Material> LoadPath(const std::string& path);
    // Road textures uploaded and kept (at most COUNT).
    static int HeldTextureCount();
};
