/*
 * Checks how a stored window geometry becomes window options, and how it travels through the
 * settings store. The Fit test works on values alone: base options, a stored geometry and a list
 * of display rectangles go in, and the resulting options are compared. The WindowStateStore tests
 * run on a temporary data folder, where Write or raw keys fill the store and Read takes the
 * geometry back out. The last test joins the two halves by handing what Read made of damaged
 * values to Fit.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/WindowState.h"
#include "engine/core/AppPaths.h"
#include "engine/storage/SettingsStore.h"

namespace fs = std::filesystem;
using Geometry = WindowState::Geometry;

namespace {
// Two side-by-side displays: a 1920 x 1080 primary with a 40-pixel panel on top, and a
// 1280 x 1024 one to its right.
const std::vector<glm::ivec4> TWO_DISPLAYS = {{0, 40, 1920, 1040}, {1920, 0, 1280, 1024}};

// The options before any stored geometry is applied; their 540 x 960 is the size Fit must keep
// when nothing is stored.
engine::Window::Options base() {
    engine::Window::Options o;
    o.width = 540;
    o.height = 960;
    return o;
}
}  // namespace

TEST(WindowState, FitKeepsSensibleGeometryAndRepairsTheRest) {
    struct Case {
        const char* what;
        Geometry stored;
        std::vector<glm::ivec4> displays;
        bool positioned;
        int x, y, width, height;
    };
    // The usable area of the primary ends at 40 + 1040 = 1080, so a window 900 high may start no
    // lower than y = 180. A window that lies on no display is centred on the primary: x = (1920 -
    // 600) / 2 = 660 and y = 40 + (1040 - 900) / 2 = 110.
    const Case cases[] = {
        {"nothing stored: the command line's size, centred",
         {},
         TWO_DISPLAYS,
         false,
         0,
         0,
         540,
         960},
        {"fits on the primary",
         {100, 60, 600, 900, true, false},
         TWO_DISPLAYS,
         true,
         100,
         60,
         600,
         900},
        {"fits on the second display",
         {2000, 10, 600, 900, true, false},
         TWO_DISPLAYS,
         true,
         2000,
         10,
         600,
         900},
        {"hangs over the bottom",
         {100, 600, 600, 900, true, false},
         TWO_DISPLAYS,
         true,
         100,
         180,
         600,
         900},
        {"taller than its display",
         {2000, 0, 600, 1500, true, false},
         TWO_DISPLAYS,
         true,
         2000,
         0,
         600,
         1024},
        {"under the top panel",
         {100, 0, 600, 900, true, false},
         TWO_DISPLAYS,
         true,
         100,
         40,
         600,
         900},
        {"on a display that is gone",
         {4000, 100, 600, 900, true, false},
         TWO_DISPLAYS,
         true,
         660,
         110,
         600,
         900},
        {"far off to the left",
         {-5000, -5000, 600, 900, true, false},
         TWO_DISPLAYS,
         true,
         660,
         110,
         600,
         900},
        {"size only, too big for the primary",
         {0, 0, 3000, 3000, false, false},
         TWO_DISPLAYS,
         false,
         0,
         0,
         1920,
         1040},
        {"smaller than the least size",
         {100, 100, 20, 30, true, false},
         TWO_DISPLAYS,
         true,
         100,
         100,
         WindowState::MIN_WIDTH,
         WindowState::MIN_HEIGHT},
        {"no display known", {4000, 100, 600, 900, true, false}, {}, true, 4000, 100, 600, 900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto o = WindowState::Fit(base(), c.stored, c.displays);
        EXPECT_EQ(o.positioned, c.positioned);
        // Without a position, the zeros in the row are only fillers, so x and y are not compared.
        if (c.positioned) {
            EXPECT_EQ(o.x, c.x);
            EXPECT_EQ(o.y, c.y);
        }
        EXPECT_EQ(o.width, c.width);
        EXPECT_EQ(o.height, c.height);
        // The player can never shrink it below a readable size either.
        EXPECT_EQ(o.minWidth, WindowState::MIN_WIDTH);
        EXPECT_EQ(o.minHeight, WindowState::MIN_HEIGHT);
        EXPECT_FALSE(o.fullscreen);
    }
    Geometry full{100, 60, 600, 900, true, true};
    EXPECT_TRUE(WindowState::Fit(base(), full, TWO_DISPLAYS).fullscreen);
}

// Gives each test an empty data folder of its own, so that no geometry carries over from one test
// to the next.
class WindowStateStore : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "skidlot-window-XXXXXX").string();
        // mkdtemp replaces the six X's in place, so pattern holds the real path only after this
        // call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _root = pattern;
        engine::AppPaths::SetDataDir(_root);
    }
    void TearDown() override {
        // The store is shared by the whole process; it is closed before its folder goes, so the
        // next test does not go on with a database that was deleted.
        engine::SettingsStore::Instance().Close();
        fs::remove_all(_root);
    }
    fs::path _root;
};

TEST_F(WindowStateStore, WrittenGeometryReadsBackAndFullScreenKeepsTheWindowedSize) {
    const Geometry empty = WindowState::Read();
    EXPECT_EQ(empty.width, 0);
    EXPECT_FALSE(empty.positioned);
    EXPECT_FALSE(empty.fullscreen);

    // A negative x is valid, as on a display left of the primary, so the sign must survive the
    // store.
    WindowState::Write({-300, 25, 700, 1000, true, false});
    Geometry g = WindowState::Read();
    EXPECT_EQ(g.x, -300);
    EXPECT_EQ(g.y, 25);
    EXPECT_EQ(g.width, 700);
    EXPECT_EQ(g.height, 1000);
    EXPECT_TRUE(g.positioned);
    EXPECT_FALSE(g.fullscreen);

    // Full screen stores only the flag, so leaving it returns to the same window.
    Geometry full;
    full.fullscreen = true;
    WindowState::Write(full);
    g = WindowState::Read();
    EXPECT_TRUE(g.fullscreen);
    // full was never given a size or position, so 700 and -300 can only come from the earlier
    // write.
    EXPECT_EQ(g.width, 700);
    EXPECT_EQ(g.x, -300);
}

TEST_F(WindowStateStore, DamagedValuesAreIgnored) {
    auto& store = engine::SettingsStore::Instance();
    // Each pair has one bad half: a width of 5 beside a height of 900, and a text beside a y of
    // 10. The bad half voids its pair, so Read reports width 0 and no position.
    store.SetInt(WindowState::KEY_WIDTH, 5);
    store.SetInt(WindowState::KEY_HEIGHT, 900);
    store.SetString(WindowState::KEY_X, "left");
    store.SetInt(WindowState::KEY_Y, 10);
    store.SetInt(WindowState::KEY_FULLSCREEN, 0);
    const Geometry g = WindowState::Read();
    EXPECT_EQ(g.width, 0);
    EXPECT_FALSE(g.positioned);
    const auto o = WindowState::Fit(base(), g, TWO_DISPLAYS);
    EXPECT_EQ(o.width, 540);
    EXPECT_FALSE(o.positioned);
}
