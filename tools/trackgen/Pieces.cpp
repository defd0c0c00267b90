#include "Pieces.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Props.h"

namespace trackgen {
namespace {

constexpr int kRoadLayer = 9;
constexpr uint32_t kWallRed = 0xE8453C;
constexpr uint32_t kWallBlue = 0x3B7BEA;

// A small deterministic random source (the same pieces on every compiler and platform).
class Rng {
public:
    explicit Rng(uint32_t seed) : s_(seed * 2654435761u + 1013904223u) {}
    uint32_t Next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return s_;
    }
    int Int(int lo, int hiInclusive) {
        return lo + static_cast<int>(Next() % (hiInclusive - lo + 1));
    }
    float Float(float lo, float hi) { return lo + (hi - lo) * (Next() % 10000) / 10000.0f; }
    bool Chance(int percent) { return Int(0, 99) < percent; }

private:
    uint32_t s_;
};

// Lays a piece out along its own axis: s runs from the entry (0) to the exit (length), t across
// the road, positive towards the inside of the exit corner.
class Layout {
public:
    Layout(std::string name, int orientation, float length, float width)
        : orientation_(orientation), length_(length), width_(width) {
        root.name = std::move(name);
    }
    float length() const { return length_; }
    float width() const { return width_; }
    float half() const { return width_ * 0.5f; }

    glm::vec3 At(float s, float t, float y = 0.0f) const {
        return orientation_ == 1 ? glm::vec3(-t, y, s) : glm::vec3(-s, y, t);
    }
    // A size given across (t), up and along (s).
    glm::vec3 Size(float across, float up, float along) const {
        return orientation_ == 1 ? glm::vec3(across, up, along) : glm::vec3(along, up, across);
    }
    // The yaw that makes local +z point along the road (forward) or across it towards +t.
    float YawAlong() const { return orientation_ == 1 ? 0.0f : -90.0f; }
    float YawTowardsT(float sign) const {
        if (orientation_ == 1) return sign > 0 ? -90.0f : 90.0f;
        return sign > 0 ? 0.0f : 180.0f;
    }

    void Add(Node n) { root.Add(std::move(n)); }

    // Road (first child), exit and recover markers, kerbs.
    void BuildRoad(bool outPos) {
        float bodyLen = length_ - kJunction;  // from the entry corner's edge to this corner's
        float bodyMid = kJunction * 0.5f + bodyLen * 0.5f;
        Node road;
        road.name = "Road_" + root.name;
        road.layer = kRoadLayer;
        road.roadSurface = true;
        Part tiles;
        tiles.shape = "roadTiles";
        tiles.size = Size(width_, 0.0f, bodyLen);
        tiles.offset = At(bodyMid, 0, 0.0f);
        road.mesh.push_back(tiles);
        tiles.size = Size(kJunction, 0.0f, kJunction);
        tiles.offset = At(length_, 0, 0.0f);
        road.mesh.push_back(tiles);
        Part slab;
        slab.shape = "box";
        slab.color = 0x6E7480;
        slab.size = Size(width_, 1.0f, bodyLen);
        slab.offset = At(bodyMid, 0, -0.52f);
        road.mesh.push_back(slab);
        slab.size = Size(kJunction, 1.0f, kJunction);
        slab.offset = At(length_, 0, -0.52f);
        road.mesh.push_back(slab);
        road.colliders.push_back({Size(width_, 1.0f, bodyLen), At(bodyMid, 0, -0.5f), false});
        road.colliders.push_back({Size(kJunction, 1.0f, kJunction), At(length_, 0, -0.5f), false});
        Add(road);

        Node exit;
        exit.name = "OutputNode";
        exit.position = At(length_, 0);
        Add(exit);
        Node recover;
        recover.name = "RecoverPos";
        recover.tag = "TrackRecoverPos";
        recover.position = At(kJunction * 0.5f + 4.0f, 0);
        Add(recover);
        if (outPos) {
            Node out;
            out.name = "OutPos";
            out.position = At(length_, 0);
            Add(out);
        }

        Node kerbs;
        kerbs.name = "Kerbs";
        for (int side : {-1, 1}) {
            int n = std::max(1, static_cast<int>(bodyLen / 2.0f));
            for (int i = 0; i < n; ++i) {
                Part k;
                k.shape = "box";
                k.color = i % 2 ? 0xF2F4F7 : 0xE8453C;
                float s = kJunction * 0.5f + (i + 0.5f) * bodyLen / n;
                k.size = Size(0.5f, 0.12f, bodyLen / n);
                k.offset = At(s, side * (half() - 0.25f), 0.06f);
                kerbs.mesh.push_back(k);
            }
        }
        Add(kerbs);
    }

    // ---- furnishing, in road coordinates ----
    void CoinTrail(float s0, float s1, float t, float step = 3.0f) {
        for (float s = s0; s <= s1 + 0.01f; s += step) Add(Coin(At(s, t, 1.0f)));
    }
    void DiamondAt(float s, float t) { Add(Diamond(At(s, t, 1.2f))); }
    // A wall on one side covering t from `inner` to the road edge, `len` long.
    void SideWall(float s, int side, float inner, float len, uint32_t color) {
        float w = half() - inner;
        Add(Wall(At(s, side * (inner + w * 0.5f)), Size(w, 1.6f, len), color));
    }
    void SideBlock(float s, int side, float inner) {
        float w = half() - inner;
        Add(RoadBlock(At(s, side * (inner + w * 0.5f)), w, orientation_ == 1));
    }
    // A person beside the road on `side` whose rescue reaches in to `innerT` from the centre
    // line (the trigger runs half a unit behind the person and half a unit past its reach).
    void PersonReaching(float s, int side, int type, float innerT) {
        const float stand = half() + 0.9f;
        Add(Person(type, At(s, side * stand), YawTowardsT(-side), stand - 0.5f - innerT));
    }
    void Boost(float s, float t, float across) {
        glm::vec3 sz = Size(across, 0, 3.0f);
        Add(BoostStrip(At(s, t, 0.0f), {sz.x, sz.z}, At(1.0f, 0.0f) - At(0.0f, 0.0f)));
    }
    void Gift(float s, float t) { Add(GiftBox(At(s, t))); }
    void Decor(int style, int seed) {
        for (float s = 10.0f; s < length_ - 4.0f; s += 13.0f) {
            for (int side : {-1, 1}) {
                float off = half() + 4.0f + static_cast<float>((seed + static_cast<int>(s)) % 5);
                Add(Scenery(style, seed + static_cast<int>(s) + side, At(s, side * off)));
            }
        }
    }

    Node root;

private:
    int orientation_;
    float length_;
    float width_;
};

const char* PoolName(Pool pool) {
    switch (pool) {
        case Pool::Simple:
            return "Simple";
        case Pool::Middle:
            return "Middle";
        case Pool::Hard:
            return "Hard";
        case Pool::Special:
            return "Special";
        case Pool::ForEnd:
            return "Long";
        case Pool::ArenaLevel:
            return "ArenaLevel";
        case Pool::ArenaSpecial:
            return "ArenaSpecial";
        case Pool::ArenaLong:
            return "ArenaLong";
    }
    return "";
}

// Usable space for obstacles between the clear stretches.
struct Span {
    float s0, s1;
};
Span Inner(const Layout& l) { return {kClearStart, l.length() - kClearEnd}; }

// How far from the centre line the furniture that crashes the car begins, by pool. A throw
// through a corner that is a little early or late lands the car a few units off the centre line
// and it stays there along the piece: within these distances it only takes a worse line (fewer
// coins, no diamond, no "Perfect!"); beyond them it meets a wall or a block. The pools of the
// faster, later races keep a narrower lane, never one that only a perfect throw survives.
constexpr float kLaneSimple = 6.2f;
constexpr float kLaneMiddle = 4.9f;
constexpr float kLaneHard = 4.6f;
constexpr float kLaneSpecial = 4.7f;
constexpr float kLaneLong = 6.2f;
// A person waits at the road's edge; the rescue reaches in to this far from the centre line, so
// a car on the line picks up the people on both sides and a careful one those nearer a wall.
constexpr float kReachOnLine = 0.6f;
constexpr float kReachNearWall = 1.6f;

// The first races' pieces keep their obstacles on the side an early throw lands on (towards
// the outside of the exit corner): a late throw carries the car further for the same time off
// the moment, and there the road's edge is the limit.
constexpr int kEarlySide = -1;

void FurnishSimple(Layout& l, int index, Rng& r) {
    Span sp = Inner(l);
    const int side = kEarlySide;  // the side the obstacles take
    l.CoinTrail(sp.s0, sp.s0 + r.Int(4, 7) * 3.0f, 0.0f);
    if (index % 3 != 0) l.SideBlock(r.Float(sp.s0 + 6, sp.s1), side, kLaneSimple);
    // The person waits by the block's side: the line that reaches for them comes near it.
    l.PersonReaching(r.Float(sp.s0, sp.s1), index % 2 ? side : -side, index % 10, kReachOnLine);
    if (index % 4 == 0) l.Boost(sp.s1 - 4.0f, 0.0f, 6.0f);
    if (index % 5 == 2) l.DiamondAt(sp.s1, -side * 2.5f);
}

void FurnishMiddle(Layout& l, int index, Rng& r, float lane = kLaneMiddle) {
    Span sp = Inner(l);
    int side = index % 2 ? -1 : 1;
    int walls = 2 + index % 2;
    float gap = (sp.s1 - sp.s0) / walls;
    for (int i = 0; i < walls; ++i) {
        float s = sp.s0 + gap * (i + 0.5f);
        if (i == 1 && index % 3 == 0)
            l.SideBlock(s, side, lane);
        else
            l.SideWall(s, side, lane, r.Float(4.0f, 7.0f), i % 2 ? kWallBlue : kWallRed);
    }
    // The coins lie just off the line, away from the walls; the diamond between line and wall.
    l.CoinTrail(sp.s0, sp.s1, -side * 1.0f, 3.5f);
    l.DiamondAt(sp.s0 + gap, side * 1.5f);
    l.PersonReaching(r.Float(sp.s0, sp.s1), -side, (index * 3) % 10, kReachOnLine);
    if (index % 2 == 0)
        l.PersonReaching(sp.s0 + gap * 0.5f, side, (index * 7 + 1) % 10, kReachNearWall);
    if (index % 3 == 1) l.Gift(sp.s1 - 2.0f, 0.0f);
    if (index % 4 == 3) l.Boost(sp.s0 + 2.0f, -side * 1.5f, 5.0f);
}

void FurnishHard(Layout& l, int index, Rng& r) {
    Span sp = Inner(l);
    int rows = 4 + index % 3;
    float gap = (sp.s1 - sp.s0) / rows;
    int side = index % 2 ? 1 : -1;
    for (int i = 0; i < rows; ++i) {
        float s = sp.s0 + gap * (i + 0.5f);
        int sd = (i % 2 ? side : -side);
        if (i % 3 == 2)
            l.SideBlock(s, sd, kLaneHard);
        else
            l.SideWall(s, sd, kLaneHard, r.Float(3.0f, 6.0f), i % 2 ? kWallBlue : kWallRed);
        // A diamond just off the line, away from each obstacle: only a precise line takes them.
        if (i % 2 == 0) l.DiamondAt(s, -sd * 1.2f);
    }
    l.CoinTrail(sp.s0, sp.s1, 0.0f, 4.0f);
    l.PersonReaching(sp.s0 + gap * 0.5f, side, index % 10, kReachOnLine);
    l.PersonReaching(sp.s1 - gap * 0.5f, -side, (index + 5) % 10, kReachNearWall);
    l.Gift(sp.s0 + gap * 2.0f, 0.0f);
}

void FurnishSpecial(Layout& l, int index, Rng& r) {
    Span sp = Inner(l);
    int twist = index % 8;
    int side = index >= 8 ? -1 : 1;
    switch (twist) {
        case 0:  // boost runway: a strip every ten units, walls at the far edges
            for (float s = sp.s0; s <= sp.s1; s += 10.0f) l.Boost(s, 0.0f, l.width() - 2.0f);
            l.CoinTrail(sp.s0 + 5, sp.s1, 0.0f, 5.0f);
            l.SideWall((sp.s0 + sp.s1) * 0.5f, 1, l.half() - 1.2f, sp.s1 - sp.s0, kWallBlue);
            l.SideWall((sp.s0 + sp.s1) * 0.5f, -1, l.half() - 1.2f, sp.s1 - sp.s0, kWallBlue);
            l.PersonReaching((sp.s0 + sp.s1) * 0.5f, side, index % 10, kReachOnLine);
            break;
        case 1:  // gift alley: a row of gift boxes down the middle
            for (float s = sp.s0; s <= sp.s1; s += 8.0f) l.Gift(s, 0.0f);
            l.SideBlock(sp.s0 + 6, 1, kLaneSpecial);
            l.SideBlock(sp.s1 - 6, -1, kLaneSpecial);
            l.PersonReaching(sp.s0 + 12, -1, index % 10, kReachOnLine);
            break;
        case 2:  // diamond plaza: a grid of diamonds on a wide road
            for (float s = sp.s0 + 2; s <= sp.s1; s += 6.0f)
                for (float t : {-3.0f, 0.0f, 3.0f}) l.DiamondAt(s, t);
            break;
        case 3:  // rescue street: people on both sides all the way
            for (int i = 0; i < 6; ++i)
                l.PersonReaching(sp.s0 + i * (sp.s1 - sp.s0) / 5.0f, i % 2 ? 1 : -1,
                                 (index + i) % 10, i % 3 == 2 ? kReachNearWall : kReachOnLine);
            l.CoinTrail(sp.s0, sp.s1, 0.0f, 4.0f);
            break;
        case 4:  // narrow bridge: no walls, but little room either
            l.CoinTrail(sp.s0, sp.s1, 0.0f, 2.5f);
            l.DiamondAt((sp.s0 + sp.s1) * 0.5f, 0.0f);
            break;
        case 5:  // gates: walls on both sides leave a gap in the middle
            for (float s = sp.s0 + 2; s <= sp.s1; s += 12.0f) {
                l.SideWall(s, 1, kLaneSpecial, 2.0f, kWallRed);
                l.SideWall(s, -1, kLaneSpecial, 2.0f, kWallRed);
                l.DiamondAt(s, 0.0f);
            }
            break;
        case 6:  // coin carpet: three lanes of coins
            for (float t : {-3.5f, 0.0f, 3.5f}) l.CoinTrail(sp.s0, sp.s1, t, 2.5f);
            l.PersonReaching((sp.s0 + sp.s1) * 0.5f, side, index % 10, kReachOnLine);
            break;
        default:  // road-block gauntlet: blocks on alternating sides, diamonds in the middle
            for (int i = 0; i < 5; ++i) {
                float s = sp.s0 + i * (sp.s1 - sp.s0) / 4.0f;
                l.SideBlock(s, i % 2 ? side : -side, kLaneSpecial);
                l.DiamondAt(s + 3.0f, 0.0f);
            }
            l.PersonReaching(sp.s0 + 3.0f, side, index % 10, kReachNearWall);
            break;
    }
    (void)r;
}

void FurnishLong(Layout& l, int index, Rng& r) {
    Span sp = Inner(l);
    const int side = kEarlySide;
    float len = sp.s1 - sp.s0;
    for (int i = 0; i < 5; ++i) {
        float s = sp.s0 + len * (i + 0.5f) / 5.0f;
        if (i % 2)
            l.SideBlock(s, side, kLaneLong);
        else
            l.SideWall(s, side, kLaneLong, r.Float(5.0f, 9.0f), i % 4 ? kWallBlue : kWallRed);
    }
    l.CoinTrail(sp.s0, sp.s1, -side * 1.0f, 4.0f);
    for (int i = 0; i < 3; ++i) l.DiamondAt(sp.s0 + len * (0.2f + 0.3f * i), side * 1.5f);
    for (int i = 0; i < 3; ++i)
        l.PersonReaching(sp.s0 + len * (0.15f + 0.3f * i), i == 1 ? side : -side,
                         (index + i * 3) % 10, i == 1 ? kReachNearWall : kReachOnLine);
    l.Boost(sp.s0 + len * 0.5f, -side * 1.5f, 5.0f);
    l.Gift(sp.s1 - 4.0f, -side * 1.5f);
    // A coin arch before the exit.
    for (int i = -2; i <= 2; ++i)
        l.Add(Coin(l.At(sp.s1 + 6.0f, -side * 1.0f + i * 1.2f, 2.6f - std::abs(i) * 0.5f)));
}

struct Shape {
    float length, width;
};

Shape ShapeFor(Pool pool, int index) {
    switch (pool) {
        case Pool::Simple:
            return {44.0f + (index * 7) % 17, 15.0f};
        case Pool::Middle:
            return {58.0f + (index * 5) % 25, index % 3 == 0 ? 13.0f : 13.5f};
        case Pool::Hard:
            return {78.0f + (index * 9) % 23, index % 2 ? 12.0f : 12.5f};
        case Pool::Special: {
            int twist = index % 8;
            float w = twist == 2 || twist == 6 ? 14.0f : twist == 4 ? 9.0f : 12.0f;
            return {66.0f + (index * 3) % 13 + (index >= 8 ? 10.0f : 0.0f), w};
        }
        case Pool::ForEnd:
            return {150.0f + (index * 11) % 41, 15.0f};
        case Pool::ArenaLevel:
            return {60.0f + index * 6.0f, 13.0f};
        case Pool::ArenaSpecial:
            return {70.0f + index * 4.0f, 13.0f};
        case Pool::ArenaLong:
            return {120.0f, 15.0f};
    }
    return {60.0f, 12.0f};
}

std::string Two(int i) { return (i < 10 ? "0" : "") + std::to_string(i); }

}  // namespace

Template MakePiece(Pool pool, int index, int orientation) {
    bool arena = pool == Pool::ArenaLevel || pool == Pool::ArenaSpecial || pool == Pool::ArenaLong;
    bool longPiece = pool == Pool::ForEnd || pool == Pool::ArenaLong;
    // The final long pieces serve both orientations and always come last in a course, at an odd
    // position: they run towards +z.
    if (longPiece) orientation = 1;
    std::string name = std::string(longPiece ? "" : (orientation == 1 ? "V_" : "H_")) +
                       PoolName(pool) + "_" + Two(index);
    Shape shape = ShapeFor(pool, index);
    Layout l(name, orientation, shape.length, shape.width);
    l.root.behaviours.push_back({{"type", "Forest"}});
    if (arena) l.root.behaviours.push_back({{"type", "ArenaRoad"}, {"direction", orientation}});
    l.BuildRoad(arena || pool == Pool::ForEnd);
    Rng r(static_cast<uint32_t>(static_cast<int>(pool) * 1000 + index * 10 + orientation));
    switch (pool) {
        case Pool::Simple:
            FurnishSimple(l, index, r);
            break;
        case Pool::Middle:
            FurnishMiddle(l, index, r);
            break;
        case Pool::Hard:
            FurnishHard(l, index, r);
            break;
        case Pool::Special:
            FurnishSpecial(l, index, r);
            break;
        case Pool::ForEnd:
            FurnishLong(l, index, r);
            break;
        case Pool::ArenaLevel:
            FurnishMiddle(l, index, r, kLaneSpecial);
            break;
        case Pool::ArenaSpecial:
            FurnishSpecial(l, index * 2 + 1, r);
            break;
        case Pool::ArenaLong:
            FurnishLong(l, index, r);
            break;
    }
    l.Decor(index % 6, index * 13 + static_cast<int>(pool));
    return {"Run/Track/" + name, l.root};
}

Template MakeClosingPiece(bool lowEnd, bool arena) {
    // Runs towards -x after the last (vertical) piece; a wide plaza with the finish line.
    std::string name = std::string(arena ? "ArenaEnd" : "EndForest") + (lowEnd ? "Low" : "");
    Layout l(name, 0, 70.0f, 20.0f);
    l.root.behaviours.push_back({{"type", "Forest"}});
    if (arena) l.root.behaviours.push_back({{"type", "ArenaRoad"}, {"direction", 0}});
    l.BuildRoad(true);
    Node finish;
    finish.name = "FinishLine";
    finish.tag = "ForestEnd";
    finish.position = l.At(16.0f, 0.0f);
    finish.colliders = {{l.Size(l.width() + 8.0f, 8.0f, 2.0f), {0, 4.0f, 0}, true}};
    // The chequered line on the road.
    for (int i = 0; i < 10; ++i)
        for (int row = 0; row < 2; ++row) {
            Part sq;
            sq.shape = "box";
            sq.color = (i + row) % 2 ? 0x1A1A1A : 0xF4F6F8;
            sq.size = l.Size(2.0f, 0.04f, 1.0f);
            glm::vec3 at = l.At(16.0f - 0.5f + row, -9.0f + i * 2.0f, 0.03f) - l.At(16.0f, 0.0f);
            sq.offset = at;
            finish.mesh.push_back(sq);
        }
    l.Add(finish);
    Node zone;
    zone.name = "EndZone";
    zone.tag = "ForestEndZone";
    zone.position = l.At(40.0f, 0.0f);
    l.Add(zone);
    // The arch over the line; the low-end variant keeps only its posts and banner.
    Node arch;
    arch.name = "FinishArch";
    arch.position = l.At(16.0f, 0.0f);
    for (int side : {-1, 1}) {
        Part post;
        post.shape = "box";
        post.color = 0xF2F4F7;
        post.size = {0.8f, 7.0f, 0.8f};
        post.offset = l.At(16.0f, side * (l.half() + 1.0f), 3.5f) - l.At(16.0f, 0.0f);
        arch.mesh.push_back(post);
    }
    Part banner;
    banner.shape = "box";
    banner.color = 0xE8453C;
    banner.size = l.Size(l.width() + 3.0f, 1.6f, 0.4f);
    banner.offset = {0, 7.4f, 0};
    arch.mesh.push_back(banner);
    if (!lowEnd) {
        for (int i = 0; i < 9; ++i) {
            Part flag;
            flag.shape = "wedge";
            flag.color = i % 2 ? 0xFFC21F : 0x3B7BEA;
            flag.size = l.Size(1.0f, 0.8f, 0.1f);
            flag.offset = l.At(16.0f, -8.0f + i * 2.0f, 6.1f) - l.At(16.0f, 0.0f);
            arch.mesh.push_back(flag);
        }
    }
    l.Add(arch);
    if (!lowEnd) {
        // Spectators cheer along both sides of the plaza (no rescue trigger: scenery only).
        for (int i = 0; i < 10; ++i) {
            Node fan;
            fan.name = "Spectator";
            int side = i % 2 ? 1 : -1;
            fan.position = l.At(24.0f + i * 3.5f, side * (l.half() + 1.5f));
            fan.rotationY = l.YawTowardsT(-side);
            fan.mesh = Figure(i, true);
            l.Add(fan);
        }
        l.Decor(0, 3);
    }
    return {"Run/Track/" + name, l.root};
}

Template MakeStartRoad() {
    // The player's straight start towards +z; the first piece attaches at its far end.
    Layout l("StartRoad", 1, 40.0f, 14.0f);
    l.BuildRoad(true);
    return {"Run/Track/StartRoad", l.root};
}

Template MakeRivalStartRoad() {
    // The rivals' start: one wide road collider named "ai起点" whose parent holds "OutPos".
    Layout l("AIStartRoad", 1, 40.0f, 18.0f);
    l.BuildRoad(true);
    l.root.children[0].name = "ai起点";
    return {"Run/Track/AIStartRoad", l.root};
}

Template MakeCrashVolume() {
    Node n;
    n.name = "PlayerCrashCollider";
    n.tag = "ObsWall";
    // Placed 50 units towards -x and +z of the car and 20 below the road: these extents reach
    // well past the car on every side while the top stays far below the road.
    n.colliders = {{{180.0f, 8.0f, 180.0f}, {0, 0, 0}, true}};
    n.behaviours.push_back({{"type", "PlayerCrashCollider"}});
    return {"Run/PlayerCrashCollider", n};
}

Template MakeFinishPerson(int type) {
    Node n;
    n.name = "SavedPeople" + std::to_string((type + 1) % 10);
    n.mesh = Figure(type, true);
    n.behaviours.push_back({{"type", "SavingPeopleGetOut"}});
    return {"Run/People/Person" + std::to_string(type), n};
}

Template MakeSceneryVariant(int variant) {
    Node n;
    n.name = "CMD" + std::to_string(variant);
    Rng r(static_cast<uint32_t>(900 + variant));
    int style = variant % 6;
    // Around the start: right of the start road and behind the first horizontal piece, clear of
    // the course, which leaves the start towards -x and then +z, and clear of the start road
    // itself (x from -7 to 7, z from -40 to 0).
    for (int i = 0; i < 18; ++i) {
        glm::vec3 at = i % 2 ? glm::vec3(r.Float(14.0f, 40.0f), 0, r.Float(-40.0f, 50.0f))
                             : glm::vec3(r.Float(-70.0f, -13.0f), 0, r.Float(-45.0f, -14.0f));
        n.Add(Scenery(style, variant * 31 + i, at));
    }
    return {"Run/CMD/" + std::to_string(variant), n};
}

Template MakeSceneryHolder() {
    Node n;
    n.name = "CMD";
    for (int v = 0; v < 10; ++v) {
        Node child = MakeSceneryVariant(v).root;
        child.active = false;
        n.Add(std::move(child));
    }
    return {"Run/CMD", n};
}

}  // namespace trackgen
