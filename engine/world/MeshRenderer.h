#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/RenderTypes.h"

namespace engine {

// Draws one mesh at its object's transform while enabled and the object is active. Several
// renderers may share one material: `sharedMaterial` is that shared one, and changing it changes
// every renderer that uses it; `material()` gives this renderer its own copy on first use (from
// then on the renderer draws with the copy), so a tint of one car leaves the others alone.
class MeshRenderer : public Component {
    SKID_COMPONENT(MeshRenderer)
public:
    MeshRenderer() = default;
    MeshRenderer(MeshId mesh, std::shared_ptr<Material> sharedMaterial);
    // A material of its own, shared with nobody.
    MeshRenderer(MeshId mesh, const Material& material);

    MeshId mesh() const { return mesh_; }

    // Never null: a renderer without a material draws plain white.
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own copy, made from the shared material the first time it is asked for.
    Material& material();
    bool hasOwnMaterial() const { return ownsMaterial_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    MeshId mesh_ = 0;
    std::shared_ptr<Material> material_ = std::make_shared<Material>();
    bool ownsMaterial_ = false;
};

}  // namespace engine
