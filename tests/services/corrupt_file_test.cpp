// Moving a damaged store file aside: never over another file, companions along.
#include "services/corrupt_file.h"
#include "temp_dir.h"

#include <chrono>
#include <ctime>
#include <gtest/gtest.h>

namespace gs {
namespace {

namespace fs = std::filesystem;

// Takes the month as 1 to 12 and the full year; std::tm counts months from zero and years from
// 1900.
std::chrono::system_clock::time_point localTime(int y, int mo, int d, int h, int mi, int s) {
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    // A negative value lets mktime work out whether summer time applies. Zero would claim that it
    // does not and could shift the hour.
    tm.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

TEST(MoveAsideCorrupt, NamesByLocalTimeAndNeverReplacesAnEarlierCopy) {
    test::TempDir dir;
    const fs::path file = dir / "progress.db";
    // One fixed moment for all rounds makes the names collide on purpose.
    const auto when = localTime(2024, 3, 7, 9, 5, 2);

    std::vector<fs::path> moved;
    for (int round = 0; round < 3; ++round) {
        // Every round needs a new file, as the move before took the last one away.
        test::writeFile(file, "copy " + std::to_string(round));
        moved.push_back(moveAsideCorrupt(file, when));
        EXPECT_FALSE(fs::exists(file));
    }
    // Each part of the date and time is padded with zeros, so 9:05:02 reads 090502. The first copy
    // has no number, and the next ones count from 2.
    EXPECT_EQ(moved[0], dir / "progress.db.corrupt-20240307-090502");
    EXPECT_EQ(moved[1], dir / "progress.db.corrupt-20240307-090502-2");
    EXPECT_EQ(moved[2], dir / "progress.db.corrupt-20240307-090502-3");
    // The contents prove that a later move did not write over an earlier copy.
    for (int round = 0; round < 3; ++round)
        EXPECT_EQ(test::readFile(moved[round]), "copy " + std::to_string(round));
}

TEST(MoveAsideCorrupt, TakesTheLogFilesAlong) {
    test::TempDir dir;
    const fs::path file = dir / "progress.db";
    test::writeFile(file, "main");
    test::writeFile(dir / "progress.db-wal", "wal");
    test::writeFile(dir / "progress.db-shm", "shm");
    // An earlier copy whose log still sits there makes the first name unusable.
    test::writeFile(dir / "progress.db.corrupt-20240307-090502-wal", "older wal");

    // The main file's first name is free, but its "-wal" name is taken. The whole set therefore
    // moves on to "-2", so that the database and its logs keep matching names.
    const fs::path aside = moveAsideCorrupt(file, localTime(2024, 3, 7, 9, 5, 2));
    EXPECT_EQ(aside, dir / "progress.db.corrupt-20240307-090502-2");
    EXPECT_EQ(test::readFile(dir / "progress.db.corrupt-20240307-090502-2-wal"), "wal");
    EXPECT_EQ(test::readFile(dir / "progress.db.corrupt-20240307-090502-2-shm"), "shm");
    EXPECT_EQ(test::readFile(dir / "progress.db.corrupt-20240307-090502-wal"), "older wal");
    EXPECT_FALSE(fs::exists(dir / "progress.db-wal"));
    EXPECT_FALSE(fs::exists(dir / "progress.db-shm"));
}

TEST(MoveAsideCorrupt, AMissingFileIsAnError) {
    test::TempDir dir;
    // Nothing is there to move, and the caller must hear of it instead of getting back a path that
    // does not exist.
    EXPECT_THROW(moveAsideCorrupt(dir / "absent.db", std::chrono::system_clock::now()),
                 fs::filesystem_error);
}

} // namespace
} // namespace gs
