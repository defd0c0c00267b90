/*
 * Generates triangle meshes for basic solids and merges them into larger ones. The shapes are
 * assembled from a few local helpers that append flat quads, triangles, discs or swept profiles to
 * a MeshData, each offsetting its indices by the vertices already there. Vertices are shared only
 * where the normal is continuous, so hard edges get separate copies with their own normals.
 * Polygon outlines are first made counter-clockwise, then cut into triangles for the caps and
 * walked edge by edge for the sides.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

// Corners must run counter-clockwise seen from the side the normal points to, starting at the
// picture's bottom left: v is 1 there because texture rows go downwards. The normal is taken as
// given and not checked against the winding.
void addQuad(MeshData& m, const glm::vec3 p[4], const glm::vec3& normal) {
    const auto base = static_cast<uint32_t>(m.vertices.size());
    const glm::vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (int i = 0; i < 4; ++i) m.vertices.push_back({p[i], normal, uv[i]});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

// The normal comes from the corner order by the right-hand rule, so swapping two corners turns the
// face around. The corners must not lie on one line, as a zero cross product cannot be normalised.
void addTriangle(MeshData& m, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
    const auto base = static_cast<uint32_t>(m.vertices.size());
    m.vertices.push_back({a, n, {0, 1}});
    m.vertices.push_back({b, n, {1, 1}});
    m.vertices.push_back({c, n, {0.5f, 0}});
    for (uint32_t i = 0; i < 3; ++i) m.indices.push_back(base + i);
}

// A surface of revolution around y from a profile of (radius, y, normal radius, normal y)
// points, bottom to top.
struct ProfilePoint {
    float radius, y, nr, ny;
};

// Needs a non-empty profile. Running bottom to top while the angle turns from +x towards -z is
// what makes the triangles face outwards; reversing either one alone would turn them inside out.
MeshData revolve(const std::vector<ProfilePoint>& profile, int segments) {
    MeshData m;
    segments = std::max(segments, 3);
    const float height = profile.back().y - profile.front().y;
    for (size_t r = 0; r < profile.size(); ++r) {
        const ProfilePoint& p = profile[r];
        // One extra vertex closes each ring: it shares the first one's position but has u = 1
        // instead of 0, so the texture does not run backwards across the last segment.
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / segments;
            const float angle = u * glm::two_pi<float>();
            const float cx = std::cos(angle), sz = -std::sin(angle);
            m.vertices.push_back(
                {{p.radius * cx, p.y, p.radius * sz},
                 glm::normalize(glm::vec3(p.nr * cx, p.ny, p.nr * sz)),
                 {u, height > 0 ? 1.0f - (p.y - profile.front().y) / height : 0.0f}});
        }
    }
    const auto ring = static_cast<uint32_t>(segments + 1);
    for (uint32_t r = 0; r + 1 < profile.size(); ++r) {
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            // Corners a and b lie on the lower ring, c and d right above them. With 4 segments a
            // ring has 5 vertices, so the first cell is 0, 1, 5, 6 and gives triangles 0, 1, 6 and
            // 0, 6, 5.
            const uint32_t a = r * ring + s, b = a + 1, c = a + ring, d = c + 1;
            for (uint32_t i : {a, b, d, a, d, c}) m.indices.push_back(i);
        }
    }
    return m;
}

// The rim uses the same angles as revolve, so with equal segments a cap meets the side exactly.
// Its vertices are its own because its normal is vertical. Unlike revolve, it does not clamp
// segments.
void addDisc(MeshData& m, float radius, float y, bool up, int segments) {
    const glm::vec3 n(0, up ? 1.0f : -1.0f, 0);
    const auto center = static_cast<uint32_t>(m.vertices.size());
    m.vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
    for (int s = 0; s <= segments; ++s) {
        const float angle = static_cast<float>(s) / segments * glm::two_pi<float>();
        const float c = std::cos(angle), sn = -std::sin(angle);
        m.vertices.push_back(
            {{radius * c, y, radius * sn}, n, {0.5f + 0.5f * c, 0.5f - 0.5f * sn}});
    }
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
        const uint32_t a = center + 1 + s, b = a + 1;
        if (up) {
            for (uint32_t i : {center, a, b}) m.indices.push_back(i);
        } else {
            for (uint32_t i : {center, b, a}) m.indices.push_back(i);
        }
    }
}

// Shoelace sum: positive for counter-clockwise outlines, negative for clockwise ones. The unit
// square (0,0), (1,0), (1,1), (0,1) sums to 2 and returns 1.
float signedArea(const std::vector<glm::vec2>& p) {
    float area = 0.0f;
    for (size_t i = 0; i < p.size(); ++i) {
        const glm::vec2& a = p[i];
        const glm::vec2& b = p[(i + 1) % p.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

// Positive when c lies to the left of the line from a to b, zero when all three are in line.
float cross2(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Ear clipping of a counter-clockwise simple polygon; returns triangles as index triples.
std::vector<uint32_t> triangulate(const std::vector<glm::vec2>& p) {
    std::vector<uint32_t> result;
    std::vector<uint32_t> left(p.size());
    for (uint32_t i = 0; i < p.size(); ++i) left[i] = i;
    size_t guard = 0;
    // Each pass removes one corner or leaves the loop, so n corners need at most n - 3 passes and
    // the guard is only a backstop.
    while (left.size() > 3 && guard++ < p.size() * p.size()) {
        bool clipped = false;
        for (size_t i = 0; i < left.size(); ++i) {
            const uint32_t ia = left[(i + left.size() - 1) % left.size()], ib = left[i],
                           ic = left[(i + 1) % left.size()];
            // Zero is rejected too: a corner on a straight line would give a triangle without
            // area.
            if (cross2(p[ia], p[ib], p[ic]) <= 0.0f) continue;  // reflex corner
            bool inside = false;
            for (uint32_t j : left) {
                if (j == ia || j == ib || j == ic) continue;
                // A point on the triangle's border counts as inside, so an ear that merely touches
                // another corner is not clipped.
                if (cross2(p[ia], p[ib], p[j]) >= 0 && cross2(p[ib], p[ic], p[j]) >= 0 &&
                    cross2(p[ic], p[ia], p[j]) >= 0) {
                    inside = true;
                    break;
                }
            }
            if (inside) continue;
            result.insert(result.end(), {ia, ib, ic});
            left.erase(left.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // not simple; keep what was clipped
    }
    // The last three corners form the final triangle: a pentagon gives two clipped ears plus this
    // one. After an early break more than three remain and nothing is added.
    if (left.size() == 3) result.insert(result.end(), {left[0], left[1], left[2]});
    return result;
}

}  // namespace

MeshData MeshBuilder::Box(const glm::vec3& size) {
    const glm::vec3 h = size * 0.5f;
    MeshData m;
    struct Face {
        glm::vec3 n, u, v;  // normal, right, up as seen from outside
    };
    const Face faces[6] = {{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
                           {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                           {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}};
    for (const Face& f : faces) {
        // Multiplying by h picks the half size along each axis. For size (2, 4, 6) the front face
        // has c = (0, 0, 3), u = (1, 0, 0) and v = (0, 2, 0), so its corners run from (-1, -2, 3)
        // to (1, 2, 3).
        const glm::vec3 c = f.n * h, u = f.u * h, v = f.v * h;
        const glm::vec3 p[4] = {c - u - v, c + u - v, c + u + v, c - u + v};
        addQuad(m, p, f.n);
    }
    return m;
}

MeshData MeshBuilder::RoundedBox(const glm::vec3& size, float radius, int segments) {
    const glm::vec3 h = size * 0.5f;
    radius = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
    segments = std::max(segments, 1);
    // Past this point radius is positive, which the normals below rely on.
    if (radius <= 0.0f) return Box(size);
    const glm::vec3 inner = h - glm::vec3(radius);
    // Each face is a grid whose lines crowd into the rounded rims; every grid point is then
    // pushed onto the rounded surface around the inner box.
    auto axis = [&](float innerHalf) {
        // Gives 2 * (segments + 1) rising coordinates from one outer side to the other. With
        // innerHalf 0.75, radius 0.25 and 2 segments: -1, -0.927, -0.75, 0.75, 0.927, 1. The wide
        // middle gap is the flat part of the face.
        std::vector<float> t;
        for (int i = 0; i <= segments; ++i)
            t.push_back(-innerHalf - radius * std::cos(static_cast<float>(i) / segments *
                                                       glm::half_pi<float>()));
        for (int i = 0; i <= segments; ++i)
            t.push_back(innerHalf + radius * std::sin(static_cast<float>(i) / segments *
                                                      glm::half_pi<float>()));
        return t;
    };
    MeshData m;
    struct Face {
        int n, u, v;
        float sign;
    };
    // Axis indices chosen so that u x v points along the outward normal.
    const Face faces[6] = {{2, 0, 1, 1},  {2, 1, 0, -1}, {0, 1, 2, 1},
                           {0, 2, 1, -1}, {1, 2, 0, 1},  {1, 0, 2, -1}};
    for (const Face& f : faces) {
        const std::vector<float> us = axis(inner[f.u]), vs = axis(inner[f.v]);
        const auto base = static_cast<uint32_t>(m.vertices.size());
        for (size_t j = 0; j < vs.size(); ++j) {
            for (size_t i = 0; i < us.size(); ++i) {
                glm::vec3 p;
                p[f.n] = f.sign * h[f.n];
                p[f.u] = us[i];
                p[f.v] = vs[j];
                // The nearest point of the inner box. On the flat part p - q is just the face
                // normal times radius; near a rim it tilts. Neighbouring faces start from the same
                // p along their common edge, so they get equal positions and normals and the seam
                // closes.
                const glm::vec3 q = glm::clamp(p, -inner, inner);
                const glm::vec3 n = glm::normalize(p - q);
                m.vertices.push_back({q + n * radius,
                                      n,
                                      {static_cast<float>(i) / (us.size() - 1),
                                       1.0f - static_cast<float>(j) / (vs.size() - 1)}});
            }
        }
        const auto row = static_cast<uint32_t>(us.size());
        for (uint32_t j = 0; j + 1 < vs.size(); ++j) {
            for (uint32_t i = 0; i + 1 < us.size(); ++i) {
                const uint32_t a = base + j * row + i, b = a + 1, c = a + row, d = c + 1;
                for (uint32_t k : {a, b, d, a, d, c}) m.indices.push_back(k);
            }
        }
    }
    return m;
}

MeshData MeshBuilder::Cylinder(float radius, float height, int segments) {
    // Clamped here as well as in revolve, because the discs need the same count.
    segments = std::max(segments, 3);
    const float h = height * 0.5f;
    MeshData m = revolve({{radius, -h, 1, 0}, {radius, h, 1, 0}}, segments);
    addDisc(m, radius, h, true, segments);
    addDisc(m, radius, -h, false, segments);
    return m;
}

MeshData MeshBuilder::Capsule(float radius, float height, int segments, int rings) {
    rings = std::max(rings, 2);
    // Half the length of the straight middle. Radius 0.5 and height 2 give 0.5, so the ends reach
    // y = -1 and 1. A height below twice the radius gives 0, leaving a sphere of the full radius
    // that is taller than asked.
    const float straight = std::max(height * 0.5f - radius, 0.0f);
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= rings; ++i) {  // bottom half-sphere, pole to equator
        const float a = -glm::half_pi<float>() + glm::half_pi<float>() * i / rings;
        profile.push_back(
            {radius * std::cos(a), -straight + radius * std::sin(a), std::cos(a), std::sin(a)});
    }
    // The equator is added a second time, higher by the straight part; the strip between the two
    // equator rings is the cylinder wall.
    for (int i = 0; i <= rings; ++i) {  // top half-sphere, equator to pole
        const float a = glm::half_pi<float>() * i / rings;
        profile.push_back(
            {radius * std::cos(a), straight + radius * std::sin(a), std::cos(a), std::sin(a)});
    }
    // Poles have radius 0; keep their normal vertical.
    profile.front().nr = profile.back().nr = 0.0f;
    return revolve(profile, segments);
}

MeshData MeshBuilder::Sphere(float radius, int segments, int rings) {
    // Here rings counts pole to pole while Capsule counts per half, so 8 becomes 4 and 7 becomes
    // 3.
    return Capsule(radius, 2.0f * radius, segments, std::max(rings / 2, 2));
}

MeshData MeshBuilder::Wedge(const glm::vec3& size) {
    const glm::vec3 h = size * 0.5f;
    MeshData m;
    // Corners: bottom front (+z), bottom back (-z), top back.
    const glm::vec3 bfl(-h.x, -h.y, h.z), bfr(h.x, -h.y, h.z), bbl(-h.x, -h.y, -h.z),
        bbr(h.x, -h.y, -h.z), tbl(-h.x, h.y, -h.z), tbr(h.x, h.y, -h.z);
    // Perpendicular to the ramp, which rises by size.y over size.z: a height of 3 and a length of
    // 4 give (0, 0.8, 0.6).
    const glm::vec3 slope = glm::normalize(glm::vec3(0, size.z, size.y));
    const glm::vec3 top[4] = {bfl, bfr, tbr, tbl};
    addQuad(m, top, slope);
    const glm::vec3 bottom[4] = {bbl, bbr, bfr, bfl};
    addQuad(m, bottom, {0, -1, 0});
    const glm::vec3 back[4] = {bbr, bbl, tbl, tbr};
    addQuad(m, back, {0, 0, -1});
    addTriangle(m, bfr, bbr, tbr);
    addTriangle(m, bbl, bfl, tbl);
    return m;
}

MeshData MeshBuilder::Octahedron(float radius, float height) {
    MeshData m;
    const float h = height * 0.5f;
    const glm::vec3 top(0, h, 0), bottom(0, -h, 0);
    const glm::vec3 ring[4] = {{radius, 0, 0}, {0, 0, -radius}, {-radius, 0, 0}, {0, 0, radius}};
    for (int i = 0; i < 4; ++i) {
        const glm::vec3& a = ring[i];
        const glm::vec3& b = ring[(i + 1) % 4];
        addTriangle(m, a, b, top);
        // a and b are swapped so that the lower faces also point outwards.
        addTriangle(m, b, a, bottom);
    }
    return m;
}

MeshData MeshBuilder::Plane(const glm::vec2& size) {
    MeshData m;
    const float x = size.x * 0.5f, z = size.y * 0.5f;
    // Starts at +z, so the top of the texture lies towards -z.
    const glm::vec3 p[4] = {{-x, 0, z}, {x, 0, z}, {x, 0, -z}, {-x, 0, -z}};
    addQuad(m, p, {0, 1, 0});
    return m;
}

MeshData MeshBuilder::Extrude(const std::vector<glm::vec2>& outline, float depth) {
    MeshData m;
    if (outline.size() < 3) return m;
    std::vector<glm::vec2> p(outline);
    // triangulate and the side normals below both expect counter-clockwise order.
    if (signedArea(p) < 0.0f) std::reverse(p.begin(), p.end());
    glm::vec2 lo = p[0], hi = p[0];
    for (const glm::vec2& q : p) {
        lo = glm::min(lo, q);
        hi = glm::max(hi, q);
    }
    // The floor on span keeps the UV division finite when the outline has no width or height.
    const glm::vec2 center = (lo + hi) * 0.5f, span = glm::max(hi - lo, glm::vec2(1e-6f));
    const float z = depth * 0.5f;
    // One triangulation serves both caps, since each pushes its vertices in the order of p. The
    // back cap swaps two indices per triangle to face -z.
    const std::vector<uint32_t> caps = triangulate(p);
    for (int side = 0; side < 2; ++side) {
        const float zz = side == 0 ? z : -z;
        const glm::vec3 n(0, 0, side == 0 ? 1.0f : -1.0f);
        const auto base = static_cast<uint32_t>(m.vertices.size());
        for (const glm::vec2& q : p) {
            const glm::vec2 uv = (q - lo) / span;
            m.vertices.push_back({{q.x - center.x, q.y - center.y, zz}, n, {uv.x, 1.0f - uv.y}});
        }
        for (size_t i = 0; i + 2 < caps.size(); i += 3) {
            if (side == 0) {
                m.indices.insert(m.indices.end(),
                                 {base + caps[i], base + caps[i + 1], base + caps[i + 2]});
            } else {
                m.indices.insert(m.indices.end(),
                                 {base + caps[i], base + caps[i + 2], base + caps[i + 1]});
            }
        }
    }
    for (size_t i = 0; i < p.size(); ++i) {
        const glm::vec2 a = p[i] - center, b = p[(i + 1) % p.size()] - center;
        const glm::vec2 edge = b - a;
        // Repeated points, such as a last one equal to the first, have no direction to take a
        // normal from.
        if (glm::length(edge) < 1e-6f) continue;
        // The edge turned clockwise, which points out of a counter-clockwise outline: a bottom
        // edge (2, 0) gives (0, -1, 0).
        const glm::vec3 n = glm::normalize(glm::vec3(edge.y, -edge.x, 0));
        const glm::vec3 quad[4] = {{a, z}, {a, -z}, {b, -z}, {b, z}};
        addQuad(m, quad, n);  // seen from outside: counter-clockwise
    }
    return m;
}

// into and part must be different objects, because part is read while into grows.
void MeshBuilder::Append(MeshData& into, const MeshData& part, const glm::mat4& transform,
                         const glm::vec4& color) {
    const auto base = static_cast<uint32_t>(into.vertices.size());
    // The inverse transpose keeps normals perpendicular under uneven scaling. Scaling x by 2 takes
    // the normal (1, 1, 0) to (0.5, 1, 0), still at right angles to the stretched surface
    // direction (2, -1, 0). The transform must be invertible, so no axis may be scaled to zero.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (const MeshVertex& v : part.vertices) {
        into.vertices.push_back({glm::vec3(transform * glm::vec4(v.position, 1.0f)),
                                 glm::normalize(normalMatrix * v.normal), v.uv, v.color * color});
    }
    for (uint32_t i : part.indices) into.indices.push_back(base + i);
    // A mirroring transform turns the winding inside out; flip it back.
    if (glm::determinant(glm::mat3(transform)) < 0.0f) {
        // Starts at the first index just added, leaving earlier parts as they were: with 36
        // indices before and 6 added, it begins at 36.
        for (size_t i = into.indices.size() - part.indices.size(); i + 2 < into.indices.size();
             i += 3)
            std::swap(into.indices[i + 1], into.indices[i + 2]);
    }
}

}  // namespace engine
