#pragma once
// Reads percentages: the symbol "%" placed by the currency orders, with the separators of
// plain numbers.

#include "ZTBaseMoneyParser.h"
#include "ZTParserBase.h"

#include <QtCore/QStringView>

namespace zt {

class CZTPercentParser : public CZTBaseMoneyParser
{
public:
    CZTPercentParser() = default;
    ~CZTPercentParser() override = default;

    void Init(zt::platform::LCID lcid) override;
    using CZTBaseMoneyParser::Parse;
    using CZTBaseMoneyParser::ParseLoose;

    /// Set-up from explicit values with the symbol "%"; orders as the currency orders.
    void SetFormat(QStringView decimal, QStringView grouping, QStringView negativeSign,
                   int negativeOrder, int positiveOrder);
};

} // namespace zt
