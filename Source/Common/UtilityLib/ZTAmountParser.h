#pragma once
// Reads plain amounts: digits with a decimal and a grouping separator and a negative sign
// placed as the locale says, or (loosely) in any of the known placements.

#include "ZTParserBase.h"

#include <QtCore/QString>
#include <QtCore/QStringView>

#include <array>

namespace zt {

class CZTAmountParser : public CZTParser
{
public:
    CZTAmountParser() = default;
    ~CZTAmountParser() override = default;

    void Init(zt::platform::LCID lcid) override;
    int Parse(QStringView text, double &value) const override;
    int ParseLoose(QStringView text, double &value) const override;
    using CZTParser::Parse;
    using CZTParser::ParseLoose;

    /// Set-up from explicit values. Negative order as the locale's number order:
    /// 0 "(1.1)", 1 "-1.1", 2 "- 1.1", 3 "1.1-", 4 "1.1 -".
    void SetFormat(QStringView decimal, QStringView grouping, QStringView negativeSign,
                   int negativeOrder);
    /// Set-up from a field's amount style: its separators and negative order where it
    /// defines them, the user's default locale's otherwise; the negative sign is always "-".
    void SetStyleFormat(const ZTStyleFormat &style);

    bool isSetUp() const { return m_setUp; }

private:
    void BuildPatterns(QStringView negativeSign, int negativeOrder);
    int ParseWith(QStringView text, double &value, bool loose) const;

    QString m_negativeSign;
    std::array<Pattern, 3> m_patterns;
    int m_ownNegative = 0;
    bool m_setUp = false;
};

} // namespace zt
