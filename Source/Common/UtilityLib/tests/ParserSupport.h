#pragma once

// The number-parser tests' sentinel and set-ups: the value a failed parse must leave as it is,
// parsers set up for US amounts and dollar amounts, and a text's strict and loose parse checked
// against what they must answer.

#include "Common/UtilityLib/ZTParser.h"

#include <QtCore/QStringView>

#include <gtest/gtest.h>

namespace kvx::test::ParserSupport {

using namespace zt;

// Sentinel written before each parse: a failure must leave it as it is.
constexpr double Untouched = -12345.678;

inline CZTAmountParser usAmount()
{
    CZTAmountParser parser;
    parser.SetFormat(u".", u",", u"-", 1);
    return parser;
}

inline CZTMoneyParser dollarMoney()
{
    CZTMoneyParser parser;
    parser.SetFormat(u".", u",", u"-", 0, 0, u"$");
    return parser;
}

/// Expects `parser` to answer `parse` for `text` parsed strictly and `loose` parsed loosely,
/// each parse over the sentinel, which holds `value` after a success and is left as it is
/// after a failure.
inline void expectParses(const CZTParser &parser, const char16_t *text, int parse, int loose,
                         double value)
{
    double strict = Untouched;
    double looseValue = Untouched;
    EXPECT_EQ(parser.Parse(QStringView(text), strict), parse);
    EXPECT_EQ(parser.ParseLoose(QStringView(text), looseValue), loose);
    EXPECT_EQ(strict, isParseSuccess(parse) ? value : Untouched);
    EXPECT_EQ(looseValue, isParseSuccess(loose) ? value : Untouched);
}

} // namespace kvx::test::ParserSupport
