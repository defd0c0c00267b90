#include "lot/CarModelView.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/UIDrawContext.h"
#include "lot/CarDisplayModel.h"

template <class Emit>
void CarModelView::ForEachTriangle(Emit&& emit) const {
    // The viewer looks along +z of the layout space; the tilt brings the roof towards it.
    const glm::mat4 view = glm::rotate(glm::mat4(1.0f), glm::radians(-tilt), glm::vec3(1, 0, 0));
    const glm::vec3 light = glm::normalize(lightDirection);
    for (engine::GameObject* child : gameObject()->children()) {
        if (!child->activeSelf()) continue;
        auto* model = child->GetComponent<CarDisplayModel>();
        if (!model || !model->mesh) continue;
        const glm::mat4 place = view * glm::scale(glm::mat4(1.0f), glm::vec3(zoom)) *
                                glm::translate(glm::mat4(1.0f), child->localPosition()) *
                                glm::mat4_cast(child->localRotation()) *
                                glm::scale(glm::mat4(1.0f), child->localScale());
        const auto& vertices = model->mesh->vertices;
        const auto& indices = model->mesh->indices;
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            const engine::MeshVertex* v[3] = {&vertices[indices[i]], &vertices[indices[i + 1]],
                                              &vertices[indices[i + 2]]};
            glm::vec3 p[3];
            for (int k = 0; k < 3; ++k) p[k] = glm::vec3(place * glm::vec4(v[k]->position, 1.0f));
            const glm::vec3 n = glm::cross(p[1] - p[0], p[2] - p[0]);
            const float len = glm::length(n);
            // Faces turned away from the viewer (who sits at -z) are hidden by the front ones.
            if (len <= 0.0f || n.z >= 0.0f) continue;
            const float shade =
                ambient + (1.0f - ambient) * std::max(0.0f, glm::dot(n / len, light));
            const glm::vec4 base = (v[0]->color + v[1]->color + v[2]->color) / 3.0f;
            Triangle t;
            for (int k = 0; k < 3; ++k) t.p[k] = glm::vec2(p[k]);
            t.color = glm::vec4(glm::vec3(base) * shade, base.a);
            t.depth = (p[0].z + p[1].z + p[2].z) / 3.0f;
            emit(t);
        }
    }
}

int CarModelView::VisibleTriangleCount() const {
    int count = 0;
    ForEachTriangle([&](const Triangle&) { ++count; });
    return count;
}

void CarModelView::Populate(const engine::UIDrawContext& context) {
    std::vector<Triangle> triangles;
    ForEachTriangle([&](const Triangle& t) { triangles.push_back(t); });
    // Farthest first, so nearer faces cover them.
    std::sort(triangles.begin(), triangles.end(),
              [](const Triangle& a, const Triangle& b) { return a.depth > b.depth; });
    const glm::vec4 tint = DrawColor(context.alpha);
    // Flat shading: each triangle is one colour, drawn as a quad whose last corner repeats, so
    // the draw needs no allocation per triangle.
    const glm::vec2 uvs[4] = {glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f)};
    for (const Triangle& t : triangles) {
        const glm::vec2 corners[4] = {t.p[0], t.p[1], t.p[2], t.p[2]};
        context.AddQuad(0, corners, uvs, t.color * tint);
    }
}
