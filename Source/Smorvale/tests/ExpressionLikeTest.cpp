#include "Smorvale/Expression/ExprNodes.h"

#include <QString>

#include <gtest/gtest.h>

using namespace expression;

TEST(ExpressionLike, PatternTable)
{
    struct Row
    {
        const char16_t *text, *pattern;
        bool caseSensitive, expected;
    };
    const Row rows[] = {
        {u"Smith", u"S%", true, true},
        {u"Smith", u"S%", false, true},
        {u"Smith", u"s%", false, true},
        {u"Smith", u"s%", true, false},
        {u"abc", u"a_c", true, true},
        {u"ac", u"a_c", true, false},
        {u"b", u"[a-c]", true, true},
        {u"b", u"[^a-c]", true, false},
        {u"-", u"[-x]", true, true},
        {u"", u"%", true, true},
        {u"x", u"x%", true, true},
        {u"x", u"x%%", true, false}, // a "%" before the last needs a character to start from
        {u"xy", u"x%%", true, true},
        {u"B", u"[abc]", false, true},
        {u"bx", u"[ABC]x", false, true}, // continues after the set once the upper case matched
        {u"bx", u"[ABC]x", true, false},
        {u"abcabd", u"%ab_", true, true},
        {u"abcabd", u"%abc", true, false},
        {u"aXbXc", u"a%b%c", true, true},
        {u"ab", u"a%b%c", true, false},
        {u"a]", u"a]", true, true},   // "]" outside a set is a plain character
        {u"z", u"[a-]", true, false}, // a range left open is dropped
        {u"abc", u"%", true, true},
        {u"abc", u"_%", true, true},
        {u"a", u"_%", true, true},
        {u"", u"_%", true, false},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(CExprBinaryNode::Compare(row.text, row.pattern, row.caseSensitive), row.expected)
            << QString::fromUtf16(row.text).toStdString() << " LIKE "
            << QString::fromUtf16(row.pattern).toStdString()
            << (row.caseSensitive ? " (case-sensitive)" : "");
    }
}

TEST(ExpressionLike, BracketCursorStopsAfterTheSet)
{
    const QString pattern = QStringLiteral("[^a-cx]rest");
    qsizetype cursor = 1;
    EXPECT_FALSE(CExprBinaryNode::CompareSymbol(pattern, cursor, u'x'));
    EXPECT_EQ(cursor, 7);
    cursor = 1;
    EXPECT_TRUE(CExprBinaryNode::CompareSymbol(pattern, cursor, u'q'));
    EXPECT_EQ(cursor, 7);
    const QString open = QStringLiteral("[ab");
    cursor = 1;
    EXPECT_TRUE(CExprBinaryNode::CompareSymbol(open, cursor, u'b'));
    EXPECT_EQ(cursor, 3);
}

TEST(ExpressionLike, ManyRunsDoNotBlowUp)
{
    // A backtracking match would try an astronomical number of splits here.
    const QString text(4000, u'a');
    QString pattern;
    for (int i = 0; i < 300; ++i)
        pattern += QStringLiteral("%a");
    EXPECT_TRUE(CExprBinaryNode::Compare(text, pattern, true));
    EXPECT_FALSE(CExprBinaryNode::Compare(text, pattern + u'b', true));
    EXPECT_FALSE(CExprBinaryNode::Compare(text, pattern + QStringLiteral("%b%"), false));
}

TEST(ExpressionLike, ContainsWholeWords)
{
    const CountOptions words{false, true};
    struct Row
    {
        const char16_t *text;
        bool expected;
    };
    const Row rows[] = {{u"ab_cd", false}, {u"ab-cd", true}, {u"ab1cd", true}, {u"abcd", false}};
    for (const Row &row : rows) {
        EXPECT_EQ(CExprBinaryNode::DoCompare(row.text, u"cd", boContains, words), row.expected)
            << QString::fromUtf16(row.text).toStdString();
    }
}
