/*
 * Builds a list of sprite recipes: each SpriteDef pairs a resource path, a pixel size and an alpha
 * kind, plus a nine-slice border for stretchable art, with a lambda that paints one Canvas.
 * Nothing is painted while the list is built; main.cpp runs the lambdas later on worker threads,
 * each on a fresh canvas, so a lambda keeps copies of what it needs and shares no mutable state.
 * The helpers at the top hold looks that several sprites share. Inside a painter, call order is
 * depth: shadows and glows come first, then fills, then details and outlines over them.
 */
#include <cmath>
#include <numbers>

#include "Glyphs.h"
#include "Shapes.h"
#include "SpriteSet.h"
#include "Style.h"

// The menu's interface sprites: boxes, badges, buttons, panels, icons. Text never goes into a
// sprite; the interface draws it (localised) on top.
namespace spritegen {

namespace {

using namespace style;
constexpr float kPi = std::numbers::pi_v<float>;

// Generic buttons are nine-sliced: the face's rounded corners and the lip stay inside the borders.
constexpr int kButtonW = 192, kButtonH = 112;
// Borders run left, top, right, bottom. The face in Button starts at x 10 with radius 34, so its
// corners end at x 44, inside the 48 border; the bottom corners start at y 94 - 34 = 60, exactly
// where the 52 border begins. Only 112 - 56 - 52 = 4 rows stretch vertically. Move the face and
// these numbers must follow.
constexpr Slice kButtonSlice{48, 56, 48, 52};

// The face stops at y 94 of 112, which leaves 18 rows under it for the lip and shadow.
void Button(Canvas& c, Rgba color) { Raised(c, {10, 8, kButtonW - 10.0f, 94}, 34, color); }

// A pill button of any size with the same proportions of lip and shadow.
void Pill(Canvas& c, Rgba color) {
    // h is the y of the face's lower edge, not its height: 20 rows below it stay free for lip and
    // shadow. A canvas 110 high gives h = 90, a face from y 6 to 90 and a corner radius of 37.8,
    // just under half the face height.
    float h = c.Height() - 20.0f;
    Raised(c, {8, 6, c.Width() - 8.0f, h}, h * 0.42f, color);
}

void IconDisc(Canvas& c, Rgba color) {
    // The radius follows the width and the centre follows the height, so callers use square
    // canvases. At 144 the disc has radius 60.5 and centre (72, 67.7), a little above the middle
    // to leave room below; glyphs are placed near y 68 there, y 94 at 200 and y 60 at 128 to
    // match.
    float r = c.Width() * 0.42f;
    Disc(c, c.Width() * 0.5f, c.Height() * 0.47f, r, color);
}

void GarageTile(Canvas& c, Rgba rim, Rgba fill, bool glow) {
    // Only the width is read, and it also sets the vertical positions, so the canvas has to be
    // square.
    float w = c.Width();
    // The glow must come before the panel. It reaches 8 pixels further out at the sides and 6 at
    // the top, and only that margin stays visible once the panel covers the rest.
    if (glow) c.Fill(RoundRectBox(6, 6, w - 6, w - 6, 34), WithAlpha(kGold, 0.7f), 10);
    Panel(c, {14, 12, w - 14, w - 18}, 28, fill, rim, 10);
    // A faint floor ellipse for the car to stand on.
    c.Fill(Ellipse(w * 0.5f, w * 0.62f, w * 0.3f, w * 0.12f), Hex(0x000000, 0.08f), 6);
}

void CheckInTile(Canvas& c, Rgba header, Rgba fill) {
    // Width and height both come from the canvas, so the same code draws the 200 and the 420 pixel
    // wide tile; only the header height is fixed, at 62.
    float w = c.Width(), h = c.Height();
    Shape card = RoundRectBox(10, 8, w - 10, h - 16, 26);
    c.Shadow(card, 0, 6, 10, kShadow);
    c.Fill(card, Linear(0, 8, Shade(fill, 0.3f), 0, h, fill));
    // The band spans the whole canvas width and is cut to the card, so its upper corners follow
    // the card's rounding without a second rounded shape.
    c.FillClipped(RoundRectBox(0, 0, w, 62, 0), card, header);
    // This dividing line needs no clipping: at y 62 the card's corners, which end at 8 + 26 = 34,
    // are past and its sides are straight.
    c.Fill(RoundRectBox(10, 62, w - 10, 66, 0), Shade(header, -0.25f));
    // The outline goes last so that it covers the ends of the band and of the dividing line.
    c.Stroke(card, 3, Shade(header, -0.3f));
}

// Each measure is a fraction of s around the centre (cx, cy), so one number scales the whole
// crown. With s = 110 the outline is about 101 wide and 64 high, before the balls on the tips.
void Crown(Canvas& c, float cx, float cy, float s) {
    Shape crown = Polygon({{cx - s * 0.42f, cy + s * 0.26f},
                           {cx - s * 0.46f, cy - s * 0.2f},
                           {cx - s * 0.22f, cy},
                           {cx, cy - s * 0.32f},
                           {cx + s * 0.22f, cy},
                           {cx + s * 0.46f, cy - s * 0.2f},
                           {cx + s * 0.42f, cy + s * 0.26f}},
                          s * 0.03f);
    c.Shadow(crown, 0, s * 0.04f, s * 0.06f, kShadow);
    c.Fill(crown, Linear(0, cy - s * 0.3f, Hex(0xFFE27A), 0, cy + s * 0.3f, Hex(0xF2A516)));
    // The base band ends on the crown's lower edge, cy + 0.26 s, and keeps to its bottom width of
    // 0.42 s each side.
    c.Fill(RoundRectBox(cx - s * 0.42f, cy + s * 0.14f, cx + s * 0.42f, cy + s * 0.26f, s * 0.02f),
           Hex(0xE39418));
    // These points repeat the three upper tips of the polygon, so a change to a tip has to be made
    // here too. Only the first element names std::pair; the braced ones after it take the same
    // type.
    for (auto [x, y] : {std::pair{cx - s * 0.46f, cy - s * 0.2f},
                        {cx, cy - s * 0.32f},
                        {cx + s * 0.46f, cy - s * 0.2f}}) {
        c.Fill(Circle(x, y, s * 0.06f), Hex(0xFF5A5F));
    }
    // The centre gem is a small square turned 45 degrees about its own centre, which makes it a
    // diamond.
    c.Fill(
        Rotate(RoundRect(cx, cy + s * 0.04f, s * 0.06f, s * 0.06f, 1), cx, cy + s * 0.04f, kPi / 4),
        Hex(0x48D6F5));
    c.Stroke(crown, 2.5f, Hex(0xB8700E));
}

}  // namespace

// The returned order matters to the caller's output: main.cpp appends these entries to the other
// sets and writes the manifest lines and contact sheet tiles in that order. A path becomes the
// file name once ".png" is added, so two entries with the same path would write to the same file.
std::vector<SpriteDef> UiSprites() {
    auto cut = AlphaKind::Cutout;
    std::vector<SpriteDef> s;
    // A painter that does nothing leaves the canvas as it was created; AlphaKind::Empty puts the
    // word "empty" in the manifest for it.
    s.push_back({"UI/img_trans", 8, 8, AlphaKind::Empty, [](Canvas&) {}});

    // Reward boxes on the lot: the red gift and the second, purple kind with a star.
    s.push_back({"UI/UI_pop_gift1", 256, 256, cut, [](Canvas& c) {
                     Gift(c, {40, 34, 216, 222}, Hex(0xF0484E), Hex(0xFFD23F));
                 }});
    s.push_back({"UI/UI_pop_gift2", 256, 256, cut, [](Canvas& c) {
                     Gift(c, {44, 22, 212, 226}, Hex(0x8A5CF0), Hex(0x4FE0F0));
                     c.Fill(Star(128, 164, 30, 13, 5), Hex(0xFFE066));
                     // The outline repeats the star's numbers from the fill above; the two calls
                     // have to stay equal or the edge drifts off the shape.
                     c.Stroke(Star(128, 164, 30, 13, 5), 2.5f, Hex(0xC88A10));
                     Sparkle(c, 190, 60, 16, Hex(0xFFFFFF, 0.95f));
                 }});
    s.push_back({"UI/UI_btn_level", 72, 72, cut, [](Canvas& c) {
                     Shape badge = Circle(36, 34, 28);
                     c.Shadow(badge, 0, 3, 5, kShadow);
                     // The white plate is the badge grown by 4, from radius 28 to 32, and is
                     // painted first, so a 4 pixel white ring is left around the orange. The final
                     // stroke follows the grown circle, not the badge.
                     c.Fill(Grow(badge, 4), kWhite);
                     c.Fill(badge, Linear(0, 6, Hex(0xFFB347), 0, 62, Hex(0xFF7A1A)));
                     c.Stroke(Grow(badge, 4), 2, Hex(0xC25A0E));
                 }});
    s.push_back({"UI/parking_slot", 240, 240, cut, [](Canvas& c) {
                     Shape bay = RoundRectBox(8, 8, 232, 232, 30);
                     c.Fill(bay, Hex(0x2B3246, 0.28f));
                     // Growing by -6 shrinks the outline, which puts the line inside the bay, at
                     // 14 to 226, with a strip of the tint outside it.
                     c.Stroke(Grow(bay, -6), 5, Hex(0xFFFFFF, 0.75f));
                     c.Fill(RoundRectBox(96, 200, 144, 212, 5), Hex(0xFFD23F, 0.85f));
                 }});
    s.push_back({"UI/parking_delete", 200, 200, cut, [](Canvas& c) {
                     IconDisc(c, kRed);
                     glyph::Trash(c, 100, 94, 120, kWhite, Shade(kRed, -0.1f));
                 }});

    // Sound switch.
    s.push_back({"UI/UI_btn_sound_open", 128, 128, cut, [](Canvas& c) {
                     IconDisc(c, kBlue);
                     // Both sound states place the glyph at the same spot and size, so swapping
                     // the sprites changes just the disc colour and the glyph's last flag, with no
                     // jump.
                     glyph::Speaker(c, 64, 60, 90, kWhite, true);
                 }});
    s.push_back({"UI/UI_btn_sound_off", 128, 128, cut, [](Canvas& c) {
                     IconDisc(c, kGrey);
                     glyph::Speaker(c, 64, 60, 90, kWhite, false);
                 }});

    // Garage tiles: locked, racing car, unlocked.
    s.push_back({"UI/UI_garage_icon_show_gray", 240, 240, cut,
                 [](Canvas& c) { GarageTile(c, Hex(0x9AA3B2), Hex(0xD5DAE2), false); }});
    s.push_back({"UI/UI_garage_icon_show_yellow", 240, 240, cut,
                 [](Canvas& c) { GarageTile(c, Hex(0xFFB020), Hex(0xFFF0C2), true); }});
    s.push_back({"UI/UI_garage_icon_show_blue", 240, 240, cut,
                 [](Canvas& c) { GarageTile(c, Hex(0x3E9BFF), Hex(0xDDEEFF), false); }});

    // Buttons named by the screens.
    s.push_back({"UI/UI_task_btn_gray", 260, 110, cut, [](Canvas& c) { Pill(c, kSlate); }});
    s.push_back({"UI/UI_task_btn_yellow", 260, 110, cut, [](Canvas& c) { Pill(c, kYellow); }});
    s.push_back({"UI/UI_shop_btn_lv", 260, 110, cut, [](Canvas& c) { Pill(c, kGreen); }});
    s.push_back({"UI/UI_btn_3beilingqu", 300, 110, cut, [](Canvas& c) {
                     Pill(c, kPurple);
                     // The pale disc and camera sit at the left end, centred on x 58 of 300, which
                     // keeps the rest of the face free for the label.
                     c.Fill(Circle(58, 46, 26), Hex(0xFFFFFF, 0.25f));
                     glyph::Camera(c, 58, 46, 44, kWhite);
                 }});
    s.push_back({"UI/button_biaoti_3", 320, 100, cut, [](Canvas& c) {
                     // The rounded box runs to y 120, below the 100 pixel canvas, and the clip
                     // cuts it at 94. That gives a tab with round upper corners and a flat foot.
                     Shape tab = RoundRectBox(6, 6, 314, 120, 28);
                     Shape clip = RoundRectBox(0, 0, 320, 94, 0);
                     c.Fill(Intersect(tab, clip), Hex(0x7D8FB3));
                     c.FillClipped(RoundRectBox(6, 6, 314, 40, 0), Intersect(tab, clip),
                                   Hex(0xFFFFFF, 0.12f));
                 }});
    s.push_back({"UI/button_biaoti_4", 320, 100, cut, [](Canvas& c) {
                     // The same construction, but starting at y 2 instead of 6: this tab stands 4
                     // pixels taller while both end at y 94, so their feet line up when one
                     // replaces the other.
                     Shape tab = Intersect(RoundRectBox(6, 2, 314, 120, 28),
                                           RoundRectBox(0, 0, 320, 94, 0));
                     // The shadow is shifted up, since the tab is cut flat at the foot and its
                     // free edge is the upper one.
                     c.Shadow(tab, 0, -2, 6, kShadow);
                     c.Fill(tab, Linear(0, 2, Hex(0xFFD866), 0, 94, Hex(0xFFB020)));
                     c.FillClipped(RoundRectBox(6, 2, 314, 36, 0), tab, Hex(0xFFFFFF, 0.25f));
                 }});

    // Currency and reward icons.
    s.push_back({"UI/UI_icon_gold", 128, 128, cut, [](Canvas& c) { Coin(c, 64, 62, 52); }});
    s.push_back({"UI/UI_bg2_day1", 128, 128, cut, [](Canvas& c) { Diamond(c, 64, 64, 54); }});
    s.push_back(
        {"UI/icon_card", 128, 128, cut, [](Canvas& c) {
             // RoundRect takes a centre and half sizes, unlike RoundRectBox, which takes edges: 62
             // minus and plus 50 gives the 12 to 112 of the gradient below. The tilt of -0.12
             // radians is about 7 degrees around the card's own centre.
             Shape card = Rotate(RoundRect(64, 62, 38, 50, 10), 64, 62, -0.12f);
             c.Shadow(card, 0, 4, 6, kShadow);
             c.Fill(card, Linear(0, 12, Hex(0x6FC3FF), 0, 112, Hex(0x2F6FE0)));
             c.Stroke(Grow(card, -6), 2.5f, Hex(0xFFFFFF, 0.6f));
             // The upward arrow is given in canvas coordinates and stays upright on the tilted
             // card.
             c.Fill(
                 Polygon({{64, 26}, {90, 54}, {74, 54}, {74, 80}, {54, 80}, {54, 54}, {38, 54}}, 2),
                 Hex(0x5BE37A));
             // Painted last so that the coin overlaps the card's lower right corner.
             Coin(c, 84, 90, 18);
         }});
    s.push_back(
        {"UI/icon_lock", 96, 96, cut, [](Canvas& c) { Lock(c, 48, 46, 80, Hex(0xFFB020)); }});
    s.push_back({"UI/icon_crown", 128, 104, cut, [](Canvas& c) { Crown(c, 64, 54, 110); }});
    // The turntable disc a 3D car stands on in the garage and the new-car popup: a rim lit from
    // the front, a lighter top and a soft shadow where the wheels touch it.
    s.push_back(
        {"UI/car_floor", 512, 128, cut, [](Canvas& c) {
             // Both large ellipses have their upper edge at y 18 (70 - 52 and 62 - 44), but end at
             // 122 and 106. The lower one therefore shows only towards the front, up to 16 pixels
             // deep, and reads as the side of a thick disc.
             c.Fill(Ellipse(256, 70, 246, 52), Linear(0, 18, Hex(0x8FA6D8), 0, 122, Hex(0x3E5391)));
             c.Fill(Ellipse(256, 62, 238, 44), Linear(0, 18, Hex(0xE6EEFF), 0, 106, Hex(0xA9BBE6)));
             c.Stroke(Ellipse(256, 62, 200, 36), 2.0f, Hex(0xFFFFFF, 0.45f));
             c.Fill(Ellipse(256, 66, 170, 22), Hex(0x1C2440, 0.38f), 14.0f);
         }});
    s.push_back({"UI/red_dot", 40, 40, cut, [](Canvas& c) {
                     // Radius 17 under radius 13 leaves a 4 pixel white ring.
                     c.Fill(Circle(20, 20, 17), kWhite);
                     c.Fill(Circle(20, 20, 13), Linear(0, 7, Hex(0xFF7B7F), 0, 33, Hex(0xF0343A)));
                 }});
    s.push_back({"UI/icon_video", 96, 96, cut, [](Canvas& c) {
                     Raised(c, {10, 10, 86, 78}, 18, kPurple, 6);
                     glyph::Camera(c, 48, 44, 56, kWhite);
                 }});
    s.push_back({"UI/icon_check", 96, 96, cut, [](Canvas& c) {
                     IconDisc(c, kGreen);
                     Check(c, 48, 42, 48, kWhite, 10);
                 }});

    // Menu buttons: white pictograms on coloured discs.
    struct MenuIcon {
        const char* path;
        Rgba color;
        // A plain function pointer, so these lambdas can't capture; the disc colour is handed in
        // as an argument instead, and entries that don't use it discard it with a void cast.
        void (*draw)(Canvas&, Rgba);
    };
    const MenuIcon menu[] = {
        {"UI/icon_share", kGreen,
         [](Canvas& c, Rgba col) {
             glyph::Share(c, 72, 68, 96, kWhite);
             (void)col;
         }},
        {"UI/icon_store", kOrange,
         [](Canvas& c, Rgba col) { glyph::Shop(c, 72, 68, 100, kWhite, Shade(col, -0.2f)); }},
        {"UI/icon_turntable", kPurple,
         [](Canvas& c, Rgba col) { glyph::Wheel(c, 72, 70, 100, kWhite, Shade(col, 0.45f)); }},
        {"UI/icon_checkin", kRed,
         [](Canvas& c, Rgba col) { glyph::Calendar(c, 72, 68, 100, kWhite, Shade(col, -0.1f)); }},
        {"UI/icon_task", kBlue,
         [](Canvas& c, Rgba col) { glyph::Clipboard(c, 72, 68, 100, kWhite, Shade(col, -0.15f)); }},
        {"UI/icon_garage", Hex(0x1FB8A8),
         [](Canvas& c, Rgba col) { glyph::Garage(c, 72, 68, 100, kWhite, Shade(col, -0.15f)); }},
        {"UI/icon_leaderboard", kYellow,
         [](Canvas& c, Rgba col) {
             glyph::Trophy(c, 72, 70, 100, kWhite);
             (void)col;
         }},
        {"UI/icon_diamond_shop", Hex(0x2F7BE8),
         [](Canvas& c, Rgba col) {
             Diamond(c, 72, 64, 38);
             (void)col;
         }},
    };
    for (const auto& m : menu) {
        // The lambda copies m because it runs after this function has returned and the local array
        // is gone. The path and the function pointer in the copy stay valid, as literals and
        // functions live for the whole program.
        s.push_back({m.path, 144, 144, cut, [m](Canvas& c) {
                         IconDisc(c, m.color);
                         m.draw(c, m.color);
                     }});
    }
    // The race's people counter: a waving figure on an orange disc.
    s.push_back({"UI/icon_person", 144, 144, cut, [](Canvas& c) {
                     IconDisc(c, kOrange);
                     Rgba shade = Hex(0x000000, 0.18f);
                     // A copy moved 3 pixels down in translucent black is painted before the white
                     // shape, so only its lower rim shows as a shadow.
                     c.Fill(Move(Circle(72, 42, 16), 0, 3), shade);
                     c.Fill(Circle(72, 42, 16), kWhite);
                     // Torso and arms are joined into one shape before filling. Filled one by one,
                     // the translucent shade would be laid twice where they overlap and show
                     // darker patches. The left arm rises from (58, 72) to (40, 50), the right one
                     // hangs down.
                     Shape body = Unite(RoundRect(72, 86, 22, 26, 12), Capsule(58, 72, 40, 50, 7));
                     body = Unite(body, Capsule(86, 72, 100, 92, 7));
                     c.Fill(Move(body, 0, 3), shade);
                     c.Fill(body, kWhite);
                 }});
    // Race-mode pictograms, white, to sit on the mode buttons.
    s.push_back({"UI/icon_play", 96, 96, cut, [](Canvas& c) {
                     // The dark copy is drawn first, 2 pixels right and 3 down, and the white one
                     // covers all but its edge.
                     glyph::Play(c, 50, 50, 80, Hex(0x000000, 0.2f));
                     glyph::Play(c, 48, 47, 80, kWhite);
                 }});
    s.push_back({"UI/icon_endless", 96, 96, cut, [](Canvas& c) {
                     glyph::Infinity(c, 48, 51, 84, Hex(0x000000, 0.2f));
                     glyph::Infinity(c, 48, 48, 84, kWhite);
                 }});
    s.push_back({"UI/icon_arena", 96, 96, cut, [](Canvas& c) {
                     // The shadow copy gives its second colour an alpha of 0, so just the part in
                     // the first colour darkens what lies behind.
                     glyph::Flag(c, 50, 51, 84, Hex(0x000000, 0.2f), Hex(0x000000, 0.0f));
                     glyph::Flag(c, 48, 48, 84, kWhite, kInk);
                 }});

    // Generic nine-sliced buttons in the five colours, and the close button.
    const std::pair<const char*, Rgba> colors[] = {{"UI/btn_green", kGreen},
                                                   {"UI/btn_yellow", kYellow},
                                                   {"UI/btn_blue", kBlue},
                                                   {"UI/btn_red", kRed},
                                                   {"UI/btn_grey", kSlate}};
    for (const auto& [path, color] : colors) {
        // The colour is captured by value for the same reason as the menu entries: the array it
        // comes from ends with this function.
        s.push_back({path, kButtonW, kButtonH, cut, [color](Canvas& c) { Button(c, color); },
                     kButtonSlice});
    }
    s.push_back({"UI/btn_close", 112, 112, cut, [](Canvas& c) {
                     Disc(c, 56, 52, 44, kRed);
                     c.Stroke(Circle(56, 52, 44), 5, kWhite);
                     Cross(c, 56, 52, 44, kWhite, 11);
                 }});

    // Panels and frames, nine-sliced.
    s.push_back({"UI/panel", 192, 192, cut,
                 [](Canvas& c) {
                     // Corners of radius 40 end at x 52 and y 48 and start again at x 140 and y
                     // 136, all within the 56 pixel borders, so the middle 80 by 80 can stretch
                     // without bending them.
                     Panel(c, {12, 8, 180, 176}, 40, kCream, Hex(0x4AA3FF), 9);
                 },
                 Slice{56, 56, 56, 56}});
    s.push_back({"UI/panel_inner", 96, 96, cut,
                 [](Canvas& c) {
                     Shape in = RoundRectBox(4, 4, 92, 92, 20);
                     c.Fill(in, Hex(0xF1E2C6));
                     // The ring comes from a copy moved 3 pixels down and is clipped to the
                     // unmoved box, so the dark edge lies deeper at the top and is cut away at the
                     // foot, which looks recessed.
                     c.FillClipped(Ring(Move(in, 0, 3), 6), in, Hex(0x000000, 0.08f));
                 },
                 Slice{28, 28, 28, 28}});
    s.push_back(
        {"UI/panel_header", 240, 96, cut,
         [](Canvas& c) {
             // The ribbon tails are centred at x 16 and 224, each 32 wide, so they touch the
             // canvas edges. They come before the raised bar, which starts at x 20 and hides their
             // inner 12 pixels. The 48 pixel side borders hold a whole tail, so stretching keeps
             // its notch in shape.
             for (float side : {-1.0f, 1.0f}) {
                 float x = 120 + side * 104;
                 c.Fill(
                     Polygon({{x - 16, 30}, {x + 16, 30}, {x + 16, 80}, {x, 70}, {x - 16, 80}}, 2),
                     Hex(0xD9591E));
             }
             Raised(c, {20, 12, 220, 70}, 20, kOrange, 6);
         },
         Slice{48, 36, 48, 40}});
    s.push_back({"UI/list_cell", 160, 120, cut,
                 [](Canvas& c) {
                     // Corners end at x 34 and y 32 and begin again at y 80, inside the 40 pixel
                     // borders.
                     Shape cell = RoundRectBox(10, 8, 150, 104, 24);
                     c.Shadow(cell, 0, 5, 8, kShadow);
                     c.Fill(cell, Linear(0, 8, kWhite, 0, 104, Hex(0xF2F5FA)));
                     c.Stroke(cell, 2, Hex(0xD5DCE8));
                 },
                 Slice{40, 40, 40, 40}});
    s.push_back({"UI/counter_bg", 200, 80, cut,
                 [](Canvas& c) {
                     Shape pill = RoundRectBox(4, 8, 196, 72, 30);
                     c.Fill(pill, Hex(0x1B2340, 0.45f));
                     c.Stroke(Grow(pill, -1.5f), 2, Hex(0xFFFFFF, 0.35f));
                 },
                 Slice{36, 36, 36, 36}});
    s.push_back({"UI/toast_bg", 160, 96, cut,
                 [](Canvas& c) {
                     Shape pill = RoundRectBox(8, 8, 152, 84, 32);
                     c.Shadow(pill, 0, 4, 8, kShadow);
                     c.Fill(pill, Hex(0x1B2340, 0.86f));
                 },
                 Slice{44, 44, 44, 44}});
    s.push_back({"UI/progress_bg", 320, 48, cut,
                 [](Canvas& c) {
                     // Track and fill share one canvas size and one slice, so they can be
                     // stretched alike and laid over each other. The fill is inset by 4 on each
                     // side (2 to 6, 4 to 8) and its radius is 16 instead of 20, which keeps an
                     // even gap around the corners.
                     Shape bar = RoundRectBox(2, 4, 318, 44, 20);
                     c.Fill(bar, Hex(0x2B3A67, 0.55f));
                     c.FillClipped(RoundRectBox(0, 4, 320, 12, 0), bar, Hex(0x000000, 0.25f));
                     c.Stroke(bar, 2, Hex(0xFFFFFF, 0.5f));
                 },
                 Slice{24, 22, 24, 22}});
    s.push_back({"UI/progress_fill", 320, 48, cut,
                 [](Canvas& c) {
                     Shape bar = RoundRectBox(6, 8, 314, 40, 16);
                     c.Fill(bar, Linear(0, 8, Hex(0x8BEA6B), 0, 40, Hex(0x2FB44A)));
                     c.FillClipped(RoundRectBox(14, 12, 306, 20, 4), bar, Hex(0xFFFFFF, 0.35f));
                 },
                 Slice{24, 22, 24, 22}});

    // Check-in tiles: a day, the wide seventh day, and the claimed mark laid over a tile.
    s.push_back(
        {"UI/checkin_day", 200, 240, cut, [](Canvas& c) { CheckInTile(c, kBlue, Hex(0xEAF4FF)); }});
    s.push_back({"UI/checkin_day7", 420, 240, cut, [](Canvas& c) {
                     // The glow reaches 6 pixels beyond the card that CheckInTile paints over it,
                     // whose edges on this canvas are 10, 8, 410 and 224.
                     c.Fill(RoundRectBox(4, 2, 416, 230, 32), WithAlpha(kGold, 0.6f), 10);
                     CheckInTile(c, kOrange, Hex(0xFFF3D6));
                 }});
    s.push_back({"UI/checkin_claimed", 200, 240, cut, [](Canvas& c) {
                     // The veil has the exact outline of the card from CheckInTile on a 200 by 240
                     // canvas (w - 10 = 190, h - 16 = 224, radius 26). Change the card and this
                     // box has to change with it.
                     c.Fill(RoundRectBox(10, 8, 190, 224, 26), Hex(0x1B2340, 0.45f));
                     Disc(c, 100, 120, 46, kGreen);
                     Check(c, 100, 116, 56, kWhite, 12);
                 }});

    // Tutorial hand, pointing up and to the left; the fingertip is at (46, 12).
    s.push_back({"UI/hand_pointer", 160, 192, cut, [](Canvas& c) {
                     Rgba skin = Hex(0xFFD9B8), line = Hex(0x8A5A3C);
                     Shape finger = Capsule(46, 30, 58, 104, 17);
                     Shape palm = RoundRectBox(44, 84, 134, 176, 34);
                     Shape knuckles = Unite(Unite(Circle(80, 96, 17), Circle(104, 102, 16)),
                                            Circle(124, 110, 14));
                     Shape thumb = Capsule(50, 140, 26, 112, 15);
                     // Uniting the parts gives one silhouette, so the white border, the gradient
                     // and the outline run around the whole hand with no seams between finger,
                     // palm and thumb.
                     Shape hand = Unite(Unite(Unite(finger, palm), knuckles), thumb);
                     c.Shadow(hand, 4, 6, 8, kShadow);
                     c.Fill(Grow(hand, 5), kWhite);
                     c.Fill(hand, Linear(40, 20, Shade(skin, 0.2f), 130, 180, Shade(skin, -0.12f)));
                     c.Stroke(hand, 3, line);
                     c.Fill(Ellipse(44, 22, 8, 6), Hex(0xFFFFFF, 0.7f));
                     // The cuff comes last, over the outline, and runs to the canvas edge at y
                     // 192, covering most of the palm's lower end.
                     c.Fill(RoundRectBox(70, 170, 140, 192, 6), Hex(0x3E9BFF));
                 }});
    s.push_back({"UI/spinner", 128, 128, cut, [](Canvas& c) {
                     for (int i = 0; i < 12; ++i) {
                         // Twelve dots, 30 degrees apart, clockwise from the top: i = 0 lands at
                         // (64, 18), i = 3 at (110, 64). Radius grows from 6 to about 11 and alpha
                         // from 0.2 to 1, so the last dot looks like the head of a tail. 0.8f * i
                         // is a float before the division, so no step is lost to integer rounding.
                         float a = i * kPi / 6;
                         float x = 64 + std::sin(a) * 46, y = 64 - std::cos(a) * 46;
                         c.Fill(Circle(x, y, 6 + i * 0.45f),
                                Hex(0xFFFFFF, 0.2f + 0.8f * i / 11.0f));
                     }
                 }});
    s.push_back({"UI/coin_particle", 48, 48, cut, [](Canvas& c) { Coin(c, 24, 23, 19); }});
    s.push_back({"UI/sparkle", 64, 64, cut, [](Canvas& c) {
                     c.Fill(Circle(32, 32, 18), Hex(0xFFF6C0, 0.5f), 16);
                     c.Fill(Star(32, 32, 28, 5, 4), Hex(0xFFFFFF), 1.2f);
                     // The smaller star is turned 45 degrees so that its four rays fall between
                     // those of the large one.
                     c.Fill(Star(32, 32, 14, 3, 4, kPi / 4), Hex(0xFFF6C0, 0.8f), 1.2f);
                 }});
    return s;
}

}  // namespace spritegen
