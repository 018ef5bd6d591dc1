#include "Corvalin/ChartDownLevel/DownLevelNumberFormat.h"

#include "Corvalin/ChartFile/FixedRecord.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Platform/CodePage/CodePage.h"

#include <QtCore/QString>

namespace ZTX {

namespace {

/// The first character of a separator as one narrow byte (0 for none).
std::uint8_t dlNumberFormatFirstByte(const char16_t *text, int count)
{
    QString wide;
    for (int i = 0; i < count && text[i] != 0; ++i)
        wide.append(QChar(text[i]));
    const QByteArray narrow = zt::platform::unicodeToAnsi(wide);
    return narrow.isEmpty() ? 0 : std::uint8_t(narrow.at(0));
}

} // namespace

void WriteDownLevelMoneyFields(CFixedRecord &record, int at, const kvx::CMoneyStyle &money,
                               bool currency)
{
    if (currency) {
        QString symbol;
        for (int i = 0; i < 7 && money.m_currencySymbol[std::size_t(i)] != 0; ++i)
            symbol.append(QChar(money.m_currencySymbol[std::size_t(i)]));
        QByteArray narrow = zt::platform::unicodeToAnsi(symbol).left(3);
        record.SetBytes(at, narrow.constData(), int(narrow.size()));
    }
    record.Set8(at + 4, dlNumberFormatFirstByte(money.m_decimalSeparator.data(), 4));
    record.Set8(at + 5, dlNumberFormatFirstByte(money.m_thousandsSeparator.data(), 4));
    if (currency)
        record.Set16(at + 6, (money.m_positiveFormat & 1) == 0 ? 1 : 0);
    record.Set16(at + 8, std::uint16_t(money.m_decimals));
    record.Set16(at + 10, 1);
}

} // namespace ZTX
