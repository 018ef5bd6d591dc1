#pragma once
// What the money and percent parsers share: the twelve placements of sign and symbol around
// a number, built from the locale's currency orders or a field's money style, and matched
// strictly (the locale's own) or loosely (any).

#include "ZTParserBase.h"

#include <QtCore/QStringView>

#include <array>

namespace zt {

class CZTBaseMoneyParser : public CZTParser
{
public:
    ~CZTBaseMoneyParser() override = default;

    int Parse(QStringView text, double &value) const override;
    int ParseLoose(QStringView text, double &value) const override;
    using CZTParser::Parse;
    using CZTParser::ParseLoose;

    /// Set-up from a field's money style: separators, orders and currency symbol where it
    /// defines them, the user's default locale's money settings otherwise; the negative sign
    /// is always "-". The text GetCurrencySymbol answers stays as it was.
    void SetStyleFormat(const ZTStyleFormat &style);

    bool isSetUp() const { return m_setUp; }

protected:
    CZTBaseMoneyParser() = default;
    CZTBaseMoneyParser(const CZTBaseMoneyParser &) = default;
    CZTBaseMoneyParser &operator=(const CZTBaseMoneyParser &) = default;

    /// Common set-up: separators, then the twelve placements of sign and symbol.
    /// Orders as the locale's currency orders (negative 0 to 15, positive 0 to 3).
    void SetMoneyFormat(QStringView decimal, QStringView grouping, QStringView negativeSign,
                        QStringView symbol, int negativeOrder, int positiveOrder);
    /// Both forms of reading: the locale's own placements, or with `loose` every placement.
    int ParseWith(QStringView text, double &value, bool loose) const;

private:
    static constexpr int PatternCount = 12;
    static constexpr int FirstPositive = 10;

    void BuildPatterns(QStringView negativeSign, QStringView symbol, int negativeOrder,
                       int positiveOrder);
    int ReadMatched(QStringView text, qsizetype start, qsizetype length, int patternIndex,
                    double &value) const;

    std::array<Pattern, PatternCount> m_patterns;
    int m_ownNegative = 0;
    int m_ownPositive = 0;
    bool m_setUp = false;
};

} // namespace zt
