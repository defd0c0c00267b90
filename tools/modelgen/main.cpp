// Builds the low-poly car models as glTF files: "CarFbx/<table name>.gltf" (race) and
// "Car/Car3D/car<id>.gltf" (garage), the same car for the same id, nose towards +z, plus a
// contact sheet of all 39. Usage: modelgen ASSETS_DIR
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/GltfModel.h"
#include "engine/render/MeshBuilder.h"

namespace fs = std::filesystem;
using engine::GltfModel;
using engine::MeshBuilder;
using engine::MeshData;

namespace {

// Also decides which car is golden (the last id) and how many rows the contact sheet has. Each id
// needs its entry in the name table, because a missing one would be a null pointer.
constexpr int kCars = 39;
// The race model's name at each car id.
const std::array<const char*, kCars> kModelNames{
    "car0",   "car1",  "car6",  "car2",  "car29", "car8",  "car7",  "car19", "car24", "car20",
    "car23",  "car9",  "car3",  "car17", "car16", "car27", "car15", "car14", "car30", "car21",
    "car11",  "car12", "car18", "car13", "car4",  "car5",  "car10", "car28", "car31", "car22",
    "car311", "car32", "car33", "car34", "car35", "car37", "car38", "car39", "car40"};

// The menu sprites' palette and ladder, so a car looks the same in 2D and 3D: five body families
// up the levels (hatch, sedan, muscle, sports, hyper), paints stepping by five, neon from id 30,
// the last one golden.
const uint32_t kPaints[] = {0xE8453C, 0x3B7BEA, 0xFFC21F, 0x1E9A52, 0xFF8A26, 0x9358EC,
                            0x3C4150, 0xF2F4F7, 0xF25FA6, 0x27C9E0, 0x8BD13E, 0xAAB6C6};
// Picked by id % 4, so the modulus has to change with the length of this table; the same holds for
// the paints and their % 12.
const uint32_t kGlows[] = {0x3CF3FF, 0xFF4FD8, 0xFFE34D, 0x7CFF6B};

// Sizes in model units: width along x, heights along y, lengths along z. A negative cabinOffset
// moves the cabin towards the tail, and round is the body's corner radius.
struct Family {
    float length, width, bodyHeight, cabinLength, cabinHeight, cabinOffset, round;
};
const Family kFamilies[] = {
    {2.3f, 1.30f, 0.55f, 1.25f, 0.50f, -0.10f, 0.22f},   // hatch
    {2.7f, 1.25f, 0.50f, 1.20f, 0.42f, -0.10f, 0.14f},   // sedan
    {2.8f, 1.40f, 0.55f, 1.05f, 0.38f, -0.35f, 0.08f},   // muscle
    {2.75f, 1.40f, 0.42f, 0.95f, 0.32f, -0.15f, 0.12f},  // sports
    {2.9f, 1.45f, 0.36f, 1.10f, 0.28f, 0.05f, 0.10f},    // hyper
};

// Splits 0xRRGGBB into channels from 0 to 1 with alpha 1 and no gamma conversion: 0xFF8A26 becomes
// about (1, 0.54, 0.15).
glm::vec4 Rgb(uint32_t c) {
    return {((c >> 16) & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, (c & 0xFF) / 255.0f, 1.0f};
}

// Collects the car as a flat list of nodes. Every node is also a root, so its position is relative
// to the car itself, not to another part.
struct Builder {
    GltfModel model;
    // The mesh is moved into the new node, and the name serves for its material too. Names may
    // repeat, as with the stripes and lights. Returns the node's index.
    int Add(const std::string& name, MeshData mesh, uint32_t color, glm::vec3 at) {
        GltfModel::Node n;
        n.name = name;
        n.position = at;
        GltfModel::Part p;
        p.mesh = std::move(mesh);
        p.baseColor = Rgb(color);
        p.material = name;
        n.parts.push_back(std::move(p));
        model.nodes.push_back(std::move(n));
        model.roots.push_back(static_cast<int>(model.nodes.size()) - 1);
        return model.roots.back();
    }
};

// Derives everything from the id without randomness, so repeated runs give the same car. Id 13,
// for example, is family 1 with variant v = 5: length 2.7 - 0.03 = 2.67, width 1.25 + 0.04 = 1.29,
// paint (65 + 1) % 12 = 6.
GltfModel MakeCar(int id) {
    int family = std::min(id / 8, 4), v = id % 8;
    Family f = kFamilies[family];
    f.length += (v % 4 - 1.5f) * 0.06f;
    f.width += ((v / 2) % 3 - 1) * 0.04f;
    uint32_t paint = kPaints[(id * 5 + family) % 12];
    // The white, yellow and light green paints get dark blue trim, since the white or yellow trim
    // of the other cars would hardly show on them.
    bool light = paint == 0xF2F4F7 || paint == 0xFFC21F || paint == 0x8BD13E;
    uint32_t trim = light ? 0x2B3A67 : (id % 3 == 2 ? 0xFFD23F : 0xFFFFFF);
    bool golden = id == kCars - 1;
    // Comes after the normal choice and replaces both colours. The last car belongs to family 4,
    // whose roof takes the body paint, so its roof turns golden as well.
    if (golden) {
        paint = 0xF2B630;
        trim = 0x2B2F3A;
    }
    Builder b;
    float wheelR = 0.26f + family * 0.015f;
    // The body's underside lies just below the wheel centres, so the wheels reach up beside the
    // body while their lowest point is at y = 0.
    float rideY = wheelR * 0.9f;
    b.Add("Body", MeshBuilder::RoundedBox({f.width, f.bodyHeight, f.length}, f.round, 3), paint,
          {0, rideY + f.bodyHeight * 0.5f, 0});
    // The sports and hyper families get a lower, wedge-shaped nose.
    if (family >= 3) {
        MeshData nose = MeshBuilder::Wedge({f.width * 0.92f, f.bodyHeight * 0.5f, f.length * 0.3f});
        b.Add("Nose", nose, paint,
              {0, rideY + f.bodyHeight + f.bodyHeight * 0.22f, f.length * 0.3f});
    }
    // Remainder 1 gives a pale roof, 2 a dark one and 0 the body paint. Id 13: (10 + 1) % 3 = 2,
    // dark.
    uint32_t roof = family == 4 ? paint
                                : ((v * 2 + family) % 3 == 1   ? 0xF4F6F8
                                   : (v * 2 + family) % 3 == 2 ? 0x30343F
                                                               : paint);
    // The 0.04 sinks the cabin into the body so that no gap shows between them.
    float cabinY = rideY + f.bodyHeight + f.cabinHeight * 0.5f - 0.04f;
    b.Add("Cabin",
          MeshBuilder::RoundedBox({f.width * 0.82f, f.cabinHeight, f.cabinLength},
                                  f.cabinHeight * 0.3f, 2),
          roof, {0, cabinY, f.cabinOffset});
    // Slightly wider than the cabin but shorter, so the glass shows along the sides and stops
    // short of the front and rear ends.
    b.Add("Glass", MeshBuilder::Box({f.width * 0.84f, f.cabinHeight * 0.55f, f.cabinLength * 0.9f}),
          0x223355, {0, cabinY - 0.02f, f.cabinOffset});
    // i % 2 picks the side and i < 2 the axle; the order of names[] depends on this. Left is -x
    // with the nose towards +z, so i = 2 is the rear left wheel.
    for (int i = 0; i < 4; ++i) {
        float x = (i % 2 ? 1 : -1) * (f.width * 0.5f - 0.08f);
        float z = (i < 2 ? 1 : -1) * f.length * 0.32f;
        MeshData wheel;
        // The quarter turn about z lays the cylinder's axis along x, the axle. The hub is 0.02
        // wider than the tyre, so it stands out 0.01 on each side.
        MeshBuilder::Append(wheel, MeshBuilder::Cylinder(wheelR, 0.24f, 14),
                            glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0, 0, 1)));
        MeshBuilder::Append(
            wheel, MeshBuilder::Cylinder(wheelR * 0.55f, 0.26f, 10),
            glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0, 0, 1)),
            glm::vec4(golden ? 2.4f : 3.0f, golden ? 2.0f : 3.0f, golden ? 0.6f : 3.2f, 1.0f) *
                0.3f);
        const char* names[] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
        b.Add(names[i], wheel, 0x1E2026, {x, wheelR, z});
    }
    // 0 is plain, 1 twin stripes, 2 one wide stripe, 3 side stripes and 4 a roundel. Id 13: (15 +
    // 1) % 5 = 1, twin stripes. Id 0 is kept plain.
    int stripes = id == 0 ? 0 : (v * 3 + family) % 5;
    if (stripes == 1 || stripes == 2) {
        float w = stripes == 1 ? 0.12f : 0.3f;
        for (int s = 0; s < (stripes == 1 ? 2 : 1); ++s)
            b.Add("Stripe", MeshBuilder::Box({w, 0.02f, f.length * 0.98f}), trim,
                  {stripes == 1 ? (s ? 0.14f : -0.14f) : 0.0f, rideY + f.bodyHeight + 0.005f, 0});
    } else if (stripes == 3) {
        for (int s : {-1, 1})
            b.Add("Stripe", MeshBuilder::Box({0.02f, 0.1f, f.length * 0.7f}), trim,
                  {s * (f.width * 0.5f + 0.005f), rideY + f.bodyHeight * 0.5f, 0});
    } else if (stripes == 4) {
        b.Add("Roundel", MeshBuilder::Cylinder(0.22f, 0.02f, 16), trim,
              {0, rideY + f.bodyHeight + 0.01f, f.length * 0.28f});
    }
    // 0 is none, 1 a low lip, 2 a raised wing and 3 a higher one across the full width. Sedans
    // have the lip on odd variants only.
    int spoiler = family == 0   ? (v >= 5)
                  : family == 1 ? v % 2
                  : family == 2 ? (v >= 4 ? 2 : 1)
                  : family == 3 ? (v >= 3 ? 3 : 2)
                                : 3;
    if (spoiler >= 1) {
        float lift = spoiler == 1 ? 0.05f : spoiler == 2 ? 0.22f : 0.32f;
        b.Add("Spoiler", MeshBuilder::Box({f.width * (spoiler == 3 ? 1.0f : 0.85f), 0.05f, 0.28f}),
              trim, {0, rideY + f.bodyHeight + lift, -f.length * 0.45f});
        // Each post is as tall as the lift and centred halfway up, so it spans from the body's top
        // to the wing. The lip is too low to need posts.
        if (spoiler >= 2)
            for (int s : {-1, 1})
                b.Add("SpoilerPost", MeshBuilder::Box({0.05f, lift, 0.08f}), 0x30343F,
                      {s * f.width * 0.3f, rideY + f.bodyHeight + lift * 0.5f, -f.length * 0.45f});
    }
    if (family == 2 || (family == 1 && v >= 6))
        b.Add("Scoop", MeshBuilder::Box({0.35f, 0.1f, 0.45f}), 0x30343F,
              {0, rideY + f.bodyHeight + 0.04f, f.length * 0.25f});
    // The lamps are centred on the body's end planes, so half of their 0.04 depth stands out and
    // stays visible.
    for (int s : {-1, 1}) {
        b.Add("Headlight", MeshBuilder::Box({0.26f, 0.1f, 0.04f}), 0xFFF3B0,
              {s * f.width * 0.32f, rideY + f.bodyHeight * 0.6f, f.length * 0.5f});
        b.Add("Taillight", MeshBuilder::Box({0.26f, 0.08f, 0.04f}), 0xE8202C,
              {s * f.width * 0.32f, rideY + f.bodyHeight * 0.65f, -f.length * 0.5f});
    }
    if (id >= 30) {
        uint32_t glow = golden ? 0xFFE680 : kGlows[id % 4];
        // Larger than the body in both directions, so a glowing edge shows around it from above.
        b.Add("Underglow", MeshBuilder::Box({f.width * 1.08f, 0.03f, f.length * 1.02f}), glow,
              {0, 0.06f, 0});
    }
    return b.model;
}

// ---- contact sheet: a small flat-shaded software rasteriser, three-quarter view ----

struct Sheet {
    // Both buffers are row by row with w * h entries, indexed y * w + x. Depth holds the distance
    // from the camera, so smaller is nearer; both must be filled before DrawModel() runs.
    int w, h;
    std::vector<uint32_t> px;
    std::vector<float> depth;
};

// Draws into the square tile at (ox, oy) and clips to it, so a car cannot spill into its
// neighbour. The tile itself must lie inside the sheet, as this is not checked.
void DrawModel(Sheet& s, const GltfModel& m, int ox, int oy, int size) {
    glm::mat4 view =
        glm::lookAt(glm::vec3(3.2f, 2.6f, 4.2f), glm::vec3(0, 0.5f, 0), glm::vec3(0, 1, 0));
    glm::vec3 light = glm::normalize(glm::vec3(0.4f, 1.0f, 0.6f));
    for (const auto& n : m.nodes) {
        glm::mat4 model = glm::translate(glm::mat4(1.0f), n.position);
        for (const auto& part : n.parts) {
            const auto& vs = part.mesh.vertices;
            for (size_t i = 0; i + 2 < part.mesh.indices.size(); i += 3) {
                glm::vec3 w[3], p[3];
                glm::vec4 col(0.0f);
                for (int k = 0; k < 3; ++k) {
                    const auto& vx = vs[part.mesh.indices[i + k]];
                    w[k] = glm::vec3(model * glm::vec4(vx.position, 1));
                    glm::vec3 e = glm::vec3(view * glm::vec4(w[k], 1));
                    // The camera looks along -z, so -e.z is the distance. At the target, about
                    // 5.68 away, a 180 pixel tile gives some 38 pixels per unit. Nothing is
                    // clipped at the near side, so models must stay in front of the camera.
                    float scale = size * 0.55f / (-e.z) * 2.2f;
                    p[k] = {ox + size * 0.5f + e.x * scale, oy + size * 0.6f - e.y * scale, -e.z};
                    col += vx.color / 3.0f;
                }
                glm::vec3 nrm = glm::normalize(glm::cross(w[1] - w[0], w[2] - w[0]));
                // The shade runs from 0.45 facing away to 1 facing the light. A triangle without
                // area has a NaN normal; with 0.0f as first argument std::max turns that into 0.
                float shade = 0.45f + 0.55f * std::max(0.0f, glm::dot(nrm, light));
                glm::vec4 c = part.baseColor * col * shade;
                uint32_t rgb = 0xFF000000u |
                               (static_cast<uint32_t>(std::min(c.r, 1.0f) * 255) << 16) |
                               (static_cast<uint32_t>(std::min(c.g, 1.0f) * 255) << 8) |
                               static_cast<uint32_t>(std::min(c.b, 1.0f) * 255);
                int x0 = std::max(ox, static_cast<int>(std::min({p[0].x, p[1].x, p[2].x})));
                int x1 = std::min(ox + size - 1,
                                  static_cast<int>(std::max({p[0].x, p[1].x, p[2].x})) + 1);
                int y0 = std::max(oy, static_cast<int>(std::min({p[0].y, p[1].y, p[2].y})));
                int y1 = std::min(oy + size - 1,
                                  static_cast<int>(std::max({p[0].y, p[1].y, p[2].y})) + 1);
                // Twice the signed area on screen. Dividing by it makes the inside weights
                // positive for either winding, so back faces are drawn too and the depth test
                // hides them. Edge-on triangles are skipped to avoid dividing by zero.
                float area =
                    (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
                if (std::fabs(area) < 1e-6f) continue;
                for (int y = y0; y <= y1; ++y)
                    for (int x = x0; x <= x1; ++x) {
                        float fx = x + 0.5f, fy = y + 0.5f;
                        float a =
                            ((p[1].x - fx) * (p[2].y - fy) - (p[2].x - fx) * (p[1].y - fy)) / area;
                        float bb =
                            ((p[2].x - fx) * (p[0].y - fy) - (p[0].x - fx) * (p[2].y - fy)) / area;
                        float cc = 1 - a - bb;
                        if (a < 0 || bb < 0 || cc < 0) continue;
                        float z = a * p[0].z + bb * p[1].z + cc * p[2].z;
                        size_t idx = static_cast<size_t>(y) * s.w + x;
                        // Strictly nearer wins, so at equal depth the part drawn first stays.
                        if (z < s.depth[idx]) {
                            s.depth[idx] = z;
                            s.px[idx] = rgb;
                        }
                    }
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: modelgen ASSETS_DIR\n");
        return 2;
    }
    fs::path out = argv[1];
    std::error_code ec;
    fs::create_directories(out / "CarFbx", ec);
    fs::create_directories(out / "Car" / "Car3D", ec);
    fs::create_directories(out / "Review", ec);
    const int cols = 8, tile = 180;
    // Rounds the rows up: (39 + 7) / 8 = 5, a sheet of 1440 x 900 pixels whose last tile stays
    // empty.
    Sheet sheet{cols * tile, ((kCars + cols - 1) / cols) * tile, {}, {}};
    sheet.px.assign(static_cast<size_t>(sheet.w) * sheet.h, 0xFF2A3140);
    sheet.depth.assign(sheet.px.size(), 1e9f);
    bool ok = true;
    for (int id = 0; id < kCars; ++id) {
        GltfModel car = MakeCar(id);
        // The save stands before `&& ok`, so later files are still written after one has failed,
        // and the failure is remembered.
        ok = engine::SaveGltf((out / "CarFbx" / (std::string(kModelNames[id]) + ".gltf")).string(),
                              car) &&
             ok;
        ok = engine::SaveGltf(
                 (out / "Car" / "Car3D" / ("car" + std::to_string(id) + ".gltf")).string(), car) &&
             ok;
        int ox = (id % cols) * tile, oy = (id / cols) * tile;
        // A two pixel line along the tile's top and left, drawn before the car so that the car may
        // cover it.
        for (int y = oy; y < oy + tile; ++y)
            for (int x = ox; x < ox + tile; ++x)
                if ((x - ox < 2) || (y - oy < 2))
                    sheet.px[static_cast<size_t>(y) * sheet.w + x] = 0xFF151A22;
        DrawModel(sheet, car, ox, oy, tile);
    }
    // The surface borrows the sheet's pixels instead of copying them, so the sheet must outlive
    // it. ARGB8888 matches the 0xAARRGGBB values written above.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        sheet.px.data(), sheet.w, sheet.h, 32, sheet.w * 4, SDL_PIXELFORMAT_ARGB8888);
    ok = surface &&
         IMG_SavePNG(surface, (out / "Review" / "CarModels.png").string().c_str()) == 0 && ok;
    if (surface) SDL_FreeSurface(surface);
    if (!ok) {
        std::fprintf(stderr, "modelgen: could not write every model\n");
        return 1;
    }
    std::printf("modelgen: %d cars\n", kCars);
    return 0;
}
