// The typed semantics every progress store backend shares: defaults, types, exact keys.
#include "platform/log.h"
#include "services/memory_prefs.h"
#include "services/sqlite_prefs.h"
#include "temp_dir.h"

#include <climits>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace gs {
namespace {

using namespace std::string_literals;

// Runs one table of writes and expected reads against three set-ups: the memory store, the SQLite
// store, and the SQLite store closed and opened again. A Case is plain data: its writes are
// applied in order to the backend's writer(), then its reads are checked against reader(). For the
// reopened set-up, reader() flushes, destroys and reopens the store, so the writes must be
// finished before it is called. Every case gets a fresh backend, so keys left by one case cannot
// satisfy or spoil another.
struct SetInt {
    std::string key;
    int value;
};
struct SetString {
    std::string key;
    std::string value;
};
using Write = std::variant<SetInt, SetString>;

// A row proves that a value was found when defaultValue and expected differ: {"d", 5, 0} would
// read 5 if the stored 0 were taken for a missing key.
struct ReadInt {
    std::string key;
    int defaultValue;
    int expected;
};
// Strings have no default to pass, so an absent key, a key holding an int and a stored empty
// string all read as "".
struct ReadString {
    std::string key;
    std::string expected;
};
using Read = std::variant<ReadInt, ReadString>;

struct Case {
    const char* name;
    std::vector<Write> writes;
    std::vector<Read> reads;
};

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// Texts with a NUL inside need the s suffix: "a\0b"s holds three bytes, while the plain literal
// would be cut to "a", and the keys "k\0z" and "k" would become the same key.
const std::vector<Case>& cases() {
    static const std::vector<Case> all = {
        {"absent int gives the caller's default",
         {},
         {ReadInt{"Score", 0, 0}, ReadInt{"CurrentLevel", 1, 1}, ReadInt{"x", -7, -7}}},
        {"absent string gives empty", {}, {ReadString{"LevelHandling", ""}}},
        {"ints round-trip at the limits",
         {SetInt{"a", INT_MAX}, SetInt{"b", INT_MIN}, SetInt{"c", -1}, SetInt{"d", 0}},
         {ReadInt{"a", 5, INT_MAX}, ReadInt{"b", 5, INT_MIN}, ReadInt{"c", 5, -1},
          ReadInt{"d", 5, 0}}},
        {"strings round-trip, empty and non-ASCII included",
         {SetString{"LevelHandling", "True"}, SetString{"e", ""},
          SetString{"u", "Grüße \xE2\x9C\x93"}, SetString{"n", "a\0b"s}},
         {ReadString{"LevelHandling", "True"}, ReadString{"e", ""},
          ReadString{"u", "Grüße \xE2\x9C\x93"}, ReadString{"n", "a\0b"s}}},
        {"a string read as int gives the default, even when it looks numeric",
         {SetString{"Score", "42"}},
         {ReadInt{"Score", 0, 0}, ReadInt{"Score", 9, 9}, ReadString{"Score", "42"}}},
        {"an int read as string gives empty",
         {SetInt{"rated", 1}},
         {ReadString{"rated", ""}, ReadInt{"rated", 0, 1}}},
        {"a later write replaces value and type",
         {SetInt{"k", 3}, SetString{"k", "three"}, SetInt{"j", 1}, SetString{"j", "x"},
          SetInt{"j", 2}},
         {ReadInt{"k", -1, -1}, ReadString{"k", "three"}, ReadInt{"j", 0, 2}, ReadString{"j", ""}}},
        {"keys are exact and case-sensitive",
         {SetInt{"Level1", 1}, SetInt{"score", 5}},
         {ReadInt{"Level10", 0, 0}, ReadInt{"Level", 0, 0}, ReadInt{"level1", 0, 0},
          ReadInt{"Score", 0, 0}, ReadInt{"score", 0, 5}, ReadInt{"Level1", 0, 1}}},
        {"odd keys are plain data",
         {SetInt{"", 1}, SetInt{"'; DROP TABLE prefs; --", 2},
          SetString{"Robert'); DELETE FROM prefs WHERE ('1'='1", "x'); DROP TABLE prefs;--"},
          SetInt{"a\"b;c", 3}, SetInt{"k\0z"s, 4}, SetInt{"k", 5}, SetInt{"%_*?", 6}},
         {ReadInt{"", 0, 1}, ReadInt{"'; DROP TABLE prefs; --", 0, 2},
          ReadString{"Robert'); DELETE FROM prefs WHERE ('1'='1", "x'); DROP TABLE prefs;--"},
          ReadInt{"a\"b;c", 0, 3}, ReadInt{"k\0z"s, 0, 4}, ReadInt{"k", 0, 5},
          ReadInt{"%_*?", 0, 6}, ReadInt{"%", 0, 0}}},
    };
    return all;
}

// Order matters, because a case may write one key several times: j goes 1, "x", 2 and must end as
// the int 2.
void apply(Prefs& prefs, const std::vector<Write>& writes) {
    for (const Write& w : writes) {
        // get_if gives null for the other alternative, and Write has just two, so the std::get in
        // the else branch cannot throw.
        if (const auto* i = std::get_if<SetInt>(&w))
            prefs.setInt(i->key, i->value);
        else
            prefs.setString(std::get<SetString>(w).key, std::get<SetString>(w).value);
    }
}

// Takes the store as const, so both getters must work without changing it. EXPECT rather than
// ASSERT lets the remaining reads of a case run after a mismatch.
void check(const Prefs& prefs, const std::vector<Read>& reads) {
    for (const Read& r : reads) {
        if (const auto* i = std::get_if<ReadInt>(&r)) {
            EXPECT_EQ(prefs.getInt(i->key, i->defaultValue), i->expected) << "int key " << i->key;
            // Rows with default 0 also go through the one-argument getInt, which pins its implied
            // default to 0.
            if (i->defaultValue == 0) {
                EXPECT_EQ(prefs.getInt(i->key), i->expected) << "int key " << i->key;
            }
        } else {
            const auto& s = std::get<ReadString>(r);
            EXPECT_EQ(prefs.getString(s.key), s.expected) << "string key " << s.key;
        }
    }
}

// A backend under test: writes go into one store, reads come from the store it hands back
// (the same one, or the file reopened).
class Backend {
public:
    virtual ~Backend() = default;
    virtual Prefs& writer() = 0;
    // Call this after the last write, and drop any reference from writer() first: the store behind
    // it may be destroyed here.
    virtual Prefs& reader() = 0;
};

class Memory final : public Backend {
public:
    Prefs& writer() override { return prefs_; }
    Prefs& reader() override { return prefs_; }

private:
    MemoryPrefs prefs_;
};

// Covers two set-ups: with reopen false, reads come from the live object and may be answered
// before anything is flushed; with true, they must come from the file.
class Sqlite final : public Backend {
public:
    explicit Sqlite(bool reopen) : reopen_(reopen) {
        prefs_ = SqlitePrefs::open(dir_ / "progress.db", log_);
    }
    Prefs& writer() override { return *prefs_; }
    Prefs& reader() override {
        if (reopen_) {
            // The old store is destroyed before the new one opens, so the two connections do not
            // overlap and nothing held in the old object can answer the reads.
            prefs_->flush();
            prefs_.reset();
            prefs_ = SqlitePrefs::open(dir_ / "progress.db", log_);
        }
        return *prefs_;
    }

private:
    // Members are destroyed in reverse order, so prefs_ closes its file before the logger it was
    // given and the folder object go away. Keep prefs_ last.
    test::TempDir dir_;
    Logger log_;
    bool reopen_;
    std::unique_ptr<SqlitePrefs> prefs_;
};

struct BackendParam {
    const char* name;
    // A factory rather than an instance, because the test needs a new backend for each case.
    std::function<std::unique_ptr<Backend>()> make;
};

class PrefsSemantics : public ::testing::TestWithParam<BackendParam> {};

TEST_P(PrefsSemantics, TableOfWritesAndReads) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        auto backend = GetParam().make();
        apply(backend->writer(), c.writes);
        check(backend->reader(), c.reads);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Backends, PrefsSemantics,
    ::testing::Values(BackendParam{"Memory", [] { return std::make_unique<Memory>(); }},
                      BackendParam{"Sqlite", [] { return std::make_unique<Sqlite>(false); }},
                      BackendParam{"SqliteReopened",
                                   [] { return std::make_unique<Sqlite>(true); }}),
    [](const auto& p) { return std::string(p.param.name); });

} // namespace
} // namespace gs
