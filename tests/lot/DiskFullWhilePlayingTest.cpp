// A disk that fills up while the player plays: the lot goes on, its writes fail, and the player
// is told at once, then at most every half minute, that progress is not being saved. The disk is
// a small tmpfs the test mounts over the data folder (it needs the right to mount; skipped where
// it has none).
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

#include "core/I18N.h"
#include "core/menu/PageActions.h"
#include "data/DBUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/SettingsStore.h"
#include "lot/FlyText.h"
#include "tests/lot/LotSceneFixture.h"

namespace {

namespace fs = std::filesystem;

class DiskFullWhilePlayingTest : public LotSceneTest {
protected:
    void SetUp() override {
        LotSceneTest::SetUp();
        fs::create_directories(_root / "data");
        if (::mount("tmpfs", (_root / "data").c_str(), "tmpfs", 0, "size=2m") != 0)
            GTEST_SKIP() << "cannot mount a small file system for the full disk ("
                         << std::strerror(errno) << "); this case needs the right to mount";
        _mounted = true;
    }
    void TearDown() override {
        engine::SceneManager::UnloadAll();
        DBUtils::ResetForTesting();
        engine::SettingsStore::Instance().Close();
        if (_mounted) ::umount2((_root / "data").c_str(), MNT_DETACH);
        LotSceneTest::TearDown();
    }

    // Writes a file until the disk has no room left.
    void Fill() {
        std::ofstream out(_root / "data" / "filler", std::ios::binary);
        const std::vector<char> block(4096, 'x');
        while (out.write(block.data(), static_cast<std::streamsize>(block.size())) && out.flush()) {
        }
    }

    // How many times the disk notice came up in `seconds` of play.
    int NoticesIn(float seconds) {
        const std::string notice = I18N::Text("DISK_FULL_WHILE_PLAYING");
        int shown = 0;
        for (float t = 0.0f; t < seconds; t += 0.25f) {
            Seconds(0.25f);
            auto* toast = Obj("MainRootCanvas")->GetComponentInChildren<FlyText>();
            const bool now = toast && toast->content == notice;
            shown += now && !_showing;
            _showing = now;
        }
        return shown;
    }

    bool _mounted = false;
    bool _showing = false;  // the notice was up at the last look
};

}  // namespace

TEST_F(DiskFullWhilePlayingTest, ThePlayerIsToldThatProgressIsNotBeingSaved) {
    OpenMenu();
    ASSERT_TRUE(Active("MainMenu"));
    EXPECT_EQ(NoticesIn(3.0f), 0) << "room on the disk: nothing to tell";

    Fill();

    EXPECT_EQ(NoticesIn(3.0f), 1) << "told within a tick or two of the first failed write";
    EXPECT_EQ(NoticesIn(20.0f), 0) << "not again at every tick";
    EXPECT_EQ(NoticesIn(12.0f), 1) << "told again half a minute later while it goes on";

    fs::remove(_root / "data" / "filler");
    NoticesIn(2.0f);  // the writes of a tick under way when there was room again
    EXPECT_EQ(NoticesIn(40.0f), 0) << "room again: nothing more to tell";
}
