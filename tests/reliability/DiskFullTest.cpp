// A full disk is no damage: the start-up leaves every file as it is and says the disk is full,
// and once there is room again the game starts on the same progress. The disk is a small tmpfs
// the test mounts over the data folder (it needs the right to mount; skipped where it has none).
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

#include "core/StartupGuard.h"
#include "data/DBPlayer.h"
#include "tests/reliability/ReliabilityFixture.h"

namespace {

namespace fs = std::filesystem;
using Status = StartupReport::Status;

// Writes a file until the disk has no room left.
void fill(const fs::path& file) {
    std::ofstream out(file, std::ios::binary);
    const std::vector<char> block(4096, 'x');
    while (out.write(block.data(), static_cast<std::streamsize>(block.size())) && out.flush()) {
    }
}

class DiskFullTest : public ReliabilityTest {
protected:
    void SetUp() override {
        ReliabilityTest::SetUp();
        fs::create_directories(DataDir());
        if (::mount("tmpfs", DataDir().c_str(), "tmpfs", 0, "size=2m") != 0)
            GTEST_SKIP() << "cannot mount a small file system for the full disk ("
                         << std::strerror(errno) << "); this case needs the right to mount";
        _mounted = true;
    }
    void TearDown() override {
        EndProcess();
        if (_mounted) ::umount2(DataDir().c_str(), MNT_DETACH);
        ReliabilityTest::TearDown();
    }
    bool _mounted = false;
};

}  // namespace

TEST_F(DiskFullTest, AFullDiskLeavesEveryFileAsItIsAndSaysSo) {
    ASSERT_EQ(Start().status, Status::Ok);
    MakeProgress(7, "4200");
    ASSERT_EQ(Start().status, Status::Ok);
    MakeProgress(9, "9999");  // the last session's progress, not in any backup yet
    EndProcess();
    const std::string db = ReadBytes(DbFile());
    const std::string settings = ReadBytes(SettingsFile());
    const fs::path filler = DataDir() / "filler";
    fill(filler);

    const StartupReport full = Start();

    EXPECT_EQ(full.status, Status::Unusable) << full.message;
    EXPECT_TRUE(full.DiskProblem()) << full.message;
    EXPECT_NE(full.message.find("disk is full"), std::string::npos) << full.message;
    EndProcess();
    EXPECT_EQ(ReadBytes(DbFile()), db);
    EXPECT_EQ(ReadBytes(SettingsFile()), settings);
    EXPECT_TRUE(SetAsideOf(DbFile()).empty());
    EXPECT_TRUE(SetAsideOf(SettingsFile()).empty());

    fs::remove(filler);
    const StartupReport roomAgain = Start();
    EXPECT_EQ(roomAgain.status, Status::Ok) << roomAgain.message;
    ExpectProgress(9, "9999");
}
