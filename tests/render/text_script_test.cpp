/*
 * Tests the two steps that text passes before shaping: decoding UTF-8 into code points, and
 * cutting a line into runs of one script. Malformed input is replaced, not refused, and the runs
 * must cover the line from end to end, so neither step loses text silently.
 */
#include "render/script.h"
#include "render/utf8.h"

#include <gtest/gtest.h>

namespace gs::render {
namespace {

TEST(RenderUtf8, RoundTripsAndReplacesMalformedBytes) {
    const std::string text = "Aé€😀हि";
    EXPECT_EQ(encodeUtf8(decodeUtf8(text)), text);
    // The six characters take one to four bytes each, and the final vowel sign counts as a code
    // point of its own.
    EXPECT_EQ(decodeUtf8(text).size(), 6u);
    struct Case {
        std::string bytes;
        std::u32string want;
    };
    // One replacement character stands for each bad byte, so the three-byte surrogate gives three.
    // A byte that can't continue a sequence is decoded afresh: in the last row "(" survives.
    const Case cases[] = {
        {"a\xFF"
         "b",
         U"a\uFFFDb"},                           // not a lead byte
        {"\xE2\x82", U"\uFFFD\uFFFD"},           // cut short at the end
        {"\xC0\xAF", U"\uFFFD\uFFFD"},           // overlong '/'
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"}, // surrogate
        {"\xE2(x", U"\uFFFD(x"},                 // continuation missing
    };
    for (const Case& c : cases)
        EXPECT_EQ(decodeUtf8(c.bytes), c.want);
}

TEST(RenderScript, LinesSplitIntoScriptRunsWithSpacesAndMarksJoiningTheirNeighbours) {
    struct Run {
        Script script;
        std::u32string text;
    };
    struct Case {
        std::u32string line;
        std::vector<Run> runs;
    };
    // Spaces and digits join the run before them, so "Level 5: " stays Latin up to the Han text.
    // Only a line with no letters remains Common.
    const Case cases[] = {
        {U"Play now!", {{Script::Latin, U"Play now!"}}},
        {U"Уровень 3", {{Script::Cyrillic, U"Уровень 3"}}},
        {U"स्तर 3 पूरा", {{Script::Devanagari, U"स्तर 3 पूरा"}}},
        {U"ที่นี่", {{Script::Thai, U"ที่นี่"}}},
        {U"Level 5: 关卡", {{Script::Latin, U"Level 5: "}, {Script::Han, U"关卡"}}},
        // The prolonged sound mark is shared by both kana; it stays in its katakana run.
        {U"ゲームを始める",
         {{Script::Katakana, U"ゲーム"},
          {Script::Hiragana, U"を"},
          {Script::Han, U"始"},
          {Script::Hiragana, U"める"}}},
        {U"게임 시작", {{Script::Hangul, U"게임 시작"}}},
        {U"(12) Ok", {{Script::Latin, U"(12) Ok"}}}, // leading weak text joins what follows
        {U"123 !", {{Script::Common, U"123 !"}}},
        {U"e\u0301 ок", {{Script::Latin, U"e\u0301 "}, {Script::Cyrillic, U"ок"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(encodeUtf8(c.line));
        auto runs = splitByScript(c.line);
        ASSERT_EQ(runs.size(), c.runs.size());
        // Each run must begin where the last one ended, which rules out gaps and overlaps.
        std::size_t at = 0;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].script, c.runs[i].script) << i;
            EXPECT_EQ(runs[i].begin, at);
            EXPECT_EQ(c.line.substr(runs[i].begin, runs[i].end - runs[i].begin), c.runs[i].text);
            at = runs[i].end;
        }
        EXPECT_EQ(at, c.line.size());
    }
    EXPECT_TRUE(splitByScript(U"").empty());
}

} // namespace
} // namespace gs::render
