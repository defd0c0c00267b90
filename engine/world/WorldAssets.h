#pragma once
#include "engine/render/RenderTypes.h"

namespace engine {

// Small meshes and textures the world components make themselves, created on first use in the
// installed renderer (and made again when another renderer is installed).
class WorldAssets {
public:
    // A 1 x 1 square in the x-y plane, centred, facing both ways (particles).
    static MeshId QuadMesh();
    // A white disc fading out to its rim (smoke, flames).
    static TextureId SoftDotTexture();
    // A white four-pointed star with a soft glow (sparkles).
    static TextureId StarTexture();
};

}  // namespace engine
