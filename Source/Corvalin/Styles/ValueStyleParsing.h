#pragma once

// The settings of a field's amount or money style that the value parsers take: typed amounts
// and money are parsed with the style's separators, orders and symbol where it defines them
// and with the user's locale otherwise (parser.SetStyleFormat(ParserFormatOf(style))).

namespace zt {
struct ZTStyleFormat;
}

namespace kvx {

class CAmountStyle;
class CMoneyStyle;

zt::ZTStyleFormat ParserFormatOf(const CAmountStyle &style);
zt::ZTStyleFormat ParserFormatOf(const CMoneyStyle &style);

} // namespace kvx
