// The game's progress store on a disk that fills up while it plays: the flush that cannot be
// written says so clearly on standard error, nothing acknowledged is lost, the file stays
// sound, and once space returns the writes that waited are written, in the same run or the
// next one. The disk is a 2 MiB tmpfs of the test's own (see main below).
#include "progress_report.h"
#include "services/temp_dir.h"
#include "sim_process.h"
#include "writer_scenario.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <sched.h>
#include <sys/mount.h>

namespace gs::test {
namespace {

namespace fs = std::filesystem;

constexpr int kCycles = 60;
constexpr std::size_t kNoteBytes = 3000; // every frame needs new pages in the store's log

fs::path smallDisk; // set by main before the tests run

// Fills the disk with one file until no byte more fits.
void fillDisk(const fs::path& filler) {
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    ASSERT_GE(fd, 0) << std::strerror(errno);
    const std::string chunk(4096, 'x');
    while (::write(fd, chunk.data(), chunk.size()) > 0) {
    }
    ::close(fd);
}

class FullDisk : public ::testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs the writer scenario; `atFirstFlush` runs once frame 1 is acknowledged and
    // `atFirstFailure` once a flush failed, both with the game stopped (SIGSTOP).
    ProgressReport play(int run, const std::function<void()>& atFirstFlush,
                        const std::function<void()>& atFirstFailure) {
        writeFile(dir_ / "writer.json", writerScenario(run, kCycles, kNoteBytes).dump());
        SimProcess sim({"--scenario", (dir_ / "writer.json").string(), "--store", store_.string()},
                       errFile_);
        ProgressReport report;
        bool flushed = false, failed = false;
        while (auto line = sim.line()) {
            report.read(*line);
            auto pauseFor = [&](bool& done, bool now, const std::function<void()>& action) {
                if (done || !now || !action) return;
                done = true;
                sim.kill(SIGSTOP);
                action();
                sim.kill(SIGCONT);
            };
            pauseFor(flushed, report.lastFlushedFrame >= 1, atFirstFlush);
            pauseFor(failed, report.framesNotFlushed > 0, atFirstFailure);
        }
        const int status = sim.wait();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << readFile(errFile_);
        return report;
    }

    std::string errors() const { return readFile(errFile_); }

    const fs::path dir_ = smallDisk / "run";
    const fs::path store_ = dir_ / "progress.db";
    const fs::path filler_ = dir_ / "filler";
    const TempDir logs_; // on another disk, so that the game's messages always fit
    const fs::path errFile_ = logs_ / "stderr.txt";
};

TEST_F(FullDisk, WritesWaitWhileTheDiskIsFullAndLandWhenSpaceReturns) {
    const ProgressReport report = play(
        1, [&] { fillDisk(filler_); }, [&] { fs::remove(filler_); });

    EXPECT_GT(report.framesNotFlushed, 0) << "the disk never filled up";
    EXPECT_TRUE(report.flushedAfterFailing);
    EXPECT_TRUE(report.pending.empty()) << "the last frame was flushed";
    EXPECT_NE(errors().find("cannot write the progress store " + store_.string()),
              std::string::npos)
        << errors();
    EXPECT_NE(errors().find("full"), std::string::npos) << errors();
    ASSERT_EQ(integrityCheck(store_), "ok");
    const StoreRows rows = storeRows(store_);
    EXPECT_EQ(rows, report.acknowledged);
    EXPECT_EQ(rows.at("Counter"), 100000 + kCycles - 1) << "the last write is on disk";
}

TEST_F(FullDisk, AGameEndingOnAFullDiskKeepsWhatWasAcknowledgedAndTheNextRunWrites) {
    const ProgressReport first = play(
        2, [&] { fillDisk(filler_); }, nullptr);
    EXPECT_GT(first.framesNotFlushed, 0) << "the disk never filled up";
    EXPECT_FALSE(first.pending.empty()) << "the writes after the disk filled were not flushed";
    EXPECT_NE(errors().find("cannot write the progress store " + store_.string()),
              std::string::npos)
        << errors();
    ASSERT_EQ(integrityCheck(store_), "ok");
    const StoreRows kept = storeRows(store_);
    EXPECT_EQ(kept, first.acknowledged);

    fs::remove(filler_);
    const ProgressReport second = play(3, nullptr, nullptr);
    EXPECT_EQ(second.framesNotFlushed, 0) << errors();
    ASSERT_EQ(integrityCheck(store_), "ok");
    EXPECT_EQ(storeRows(store_), merged(kept, second.acknowledged));
    EXPECT_EQ(storeRows(store_).at("Counter"), 300000 + kCycles - 1);
}

// A private tmpfs of 2 MiB: a mount namespace of this process (its children share it) keeps
// the mount from everyone else and ends it with the process. Empty with the reason why when
// the process may not mount.
fs::path mountSmallDisk(std::string& why) {
    if (::unshare(CLONE_NEWNS) != 0)
        return why = std::string("cannot make a mount namespace: ") + std::strerror(errno),
               fs::path();
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return why = std::string("cannot make mounts private: ") + std::strerror(errno), fs::path();
    const fs::path point = fs::temp_directory_path() / "gearshift-small-disk";
    fs::create_directories(point);
    if (::mount("gearshift-small-disk", point.c_str(), "tmpfs", 0, "size=2m") != 0)
        return why = std::string("cannot mount a tmpfs: ") + std::strerror(errno), fs::path();
    return point;
}

} // namespace
} // namespace gs::test

// The small disk is GS_SMALL_DISK when set (a folder on a small file system of its own), or a
// tmpfs this test mounts; where neither is possible the test is skipped (status 77).
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    std::string why;
    if (const char* given = std::getenv("GS_SMALL_DISK"))
        gs::test::smallDisk = given;
    else
        gs::test::smallDisk = gs::test::mountSmallDisk(why);
    if (gs::test::smallDisk.empty()) {
        std::cout << "disk-full test skipped: no small disk to fill (" << why
                  << "); run it as root, or set GS_SMALL_DISK to a folder on a small file system\n";
        return 77;
    }
    return RUN_ALL_TESTS();
}
