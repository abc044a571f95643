// The JSON reader: text forms, integers read through them, and errors that name the place in
// the document that was wrong.

#include "platform/json.h"

#include <gtest/gtest.h>

namespace gs {
namespace {

// Feeds JSON text through Json::parse and compares the text form, integer, path or error message
// that comes back with an expected one. Most tests are tables of input and result, where
// SCOPED_TRACE names the row that failed. The parsed helper serves inputs that must be valid: a
// parse error is recorded as a failure, yet the test goes on with a default Json. Lookups chain
// through results, so a value or the first error is read at the end of the chain.
Json parsed(std::string_view text) {
    JsonResult<Json> doc = Json::parse(text);
    EXPECT_TRUE(doc) << doc.error();
    return doc.valueOr(Json());
}

TEST(JsonText, EveryKindHasADecimalOrVerbatimTextForm) {
    struct Case {
        const char* json;
        const char* text;
    };
    // Whole numbers print without a fraction, so 3.0 and 3e0 both give 3, and -0.0 loses its sign.
    // The two 64-bit extremes must come back digit for digit, which a double could not hold for
    // the unsigned one. Arrays and objects print without spaces and with keys sorted, so "b"
    // before "a" in the input comes out as a, b.
    const Case cases[] = {
        {R"("abc")", "abc"},
        {R"("")", ""},
        {R"("caf\u00e9 \"quoted\"")", "caf\xc3\xa9 \"quoted\""},
        {"7", "7"},
        {"-3", "-3"},
        {"0", "0"},
        {"18446744073709551615", "18446744073709551615"},
        {"-9223372036854775808", "-9223372036854775808"},
        {"3.0", "3"},
        {"3e0", "3"},
        {"-0.0", "0"},
        {"100000.0", "100000"},
        {"2.5", "2.5"},
        {"0.1", "0.1"},
        {"-1.25", "-1.25"},
        {"1e20", "1e+20"},
        {"1e-7", "1e-07"},
        {"true", "true"},
        {"false", "false"},
        {"null", "null"},
        {"[1, \"a\"]", R"([1,"a"])"},
        {R"({"b": 1, "a": [true]})", R"({"a":[true],"b":1})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(parsed(c.json).text(), c.text);
    }
}

TEST(JsonText, IntegersAreReadThroughTheTextForm) {
    struct Case {
        const char* json;
        std::optional<std::int64_t> value;
    };
    // A number and a text follow the same rule: 3.0 passes because its text form is "3", while "7
    // " and "+7" fail because nothing is trimmed and no plus sign is taken. 18446744073709551615
    // is a valid number but does not fit in std::int64_t.
    const Case cases[] = {
        {"7", 7},
        {R"("7")", 7},
        {R"("-12")", -12},
        {"3.0", 3},
        {"-9223372036854775808", INT64_MIN},
        {"2.5", std::nullopt},
        {R"("abc")", std::nullopt},
        {R"("")", std::nullopt},
        {R"(" 7")", std::nullopt},
        {R"("7 ")", std::nullopt},
        {R"("+7")", std::nullopt},
        {R"("0x10")", std::nullopt},
        {"18446744073709551615", std::nullopt},
        {"true", std::nullopt},
        {"null", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        JsonResult<std::int64_t> n = parsed(c.json).integer();
        // Stops the test on a mismatch, so *n below is not read from an error.
        ASSERT_EQ(n.ok(), c.value.has_value()) << n.error();
        if (c.value) {
            EXPECT_EQ(*n, *c.value);
        }
    }
}

// The two games differ on purpose: the first has "icon" as a text and "BannerAd" as a quoted
// number, the second has "icon" as a number and no "BannerAd". The counts, paths and errors below
// depend on this exact shape.
const char* const kFeed = R"({
    "title": "More games",
    "games": [
        {"packagename": "com.maker.one", "BannerAd": "2", "icon": "http://cdn/1.png"},
        {"packagename": "com.maker.two", "icon": 5, "tags": {"new": true}}
    ]
})";

TEST(JsonRead, MembersElementsAndCounts) {
    const Json doc = parsed(kFeed);
    EXPECT_EQ(doc.kind(), Json::Kind::Object);
    // size() gives a result even on a plain Json, since a text or number has no count, hence the
    // star.
    EXPECT_EQ(*doc.size(), 2u);
    EXPECT_EQ(*doc["games"].size(), 2u);
    EXPECT_EQ(*doc["games"][1].size(), 3u);
    EXPECT_EQ(doc["games"]->kind(), Json::Kind::Array);
    EXPECT_EQ(*doc["games"][0]["icon"].text(), "http://cdn/1.png");
    EXPECT_EQ(*doc["games"][1]["icon"].text(), "5");
    EXPECT_EQ(*doc["games"][0]["BannerAd"].integer(), 2);
    EXPECT_TRUE(doc.contains("title"));
    EXPECT_FALSE(doc.contains("Title")) << "keys are case-sensitive";
    // Asking a text for a member answers false and is not an error.
    EXPECT_FALSE(doc["title"]->contains("x"));
    EXPECT_EQ(doc["games"][1]["tags"]["new"]->path(), "games[1].tags.new");
    EXPECT_EQ(doc.path(), "");
}

TEST(JsonRead, FailuresNameThePlaceThatWasWrong) {
    const Json doc = parsed(kFeed);
    const Json list = parsed("[1, 2]");
    struct Case {
        const char* name;
        std::string error;
        std::string expected;
    };
    // Errors quote the path from the root, or say "the document" when the root itself has the
    // wrong kind. In the last row the first lookup fails, and [\"deeper\"], [3] and text() each
    // hand that same error on.
    const Case cases[] = {
        {"missing member", doc["nope"].error(), R"(missing "nope")"},
        {"missing nested member", doc["games"][1]["image"].error(), R"(missing "games[1].image")"},
        {"index past the end", doc["games"][5].error(), R"("games" has 2 elements, no [5])"},
        {"member of a text", doc["title"]["x"].error(),
         R"("title" is a text, not an object with "x")"},
        {"member of an array", doc["games"]["x"].error(),
         R"("games" is an array, not an object with "x")"},
        {"element of an object", doc["games"][0][0].error(),
         R"("games[0]" is an object, not an array)"},
        {"count of a number", doc["games"][1]["icon"].size().error(),
         R"("games[1].icon" is a number, not an array or object)"},
        {"member of the root array", list["games"].error(),
         R"(the document is an array, not an object with "games")"},
        {"integer of a word", doc["games"][0]["packagename"].integer().error(),
         R"("games[0].packagename" is "com.maker.one", not a whole number)"},
        {"first failure passes along a chain", doc["missing"]["deeper"][3].text().error(),
         R"(missing "missing")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.error, c.expected);
    }
}

TEST(JsonParse, InvalidDocumentsAreErrorsWithTheirPlace) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // Lines and columns count from 1, and input that ends too soon is reported one past its last
    // character: "nul" fails at column 4. The last row closes none of its brackets, yet the depth
    // limit is reported and not a parse error.
    const Case cases[] = {
        {"", "not valid JSON: parse error at line 1, column 1"},
        {"{", "not valid JSON: parse error at line 1, column 2"},
        {"{\n  \"a\": }", "not valid JSON: parse error at line 2, column 8"},
        {"[1,]", "not valid JSON: parse error at line 1, column 4"},
        {"nul", "not valid JSON: parse error at line 1, column 4"},
        {"{} x", "not valid JSON: parse error at line 1, column 4"},
        {std::string(Json::kMaxDepth + 1, '['), "not valid JSON: nested deeper than 512 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 20));
        JsonResult<Json> doc = Json::parse(c.text);
        ASSERT_FALSE(doc);
        // Only the start is compared, so further detail after the position may change freely.
        EXPECT_EQ(doc.error().substr(0, c.expected.size()), c.expected) << doc.error();
    }
}

TEST(JsonParse, NestingIsCountedOutsideTextsOnly) {
    // A depth of 3 gives [[[]]].
    auto nested = [](int depth) {
        return std::string(static_cast<std::size_t>(depth), '[') +
               std::string(static_cast<std::size_t>(depth), ']');
    };
    struct Case {
        const char* name;
        std::string text;
        bool accepted;
    };
    // The third row is one array deep: the escaped quote does not end the text, so the 2000
    // brackets and the brace are content. In the last row the text is a single backslash and its
    // closing quote is real, so the brackets after it count and the outer array takes them one
    // past the limit.
    const Case cases[] = {
        {"at the limit", nested(Json::kMaxDepth), true},
        {"one past the limit", nested(Json::kMaxDepth + 1), false},
        {"brackets and an escaped quote inside a text", "[\"" + std::string(2000, '[') + "\\\"{\"]",
         true},
        {"after a text ending in an escaped backslash",
         "[\"\\\\\"," + nested(Json::kMaxDepth) + "]", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JsonResult<Json> doc = Json::parse(c.text);
        EXPECT_EQ(doc.ok(), c.accepted) << doc.error();
    }
}

TEST(JsonRead, ValuesKeepTheirDocumentAlive) {
    // The parsed document is a temporary that ends with this statement, so icon must keep alive
    // what its text and path need.
    JsonResult<Json> icon = Json::parse(kFeed)["games"][0]["icon"];
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->text(), "http://cdn/1.png");
    EXPECT_EQ(icon->path(), "games[0].icon");
    // A default Json is null and acts as a root, so its error says "the document".
    const Json loose;
    EXPECT_EQ(loose.kind(), Json::Kind::Null);
    EXPECT_EQ(loose["x"].error(), R"(the document is null, not an object with "x")");
}

} // namespace
} // namespace gs
