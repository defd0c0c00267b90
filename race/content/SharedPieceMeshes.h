#pragma once
#include "engine/render/RenderTypes.h"

// The track pieces' meshes, one upload per distinct mesh: the pieces are made of a few hundred
// different parts (road tiles, kerbs, posts) repeated thousands of times, so equal vertex data
// shares one renderer mesh, counted, and goes when the last piece holding it lets go.
class SharedPieceMeshes {
public:
    // A mesh of the current renderer with these vertices: an existing one, or a new upload.
    static engine::MeshId Acquire(const engine::MeshData& mesh);
    // Lets go of one hold on a mesh of the current renderer (destroyed with its last one).
    static void Release(engine::MeshId id);
    // Distinct meshes held in the current renderer.
    static int Count();
};
