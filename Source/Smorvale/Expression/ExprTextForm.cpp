// The text form of expressions, as the criteria editor shows it and the expression parser reads
// it back, and the conversion of single values to text that evaluation also uses.

#include "Platform/DateTime/OleDate.h"
#include "Platform/Locale/Locale.h"
#include "Smorvale/Expression/ExprErrors.h"
#include "Smorvale/Expression/ExprNames.h"
#include "Smorvale/Expression/ExprNodes.h"
#include "Smorvale/Expression/ExprResolvers.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XLocaleInfo.h"
#include "Smorvale/Model/XObject.h"

#include <QString>

#include <charconv>

using kvx::XObj;
using kvx::XVariant;

namespace expression {

namespace {

const IExprNode &operand(const IExprNodePtr &node)
{
    if (!node)
        throw CExprGeneralError("expression node without its operand");
    return *node;
}

const QString invalidName = QStringLiteral("--invalid name--");

// The name of a field reference: a field definition's display name, or the name of an editor's
// item standing in for one.
QString referentName(XObj *referent)
{
    if (!referent)
        return invalidName;
    XVariant name;
    if (referent->AsFieldDef()) {
        auto *object = dynamic_cast<kvx::XObject *>(referent);
        if (!object)
            return invalidName;
        object->GetDisplayName(name);
    } else if (auto *named = dynamic_cast<INamed *>(referent)) {
        named->getName(name);
    } else {
        return invalidName;
    }
    return name.GetText();
}

QString twoDigits(qint64 value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QChar(u'0'));
}

// An OLE date (days since 30 December 1899; the fraction, also of negative dates, is the time
// of day) as text; the dates from year 100 to 9999 are valid.
QString dateText(double oleDate)
{
    // The text form's own range: only the first day's negative times are left out.
    if (!(oleDate >= double(zt::platform::minimumOleDay) &&
          oleDate < double(zt::platform::maximumOleDay + 1)))
        return QStringLiteral("Invalid DateTime");
    const std::optional<zt::platform::OleDateParts> parts = zt::platform::splitOleDate(oleDate);
    if (!parts) // the last second of 9999 rounded up into the year 10000
        return QStringLiteral("Invalid DateTime");
    const int year = parts->year, month = parts->month, day = parts->day;

    const bool dayFirst = zt::platform::localeInfo(zt::platform::LOCALE_USER_DEFAULT,
                                                   zt::platform::LOCALE_IDATE) == u"1";
    QString text = dayFirst ? twoDigits(day) + u'.' + twoDigits(month) + u'.'
                            : twoDigits(month) + u'/' + twoDigits(day) + u'/';
    text += QString::number(year);
    const int hour = parts->hour, minute = parts->minute, second = parts->second;
    if (hour || minute || second)
        text += u' ' + twoDigits(hour) + u':' + twoDigits(minute);
    if (second)
        text += u':' + twoDigits(second);
    return text;
}

// Money as "$ ", the sign, the whole units and two decimals; the last two of the four stored
// decimals are dropped.
QString quotedMoney(std::int64_t amount)
{
    const std::uint64_t magnitude =
        amount < 0 ? 0 - static_cast<std::uint64_t>(amount) : static_cast<std::uint64_t>(amount);
    QString text = QStringLiteral("$ ");
    if (amount < 0)
        text += u'-';
    text += QString::number(magnitude / 10000) + u'.' +
            twoDigits(static_cast<qint64>(magnitude % 10000 / 100));
    return text;
}

QString amountText(double value)
{
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

QString quotedText(QStringView text)
{
    QString quoted;
    quoted.reserve(text.size() + 2);
    quoted += u'"';
    for (QChar c : text) {
        if (c == u'\\' || c == u'"')
            quoted += u'\\';
        quoted += c;
    }
    quoted += u'"';
    return quoted;
}

} // namespace

void IExprNode::Stringize(QString &out, kvx::XLocaleInfo *locale, int outerPriority) const
{
    if (outerPriority < GetPriority()) {
        out += u'(';
        ToString(out, locale);
        out += u')';
    } else {
        ToString(out, locale);
    }
}

bool CExprConstNode::VarToString(const XVariant &value, QString &out, kvx::XLocaleInfo *locale,
                                 bool quoted)
{
    out.clear();
    switch (value.GetKind()) {
    case kvx::xvEmpty:
        out = QStringLiteral("{Nothing}");
        return true;
    case kvx::xvObject:
        out = QStringLiteral("{Object}");
        return false;
    case kvx::xvInt64:
        out = QString::number(static_cast<std::int32_t>(value.GetInt64() & 0xFFFFFFFF));
        return false;
    case kvx::xvText: {
        const QStringView text(value.GetTextData(), value.GetTextLength());
        out = quoted ? quotedText(text) : text.toString();
        return true;
    }
    case kvx::xvBool:
        out = value.GetBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        return true;
    case kvx::xvInt:
        out = QString::number(value.GetInt());
        return true;
    case kvx::xvMoney:
        // Without a locale the money keeps the form of the expression text.
        if (quoted || !locale)
            out = quotedMoney(value.GetMoney());
        else
            locale->FormatMoney(out, value.GetMoney(), nullptr);
        return true;
    case kvx::xvAmount:
        out = amountText(value.GetDouble());
        return true;
    case kvx::xvDate:
        out = dateText(value.GetDouble());
        return true;
    default:
        return false;
    }
}

void CExprPairNode::writeInfix(QString &out, kvx::XLocaleInfo *locale,
                               const char16_t *operatorText) const
{
    const int priority = GetPriority();
    // Comparisons do not chain: a comparison or field test on the left is bracketed.
    operand(m_left).Stringize(out, locale, priority == epCompare ? priority - 1 : priority);
    out += u' ';
    out += QStringView(operatorText);
    out += u' ';
    operand(m_right).Stringize(out, locale, priority - 1);
}

void CExprLogNode::ToString(QString &out, kvx::XLocaleInfo *locale) const
{
    writeInfix(out, locale, GetOprStr(m_oper));
}

void CExprBinaryNode::ToString(QString &out, kvx::XLocaleInfo *locale) const
{
    writeInfix(out, locale, GetOprString(m_oper));
}

void CExprDotNode::ToString(QString &out, kvx::XLocaleInfo *locale) const
{
    operand(m_left).Stringize(out, locale, epDot);
    out += u'.';
    operand(m_right).Stringize(out, locale, epOperand);
}

void CExprNotNode::ToString(QString &out, kvx::XLocaleInfo *locale) const
{
    out += u"NOT ";
    // A negation is not negated again without brackets.
    operand(m_oper).Stringize(out, locale, epNot - 1);
}

void CExprToTextNode::ToString(QString &out, kvx::XLocaleInfo *locale) const
{
    out += u"TEXT";
    operand(m_oper).Stringize(out, locale, epToText);
}

void CExprConstNode::ToString(QString &out, kvx::XLocaleInfo *locale) const
{
    QString text;
    if (!VarToString(m_value, text, locale, true))
        throw CExprGeneralError("a constant of this kind has no text form");
    out += text;
}

void CExprVarNode::ToString(QString &out, kvx::XLocaleInfo *) const
{
    if (m_id >= 0)
        out += QStringLiteral("[$") + EscapeBracketName(Name()) + u']';
    else
        out += Name();
}

void CExprFieldRefNode::appendFieldName(QString &out) const
{
    out += u'[';
    out += EscapeBracketName(referentName(m_fieldDef.Get()));
}

void CExprValueNode::ToString(QString &out, kvx::XLocaleInfo *) const
{
    appendFieldName(out);
    out += u']';
}

void CExprIsHiddenNode::ToString(QString &out, kvx::XLocaleInfo *) const
{
    static const char16_t *const spellings[] = {u"] IS HIDDEN", u"] IS NOT HIDDEN", u"] IS EMPTY",
                                                u"] IS NOT EMPTY"};
    appendFieldName(out);
    out += QStringView(m_oper >= opHidden && m_oper <= opNotEmpty ? spellings[m_oper] : u"] ?");
}

void CExprExclusionNode::ToString(QString &out, kvx::XLocaleInfo *) const
{
    appendFieldName(out);
    out += GetType() == etIsCountExcluded ? u"] IS EXCLUDED_FROM_COUNT"
                                          : u"] IS EXCLUDED_FROM_CALCULATE";
}

void CExprLevelNode::ToString(QString &out, kvx::XLocaleInfo *) const
{
    out += u"LEVEL";
}

void CExprAnyFieldNode::ToString(QString &out, kvx::XLocaleInfo *) const
{
    out += u"ANYFIELD";
}

} // namespace expression
