#pragma once

// The number-parser tests' sentinel and set-ups: the value a failed parse must leave as it is,
// and parsers set up for US amounts and dollar amounts.

#include "Common/UtilityLib/ZTParser.h"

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

} // namespace kvx::test::ParserSupport
