// A process killed at any moment keeps every flushed frame of writes and leaves a sound file.
#include "platform/log.h"
#include "reliability/progress_report.h"
#include "services/sqlite_prefs.h"
#include "temp_dir.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <ctime>
#include <gtest/gtest.h>
#include <poll.h>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace gs {
namespace {

namespace fs = std::filesystem;

constexpr int kSlots = 150;             // keys rewritten by every frame
constexpr int kMaxChildFrames = 100000; // a child that is never killed stops by itself

// Frame f writes: "counter" = f, "label" = "frame f", "slot0".."slotN" = f and a new key
// "frame<f>" = 1. A flushed frame is announced by writing f to the pipe.
[[noreturn]] void writeFramesUntilKilled(const fs::path& file, int announceFd) {
    Logger log;
    auto prefs = SqlitePrefs::open(file, log);
    for (int f = prefs->getInt("counter", -1) + 1, n = 0; n < kMaxChildFrames; ++f, ++n) {
        prefs->setInt("counter", f);
        prefs->setString("label", "frame " + std::to_string(f));
        for (int i = 0; i < kSlots; ++i)
            prefs->setInt("slot" + std::to_string(i), f);
        prefs->setInt("frame" + std::to_string(f), 1);
        prefs->flush();
        const std::int32_t done = f;
        if (::write(announceFd, &done, sizeof done) != sizeof done) break;
    }
    ::_exit(0);
}

// Reads announcements until `wanted` have arrived; returns the last frame announced, or -2
// if the child went quiet for too long.
int awaitFrames(int fd, int wanted, int last) {
    for (int got = 0; got < wanted; ++got) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 20000) <= 0) return -2;
        std::int32_t frame = 0;
        if (::read(fd, &frame, sizeof frame) != sizeof frame) return -2;
        last = frame;
    }
    return last;
}

// Whatever the killed child had announced before being killed, drained from the pipe.
int drain(int fd, int last) {
    std::int32_t frame = 0;
    while (::read(fd, &frame, sizeof frame) == sizeof frame)
        last = frame;
    return last;
}

TEST(SqlitePrefsCrash, KilledWritersKeepEveryFlushedFrame) {
    test::TempDir dir;
    const fs::path file = dir / "progress.db";
    std::mt19937 rng(20240307);
    int lastAnnounced = -1;

    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            writeFramesUntilKilled(file, fds[1]);
        }
        ::close(fds[1]);

        // Let a random number of frames finish, then kill at a random moment of the next.
        const int frames = std::uniform_int_distribution<int>(0, 6)(rng);
        lastAnnounced = awaitFrames(fds[0], frames, lastAnnounced);
        ASSERT_NE(lastAnnounced, -2) << "writer stopped announcing frames";
        const timespec pause{0, std::uniform_int_distribution<long>(0, 3000000)(rng)};
        ::nanosleep(&pause, nullptr);
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        lastAnnounced = drain(fds[0], lastAnnounced);
        ::close(fds[0]);

        ASSERT_EQ(test::integrityCheck(file), "ok");
        Logger log;
        auto capture = std::make_shared<CaptureSink>();
        log.addSink(capture);
        auto prefs = SqlitePrefs::open(file, log);
        EXPECT_TRUE(capture->lines().empty()) << "the file needed no repair";

        // The frame on disk is the last announced one, or the one after it when the kill came
        // between its flush and its announcement; either way it is there whole.
        const int onDisk = prefs->getInt("counter", -1);
        ASSERT_GE(onDisk, lastAnnounced);
        ASSERT_LE(onDisk, lastAnnounced + 1);
        EXPECT_EQ(prefs->getString("label"), onDisk < 0 ? "" : "frame " + std::to_string(onDisk));
        for (int i = 0; i < kSlots; ++i)
            ASSERT_EQ(prefs->getInt("slot" + std::to_string(i), -1), onDisk) << "slot " << i;
        for (int f = 0; f <= onDisk; ++f)
            ASSERT_EQ(prefs->getInt("frame" + std::to_string(f)), 1) << "frame " << f;
        EXPECT_EQ(prefs->getInt("frame" + std::to_string(onDisk + 1)), 0);
        lastAnnounced = onDisk;
    }
    EXPECT_GT(lastAnnounced, 40) << "the writers made progress";
}

} // namespace
} // namespace gs
