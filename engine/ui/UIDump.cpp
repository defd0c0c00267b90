/*
 * Walks a subtree depth first and appends one line per object to a single string; helpers keep
 * names of sprites, texts and coordinates compact and printable.
 */
#include "engine/ui/UIDump.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Escapes newlines, quotes and backslashes, so a text of several lines still takes one line of the
// listing.
std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '\n')
            out += "\\n";
        else if (c == '"' || c == '\\')
            out += std::string("\\") + c;
        else
            out += c;
    }
    return out + "\"";
}

// Rounds to one decimal, and %g drops trailing zeros: 12.34 gives "12.3" and 5.0 gives "5".
std::string number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", std::round(v * 10.0f) / 10.0f);
    return buf;
}

void dump(const GameObject* o, int depth, std::string& out) {
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += o->name();
    if (!o->activeInHierarchy()) out += " [inactive]";
    if (auto* text = o->GetComponent<Text>()) out += " text=" + quoted(text->text());
    if (auto* image = o->GetComponent<Image>()) {
        auto sprite = image->sprite();
        out += " sprite=" + quoted(sprite ? sprite->path : "");
    }
    if (auto* rt = o->GetComponent<RectTransform>()) {
        glm::vec3 c[4];
        rt->GetWorldCorners(c);
        // Taking the minimum and maximum over the four corners keeps the box right for a rotated
        // or mirrored rectangle, whose first corner need not be the lowest.
        glm::vec2 lo(c[0]), hi(c[0]);
        for (auto& p : c) {
            lo = glm::min(lo, glm::vec2(p));
            hi = glm::max(hi, glm::vec2(p));
        }
        out += " rect=(" + number(lo.x) + "," + number(lo.y) + " " + number(hi.x) + "," +
               number(hi.y) + ")";
    }
    out += "\n";
    for (int i = 0; i < o->childCount(); ++i) {
        const GameObject* child = o->GetChild(i);
        // Only children are tested for destruction; the root is listed whatever its state.
        if (!child->destroyed()) dump(child, depth + 1, out);
    }
}

}  // namespace

std::string DumpObjectTree(const GameObject* root) {
    std::string out;
    if (root) dump(root, 0, out);
    return out;
}

}  // namespace engine
