// Handing addresses to the system's launcher, and the recording double.
#include "platform/log.h"
#include "services/recording_url_opener.h"
#include "services/xdg_url_opener.h"
#include "temp_dir.h"

#include <fcntl.h>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gs {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class UrlOpenerTest : public ::testing::Test {
protected:
    // The members are initialised before this body runs, so `capture` already exists although it
    // is declared after `log`.
    UrlOpenerTest() { log.addSink(capture); }

    // A launcher stand-in that records how many arguments it got and the first one, after
    // optionally waiting for a line on a pipe, and exits with the given status.
    fs::path launcher(int exitStatus, bool waitForGo) {
        // The path is the same for each call in a test, so a later call overwrites the earlier
        // script.
        const fs::path script = dir / "launcher.sh";
        std::string body = "#!/bin/sh\n";
        // Opening a FIFO for reading blocks the script here until someone opens it for writing;
        // the test must create the FIFO first.
        if (waitForGo) body += "read go < '" + (dir / "go").string() + "'\n";
        // Writes the argument count and the first argument on separate lines. It appends, so a
        // second launch would show up as extra lines.
        body += "printf '%s\\n' \"$#\" \"$1\" >> '" + (dir / "args").string() + "'\n";
        body += "exit " + std::to_string(exitStatus) + "\n";
        test::writeFile(script, body);
        // The script is started as a program, so it needs the execute permission that a newly
        // written file lacks.
        fs::permissions(script, fs::perms::owner_all);
        return script;
    }

    test::TempDir dir;
    Logger log;
    std::shared_ptr<CaptureSink> capture = std::make_shared<CaptureSink>();
};

TEST_F(UrlOpenerTest, PassesTheAddressAsOneArgumentWithoutAShell) {
    XdgUrlOpener opener(log, launcher(0, false).string());
    // Each part would mean something to a shell, nothing to exec.
    const std::string shellish = "https://example.com/a?b=1&c=$(touch$IFS.pwned);d=*&e";
    ASSERT_TRUE(opener.open(shellish)) << capture->lines().size();
    // The launcher runs on its own after open() returns, so its output can be read only once it
    // has ended.
    opener.waitForChildren();
    EXPECT_EQ(test::readFile(dir / "args"), "1\n" + shellish + "\n");
    EXPECT_FALSE(fs::exists(dir / ".pwned"));
    // touch would create the file in the working directory of the process that ran it, so that
    // folder is checked as well.
    EXPECT_FALSE(fs::exists(fs::current_path() / ".pwned"));
}

TEST_F(UrlOpenerTest, DoesNotWaitForTheLauncherAndCollectsItLater) {
    ASSERT_EQ(::mkfifo((dir / "go").c_str(), 0600), 0);
    XdgUrlOpener opener(log, launcher(0, true).string());

    ASSERT_TRUE(opener.open("https://example.com/one"));
    EXPECT_EQ(opener.runningChildren(), 1u) << "open() returned while the launcher still runs";
    // The script is still blocked on the FIFO, so this must neither wait for it nor drop it from
    // the count.
    opener.reapFinished();
    EXPECT_EQ(opener.runningChildren(), 1u);

    // This open blocks until the script has opened its reading end, so no sleep or retry is
    // needed.
    const int go = ::open((dir / "go").c_str(), O_WRONLY);
    ASSERT_GE(go, 0);
    ASSERT_EQ(::write(go, "go\n", 3), 3);
    ::close(go);
    opener.waitForChildren();
    EXPECT_EQ(opener.runningChildren(), 0u);
    EXPECT_EQ(test::readFile(dir / "args"), "1\nhttps://example.com/one\n");
    // A launcher that exits with status 0 leaves no log line.
    EXPECT_TRUE(capture->lines().empty());
}

TEST_F(UrlOpenerTest, ReportsLaunchersThatFailOrCannotStart) {
    {
        XdgUrlOpener opener(log, launcher(3, false).string());
        // open() succeeds because the launcher did start; its exit status is known, and logged,
        // only when it is collected.
        ASSERT_TRUE(opener.open("https://example.com/x"));
        opener.waitForChildren();
        // launcher() is called again just for its path. It rewrites the script, which is harmless
        // once the child has been waited for.
        EXPECT_TRUE(
            capture->containsPrefix(launcher(3, false).string() + " ended with exit status 3"));
    }
    // Drops the exit status warning so that the single line counted below belongs to the missing
    // launcher.
    capture->clear();
    XdgUrlOpener missing(log, (dir / "no-such-launcher").string());
    EXPECT_FALSE(missing.open("https://example.com/x"));
    EXPECT_EQ(missing.runningChildren(), 0u);
    ASSERT_EQ(capture->lines().size(), 1u);
    EXPECT_EQ(capture->lines()[0].level, LogLevel::Warning);
    EXPECT_THAT(capture->lines()[0].text, HasSubstr("could not start"));
}

TEST_F(UrlOpenerTest, RefusedAddressesStartNothingAndWarn) {
    XdgUrlOpener opener(log, launcher(0, false).string());
    RecordingUrlOpener recorder(log);
    for (const char* url : {"--help", "file:///etc/passwd", "https://x/\n", "https://x/\"y"}) {
        capture->clear();
        EXPECT_FALSE(opener.open(url)) << url;
        EXPECT_FALSE(recorder.open(url)) << url;
        // Both openers write to the same log, so one refusal from each makes two lines.
        ASSERT_EQ(capture->lines().size(), 2u) << url;
        for (const auto& line : capture->lines()) {
            EXPECT_EQ(line.level, LogLevel::Warning);
            EXPECT_THAT(line.text, HasSubstr("refused to open address"));
        }
    }
    EXPECT_EQ(opener.runningChildren(), 0u);
    // The script would have created this file had it run even once.
    EXPECT_FALSE(fs::exists(dir / "args"));
    EXPECT_TRUE(recorder.opened().empty());
}

TEST_F(UrlOpenerTest, RecorderKeepsAcceptedAddressesInOrder) {
    RecordingUrlOpener recorder(log);
    EXPECT_TRUE(recorder.open("https://store.example.com/a"));
    // The refused address between two accepted ones must leave no gap or entry in the list.
    EXPECT_FALSE(recorder.open("mailto:x@example.com"));
    EXPECT_TRUE(recorder.open("http://example.com/b"));
    EXPECT_THAT(recorder.opened(),
                ElementsAre("https://store.example.com/a", "http://example.com/b"));
}

} // namespace
} // namespace gs
