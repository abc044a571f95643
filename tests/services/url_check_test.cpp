// Which addresses may be opened or used as server addresses.
#include "services/url_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>

namespace gs {
namespace {

using namespace std::string_literals;
using ::testing::HasSubstr;

TEST(IsOpenableUrl, AcceptsWellFormedHttpAndHttps) {
    const std::string good[] = {
        "https://store.example.com/apps/details?id=com.example.game",
        "http://example.com",
        "HTTPS://EXAMPLE.COM/",
        "hTtP://example.com:8080/path;p?q=1&r=%2F#frag",
        "https://user@example.com/",
        "https://[::1]:443/x",
        "https://127.0.0.1/",
        "https://example.com/a(b)*!$+,=~_.-",
        "https://example.com?x",
        "https://example.com#top",
        "https://example.com/" + std::string(8192 - 20, 'a'),
    };
    for (const auto& url : good) {
        std::string why;
        // `why` is printed only on failure, to show which rule turned a good address down.
        EXPECT_TRUE(isOpenableUrl(url, &why)) << url << ": " << why;
    }
}

TEST(IsOpenableUrl, RefusesWithAReason) {
    struct Case {
        // A std::string rather than a char pointer, because one case holds a NUL byte. Its `s`
        // suffix keeps the bytes from the NUL on; without it the address would end at the slash
        // and be well formed.
        std::string url;
        const char* reason;
    };
    // Each reason is a fragment of the expected message. The last entry is one byte over the
    // limit: 20 + (8192 - 19) = 8193.
    const Case bad[] = {
        {"", "empty"},
        {"-https://example.com", "dash"},
        {"--help", "dash"},
        {"file:///etc/passwd", "scheme"},
        {"javascript:alert(1)", "scheme"},
        {"ftp://example.com/", "scheme"},
        {"httpx://example.com/", "scheme"},
        {"market://details?id=x", "scheme"},
        {"example.com/page", "scheme"},
        {"https:example.com", "//"},
        {"https://", "empty host"},
        {"https:///path", "empty host"},
        {"https://:80/", "empty host"},
        {"https://user@/", "empty host"},
        {"https://example.com:http/", "port"},
        {"https://example.com:99999/", "port"},
        {"https://[::1/", "unclosed"},
        {"https://exa[mple.com/", "bracket"},
        {"https://example.com/a b", "space"},
        {"https://example.com/\tx", "control"},
        {"https://example.com/\nx", "control"},
        {"https://example.com/\rx", "control"},
        {"https://example.com/\x7F", "control"},
        {"https://example.com/\0x"s, "control"},
        {"https://example.com/\"x", "quote"},
        {"https://example.com/'x", "quote"},
        {"https://example.com/`id`", "not allowed"},
        {"https://example.com/a\\b", "not allowed"},
        {"https://example.com/<script>", "not allowed"},
        {"https://example.com/{x}|y^", "not allowed"},
        {"https://example.com/caf\xC3\xA9", "not allowed"},
        {"https://example.com/%zz", "%-escape"},
        {"https://example.com/%4", "%-escape"},
        {"https://example.com/" + std::string(8192 - 19, 'a'), "longer"},
    };
    for (const Case& c : bad) {
        std::string why;
        EXPECT_FALSE(isOpenableUrl(c.url, &why)) << c.url;
        // Matching the reason shows that the intended rule refused the address, not another one
        // that happened to fire first.
        EXPECT_THAT(why, HasSubstr(c.reason)) << c.url;
        // The reason is optional: a null pointer must give the same verdict.
        EXPECT_FALSE(isOpenableUrl(c.url, nullptr)) << c.url;
    }
}

TEST(HasHttpsScheme, LooksAtTheSchemeOnly) {
    EXPECT_TRUE(hasHttpsScheme("https://x"));
    EXPECT_TRUE(hasHttpsScheme("HTTPS://x"));
    EXPECT_FALSE(hasHttpsScheme("http://x"));
    // The bare word without a colon is no scheme, and the next case shows that a longer scheme
    // starting with "https" doesn't count either.
    EXPECT_FALSE(hasHttpsScheme("https"));
    EXPECT_FALSE(hasHttpsScheme("httpsx://x"));
}

TEST(PrintableUrl, EscapesControlBytesAndShortensLongAddresses) {
    // Control bytes and bytes outside ASCII become \x and two uppercase hex digits, while the
    // printable "[2J" after the escape byte stays as it is.
    EXPECT_EQ(printableUrl("https://x/\n\x1b[2J\xC3"), "https://x/\\x0A\\x1B[2J\\xC3");
    const std::string shown = printableUrl(std::string(10000, 'a'));
    EXPECT_LT(shown.size(), 300u);
    // The shortened form still tells the full length of the original.
    EXPECT_THAT(shown, HasSubstr("10000 bytes"));
}

} // namespace
} // namespace gs
