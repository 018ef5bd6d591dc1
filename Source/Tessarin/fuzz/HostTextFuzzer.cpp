// The host services' readers over any text a user types or a registry value holds: money,
// amounts, percentages, dates, picture references, formatted texts and link colours. Never a
// crash; money read is a currency value the host writes again (the overflow marker as
// "#Overflow"); a picture reference answers no kind exactly when it gives no path; a colour
// is -1 or fits 24 bits.

#include "Tessarin/Services/HostDates.h"
#include "Tessarin/Services/HostNumbers.h"
#include "Tessarin/Services/HostStartup.h"
#include "Tessarin/Services/HostTexts.h"

#include <QtCore/QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace kvx;
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    std::int64_t money = 0;
    if (CHostNumbers::ParseMoney(text, money, nullptr)) {
        const QString shown = CHostNumbers::FormatMoney(money, nullptr);
        if (shown.isEmpty() ||
            (money == CHostNumbers::OverflowMarker) != (shown == QLatin1String("#Overflow")))
            __builtin_trap();
    }
    double amount = 0;
    if (CHostNumbers::ParseAmount(text, amount, nullptr))
        (void)CHostNumbers::FormatAmount(amount, nullptr);
    std::int64_t percent = 0;
    (void)CHostNumbers::ParsePercent(text, percent);
    double date = 0;
    if (CHostDates::ParseDate(text, date) && date != static_cast<double>(std::int64_t(date)))
        __builtin_trap(); // the time of day is dropped
    QString path;
    const CHostTexts::EImgStgType kind = CHostTexts::ParsePicture(text, path);
    if ((kind == CHostTexts::istNone) != path.isEmpty())
        __builtin_trap();
    for (int formatKind : {2, 3, 4, 5, 13})
        (void)CHostTexts::FormatText(text, formatKind);
    const std::int64_t color = CHostStartup::ParseColorText(text);
    if (color != -1 && (color < 0 || color > 0xFFFFFF))
        __builtin_trap();
    return 0;
}
