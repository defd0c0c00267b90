/*
 * Builds the UI's vertex, index and command lists, merging consecutive shapes with the same
 * texture and clip into one command. AddQuad and AddFan call CommandFor before they append,
 * because a new command takes its firstIndex from the current end of the index list.
 */
#include "engine/render/RenderTypes.h"

namespace engine {
namespace {
bool sameScissor(const ScissorRect& a, const ScissorRect& b) {
    if (a.enabled != b.enabled) return false;
    // Two disabled scissors match whatever their rectangles hold, so leftover numbers don't split
    // a batch.
    if (!a.enabled) return true;
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
}  // namespace

UIDrawCommand& UIDrawList::CommandFor(TextureId texture, const ScissorRect& scissor,
                                      uint32_t indexCount) {
    // Just the last command can grow: joining an earlier one would change the draw order and break
    // its contiguous index range.
    if (commands.empty() || commands.back().texture != texture ||
        !sameScissor(commands.back().scissor, scissor)) {
        commands.push_back({texture, static_cast<uint32_t>(indices.size()), 0, scissor});
    }
    commands.back().indexCount += indexCount;
    return commands.back();
}

void UIDrawList::AddQuad(TextureId texture, const glm::vec2 corners[4], const glm::vec2 uvs[4],
                         const glm::vec4& color, const ScissorRect& scissor) {
    CommandFor(texture, scissor, 6);
    const auto base = static_cast<uint32_t>(vertices.size());
    for (int i = 0; i < 4; ++i) vertices.push_back({corners[i], uvs[i], color});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
}

void UIDrawList::AddFan(TextureId texture, const std::vector<UIVertex>& fan,
                        const ScissorRect& scissor) {
    if (fan.size() < 3) return;
    const auto triangles = static_cast<uint32_t>(fan.size() - 2);
    CommandFor(texture, scissor, triangles * 3);
    const auto base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), fan.begin(), fan.end());
    // Five vertices give triangles 0-1-2, 0-2-3 and 0-3-4, nine indices as reserved above.
    for (uint32_t i = 1; i + 1 < fan.size(); ++i) {
        indices.push_back(base);
        indices.push_back(base + i);
        indices.push_back(base + i + 1);
    }
}

}  // namespace engine
