#include "Panovex/WindowUtils/CommonAtoI.h"

#include "Panovex/Resources/PanovexResources.h"
#include "Platform/Prompter/Prompter.h"
#include "Platform/StringTable/StringTable.h"

#include <QtGui/QGuiApplication>

namespace kvx {
namespace {

const zt::platform::StringTableRegistration
    commonAtoIMessages("Panovex",
                       {{kNotAMeasurementMessageId, "This is not a valid measurement."},
                        {kNumberOutOfRangeMessageId, "The number must be between %d and %d."}});

/// The message's "%d" places filled in turn with the numbers (a translated text is never
/// used as a format of its own).
QString commonAtoIFilled(QString text, std::initializer_list<int> numbers)
{
    qsizetype from = 0;
    for (int number : numbers) {
        const qsizetype at = text.indexOf(QLatin1String("%d"), from);
        if (at < 0)
            break;
        const QString digits = QString::number(number);
        text.replace(at, 2, digits);
        from = at + digits.size();
    }
    return text;
}

} // namespace

int CommonAtoI(const QString &text, int minimum, int maximum, int &value, bool showError)
{
    const QString trimmed = text.trimmed();
    bool complete = false;
    const int number = trimmed.isEmpty() ? 0 : trimmed.toInt(&complete, 10);
    const bool checked = minimum < maximum;
    if (complete && (!checked || (number >= minimum && number <= maximum))) {
        value = number;
        return 1;
    }
    if (showError) {
        const QString message =
            complete
                ? commonAtoIFilled(panovexString(kNumberOutOfRangeMessageId), {minimum, maximum})
                : panovexString(kNotAMeasurementMessageId);
        zt::platform::prompter().Message(nullptr, message,
                                         QGuiApplication::applicationDisplayName(),
                                         zt::platform::MB_OK, zt::platform::MB_ICONWARNING);
    }
    return 0;
}

} // namespace kvx
