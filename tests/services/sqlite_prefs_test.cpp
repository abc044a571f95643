// The SQLite progress store: persistence, one transaction per flush, failing writes and
// damaged files.
#include "platform/log.h"
#include "services/sqlite_handle.h"
#include "services/sqlite_prefs.h"
#include "services/store_database.h"
#include "temp_dir.h"

#include <array>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace gs {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// A second, independent connection to the store file, to see what is really on disk.
class RawDb {
public:
    // The CREATE flag lets a test build a file before the store under test has opened it. SQLite
    // normally hands back a handle even when opening fails, and that handle has to be closed too,
    // so it goes into db_ whatever the result; later calls on it then report the failure.
    explicit RawDb(const fs::path& file) {
        sqlite3* raw = nullptr;
        sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        db_.reset(raw);
    }
    // First column of the first row, or nullopt on no row or error.
    std::optional<std::string> scalar(const std::string& sql) {
        // Preparing fails for bad SQL or an unknown table, and the caller then gets nullopt
        // instead of an exception.
        sqlite::Stmt stmt = sqlite::prepare(db_.get(), sql);
        if (!stmt || sqlite3_step(stmt.get()) != SQLITE_ROW) return std::nullopt;
        const auto* t = sqlite3_column_text(stmt.get(), 0);
        // The text belongs to the statement, so it is copied before stmt goes out of scope. A NULL
        // column becomes an empty string, which differs from nullopt for no row. Integers arrive
        // as text too, which is why callers compare with "0" or "2".
        return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
    }
    // Runs one or more statements. A transaction begun here stays open on this connection until a
    // later exec ends it, which is how a test holds a lock across several calls.
    bool exec(const std::string& sql) {
        return sqlite3_exec(db_.get(), sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }

private:
    sqlite::Db db_;
};

// Gives each test its own folder and store path, and a logger whose lines are captured. No store
// is opened in advance, so a test can first put a file of its own choosing at the path.
class SqlitePrefsTest : public ::testing::Test {
protected:
    // The body runs after all members are built, so capture exists here although it is declared
    // last.
    SqlitePrefsTest() { log.addSink(capture); }

    // Each call makes a new store object on the same file and the same logger, so captured lines
    // add up over several opens.
    std::unique_ptr<SqlitePrefs> open() { return SqlitePrefs::open(file, log); }

    // Picks out errors alone; tests that demand complete silence look at capture->lines() instead.
    std::vector<std::string> errors() const {
        std::vector<std::string> out;
        for (const auto& l : capture->lines())
            if (l.level == LogLevel::Error) out.push_back(l.text);
        return out;
    }

    test::TempDir dir;
    // Built from dir, so it has to be declared after it.
    fs::path file = dir / "progress.db";
    Logger log;
    std::shared_ptr<CaptureSink> capture = std::make_shared<CaptureSink>();
};

TEST_F(SqlitePrefsTest, FlushedValuesSurviveReopenAndCloseFlushesTheRest) {
    {
        // The scope destroys the store, and with it the connection, before the file is opened
        // again below.
        auto prefs = open();
        prefs->setInt("Score", 1200);
        prefs->setString("LevelHandling", "False");
        prefs->flush();
        prefs->setInt("Level3", 1); // written by the close
    }
    auto prefs = open();
    EXPECT_EQ(prefs->getInt("Score"), 1200);
    EXPECT_EQ(prefs->getString("LevelHandling"), "False");
    EXPECT_EQ(prefs->getInt("Level3"), 1);
    // Neither open may log anything, not even below error level: an ordinary reopen is no event.
    EXPECT_TRUE(capture->lines().empty());
}

// Six frames of different sizes are queued, checked through both connections before the flush,
// then flushed and checked again. Commits are counted per flush, so a frame split over two
// transactions would fail even if its data were right.
TEST_F(SqlitePrefsTest, AFrameOfWritesIsOneTransactionAndInvisibleUntilFlushed) {
    auto prefs = open();
    RawDb raw(file);
    int frame = 0;
    // The last size has to stay 40: the check after the loop relies on key39 having been written
    // by frame 6.
    for (int keys : {80, 1, 15, 16, 17, 40}) {
        SCOPED_TRACE(std::to_string(keys) + " keys");
        ++frame;
        const auto before = prefs->commitCount();
        // The number encodes its frame: frame 1 writes 1000 to 1079, and dividing by 1000 gives 1
        // for each. This works while a frame has fewer than 1000 keys.
        for (int i = 0; i < keys; ++i)
            prefs->setInt("key" + std::to_string(i), frame * 1000 + i);
        // key0 was just queued as an int, and now becomes a string. The queue holds one entry per
        // key, so with 80 keys pendingWrites() stays 80 and not 81, and after the flush 79 rows
        // carry this frame's ints.
        prefs->setString("key0", "frame " + std::to_string(frame)); // twice in a frame
        EXPECT_EQ(prefs->getString("key0"), "frame " + std::to_string(frame))
            << "reads see writes at once";
        EXPECT_EQ(prefs->pendingWrites(), static_cast<std::size_t>(keys));
        // The raw connection sees committed data alone, so a count of 0 shows that the frame has
        // not reached the file yet.
        EXPECT_EQ(raw.scalar("SELECT count(*) FROM prefs WHERE int_value / 1000 = " +
                             std::to_string(frame)),
                  "0")
            << "nothing written before the flush";

        prefs->flush();
        EXPECT_EQ(prefs->commitCount(), before + 1);
        EXPECT_EQ(prefs->pendingWrites(), 0u);
        EXPECT_EQ(raw.scalar("SELECT count(*) FROM prefs WHERE int_value / 1000 = " +
                             std::to_string(frame)),
                  std::to_string(keys - 1));
        EXPECT_EQ(raw.scalar("SELECT text_value FROM prefs WHERE key = 'key0' AND kind = 1"),
                  "frame " + std::to_string(frame));
        // With a single key the last key is key0, which now holds a string, so there is no int to
        // look for.
        if (keys > 1) {
            EXPECT_EQ(raw.scalar("SELECT int_value FROM prefs WHERE key = 'key" +
                                 std::to_string(keys - 1) + "'"),
                      std::to_string(frame * 1000 + keys - 1));
        }
    }

    // Frame 6 stored 6 * 1000 + 39 = 6039 under key39. Writing that same value again must not cost
    // a transaction, and neither must a flush with an empty queue.
    const auto before = prefs->commitCount();
    prefs->flush();               // nothing queued
    prefs->setInt("key39", 6039); // the value it already has
    prefs->flush();
    EXPECT_EQ(prefs->commitCount(), before);
}

// The key and the value both contain quotes that would end a literal if they were pasted into the
// SQL text. Reading the rows back through the raw connection shows what was really stored.
TEST_F(SqlitePrefsTest, KeysAndValuesAreStoredAsDataNotSql) {
    const std::string key = "x'); DROP TABLE prefs; --";
    const std::string value = "'; DELETE FROM prefs; SELECT '";
    {
        auto prefs = open();
        prefs->setInt("Score", 7);
        prefs->setString(key, value);
        prefs->flush();
    }
    RawDb raw(file);
    // Two rows means that the table still exists, nothing was deleted, and the odd key became a
    // row of its own.
    EXPECT_EQ(raw.scalar("SELECT count(*) FROM prefs"), "2");
    // This query does use a literal, so the quote inside the key is doubled, as SQL requires.
    EXPECT_EQ(raw.scalar("SELECT text_value FROM prefs WHERE key = 'x''); DROP TABLE prefs; --'"),
              value);
}

TEST_F(SqlitePrefsTest, AFailedFlushLosesNothingAndIsRetried) {
    auto prefs = open();
    RawDb other(file);
    // IMMEDIATE takes the write lock at once, where a plain BEGIN would wait for the first write.
    // The store can then still read but cannot commit.
    ASSERT_TRUE(other.exec("BEGIN IMMEDIATE")); // holds the write lock

    prefs->setInt("Score", 10);
    prefs->setString("LevelHandling", "True");
    // Two flushes fail in a row. Both entries must stay queued and readable, and the second
    // failure must add no further log line.
    prefs->flush();
    prefs->flush();
    EXPECT_EQ(prefs->pendingWrites(), 2u);
    EXPECT_EQ(prefs->getInt("Score"), 10);
    ASSERT_EQ(errors().size(), 1u) << "one error while writing keeps failing";
    EXPECT_THAT(errors()[0], HasSubstr(file.string()));

    // Gives the lock back, so the next flush can write the entries that are still queued without
    // their being set again.
    ASSERT_TRUE(other.exec("COMMIT"));
    prefs->flush();
    EXPECT_EQ(prefs->pendingWrites(), 0u);
    // The first store is closed before the reopen, so the values below come from the file and not
    // from its memory.
    prefs.reset();
    auto reopened = open();
    EXPECT_EQ(reopened->getInt("Score"), 10);
    EXPECT_EQ(reopened->getString("LevelHandling"), "True");
}

// The table has the layout the store accepts, so the file is kept and the bad rows are dealt with
// one by one; the good row beside them still reads as 3.
TEST_F(SqlitePrefsTest, RowsThatCannotBeValuesReadAsAbsent) {
    {
        RawDb raw(file);
        ASSERT_TRUE(raw.exec("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT "
                             "NULL, int_value INTEGER, text_value TEXT) WITHOUT ROWID"));
        // 4294967296 is 2^32, which a 32-bit int cannot hold; cutting it down would give 0, and
        // the default -1 tells that apart from absent. The other two are a string row with no text
        // and a row of unknown kind 7.
        ASSERT_TRUE(raw.exec("INSERT INTO prefs VALUES('big', 0, 4294967296, NULL), "
                             "('notext', 1, NULL, NULL), ('odd', 7, 1, 'x'), ('ok', 0, 3, NULL)"));
    }
    auto prefs = open();
    EXPECT_EQ(prefs->getInt("big", -1), -1);
    EXPECT_EQ(prefs->getString("notext"), "");
    EXPECT_EQ(prefs->getInt("odd", -1), -1);
    EXPECT_EQ(prefs->getInt("ok"), 3);
    EXPECT_TRUE(capture->containsPrefix("the progress store"));
}

// A folder is not handled like a damaged file, which would be replaced by an empty store: open()
// has to throw and name the path.
TEST_F(SqlitePrefsTest, AFolderInPlaceOfTheFileIsAClearError) {
    fs::create_directory(file);
    try {
        open();
        FAIL() << "expected StoreError";
    } catch (const StoreError& e) {
        EXPECT_THAT(e.what(), HasSubstr(file.string()));
    }
}

// A database whose "prefs" is made by `schema`: readable, but not a progress store.
std::string foreignStore(const fs::path& file, const std::string& schema) {
    {
        // The connection closes at the end of this scope, so the bytes read afterwards are those
        // of a finished file.
        RawDb raw(file);
        raw.exec(schema);
    }
    return test::readFile(file);
}

// Builds a store file big enough to span many pages, closed cleanly.
std::string wholeStore(const fs::path& file, Logger& log) {
    {
        // Closing the last connection folds SQLite's write-ahead log into the main file, so
        // reading after this scope gets the whole store in one file.
        auto prefs = SqlitePrefs::open(file, log);
        // 2000 rows of about 47 bytes come to more than 90 KB, over 20 pages of 4096 bytes, which
        // leaves room for damage well past the first page.
        for (int i = 0; i < 2000; ++i)
            prefs->setString("key" + std::to_string(i), std::string(40, 'a' + i % 26));
        prefs->flush();
    }
    return test::readFile(file);
}

// A recipe for one damaged file. It may use the path as a workplace and leave a file there, since
// the test writes the returned bytes over it.
struct DamageCase {
    const char* name;
    std::function<std::string(const fs::path& file, Logger& log)> make; // returns the bytes
};

// SqlitePrefsTest already derives from ::testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class DamagedStore : public SqlitePrefsTest, public ::testing::WithParamInterface<DamageCase> {};

// Follows one damaged file through the whole recovery: an empty store in its place, the old bytes
// under a new name, one error that names both paths, and a new store that keeps what is written to
// it.
TEST_P(DamagedStore, IsMovedAsideUntouchedLoggedAndReplacedByAnEmptyStore) {
    // A logger without the capture sink, so that lines logged while building the file do not count
    // towards errors() below.
    Logger quiet;
    const std::string bytes = GetParam().make(file, quiet);
    // Needed for the truncated and scribbled cases: their recipes leave a sound store on disk and
    // change only the copy in memory.
    test::writeFile(file, bytes);

    auto prefs = open();
    // Some recipes contain data that would show up here: the view offers Score as 7, and the large
    // store has a key1. Both must be gone.
    EXPECT_EQ(prefs->getInt("Score", -1), -1) << "the store starts empty";
    EXPECT_EQ(prefs->getString("key1"), "");

    std::vector<fs::path> aside; // the moved file, without the log files that went along
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        // SQLite's side files keep their endings when they are moved along with the store, so the
        // ending tells them from the store itself.
        if (name.starts_with("progress.db.corrupt-") && !name.ends_with("-wal") &&
            !name.ends_with("-shm"))
            aside.push_back(entry.path());
    }
    ASSERT_EQ(aside.size(), 1u);
    // The added part is eight digits, a dash and six digits, with nothing after them.
    EXPECT_TRUE(std::regex_match(aside[0].filename().string(),
                                 std::regex(R"(progress\.db\.corrupt-\d{8}-\d{6})")))
        << aside[0];
    // Comparing with the original bytes shows that the attempt to open the file changed nothing in
    // it.
    EXPECT_EQ(test::readFile(aside[0]), bytes) << "the damaged file is kept as it was";

    ASSERT_EQ(errors().size(), 1u);
    EXPECT_THAT(errors()[0], HasSubstr(file.string()));
    EXPECT_THAT(errors()[0], HasSubstr(aside[0].string()));

    prefs->setInt("Score", 5);
    prefs->flush();
    // Closes the new store so that the next open has to read the file.
    prefs.reset();
    EXPECT_EQ(open()->getInt("Score"), 5) << "the new store works";
    // Still one error, so the replacement file was accepted as sound on its second open.
    EXPECT_EQ(errors().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedStore,
    ::testing::Values(
        DamageCase{"GarbageBytes",
                   [](const fs::path&, Logger&) {
                       std::string junk;
                       // A fixed formula gives the same bytes on every run: 0, then 7919 % 251 =
                       // 138, and so on. An SQLite file begins with the letter S, so this cannot
                       // pass for one.
                       for (int i = 0; i < 5000; ++i)
                           junk += static_cast<char>((i * 7919) % 251);
                       return junk;
                   }},
        DamageCase{"TextFile",
                   [](const fs::path&, Logger&) { return std::string("Score=100\nLevel1=1\n"); }},
        DamageCase{"TruncatedDatabase",
                   [](const fs::path& file, Logger& log) {
                       // The first page survives the cut, so the file still begins like a
                       // database; it is just shorter than its header says.
                       std::string whole = wholeStore(file, log);
                       return whole.substr(0, whole.size() / 2);
                   }},
        DamageCase{"DatabaseWithScribbledPages",
                   [](const fs::path& file, Logger& log) {
                       std::string whole = wholeStore(file, log);
                       // With pages of 4096 bytes this starts 16 bytes into the second page and
                       // stops at the end of the third, changing every third byte. The first page,
                       // with the header and the schema, stays intact, so the damage lies in pages
                       // that reading the header alone would not reach.
                       for (std::size_t i = 4096 + 16; i < 4096 * 3; i += 3)
                           whole[i] = '\x5a';
                       return whole;
                   }},
        DamageCase{"PrefsIsAView",
                   [](const fs::path& file, Logger&) {
                       // It has the right name and columns and can be queried, but SQLite does not
                       // store rows in a plain view.
                       return foreignStore(file, "CREATE VIEW prefs(key, kind, int_value, "
                                                 "text_value) AS SELECT 'Score', 0, 7, NULL");
                   }},
        DamageCase{"PrefsWithoutPrimaryKey",
                   [](const fs::path& file, Logger&) {
                       // The columns match, but nothing makes key unique, so one key could have
                       // several rows.
                       return foreignStore(file, "CREATE TABLE prefs(key TEXT, kind INTEGER, "
                                                 "int_value INTEGER, text_value TEXT)");
                   }},
        DamageCase{"PrefsRefusingEveryWrite",
                   [](const fs::path& file, Logger&) {
                       // Columns and key look right; the CHECK alone sets it apart. It refuses
                       // keys of 1000 characters or fewer, so Score, with 5, could not be stored.
                       return foreignStore(file, "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind "
                                                 "INTEGER, int_value INTEGER, text_value TEXT, "
                                                 "CHECK(length(key) > 1000))");
                   }},
        DamageCase{"SomeOtherDatabase",
                   [](const fs::path& file, Logger&) {
                       {
                           // A sound database with a table of the same name but other columns:
                           // being valid SQLite is not enough to be a progress store.
                           RawDb raw(file);
                           raw.exec("CREATE TABLE prefs(name TEXT, score REAL)");
                           raw.exec("INSERT INTO prefs VALUES('a', 1.5)");
                       }
                       return test::readFile(file);
                   }}),
    [](const auto& p) { return std::string(p.param.name); });

// SQLite takes a file of zero length for an empty database, so this has to end as a normal first
// run, with no error.
TEST_F(SqlitePrefsTest, AnEmptyFileIsANewStoreNotDamage) {
    test::writeFile(file, "");
    auto prefs = open();
    prefs->setInt("Score", 1);
    prefs->flush();
    EXPECT_TRUE(errors().empty());
    // The store has to be open while the entries are counted, because closing the last connection
    // normally removes the log and its index.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()),
              std::ptrdiff_t{3}) // the store, its log and its index
        << "nothing moved aside";
}

// Two copies of the game on one store: the second waits for the first's lock instead of
// failing, both when the store is first created and while both flush.
TEST(SqlitePrefsSharing, TwoFirstRunsCreatingTheStoreAtOnceBothOpen) {
    test::TempDir dir;
    // The race exists just while the file is being created, so every round uses a new file name to
    // give it another chance.
    for (int round = 0; round < 30; ++round) {
        const fs::path file = dir / ("progress" + std::to_string(round) + ".db");
        // Each thread writes its own element, and the elements are read after both joins, so no
        // lock is needed.
        std::array<std::string, 2> failures;
        std::array<std::thread, 2> runs;
        for (std::size_t i = 0; i < runs.size(); ++i)
            runs[i] = std::thread([&, i] {
                Logger log;
                // An exception that left the thread function would end the whole program, so its
                // text is carried out to the main thread and compared there.
                try {
                    auto prefs = SqlitePrefs::open(file, log);
                    prefs->setInt("Run" + std::to_string(i), 1);
                } catch (const std::exception& e) {
                    failures[i] = e.what();
                }
            });
        // Both threads hold references to locals of this round, so they must be joined before the
        // round ends.
        for (auto& run : runs)
            run.join();
        EXPECT_EQ(failures[0], "") << "round " << round;
        EXPECT_EQ(failures[1], "") << "round " << round;
    }
}

TEST(SqlitePrefsSharing, TwoWritersFlushingAtOnceLoseNoFlush) {
    test::TempDir dir;
    const fs::path file = dir / "progress.db";
    Logger setup;
    // The temporary store is destroyed at the end of this statement, so the file exists before the
    // writers start and creating it is no part of this test.
    SqlitePrefs::open(file, setup);
    // The braces set both counts to zero; each writer adds to its own.
    std::array<std::size_t, 2> errors{};
    std::array<std::thread, 2> writers;
    for (std::size_t i = 0; i < writers.size(); ++i)
        writers[i] = std::thread([&, i] {
            Logger log;
            auto capture = std::make_shared<CaptureSink>();
            log.addSink(capture);
            auto prefs = SqlitePrefs::open(file, log);
            // n differs from the value before it, so each flush has something to write. Each
            // writer has its own key, so neither can overwrite the other's result.
            for (int n = 0; n < 200; ++n) {
                prefs->setInt("Writer" + std::to_string(i), n);
                prefs->flush();
            }
            // Counted while the store is still open, so a failure in the final write on closing is
            // not part of the number; the values read back below would reveal that one.
            for (const auto& l : capture->lines())
                errors[i] += l.level == LogLevel::Error ? 1 : 0;
        });
    for (auto& w : writers)
        w.join();
    // Without a busy wait most of the flushes failed at once. With it a flush waits for the
    // other writer; on a loaded machine a rare wait can still run out, and that flush is made
    // again with the next one, so the bound is loose and the values below are what must hold.
    EXPECT_LT(errors[0], 20u);
    EXPECT_LT(errors[1], 20u);
    // Both stores were closed when their threads ended, so this reads the file alone. The loop's
    // last n is 199, and an older number would mean that a flush was lost.
    auto prefs = SqlitePrefs::open(file, setup);
    EXPECT_EQ(prefs->getInt("Writer0"), 199);
    EXPECT_EQ(prefs->getInt("Writer1"), 199);
}

} // namespace
} // namespace gs
