#include "Panovex/ValueEntry/DigitalEdit.h"

#include "Panovex/Resources/PanovexResources.h"
#include "Platform/Prompter/Prompter.h"
#include "Platform/StringTable/StringTable.h"

#include <QtGui/QGuiApplication>

#include <algorithm>
#include <climits>

namespace kvx {

namespace {

const zt::platform::StringTableRegistration digitalEditTexts(
    "Panovex",
    {{CDigitalEdit::kNotAnIntegerMessageId, "Integer is not valid."},
     {CDigitalEdit::kOutOfRangeMessageId,
      "The number must be between %d and %d. Try again by entering a number in this range."}});

/// The format's "%d" places filled with the two numbers in turn.
QString digitalEditFilled(QString text, int first, int second)
{
    qsizetype from = 0;
    for (int number : {first, second}) {
        const qsizetype at = text.indexOf(QLatin1String("%d"), from);
        if (at < 0)
            break;
        const QString digits = QString::number(number);
        text.replace(at, 2, digits);
        from = at + digits.size();
    }
    return text;
}

/// Whether `text` is a whole base-10 number (an optional sign, then digits only). A run of
/// digits too long for 64 bits is a whole number too: it reads as the largest one, so that it
/// counts as above any range.
bool digitalEditIsInteger(const QString &text, long long &number)
{
    bool ok = false;
    number = text.toLongLong(&ok, 10);
    if (ok)
        return true;
    const QStringView digits =
        text.startsWith(QLatin1Char('+')) ? QStringView(text).mid(1) : QStringView(text);
    if (digits.isEmpty())
        return false;
    for (QChar character : digits)
        if (character < QLatin1Char('0') || character > QLatin1Char('9'))
            return false;
    number = LLONG_MAX;
    return true;
}

} // namespace

CDigitalEdit::CDigitalEdit(int value, int minimum, int maximum, QWidget *parent)
    : CSpinEdit(parent)
    , m_value(value)
    , m_minimum(minimum)
    , m_maximum(maximum)
{}

CDigitalEdit::~CDigitalEdit() = default;

void CDigitalEdit::SetMinMax(int minimum, int maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
}

void CDigitalEdit::SetValue(int value)
{
    if (value < m_minimum || value > m_maximum)
        return;
    m_value = value;
    setText(QString::number(value));
}

QString CDigitalEdit::OutOfRangeText() const
{
    const QString format =
        m_outOfRangeFormat.isEmpty() ? panovexString(kOutOfRangeMessageId) : m_outOfRangeFormat;
    return digitalEditFilled(format, m_minimum, m_maximum);
}

void CDigitalEdit::ShowMessage(const QString &text) const
{
    zt::platform::prompter().Message(window(), text, QGuiApplication::applicationDisplayName(),
                                     zt::platform::MB_OK, zt::platform::MB_ICONWARNING);
}

bool CDigitalEdit::Verify(bool report)
{
    const QString typed = text().trimmed();
    if (typed.isEmpty()) {
        if (report)
            ShowMessage(OutOfRangeText());
        return false;
    }
    long long number = 0;
    if (digitalEditIsInteger(typed, number) && number >= 0) {
        if (number >= m_minimum && number <= m_maximum) {
            m_value = int(number);
            return true;
        }
        if (report)
            ShowMessage(OutOfRangeText());
        else
            m_value = int(std::clamp<long long>(number, m_minimum, m_maximum));
        return false;
    }
    if (report)
        ShowMessage(panovexString(kNotAnIntegerMessageId));
    return false;
}

bool CDigitalEdit::GetValue(int &value)
{
    if (!Verify(false))
        return false;
    value = m_value;
    return true;
}

void CDigitalEdit::Up(int step)
{
    Step(step);
}

void CDigitalEdit::Down(int step)
{
    Step(-(long long)step);
}

void CDigitalEdit::Step(long long step)
{
    if (!Verify(false)) {
        SetValue(m_value);
        return;
    }
    // A sum outside the range (or beyond int) leaves the text as it is.
    const long long sum = (long long)m_value + step;
    if (sum >= m_minimum && sum <= m_maximum)
        SetValue(int(sum));
}

} // namespace kvx
