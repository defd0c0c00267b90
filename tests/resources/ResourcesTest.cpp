/*
 * Tests the loading of sprites, text, JSON, audio clips and data assets by a path without
 * extension, relative to the assets folder. Most tests run on a fixture that points AppPaths at a
 * private temp folder, writes the files a test needs, and collects log lines for counting. Caching
 * is checked by comparing pointers: the same pointer means a cached object, and a different one,
 * while the old is still held, means a fresh load. Two small renderers stand in where a test must
 * see which pixels a texture is made of, or when they are asked for. The assets folder, the
 * registry, the log sink, the screen size and the installed renderer are shared by the whole
 * process, so tests that change them have to mind what they leave behind.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/AppPaths.h"
#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/render/ImageIO.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Stands for a data asset; the default of 13 differs from the 20 the factory sets below, so the
// test can tell whose object it received.
struct VarManagerLike {
    float speed = 13.0f;
};
// Registered nowhere; it serves to ask for an existing path under the wrong type.
struct OtherAsset {};

// A private assets folder with the null renderer; the log is collected.
class ResourcesTest : public ::testing::Test {
protected:
    // The folder name joins the process id and the test name, so neither parallel processes nor
    // two tests of this fixture share files. Any leftover of the same name is deleted first.
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("skidlot_resources_" + std::to_string(::getpid()) + "_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        previousAssets_ = AppPaths::AssetsDir();
        AppPaths::SetAssetsDir(dir_);
        Resources::ClearRegistry();
        // The sink captures this fixture, so TearDown has to take it off before the object is
        // destroyed.
        SetLogSink([this](const std::string& line) { log.push_back(line); });
    }
    void TearDown() override {
        SetLogSink(nullptr);
        Resources::ClearRegistry();
        AppPaths::SetAssetsDir(previousAssets_);
        fs::remove_all(dir_);
    }
    // Creates the parent folders first. Binary mode keeps line ends and the bytes of audio files
    // exactly as given.
    void Write(const std::string& relative, const std::string& text) {
        fs::create_directories((dir_ / relative).parent_path());
        std::ofstream(dir_ / relative, std::ios::binary) << text;
    }
    // Makes a picture with every byte, alpha included, at 200: these tests look at sizes and not
    // at colours. The ASSERT leaves only this helper when it fails; the calling test goes on.
    void WritePng(const std::string& relative, int w, int h) {
        fs::create_directories((dir_ / relative).parent_path());
        Bitmap image;
        image.width = w;
        image.height = h;
        image.rgba.assign(static_cast<size_t>(w * h * 4), 200);
        ASSERT_TRUE(SaveImagePng((dir_ / relative).string(), image));
    }
    // Counts lines holding the text, not occurrences, so a line naming it twice counts once.
    int LinesMentioning(const std::string& text) const {
        int n = 0;
        for (const auto& line : log)
            if (line.find(text) != std::string::npos) ++n;
        return n;
    }
    std::vector<std::string> log;
    fs::path dir_;
    fs::path previousAssets_;
};

}  // namespace

TEST_F(ResourcesTest, AMissingPathLogsOneLineOncePerPathAndReturnsNothing) {
    struct Case {
        const char* path;
        // Hides the different results (null pointer or empty optional) behind one bool, so that a
        // single loop can check all the loaders.
        std::function<bool()> loadGivesNothing;
    };
    const Case cases[] = {
        {"Car/Car2D/car99", [] { return Resources::LoadSprite("Car/Car2D/car99") == nullptr; }},
        {"I18N/Klingon", [] { return !Resources::LoadText("I18N/Klingon").has_value(); }},
        {"Run/Missing", [] { return !Resources::LoadJson("Run/Missing").has_value(); }},
        {"Music/music9", [] { return Resources::LoadAudioClip("Music/music9") == nullptr; }},
        {"Run/NoAsset",
         [] { return Resources::LoadAsset<VarManagerLike>("Run/NoAsset") == nullptr; }},
        {"../outside", [] { return Resources::LoadText("../outside") == std::nullopt; }},
        {"/etc/passwd", [] { return Resources::LoadText("/etc/passwd") == std::nullopt; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_TRUE(c.loadGivesNothing());
        // The second, identical request must fail again but add no line to the log, which the
        // count of 1 below checks.
        EXPECT_TRUE(c.loadGivesNothing());
        // The quotes around the path keep a longer path that merely contains it from being
        // counted.
        EXPECT_EQ(LinesMentioning(std::string("\"") + c.path + "\""), 1);
    }
    Write("outside.txt", "secret");  // inside the folder, but the path climbed out of it
    EXPECT_FALSE(Resources::LoadText("UI/../../outside").has_value());
}

TEST_F(ResourcesTest, SpriteLoadsFromPngWithTextureSizeBordersAndCache) {
    WritePng("Car/Car2D/car3.png", 64, 32);
    WritePng("UI/UI_btn_green.png", 96, 96);
    WritePng("UI/UI_btn_blue.png", 96, 96);
    // The manifest lists borders as left, top, right, bottom, while a sprite keeps them as left,
    // bottom, right, top. So 30 20 10 40 turns into (30, 40, 10, 20).
    Write("Content/sprites.txt",
          "# path w h alpha left top right bottom\n"
          "UI/UI_btn_green 96 96 cutout 30 20 10 40\n"
          "UI/UI_btn_blue 96 96 cutout 30 20 10 40\n");
    // A border file beside the picture uses the manifest's order too: 5 6 7 8 is read as (5, 8, 7,
    // 6). This button is also in the manifest with other numbers, which shows which source is
    // preferred.
    Write("UI/UI_btn_blue.border", "5 6 7 8\n");

    // This picture has neither a manifest line nor a border file, so its size comes from the PNG
    // and its borders are zero.
    SpritePtr car = Resources::LoadSprite("Car/Car2D/car3");
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->path, "Car/Car2D/car3");
    EXPECT_EQ(car->size, glm::ivec2(64, 32));
    EXPECT_NE(car->texture, 0u) << "texture 0 is the white one";
    EXPECT_EQ(Renderer::Get().TextureSize(car->texture), glm::ivec2(64, 32));
    EXPECT_EQ(car->border, glm::vec4(0.0f));
    EXPECT_EQ(Resources::LoadSprite("Car/Car2D/car3"), car) << "cached";

    // Borders are stored left, bottom, right, top.
    EXPECT_EQ(Resources::LoadSprite("UI/UI_btn_green")->border, glm::vec4(30, 40, 10, 20));
    EXPECT_EQ(Resources::LoadSprite("UI/UI_btn_blue")->border, glm::vec4(5, 8, 7, 6))
        << "the sidecar wins";

    // The file exists but cannot be decoded; that gives null and one log line, just as a missing
    // file does.
    Write("UI/broken.png", "not a png");
    EXPECT_EQ(Resources::LoadSprite("UI/broken"), nullptr);
    EXPECT_EQ(LinesMentioning("\"UI/broken\""), 1);

    Resources::UnloadAll();
    SpritePtr again = Resources::LoadSprite("Car/Car2D/car3");
    ASSERT_NE(again, nullptr);
    // The comparison is sound because car still holds the old sprite, so the new one cannot have
    // been given the same address.
    EXPECT_NE(again, car) << "unloaded sprites load afresh";
    EXPECT_EQ(car->size, glm::ivec2(64, 32)) << "a held sprite stays usable";
}

TEST_F(ResourcesTest, SpritesAreMadeAgainInANewRenderer) {
    // Texture ids of a replaced renderer mean nothing (or another picture) in the new one.
    WritePng("UI/a.png", 4, 2);
    WritePng("UI/b.png", 6, 3);
    // Loaded first so that b is the second sprite before the renderer is replaced but the first
    // one after it, which makes a texture id carried over by mistake easier to notice.
    Resources::LoadSprite("UI/a");
    const SpritePtr before = Resources::LoadSprite("UI/b");
    ASSERT_TRUE(before);
    Renderer::Install(CreateNullRenderer());
    const SpritePtr after = Resources::LoadSprite("UI/b");
    ASSERT_TRUE(after);
    // The old sprite is still held here, so a different pointer proves that a new one was made.
    EXPECT_NE(after, before);
    EXPECT_EQ(Renderer::Get().TextureSize(after->texture), glm::ivec2(6, 3));
    EXPECT_EQ(Resources::LoadSprite("UI/b"), after);  // cached again in the new renderer
}

// A picture is halved for as long as the half still covers the window in both directions.
// sprite->size stays the file's size, because layout depends on it; only the texture shrinks.
TEST_F(ResourcesTest, PicturesTwiceTheWindowAreKeptAtTheWindowsSizeAndKeepTheirLayoutSize) {
    struct Case {
        int fileW, fileH, screenW, screenH, textureW, textureH;
    };
    // Traced for 1080x1920: a 270x480 window allows 540x960 and then 270x480, while a 541 wide
    // window allows no halving, as 540 is less than 541. For 1920x1080 in 960x960 the width would
    // do, but the half height of 540 would not.
    const Case cases[] = {
        {1080, 1920, 540, 960, 540, 960},  // the phone layout's background in a half-size window
        {1080, 1920, 270, 480, 270, 480},  // halved twice
        {1080, 1920, 1080, 1920, 1080, 1920},  // a window as big as the layout: the file as it is
        {1080, 1920, 541, 960, 1080, 1920},    // half would not cover the window any more
        {1080, 1920, 540, 961, 1080, 1920},
        {1920, 1080, 960, 960, 1920, 1080},  // twice as wide only
        {64, 32, 16, 16, 64, 32},            // small pictures never, even in a tiny window
    };
    WritePng("UI/bg.png", 1080, 1920);
    WritePng("UI/wide.png", 1920, 1080);
    WritePng("UI/icon.png", 64, 32);
    for (const Case& c : cases) {
        const std::string path =
            c.fileW == 64 ? "UI/icon" : (c.fileW == 1920 ? "UI/wide" : "UI/bg");
        // The cache would otherwise return the sprite made for the previous window size. The
        // screen size must also be set before the load, since the texture size is chosen from it.
        Resources::UnloadAll();
        Screen::SetSize(c.screenW, c.screenH);
        SpritePtr sprite = Resources::LoadSprite(path);
        ASSERT_NE(sprite, nullptr) << path;
        EXPECT_EQ(sprite->size, glm::ivec2(c.fileW, c.fileH)) << path << " in " << c.screenW;
        EXPECT_EQ(Renderer::Get().TextureSize(sprite->texture), glm::ivec2(c.textureW, c.textureH))
            << path << " in " << c.screenW << "x" << c.screenH;
    }

    // A window grown past the kept size reads the picture again; one within it keeps the cache.
    Resources::UnloadAll();
    Screen::SetSize(540, 960);
    const SpritePtr small = Resources::LoadSprite("UI/bg");
    // Smaller than the 540x960 already kept, so the cached sprite is still good enough.
    Screen::SetSize(500, 900);
    EXPECT_EQ(Resources::LoadSprite("UI/bg"), small);
    // Now the kept texture is smaller than the window, so the cached sprite no longer serves and
    // the file is read at full size.
    Screen::SetSize(1080, 1920);
    const SpritePtr big = Resources::LoadSprite("UI/bg");
    EXPECT_NE(big, small);
    EXPECT_EQ(Renderer::Get().TextureSize(big->texture), glm::ivec2(1080, 1920));
    EXPECT_EQ(Resources::LoadSprite("UI/bg"), big);
    // TearDown does not reset the screen size, so this is the size that stays set after the test.
    Screen::SetSize(540, 960);
}

// The callers give no extension: the same LoadText call finds a .txt file and a .json file.
TEST_F(ResourcesTest, TextJsonAndAudioByPath) {
    Write("I18N/English.txt", "BUY=Buy\nNO_AD_THIS_TIME=No video now\n");
    Write("Run/VarManager.json", R"({"speed": 13.5, "pieces": [1, 2]})");
    Write("Run/Broken.json", "{ not json");
    ASSERT_TRUE(Resources::LoadText("I18N/English").has_value());
    EXPECT_EQ(*Resources::LoadText("I18N/English"), "BUY=Buy\nNO_AD_THIS_TIME=No video now\n");
    EXPECT_EQ(*Resources::LoadText("Run/VarManager"), R"({"speed": 13.5, "pieces": [1, 2]})");

    auto json = Resources::LoadJson("Run/VarManager");
    ASSERT_TRUE(json.has_value());
    EXPECT_DOUBLE_EQ((*json)["speed"].get<double>(), 13.5);
    // Text that does not parse counts as a failed load and is logged once under its path.
    EXPECT_FALSE(Resources::LoadJson("Run/Broken").has_value());
    EXPECT_EQ(LinesMentioning("\"Run/Broken\""), 1);

    // A WAV file's bytes load as a clip without any audio device.
    std::vector<char> wav = {
        'R', 'I', 'F', 'F', 36,   0,    0,   0,   'W',  'A',
        'V', 'E', 'f', 'm', 't',  ' ',  16,  0,   0,    0,
        1,   0,   1,   0,   0x22, 0x56, 0,   0,   0x44, static_cast<char>(0xAC),
        0,   0,   2,   0,   16,   0,    'd', 'a', 't',  'a',
        0,   0,   0,   0};
    // The string is built from iterators because the data contains zero bytes; built from a plain
    // char pointer it would end at the first of them.
    Write("Music/music2.wav", std::string(wav.begin(), wav.end()));
    auto clip = Resources::LoadAudioClip("Music/music2");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(Resources::LoadAudioClip("Music/music2"), clip);

    // Unused clips go from the cache (a held one stays) and load again when asked for.
    Write("Music/music3.wav", std::string(wav.begin(), wav.end()));
    // The returned pointer is a temporary that dies with this statement, so afterwards the cache
    // alone refers to the clip.
    ASSERT_NE(Resources::LoadAudioClip("Music/music3"), nullptr);  // played, then let go
    // Drops music3 and nothing else: music2 is still held by clip, which the next line confirms
    // through the unchanged pointer.
    EXPECT_EQ(Resources::UnloadUnusedAudioClips(), 1);
    EXPECT_EQ(Resources::LoadAudioClip("Music/music2"), clip);
    const auto reloaded = Resources::LoadAudioClip("Music/music3");
    ASSERT_NE(reloaded, nullptr);
    // Both clips are held now, by clip and reloaded, so there is nothing to drop.
    EXPECT_EQ(Resources::UnloadUnusedAudioClips(), 0) << "a clip still held was dropped";
}

TEST_F(ResourcesTest, DataAssetsAreMadeOnceByTheirRegisteredFactory) {
    int made = 0;
    // The factory counts its calls through a reference to the local made, so it must not run after
    // this test ends; TearDown clears the registry.
    Resources::RegisterAsset<VarManagerLike>("Run/VarManager", [&made] {
        ++made;
        auto v = std::make_shared<VarManagerLike>();
        v->speed = 20.0f;
        return v;
    });
    EXPECT_TRUE(Resources::HasAsset("Run/VarManager"));
    auto a = Resources::LoadAsset<VarManagerLike>("Run/VarManager");
    auto request = Resources::LoadAssetAsync<VarManagerLike>("Run/VarManager");
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(a->speed, 20.0f);
    // The request is already complete when the call returns and carries the object loaded before,
    // without a second run of the factory.
    EXPECT_TRUE(request->isDone);
    EXPECT_EQ(request->asset, a);
    EXPECT_EQ(made, 1);

    EXPECT_EQ(Resources::LoadAsset<OtherAsset>("Run/VarManager"), nullptr) << "wrong type";
    // The one line belongs to the request with the wrong type; the successful loads above must not
    // have logged anything about this path.
    EXPECT_EQ(LinesMentioning("\"Run/VarManager\""), 1);

    Resources::UnloadAll();
    EXPECT_NE(Resources::LoadAsset<VarManagerLike>("Run/VarManager"), nullptr);
    EXPECT_EQ(made, 2) << "unloading keeps the factory, the next load makes a new one";
}

// The sprites the build draws load with the borders their manifest gives.
TEST(GeneratedSprites, EveryManifestEntryLoadsWithItsSizeAndBorders) {
    const fs::path assets = SKIDLOT_TEST_ASSETS_DIR;
    std::ifstream manifest(assets / "Content" / "sprites.txt");
    ASSERT_TRUE(manifest) << "the sprite generator runs before this test";
    const fs::path previous = AppPaths::AssetsDir();
    AppPaths::SetAssetsDir(assets);
    // Sprites are cached by path, so one left over from another assets folder could be returned in
    // place of this folder's file.
    Resources::UnloadAll();
    std::string line;
    int sliced = 0, entries = 0;
    while (std::getline(manifest, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream f(line);
        std::string path, alpha;
        int w = 0, h = 0;
        float left = 0, top = 0, right = 0, bottom = 0;
        // Extraction fails if any of the eight fields is missing or a number does not parse, and
        // the test then stops with the offending line as its message.
        ASSERT_TRUE(f >> path >> w >> h >> alpha >> left >> top >> right >> bottom) << line;
        SpritePtr s = Resources::LoadSprite(path);
        ASSERT_NE(s, nullptr) << path;
        EXPECT_EQ(s->size, glm::ivec2(w, h)) << path;
        EXPECT_EQ(s->border, glm::vec4(left, bottom, right, top)) << path;
        ++entries;
        // Counts entries with a left border, which is enough to tell whether the manifest holds
        // nine-sliced sprites at all.
        if (left > 0) ++sliced;
    }
    // Without this, a manifest with no entries would pass, since the loop would check nothing.
    EXPECT_GT(entries, 0);
    EXPECT_GT(sliced, 0) << "the button faces are nine-sliced";
    Resources::UnloadAll();
    AppPaths::SetAssetsDir(previous);
}

TEST_F(ResourcesTest, UnusedSpritesUnderAPrefixAreDroppedWithTheirTextures) {
    // Race backgrounds are big and shown one at a time: the cache lets go of those nobody shows,
    // keeps the held ones and the ones asked to be kept, and never touches other folders.
    for (const char* path : {"BG/a-0.png", "BG/a-1.png", "BG/a-2.png", "UI/icon.png"})
        WritePng(path, 8, 8);
    // The four sprites cover one case each: a-1 is held, a-2 is free to go, a-0 is spared by the
    // callback, and the icon lies outside the prefix.
    const SpritePtr shown = Resources::LoadSprite("BG/a-1");
    // Keeps just the texture id. The sprite pointer is released at the end of the statement, which
    // leaves a-2 unused.
    const TextureId freedTexture = Resources::LoadSprite("BG/a-2")->texture;
    Resources::LoadSprite("BG/a-0");
    Resources::LoadSprite("UI/icon");
    const size_t texturesBefore = Renderer::Get().LiveTextureCount();
    ASSERT_EQ(Resources::CachedSpriteCount(), 4);

    // The callback returns true for a path to keep, here one ending in "-0". The length check
    // comes first because size() - 2 would wrap around for a shorter path.
    const int dropped = Resources::UnloadUnusedSprites("BG/", [](const std::string& path) {
        return path.size() >= 2 && path.substr(path.size() - 2) == "-0";
    });

    EXPECT_EQ(dropped, 1);
    EXPECT_EQ(Resources::CachedSpriteCount(), 3);
    EXPECT_EQ(Renderer::Get().LiveTextureCount(), texturesBefore - 1);
    // The renderer answers 1x1 for an id it no longer knows, so this size shows that the texture
    // itself was destroyed and not just the cache entry.
    EXPECT_EQ(Renderer::Get().TextureSize(freedTexture), glm::ivec2(1, 1)) << "the texture is gone";
    EXPECT_EQ(Resources::LoadSprite("BG/a-1"), shown) << "a sprite in use stays cached";
    const SpritePtr reloaded = Resources::LoadSprite("BG/a-2");
    ASSERT_NE(reloaded, nullptr) << "a dropped sprite loads again when asked for";
    EXPECT_EQ(Renderer::Get().TextureSize(reloaded->texture), glm::ivec2(8, 8));
}

TEST_F(ResourcesTest, UnusedBigPicturesAreDroppedWhateverTheirFolder) {
    // A splash or menu background nobody shows any more goes with its texture; small sprites and
    // pictures still shown stay cached.
    WritePng("UI/splash.png", 64, 64);
    WritePng("UI/menu.png", 64, 64);
    WritePng("UI/icon.png", 8, 8);
    // As with a-2 above, the id outlives the sprite pointer, so splash is unused while menu stays
    // held.
    const TextureId splash = Resources::LoadSprite("UI/splash")->texture;
    const SpritePtr menu = Resources::LoadSprite("UI/menu");
    Resources::LoadSprite("UI/icon");
    ASSERT_EQ(Resources::CachedSpriteCount(), 3);

    // The limit is a pixel count and is inclusive: splash has exactly 64 * 64 = 4096 pixels and
    // goes, while the icon with 64 pixels is too small to count.
    EXPECT_EQ(Resources::UnloadUnusedPictures(64 * 64), 1);
    EXPECT_EQ(Resources::CachedSpriteCount(), 2);
    EXPECT_EQ(Renderer::Get().TextureSize(splash), glm::ivec2(1, 1)) << "the texture is gone";
    EXPECT_EQ(Resources::LoadSprite("UI/menu"), menu);
    // What remains is a big picture in use and an unused small one, and neither qualifies.
    EXPECT_EQ(Resources::UnloadUnusedPictures(64 * 64), 0);
}

namespace {
// Keeps the pictures handed to it, to look at what a texture was made of.
class RecordingRenderer final : public Renderer {
public:
    std::vector<Bitmap> made;
    // Ids are positions in made counted from 1, so the picture for an id is made[id - 1] and 0
    // never names a texture.
    TextureId CreateTexture(const Bitmap& image, bool) override {
        made.push_back(image);
        return static_cast<TextureId>(made.size());
    }
    TextureId CreateCoverageTexture(int, int) override { return 0; }
    void UpdateTexture(TextureId, int, int, const Bitmap&) override {}
    // Does nothing, so made only grows: ids stay valid as positions, and LiveTextureCount reports
    // the textures ever made.
    void DestroyTexture(TextureId) override {}
    glm::ivec2 TextureSize(TextureId id) const override {
        return id >= 1 && id <= made.size() ? glm::ivec2(made[id - 1].width, made[id - 1].height)
                                            : glm::ivec2(1, 1);
    }
    MeshId CreateMesh(const MeshData&) override { return 0; }
    void DestroyMesh(MeshId) override {}
    size_t LiveTextureCount() const override { return made.size(); }
    size_t LiveMeshCount() const override { return 0; }
    void Render(const FrameDrawData&) override {}
    bool ReadPixels(Bitmap&) override { return false; }
};
}  // namespace

TEST_F(ResourcesTest, ABandOfRowsIsASpriteOfJustThoseRows) {
    // A strip shown out of a race background costs the strip's rows, not the whole picture.
    Bitmap image;
    image.width = 4;
    image.height = 10;
    // Red tells the row (20 * y, at most 180, which fits a byte) and blue the column, so each
    // pixel of the strip can be traced to its place in the file.
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            image.rgba.insert(image.rgba.end(),
                              {static_cast<uint8_t>(20 * y), 50, static_cast<uint8_t>(x), 255});
    fs::create_directories(dir_ / "BG");
    ASSERT_TRUE(SaveImagePng((dir_ / "BG/b-0.png").string(), image));
    auto owned = std::make_unique<RecordingRenderer>();
    // Install takes ownership, so this plain pointer is the test's way to look inside; it must not
    // be used once another renderer is installed.
    RecordingRenderer* renderer = owned.get();
    Renderer::Install(std::move(owned));

    // The band is given as fractions of the height from the top: 0.4 to 0.7 of 10 rows are rows 4,
    // 5 and 6.
    const SpritePtr strip = Resources::LoadSpriteRows("BG/b-0", 0.4f, 0.7f);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->size, glm::ivec2(4, 3));
    // The strip has a texture of its own, so it uses the full 0 to 1 range and not a part of a
    // larger texture.
    EXPECT_EQ(strip->uv, glm::vec4(0, 0, 1, 1));
    ASSERT_EQ(renderer->made.size(), 1u);
    const Bitmap& texture = renderer->made[0];
    ASSERT_EQ(texture.width, 4);
    ASSERT_EQ(texture.height, 3);
    // Row y of the strip is row y + 4 of the file, so red runs 80, 100, 120.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            const uint8_t* p = &texture.rgba[(static_cast<size_t>(y) * 4 + x) * 4];
            EXPECT_EQ(p[0], 20 * (y + 4)) << "row " << y;
            EXPECT_EQ(p[2], x);
        }
    EXPECT_EQ(Resources::LoadSpriteRows("BG/b-0", 0.4f, 0.7f), strip) << "cached";
    // The repeated request made no second texture.
    EXPECT_EQ(renderer->made.size(), 1u);
    EXPECT_NE(Resources::LoadSprite("BG/b-0"), strip) << "the whole picture is another sprite";

    // Nothing for a band without rows, a missing picture or a path out of the assets folder.
    EXPECT_EQ(Resources::LoadSpriteRows("BG/b-0", 0.7f, 0.4f), nullptr);
    EXPECT_EQ(Resources::LoadSpriteRows("BG/missing", 0.0f, 1.0f), nullptr);
    EXPECT_EQ(Resources::LoadSpriteRows("../BG/b-0", 0.0f, 1.0f), nullptr);
    // The cache is emptied first, while the renderer that made its textures is still installed.
    Resources::UnloadAll();
    Renderer::Install(nullptr);
}

namespace {
// Keeps the pixel sources of textures made on first draw, to draw them (or not) when the test
// says; counts textures made at once.
class FirstDrawRenderer final : public Renderer {
public:
    // A promised texture: the size announced when it was created, and the function that delivers
    // its pixels later.
    struct Pending {
        glm::ivec2 size;
        std::function<Bitmap()> pixels;
    };
    std::vector<Pending> pending;
    int madeAtOnce = 0;
    // Ids start at 1001, well apart from the small ids of pending textures, so the two kinds
    // cannot be confused in a test this size.
    TextureId CreateTexture(const Bitmap&, bool) override { return 1000 + ++madeAtOnce; }
    TextureId CreateTextureOnFirstDraw(glm::ivec2 size, std::function<Bitmap()> pixels,
                                       bool) override {
        // Only stores the function and never calls it, which leaves the moment of the first draw
        // to the test. As above, an id is the position counted from 1.
        pending.push_back({size, std::move(pixels)});
        return static_cast<TextureId>(pending.size());
    }
    TextureId CreateCoverageTexture(int, int) override { return 0; }
    void UpdateTexture(TextureId, int, int, const Bitmap&) override {}
    void DestroyTexture(TextureId) override {}
    glm::ivec2 TextureSize(TextureId id) const override {
        return id >= 1 && id <= pending.size() ? pending[id - 1].size : glm::ivec2(1, 1);
    }
    MeshId CreateMesh(const MeshData&) override { return 0; }
    void DestroyMesh(MeshId) override {}
    size_t LiveTextureCount() const override { return pending.size(); }
    size_t LiveMeshCount() const override { return 0; }
    void Render(const FrameDrawData&) override {}
    bool ReadPixels(Bitmap&) override { return false; }
};

// Red holds the row number, wrapping at 256, and blue is a mark chosen by the caller that tells
// one version of a file from the next.
Bitmap rowsNumbered(int w, int h, uint8_t blue) {
    Bitmap image;
    image.width = w;
    image.height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.rgba.insert(image.rgba.end(), {static_cast<uint8_t>(y), 50, blue, 255});
    return image;
}
}  // namespace

// A scene lays out every page and popup it may show, and a player opens few of them: a picture
// is decoded only when a frame first draws it, and then at the size its texture was promised.
TEST_F(ResourcesTest, PicturesAreDecodedWhenFirstDrawnAtTheSizeTheirTextureWasGiven) {
    auto owned = std::make_unique<FirstDrawRenderer>();
    FirstDrawRenderer* renderer = owned.get();
    Renderer::Install(std::move(owned));
    // Set before the load, because the promised texture size is worked out then: half of 1080x1920
    // covers this window exactly.
    Screen::SetSize(540, 960);
    fs::create_directories(dir_ / "UI");
    ASSERT_TRUE(SaveImagePng((dir_ / "UI/bg.png").string(), rowsNumbered(1080, 1920, 1)));
    ASSERT_TRUE(SaveImagePng((dir_ / "UI/strip.png").string(), rowsNumbered(8, 100, 1)));

    const SpritePtr bg = Resources::LoadSprite("UI/bg");
    const SpritePtr strip = Resources::LoadSpriteRows("UI/strip", 0.4f, 0.7f);
    ASSERT_NE(bg, nullptr);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(renderer->madeAtOnce, 0) << "no texture made before a frame draws it";
    // The entries stand in the order of the loads: 0 is the background and 1 the strip.
    ASSERT_EQ(renderer->pending.size(), 2u);
    EXPECT_EQ(bg->size, glm::ivec2(1080, 1920)) << "laid out at the picture's own size";
    EXPECT_EQ(renderer->pending[0].size, glm::ivec2(540, 960)) << "kept at the window's size";
    // 0.4 to 0.7 of 100 rows are rows 40 to 69, so 30 rows.
    EXPECT_EQ(strip->size, glm::ivec2(8, 30));
    EXPECT_EQ(renderer->pending[1].size, glm::ivec2(8, 30));

    // The files are read when drawn, not before: pictures written since are what shows.
    ASSERT_TRUE(SaveImagePng((dir_ / "UI/bg.png").string(), rowsNumbered(1080, 1920, 9)));
    ASSERT_TRUE(SaveImagePng((dir_ / "UI/strip.png").string(), rowsNumbered(8, 100, 9)));
    const Bitmap drawnBg = renderer->pending[0].pixels();
    ASSERT_EQ(drawnBg.width, 540);
    ASSERT_EQ(drawnBg.height, 960);
    EXPECT_EQ(drawnBg.rgba[2], 9);
    // Output row 100 is made from rows 200 and 201; their red values average 200.5, which rounds
    // up to 201.
    EXPECT_EQ(drawnBg.rgba[(static_cast<size_t>(100) * 540) * 4], 201) << "rows 200 and 201 halved";
    const Bitmap drawnStrip = renderer->pending[1].pixels();
    ASSERT_EQ(drawnStrip.width, 8);
    ASSERT_EQ(drawnStrip.height, 30);
    EXPECT_EQ(drawnStrip.rgba[0], 40) << "the band starts at row 40";
    // The last of the 30 rows is row 40 + 29 = 69 of the file.
    EXPECT_EQ(drawnStrip.rgba[(static_cast<size_t>(29) * 8) * 4], 69);
    EXPECT_EQ(drawnStrip.rgba[2], 9);

    // A picture gone bad by then gives nothing to draw, with a line in the log.
    Write("UI/strip.png", "not a picture any more");
    // Asking the same entry again reads the file anew, so the picture drawn a moment ago does not
    // hide the damage.
    EXPECT_TRUE(renderer->pending[1].pixels().Empty());
    EXPECT_EQ(LinesMentioning("unreadable"), 1);
    // The same order as in the band test: first the cached sprites go, then the renderer, after
    // which the plain pointer is no longer used.
    Resources::UnloadAll();
    Renderer::Install(nullptr);
}
