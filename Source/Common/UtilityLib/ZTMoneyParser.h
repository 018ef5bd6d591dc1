#pragma once
// Reads currency amounts: a symbol cut to five characters placed by the currency orders, and
// no value beyond what a 64-bit currency holds.

#include "ZTBaseMoneyParser.h"
#include "ZTParserBase.h"

#include <QtCore/QString>
#include <QtCore/QStringView>

namespace zt {

class CZTMoneyParser : public CZTBaseMoneyParser
{
public:
    CZTMoneyParser() = default;
    ~CZTMoneyParser() override = default;

    void Init(zt::platform::LCID lcid) override;
    int Parse(QStringView text, double &value) const override;
    int ParseLoose(QStringView text, double &value) const override;
    using CZTParser::Parse;
    using CZTParser::ParseLoose;

    /// Set-up with the given currency symbol (cut to 5 characters) and the money
    /// separators and orders of the locale; used to try further symbols.
    void SetLocaleFormat(QStringView symbol, zt::platform::LCID lcid);

    /// Set-up from explicit values; the symbol is cut to 5 characters.
    void SetFormat(QStringView decimal, QStringView grouping, QStringView negativeSign,
                   int negativeOrder, int positiveOrder, QStringView symbol);

    QString GetCurrencySymbol() const { return m_currencySymbol; }

private:
    /// Reads as the base does; a value beyond MaxCurrencyValue answers ParseOutOfRange and
    /// leaves the output untouched.
    int ParseLimited(QStringView text, double &value, bool loose) const;

    QString m_currencySymbol;
};

} // namespace zt
