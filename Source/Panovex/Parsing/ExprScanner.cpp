// The scanner of the criteria text parser: white space skipped, then one token by its first
// character (a quoted text, a currency amount, a bracketed name or [$name], a number or a date,
// or a keyword found at the position without regard to case).

#include "Panovex/Parsing/ExprParser.h"
#include "Panovex/Parsing/ExpressionError.h"

#include <QtCore/QStringView>

#include <array>

namespace kvx {
namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

struct SKeyword
{
    const char16_t *text;
    int kind;
};

/// The words a keyword token may be, in the order they are tried: the 17 operators, the
/// logical words and the brackets, then ANYFIELD, the truth values and the level variables.
constexpr std::array<SKeyword, 27> kKeywords{{
    {u"=", CExprParser::tkOperator},
    {u"<>", CExprParser::tkOperator},
    {u"<=", CExprParser::tkOperator},
    {u"<", CExprParser::tkOperator},
    {u">=", CExprParser::tkOperator},
    {u">", CExprParser::tkOperator},
    {u"LIKE", CExprParser::tkOperator},
    {u"NOT LIKE", CExprParser::tkOperator},
    {u"CONTAINS", CExprParser::tkOperator},
    {u"+", CExprParser::tkOperator},
    {u"-", CExprParser::tkOperator},
    {u"*", CExprParser::tkOperator},
    {u"/", CExprParser::tkOperator},
    {u"IS HIDDEN", CExprParser::tkOperator},
    {u"IS NOT HIDDEN", CExprParser::tkOperator},
    {u"IS EMPTY", CExprParser::tkOperator},
    {u"IS NOT EMPTY", CExprParser::tkOperator},
    {u"OR", CExprParser::tkOperator},
    {u"AND", CExprParser::tkOperator},
    {u"NOT", CExprParser::tkOperator},
    {u"(", CExprParser::tkOperator},
    {u")", CExprParser::tkOperator},
    {u".", CExprParser::tkOperator},
    {u"ANYFIELD", CExprParser::tkAnyField},
    {u"FALSE", CExprParser::tkBool},
    {u"TRUE", CExprParser::tkBool},
    {u"ABSLEVEL", CExprParser::tkVariable},
}};

/// The characters that may follow a variable's name inside [$...].
constexpr QStringView kNameEnds = u"+-*/<>=()[].";

} // namespace

void CExprParser::fail(int code) const
{
    throw CExpressionError(m_tokenStart, code);
}

void CExprParser::failAt(int position, int code) const
{
    throw CExpressionError(position, code);
}

bool CExprParser::letterOrDigitAt(int at) const
{
    return at < m_input.size() && m_input[at].isLetterOrNumber();
}

int CExprParser::digitsFrom(int at) const
{
    int count = 0;
    while (at + count < m_input.size() && isDigit(m_input[at + count]))
        ++count;
    return count;
}

void CExprParser::readToken()
{
    const int length = static_cast<int>(m_input.size());
    while (m_position < length && m_input[m_position].isSpace())
        ++m_position;
    if (m_position >= length) {
        m_tokenKind = tkOperator;
        m_tokenText.clear();
        return;
    }
    m_tokenStart = m_position;
    const QChar c = m_input[m_position];
    if (c == u'"' || c == u'\'')
        readQuoted();
    else if (c == u'$')
        readMoney();
    else if (c == u'[')
        readBracket();
    else if (isDigit(c))
        readNumberOrDate();
    else
        readWord();
}

void CExprParser::readQuoted()
{
    const QChar quote = m_input[m_position];
    QString text;
    int at = m_position + 1;
    const int length = static_cast<int>(m_input.size());
    for (;;) {
        if (at >= length)
            fail(errUnterminated);
        const QChar c = m_input[at];
        if (c == quote)
            break;
        if (c == u'\\') {
            if (at + 1 >= length)
                fail(errUnterminated);
            text += m_input[at + 1];
            at += 2;
            continue;
        }
        text += c;
        ++at;
    }
    m_tokenKind = tkText;
    m_tokenText = text;
    m_position = at + 1;
}

void CExprParser::readMoney()
{
    const int length = static_cast<int>(m_input.size());
    int at = m_position + 1;
    while (at < length && m_input[at].isSpace())
        ++at;
    const int from = at;
    if (at < length && m_input[at] == u'-') {
        ++at;
        while (at < length && m_input[at].isSpace())
            ++at;
    }
    if (at >= length || !(isDigit(m_input[at]) || m_input[at] == u'.'))
        fail(errUnexpectedSymbol);
    while (at < length && (isDigit(m_input[at]) || m_input[at] == u'.'))
        ++at;
    m_tokenKind = tkMoney;
    m_tokenText = m_input.mid(from, at - from);
    m_position = at;
}

void CExprParser::readBracket()
{
    const int close = static_cast<int>(m_input.indexOf(u']', m_position + 1));
    if (close < 0)
        fail(errUnterminated);
    if (m_position + 1 < m_input.size() && m_input[m_position + 1] == u'$') {
        const QStringView name = QStringView(m_input).mid(m_position + 2, close - m_position - 2);
        // A name equal to an entry wins over an entry it only begins with ("Rate" and
        // "Rate 2").
        for (const VarDescription &variable : m_variables) {
            if (name.compare(variable.name, Qt::CaseInsensitive) != 0)
                continue;
            m_tokenKind = tkVariable;
            m_tokenText = variable.name;
            m_tokenConstant = variable.constant;
            m_position = close + 1;
            return;
        }
        for (const VarDescription &variable : m_variables) {
            if (!name.startsWith(variable.name, Qt::CaseInsensitive))
                continue;
            if (name.size() > variable.name.size()) {
                const QChar next = name[variable.name.size()];
                if (!next.isSpace() && !kNameEnds.contains(next))
                    continue;
            }
            m_tokenKind = tkVariable;
            m_tokenText = variable.name;
            m_tokenConstant = variable.constant;
            m_position = close + 1;
            return;
        }
        // A name that stands for nothing: the failure points at its bracket.
        fail(errFieldNotFound);
    }
    m_tokenKind = tkField;
    m_tokenText = m_input.mid(m_position + 1, close - m_position - 1);
    m_position = close + 1;
}

int CExprParser::dateLength(int from) const
{
    const int length = static_cast<int>(m_input.size());
    int at = from;
    const int dayDigits = digitsFrom(at);
    if (dayDigits < 1 || dayDigits > 2)
        return 0;
    at += dayDigits;
    if (at >= length || (m_input[at] != u'.' && m_input[at] != u'/'))
        return 0;
    const QChar separator = m_input[at++];
    const int monthDigits = digitsFrom(at);
    if (monthDigits < 1 || monthDigits > 2)
        return 0;
    at += monthDigits;
    if (at >= length || m_input[at] != separator)
        return 0;
    ++at;
    const int yearDigits = digitsFrom(at);
    if (yearDigits != 1 && yearDigits != 2 && yearDigits != 4)
        return 0;
    at += yearDigits;
    if (letterOrDigitAt(at))
        return 0;
    // Blanks, then an optional time of hours and minutes, and optional seconds.
    while (at < length && m_input[at].isSpace())
        ++at;
    const int hourDigits = digitsFrom(at);
    if (hourDigits < 1 || hourDigits > 2 || at + hourDigits >= length ||
        m_input[at + hourDigits] != u':')
        return at - from;
    const int minuteAt = at + hourDigits + 1;
    const int minuteDigits = digitsFrom(minuteAt);
    if (minuteDigits < 1 || minuteDigits > 2 || letterOrDigitAt(minuteAt + minuteDigits))
        return at - from;
    at = minuteAt + minuteDigits;
    if (at < length && m_input[at] == u':') {
        const int secondDigits = digitsFrom(at + 1);
        if (secondDigits >= 1 && secondDigits <= 2 &&
            !letterOrDigitAt(at + 1 + secondDigits))
            at += 1 + secondDigits;
    }
    return at - from;
}

void CExprParser::readNumberOrDate()
{
    if (const int date = dateLength(m_position)) {
        m_tokenKind = tkDate;
        m_tokenText = m_input.mid(m_position, date);
        m_position += date;
        return;
    }
    int at = m_position + digitsFrom(m_position);
    if (at < m_input.size() && m_input[at] == u'.')
        at += 1 + digitsFrom(at + 1);
    m_tokenKind = tkNumber;
    m_tokenText = m_input.mid(m_position, at - m_position);
    m_position = at;
}

void CExprParser::readWord()
{
    const bool afterValueWord =
        m_tokenKind == tkAnyField || m_tokenKind == tkBool || m_tokenKind == tkVariable;
    m_tokenKind = tkOperator;
    const QStringView rest = QStringView(m_input).mid(m_position);
    for (const SKeyword &keyword : kKeywords) {
        const QStringView word(keyword.text);
        if (rest.startsWith(word, Qt::CaseInsensitive)) {
            m_tokenKind = keyword.kind;
            m_tokenText = word.toString();
            m_position += static_cast<int>(word.size());
            return;
        }
    }
    if (!m_refuseRelativeLevel && rest.startsWith(u"RELLEVEL", Qt::CaseInsensitive)) {
        m_tokenKind = tkVariable;
        m_tokenText = QStringLiteral("RELLEVEL");
        m_position += 8;
        return;
    }
    fail(afterValueWord ? errComparisonMissing : errFieldNameMissing);
}

} // namespace kvx
