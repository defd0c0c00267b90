/*
 * Builds the people, pickups, obstacles and scenery of a course as trees of nodes made from
 * primitive shapes. Small helpers fill in a single part, the public functions combine parts into a
 * mesh, and most of them add colliders, tags, behaviours or child nodes before returning the
 * finished node by value. The caller chooses the position, and everything inside a prop is given
 * relative to it. Nothing is random and the only shared data are constant tables, so the same
 * arguments give the same prop and the functions can be called in any order.
 */
#include "Props.h"

#include <algorithm>
#include <cmath>

namespace trackgen {
namespace {
// Size holds full extents and offset is the centre, so a box stands on the ground when offset.y is
// half its height. Euler angles are in degrees.
Part Box(glm::vec3 size, glm::vec3 offset, uint32_t color, glm::vec3 euler = glm::vec3(0.0f)) {
    Part p;
    p.shape = "box";
    p.size = size;
    p.offset = offset;
    p.color = color;
    p.euler = euler;
    return p;
}
// The cylinder's axis is vertical until euler turns it, and offset is its middle: a trunk of
// height 2 needs offset.y 1 to start at ground level.
Part Cyl(float r, float h, glm::vec3 offset, uint32_t color, glm::vec3 euler = glm::vec3(0.0f)) {
    Part p;
    p.shape = "cylinder";
    p.radius = r;
    p.height = h;
    p.offset = offset;
    p.color = color;
    p.euler = euler;
    return p;
}
Part Ball(float r, glm::vec3 offset, uint32_t color) {
    Part p;
    p.shape = "sphere";
    p.radius = r;
    p.offset = offset;
    p.color = color;
    return p;
}
Part Octa(float r, float h, glm::vec3 offset, uint32_t color) {
    Part p;
    p.shape = "octahedron";
    p.radius = r;
    p.height = h;
    p.offset = offset;
    p.color = color;
    return p;
}
// The burst left behind by a pickup: a ring of small sparkles around a bright core, so it reads
// as a flash rather than a flat tile from the high follow camera.
Node Effect(const char* name, uint32_t color, float size) {
    Node n;
    n.name = name;
    // Starts hidden, so a fresh pickup shows no burst until something activates this node.
    n.active = false;
    n.mesh = {Octa(size * 0.2f, size * 0.4f, {0, 0, 0}, 0xFFFFFF)};
    for (int i = 0; i < 6; ++i) {
        float a = glm::radians(60.0f * i);
        // Places the sparkles 60 degrees apart on a circle of radius size, alternately below and
        // above the core. With size 0.9 the heights are -0.18 for even i and 0.27 for odd i.
        glm::vec3 at{std::cos(a) * size, (i % 2 ? 0.3f : -0.2f) * size, std::sin(a) * size};
        n.mesh.push_back(Octa(size * 0.18f, size * 0.5f, at, color));
    }
    return n;
}

struct PersonLook {
    uint32_t shirt, pants, skin, hair;
    float height;  // body scale: kids are short
    int extra;     // 0 none, 1 cap, 2 long hair, 3 backpack, 4 hat
};
// The row number is the person's type. Figure clamps to 0..9, so adding or removing rows means
// changing that clamp as well.
const PersonLook kPeople[10] = {
    {0xE8453C, 0x2B3A67, 0xF1C7A1, 0x3B2416, 1.00f, 1},  // red shirt, cap
    {0x3B7BEA, 0x3C4150, 0xC98E62, 0x111111, 1.05f, 0},  // blue shirt
    {0xFFC21F, 0x1E9A52, 0xF6D3B5, 0xD9A23B, 0.95f, 2},  // yellow, long blond hair
    {0x1E9A52, 0x6B4A2B, 0x8D5A3B, 0x1A1A1A, 1.10f, 3},  // green, backpack
    {0xF25FA6, 0xF2F4F7, 0xF1C7A1, 0x7A3E1D, 0.90f, 2},  // pink, long brown hair
    {0xFF8A26, 0x2B3A67, 0xE0AC84, 0x5A5A5A, 1.00f, 4},  // orange, sun hat
    {0x9358EC, 0x30343F, 0xF6D3B5, 0xE0E0E0, 1.00f, 0},  // purple, grey hair
    {0xF2F4F7, 0x27C9E0, 0xC98E62, 0x2B1A10, 0.75f, 1},  // kid in white, cap
    {0x27C9E0, 0xE8453C, 0x8D5A3B, 0x111111, 1.05f, 3},  // cyan, backpack
    {0x3C4150, 0xAAB6C6, 0xF1C7A1, 0xB5651D, 0.80f, 4},  // kid in graphite, hat
};
}  // namespace

// Builds a person with the feet at y 0 and the face towards +z; Person relies on that facing for
// its yaw and its trigger. Every size and offset is multiplied by the row's height, so a short
// figure keeps its proportions and still stands on the ground: at 0.75 the head centre drops from
// 1.8 to 1.35. A type outside the table takes the nearest row, so 12 gives row 9.
std::vector<Part> Figure(int type, bool cheering) {
    const PersonLook& k = kPeople[std::clamp(type, 0, 9)];
    float s = k.height;
    std::vector<Part> parts;
    parts.push_back(Box({0.22f * s, 0.8f * s, 0.26f * s}, {-0.14f * s, 0.4f * s, 0}, k.pants));
    parts.push_back(Box({0.22f * s, 0.8f * s, 0.26f * s}, {0.14f * s, 0.4f * s, 0}, k.pants));
    // This fills Part by position: shape, size, radius, height, offset, euler, colour. The two
    // zeros are the radius and height, which a box does not need. Reordering the fields of Part
    // would break this and the other positional uses below.
    parts.push_back(Part{"roundedBox",
                         {0.62f * s, 0.75f * s, 0.36f * s},
                         0,
                         0,
                         {0, 1.17f * s, 0},
                         {0, 0, 0},
                         k.shirt});
    parts.push_back(Ball(0.25f * s, {0, 1.8f * s, 0}, k.skin));
    // Arms: hanging and one waving on the road; both raised when cheering at the finish.
    float armY = 1.2f * s;
    if (cheering) {
        parts.push_back(Box({0.16f * s, 0.7f * s, 0.16f * s}, {-0.42f * s, armY + 0.45f * s, 0},
                            k.shirt, {0, 0, -20}));
        parts.push_back(Box({0.16f * s, 0.7f * s, 0.16f * s}, {0.42f * s, armY + 0.45f * s, 0},
                            k.shirt, {0, 0, 20}));
    } else {
        parts.push_back(
            Box({0.16f * s, 0.7f * s, 0.16f * s}, {-0.4f * s, armY - 0.05f * s, 0}, k.shirt));
        // The waving arm is centred at 1.55 times the scale, against 1.15 for the hanging one, and
        // tilted outwards from the body's symmetry so that the two arms differ.
        parts.push_back(Box({0.16f * s, 0.7f * s, 0.16f * s}, {0.5f * s, armY + 0.35f * s, 0},
                            k.shirt, {0, 0, 35}));
    }
    switch (k.extra) {
        case 1:  // cap with a peak
            // The cap takes the hair colour, so the hair column of a type 1 row is really the
            // colour of its cap.
            parts.push_back(Cyl(0.26f * s, 0.12f * s, {0, 2.0f * s, 0}, k.hair));
            parts.push_back(
                Box({0.3f * s, 0.04f * s, 0.22f * s}, {0, 1.96f * s, 0.24f * s}, k.hair));
            break;
        case 2:  // long hair
            parts.push_back(
                Box({0.5f * s, 0.55f * s, 0.2f * s}, {0, 1.72f * s, -0.16f * s}, k.hair));
            // The hair ball is slightly larger than the head but sits higher and further back, so
            // it covers the crown while the face still shows in front: at head-centre height the
            // hair reaches about z 0.23 and the face 0.25.
            parts.push_back(Ball(0.26f * s, {0, 1.88f * s, -0.02f * s}, k.hair));
            break;
        case 3:  // backpack
            parts.push_back(Ball(0.2f * s, {0, 1.95f * s, -0.05f * s}, k.hair));
            parts.push_back(
                Box({0.46f * s, 0.5f * s, 0.22f * s}, {0, 1.2f * s, -0.3f * s}, 0x6B4A2B));
            break;
        case 4:  // wide sun hat
            // Both hat parts use a fixed straw colour; the row's hair colour plays no part here.
            parts.push_back(Cyl(0.46f * s, 0.05f * s, {0, 1.98f * s, 0}, 0xF4E3B0));
            parts.push_back(Cyl(0.22f * s, 0.18f * s, {0, 2.08f * s, 0}, 0xF4E3B0));
            break;
        default:  // short hair
            parts.push_back(Ball(0.22f * s, {0, 1.92f * s, -0.04f * s}, k.hair));
            break;
    }
    return parts;
}

// The gold and its bursts are siblings under a plain parent, so the spin applied to the gold does
// not turn the bursts. The position is the coin's centre, not its base.
Node Coin(const glm::vec3& at) {
    Node c;
    c.name = "Coin";
    c.position = at;
    Node gold;
    gold.name = "ObsGold";
    gold.tag = "ObsGold";
    // An upright disc with a darker milled rim and a raised lighter face on both sides; ObsGold
    // spins it about the vertical axis.
    gold.mesh = {Cyl(0.72f, 0.14f, {0, 0, 0}, 0xD99A0B, {90, 0, 0}),
                 Cyl(0.6f, 0.22f, {0, 0, 0}, 0xFFC21F, {90, 0, 0}),
                 Box({0.16f, 0.5f, 0.26f}, {0, 0, 0}, 0xFFE27A)};
    // Slightly larger than the disc, which is 1.44 across, and as deep as it is wide, so the spin
    // hardly changes what it covers. For a coin placed at y 1.0 it spans heights 0.2 to 1.8.
    gold.colliders = {{{1.6f, 1.6f, 1.6f}, {0, 0, 0}, true}};
    gold.behaviours.push_back({{"type", "ObsGold"}});
    c.Add(gold);
    Node boom = Effect("boom", 0xFFE27A, 0.9f);
    boom.behaviours.push_back({{"type", "GoldHide"}});
    c.Add(boom);
    c.Add(Effect("boomTimer", 0xFFF3B0, 0.5f));
    return c;
}

// Has the same structure as Coin: the gem with its collider, and two hidden bursts beside it. The
// position is again the centre, so at y 1.2 the collider spans 0.3 to 2.1.
Node Diamond(const glm::vec3& at) {
    Node c;
    c.name = "Diamond";
    c.position = at;
    Node d;
    d.name = "ObsDiamond";
    d.tag = "ObsDiamond";
    // A tall blue gem: a stretched octahedron with a pale girdle round its widest part.
    d.mesh = {Octa(0.9f, 2.4f, {0, 0, 0}, 0x2E8BFF), Octa(0.95f, 0.34f, {0, 0.18f, 0}, 0x8FE0FF)};
    d.colliders = {{{1.6f, 1.8f, 1.6f}, {0, 0, 0}, true}};
    d.behaviours.push_back({{"type", "ObsDiamond"}});
    c.Add(d);
    Node boom = Effect("boom", 0x3CF3FF, 1.0f);
    boom.behaviours.push_back({{"type", "DiamondHide"}});
    c.Add(boom);
    c.Add(Effect("boomTimer", 0xB8FBFF, 0.6f));
    return c;
}

Node Person(int type, const glm::vec3& at, float yaw, float reach) {
    Node p;
    // Type 0 becomes People1 and type 9 becomes People0. MakeFinishPerson numbers its people in
    // the same way, so one type carries the same digit in both places; change them together.
    p.name = "People" + std::to_string((type + 1) % 10);
    p.position = at;
    p.rotationY = yaw;
    p.mesh = Figure(type, false);
    // A bright ring on the ground marks a person waiting to be picked up.
    p.mesh.push_back(Cyl(0.85f, 0.04f, {0, 0.03f, 0}, 0xFFE27A));
    // The smaller white disc tops out at 0.07 and the yellow one at 0.05, so the yellow shows only
    // as a ring around it.
    p.mesh.push_back(Cyl(0.65f, 0.06f, {0, 0.04f, 0}, 0xF2F4F7));
    Node trigger;
    trigger.name = "Rescue";
    trigger.tag = "ObsHuman";
    // The trigger runs from 0.5 behind the person to reach + 0.5 in front, along local +z, so the
    // yaw must face the road. With reach 3 it is 4 deep and centred at 1.5, covering -0.5 to 3.5;
    // a person standing 0.9 outside the road edge then covers 2.6 of the road.
    trigger.colliders = {
        {{2.4f, 3.0f, reach + 1.0f}, {0, 1.5f, (reach + 1.0f) * 0.5f - 0.5f}, true}};
    p.Add(trigger);
    return p;
}

// The node is not rotated: size.x is the extent along x and size.y the extent along z, so the
// caller swaps them for the other road direction. Forward needs a horizontal component, because a
// zero vector cannot be normalised.
Node BoostStrip(const glm::vec3& at, const glm::vec2& size, const glm::vec3& forward) {
    Node b;
    b.name = "SpeedUp";
    b.position = at;
    // The brighter inner panel is 0.01 higher than the base, which keeps the two top faces from
    // lying in the same plane.
    b.mesh = {Box({size.x, 0.06f, size.y}, {0, 0.03f, 0}, 0x16B888),
              Box({size.x * 0.92f, 0.07f, size.y * 0.92f}, {0, 0.035f, 0}, 0x27E0A0)};
    // Three arrow heads pointing the way the car drives.
    bool alongZ = size.y >= size.x;
    float along = alongZ ? size.y : size.x, across = alongZ ? size.x : size.y;
    glm::vec3 f = glm::normalize(glm::vec3(forward.x, 0, forward.z));
    // Perpendicular to f in the ground plane: f = (0, 0, 1) gives side = (1, 0, 0).
    glm::vec3 side{f.z, 0, -f.x};
    float arm = std::min(across * 0.45f, 1.4f);
    for (int i = -1; i <= 1; ++i) {
        glm::vec3 tip = f * (i * along * 0.3f + arm * 0.35f) + glm::vec3(0, 0.08f, 0);
        for (int s : {-1, 1}) {
            // Arms swept back 37 degrees from the way ahead, overlapping at the tip.
            glm::vec3 back = glm::normalize(-f + side * (0.75f * static_cast<float>(s)));
            // The yaw that turns a box's local +z onto back. For f = (0, 0, 1) and s = 1, back is
            // (0.6, 0, -0.8) and the yaw about 143 degrees.
            float yaw = glm::degrees(std::atan2(back.x, back.z));
            // The 0.2 is half the arm's width and pushes each arm past the tip, so the pair closes
            // into a point. An arm of 1.35 runs from 0.2 ahead of the tip to 1.15 behind it.
            b.mesh.push_back(
                Box({0.4f, 0.03f, arm}, tip + back * (arm * 0.5f - 0.2f), 0xF2FFF8, {0, yaw, 0}));
        }
    }
    b.colliders = {{{size.x, 2.0f, size.y}, {0, 1.0f, 0}, true}};
    return b;
}

// Both looks exist from the start as children, and only Closed is active. The collider belongs to
// the parent, so it does not depend on which child is shown.
Node GiftBox(const glm::vec3& at) {
    Node g;
    g.name = "SpeedDown";
    g.position = at;
    g.colliders = {{{1.8f, 2.0f, 1.8f}, {0, 1.0f, 0}, true}};
    Node closed;
    closed.name = "Closed";
    // The ribbons are 0.02 wider than the lid and rise above it, so they stay visible on every
    // face they cross.
    closed.mesh = {Box({1.3f, 1.1f, 1.3f}, {0, 0.55f, 0}, 0x9358EC),
                   Box({1.4f, 0.25f, 1.4f}, {0, 1.2f, 0}, 0xB57CFF),
                   Box({0.25f, 1.4f, 1.42f}, {0, 0.7f, 0}, 0xFFD23F),
                   Box({1.42f, 1.4f, 0.25f}, {0, 0.7f, 0}, 0xFFD23F),
                   Ball(0.22f, {0, 1.45f, 0}, 0xFFD23F)};
    g.Add(closed);
    Node open;
    open.name = "Open";
    open.active = false;
    open.mesh = {Box({1.3f, 1.1f, 1.3f}, {0, 0.55f, 0}, 0x9358EC),
                 Box({1.4f, 0.25f, 1.4f}, {0, 1.6f, -0.7f}, 0xB57CFF, {-60, 0, 0}),
                 Ball(0.35f, {0, 1.2f, 0}, 0xFFE27A)};
    g.Add(open);
    return g;
}

// The position is the centre of the base; mesh and collider are both lifted by half the height.
// Size is in world axes, as the node has no rotation.
Node Wall(const glm::vec3& at, const glm::vec3& size, uint32_t color) {
    Node w;
    w.name = "Wall";
    w.tag = "ObsWall";
    w.position = at;
    // A solid block with a yellow and black hazard band round its top.
    w.mesh = {Part{"roundedBox", size, 0, 0, {0, size.y * 0.5f, 0}, {0, 0, 0}, color}};
    bool alongZ = size.z >= size.x;
    float along = alongZ ? size.z : size.x;
    // Stripes follow the longer horizontal side and are at least two, so both colours appear. A
    // side of 4.1 gives 6 stripes of about 0.68 each.
    int stripes = std::max(2, static_cast<int>(along / 0.6f));
    for (int i = 0; i < stripes; ++i) {
        float u = ((i + 0.5f) / stripes - 0.5f) * along;
        // The extra 0.06 makes the band stand 0.03 proud of the block on both faces, so its
        // colours are not lost in the block's surface.
        glm::vec3 seg = alongZ ? glm::vec3(size.x + 0.06f, 0.36f, along / stripes)
                               : glm::vec3(along / stripes, 0.36f, size.z + 0.06f);
        glm::vec3 off = alongZ ? glm::vec3(0, size.y * 0.78f, u) : glm::vec3(u, size.y * 0.78f, 0);
        w.mesh.push_back(Box(seg, off, i % 2 ? 0x1E1E24 : 0xFFD21F));
    }
    // Matches the block itself and leaves out the protruding band.
    w.colliders = {{size, {0, size.y * 0.5f, 0}, true}};
    return w;
}

Node RoadBlock(const glm::vec3& at, float width, bool acrossX) {
    Node b;
    b.name = "RoadBlock";
    b.tag = "ObsRoadBlock";
    b.position = at;
    glm::vec3 bar = acrossX ? glm::vec3(width, 0.35f, 0.3f) : glm::vec3(0.3f, 0.35f, width);
    // The top bar in red and white stripes, like a barrier across a closed road.
    int bands = std::max(3, static_cast<int>(width / 0.8f));
    // Each band is centred in its own equal share of the width: for width 2.4 there are three, at
    // -0.8, 0 and 0.8.
    for (int i = 0; i < bands; ++i) {
        float u = ((i + 0.5f) / bands - 0.5f) * width;
        glm::vec3 seg =
            acrossX ? glm::vec3(width / bands, 0.4f, 0.34f) : glm::vec3(0.34f, 0.4f, width / bands);
        glm::vec3 off = acrossX ? glm::vec3(u, 0.9f, 0) : glm::vec3(0, 0.9f, u);
        b.mesh.push_back(Box(seg, off, i % 2 ? 0xF2F4F7 : 0xE8453C));
    }
    b.mesh.push_back(Box(bar * glm::vec3(1, 0.6f, 1), {0, 0.5f, 0}, 0x3C4150));
    // At least two cones, so a narrow barrier is still marked on both halves: width 2.5 puts them
    // at -0.625 and 0.625.
    int cones = std::max(2, static_cast<int>(width / 1.4f));
    for (int i = 0; i < cones; ++i) {
        float u = (i + 0.5f) / cones - 0.5f;
        glm::vec3 off = acrossX ? glm::vec3(u * width, 0, 0.6f) : glm::vec3(0.6f, 0, u * width);
        b.mesh.push_back(Cyl(0.28f, 0.9f, off + glm::vec3(0, 0.45f, 0), 0xFF5A1F));
        b.mesh.push_back(Cyl(0.3f, 0.14f, off + glm::vec3(0, 0.55f, 0), 0xF2F4F7));
    }
    glm::vec3 box = acrossX ? glm::vec3(width, 1.4f, 1.8f) : glm::vec3(1.8f, 1.4f, width);
    // The box is shifted 0.3 towards the cones so that one collider covers both them and the bar:
    // its depth runs from -0.6 to 1.2, and the cones end at 0.9.
    b.colliders = {{box, {acrossX ? 0.0f : 0.3f, 0.7f, acrossX ? 0.3f : 0.0f}, true}};
    return b;
}

// Style picks the theme and must not be negative, since its remainder also indexes the ground
// colour tables. Variant sets the yaw, the scale and, in some themes, a colour, so neighbouring
// props differ yet stay repeatable.
Node Scenery(int style, int variant, const glm::vec3& at) {
    Node n;
    n.name = "Scenery";
    n.position = at;
    n.rotationY = static_cast<float>((variant * 47) % 360);
    // Gives scales from 0.8 to 1.2 for variants of zero or more; variant 7 gives 1.0.
    float k = 0.8f + 0.1f * (variant % 5);
    switch (style % 6) {
        case 0:  // meadow: round trees
            n.mesh = {Cyl(0.3f * k, 2.0f * k, {0, 1.0f * k, 0}, 0x8A5A33),
                      Ball(1.4f * k, {0, 2.8f * k, 0}, variant % 2 ? 0x4FB848 : 0x3D9A3A)};
            break;
        case 1:  // desert: cactus and rock
            n.mesh = {Cyl(0.4f * k, 3.0f * k, {0, 1.5f * k, 0}, 0x5E9B3A),
                      Cyl(0.25f * k, 1.2f * k, {0.6f * k, 1.8f * k, 0}, 0x5E9B3A, {0, 0, -50}),
                      Part{"roundedBox",
                           {1.8f * k, 0.9f * k, 1.4f * k},
                           0,
                           0,
                           {2.0f, 0.45f * k, 0.8f},
                           {0, 20, 0},
                           0xC9925A}};
            break;
        case 2:  // snow: pine and snowman
            n.mesh = {Cyl(0.25f * k, 1.0f * k, {0, 0.5f * k, 0}, 0x6B4A2B),
                      Octa(1.3f * k, 3.2f * k, {0, 2.4f * k, 0}, 0x2F7D5B),
                      Ball(0.6f * k, {2.2f, 0.6f * k, 0}, 0xF4F8FF),
                      Ball(0.42f * k, {2.2f, 1.4f * k, 0}, 0xF4F8FF)};
            break;
        case 3:  // city: block with windows
            n.mesh = {Box({3.0f * k, 5.0f * k, 3.0f * k}, {0, 2.5f * k, 0},
                          variant % 2 ? 0x5A6785 : 0x7A6A8F),
                      Box({3.05f * k, 0.5f * k, 3.05f * k}, {0, 3.5f * k, 0}, 0xFFE27A),
                      Box({3.05f * k, 0.5f * k, 3.05f * k}, {0, 1.8f * k, 0}, 0xFFE27A)};
            break;
        case 4:  // beach: palm and umbrella
            n.mesh = {Cyl(0.22f * k, 3.4f * k, {0, 1.7f * k, 0}, 0xA87B4F, {0, 0, 8}),
                      Octa(1.6f * k, 0.5f * k, {0.2f, 3.5f * k, 0}, 0x3FAE4A),
                      Cyl(0.06f, 2.0f, {2.2f, 1.0f, 0}, 0xF2F4F7),
                      Octa(1.2f, 0.5f, {2.2f, 2.0f, 0}, variant % 2 ? 0xE8453C : 0x3B7BEA)};
            break;
        default:  // autumn forest
            n.mesh = {Cyl(0.3f * k, 2.2f * k, {0, 1.1f * k, 0}, 0x6B4A2B),
                      Ball(1.3f * k, {0, 2.8f * k, 0}, variant % 2 ? 0xE2882B : 0xC9482B),
                      Ball(0.9f * k, {0.7f, 3.4f * k, 0.3f}, 0xF2B630)};
            break;
    }
    // The course floats over the backdrop; each piece of scenery stands on its own little island
    // of ground (a topsoil slab over a tapering block of earth) instead of on thin air.
    static const uint32_t kTop[6] = {0x6CC24A, 0xE8C27A, 0xF4F8FF, 0x9AA3B5, 0xF2D79B, 0xB9B04A};
    // Both tables follow the order of the cases above, so a new style needs an entry in each, and
    // a new modulus wherever 6 is used.
    static const uint32_t kEarth[6] = {0x8A5A33, 0xB07A45, 0x8FA6C0, 0x5E6678, 0xC9925A, 0x7A4E2B};
    int st = style % 6;
    // The top face lies exactly at y 0, where the trunks and buildings begin. The island is not
    // scaled by k.
    n.mesh.push_back(
        Part{"roundedBox", {5.6f, 0.5f, 5.6f}, 0, 0, {0, -0.25f, 0}, {0, 0, 0}, kTop[st]});
    // Reaches from -2.0 up to -0.4, overlapping the topsoil by 0.1 so that no gap opens between
    // them; the lowest block overlaps this one by 0.2 in the same way.
    n.mesh.push_back(
        Part{"roundedBox", {4.8f, 1.6f, 4.8f}, 0, 0, {0, -1.2f, 0}, {0, 0, 0}, kEarth[st]});
    n.mesh.push_back(
        Part{"roundedBox", {2.8f, 1.4f, 2.8f}, 0, 0, {0, -2.5f, 0}, {0, 0, 0}, kEarth[st]});
    return n;
}

}  // namespace trackgen
