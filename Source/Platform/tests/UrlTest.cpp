#include "Platform/Url/Url.h"

#include <gtest/gtest.h>

using namespace zt::platform;

namespace {
struct UrlCase
{
    const char *input;
    const char *expected; ///< nullptr: not a URL
    const char *why;
};
} // namespace

TEST(Url, CanonicalForms)
{
    const UrlCase cases[] = {
        {"http://example.com", "http://example.com/", "a missing path becomes /"},
        {"HTTP://example.com/a/b?x=1#top", "http://example.com/a/b?x=1#top",
         "the scheme is put in lower case"},
        {"http://example.com/a%20b/%41?q=%2C", "http://example.com/a%20b/%41?q=%2C",
         "escape sequences stay as they are"},
        {"http://example.com/a/./b/../c", "http://example.com/a/./b/../c",
         "dot segments stay as they are"},
        {"http://example.com/a b", "http://example.com/a%20b", "a blank is escaped"},
        {"ftp://user@files.example.com:2121/pub", "ftp://user@files.example.com:2121/pub",
         "user and port are kept"},
        {"zentrel://chart/open", "zentrel://chart/open", "any scheme is taken"},
        {"  https://example.com/x  ", "https://example.com/x", "surrounding blanks go"},
        {"", nullptr, "empty text"},
        {"no url at all", nullptr, "no scheme"},
        {"http://", nullptr, "no host"},
        {"file:x/a", nullptr, "a file address whose path would become another host"},
        {"file:/x/a", "file:///x/a", "a file address without its empty authority"},
        {"http://127.1/", "http://127.0.0.1/", "an IPv4 address in a short form"},
        {"http://%31%32%37.1/", "http://127.0.0.1/",
         "an escaped host that decodes to an IPv4 address in a short form"},
        {"http://%30x7f.1:80/a", "http://127.0.0.1:80/a", "and in hexadecimal"},
        {"http://ex%41mple.com/", "http://exAmple.com/", "an escaped host is decoded"},
    };
    for (const UrlCase &c : cases) {
        const std::optional<QString> result = canonicalUrl(QString::fromUtf8(c.input));
        if (!c.expected) {
            EXPECT_FALSE(result.has_value()) << c.why << ": " << c.input;
            continue;
        }
        ASSERT_TRUE(result.has_value()) << c.why << ": " << c.input;
        EXPECT_EQ(result->toStdString(), c.expected) << c.why;
        EXPECT_EQ(canonicalUrl(*result), result) << c.why << ": the form is its own form";
    }
}

TEST(Url, UnsafeCharactersAreEscapedAsUtf8Bytes)
{
    const std::optional<QString> result =
        canonicalUrl(QStringLiteral("http://example.com/M\u00fcller?q=a b#f g"));
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, QStringLiteral("http://example.com/M%C3%BCller?q=a%20b#f%20g"));
    EXPECT_FALSE(canonicalUrl(QStringLiteral("http://example.com:99999/")).has_value())
        << "a port out of range";
}

TEST(Url, AHostOfOtherLettersStaysEscapedAndIsItsOwnCanonicalForm)
{
    // The host given raw or escaped: libcurl decodes an escaped host, the form stays escaped.
    for (const QString &input : {QStringLiteral("ftp://h\u00f6st.example/p"),
                                 QStringLiteral("ftp://h%C3%B6st.example/p")}) {
        const std::optional<QString> result = canonicalUrl(input);
        ASSERT_TRUE(result.has_value()) << input.toStdString();
        EXPECT_EQ(*result, QStringLiteral("ftp://h%C3%B6st.example/p"));
        EXPECT_EQ(canonicalUrl(*result), result);
    }
}
