/*
 * Manages which material a renderer draws with, shared or its own, and lists the renderer in its
 * scene while enabled.
 */
#include "engine/world/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/world/WorldSceneData.h"

namespace engine {

MeshRenderer::MeshRenderer(MeshId mesh, std::shared_ptr<Material> sharedMaterial) : mesh_(mesh) {
    SetSharedMaterial(std::move(sharedMaterial));
}

MeshRenderer::MeshRenderer(MeshId mesh, const Material& material)
    : mesh_(mesh), material_(std::make_shared<Material>(material)), ownsMaterial_(true) {}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    // A null argument becomes a default material, which keeps material_ safe to dereference in
    // material().
    material_ = material ? std::move(material) : std::make_shared<Material>();
    // Dropping ownership makes the next material() call copy again, so edits never reach the newly
    // shared one.
    ownsMaterial_ = false;
}

Material& MeshRenderer::material() {
    if (!ownsMaterial_) {
        material_ = std::make_shared<Material>(*material_);
        ownsMaterial_ = true;
    }
    return *material_;
}

void MeshRenderer::OnEnable() {
    if (auto* world = WorldSceneData::For(gameObject()))
        WorldSceneData::Add(world->renderers, this);
}

void MeshRenderer::OnDisable() {
    if (auto* world = WorldSceneData::For(gameObject()))
        WorldSceneData::Remove(world->renderers, this);
}

}  // namespace engine
