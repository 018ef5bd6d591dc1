#include "Sharvel/CommandLine/ConstiStr.h"

#include <algorithm>
#include <cstring>

namespace kvx {

void CConstiStr::Assign(const QChar *text, qsizetype length)
{
    m_text = text;
    if (!text) {
        m_length = 0;
        return;
    }
    if (length < 0) {
        length = 0;
        while (!text[length].isNull())
            ++length;
    }
    m_length = length;
}

QChar CConstiStr::At(qsizetype index) const
{
    if (index < 0 || index >= m_length)
        return QChar();
    return m_text[index].toLower();
}

void CConstiStr::Advance()
{
    if (m_length > 0) {
        ++m_text;
        --m_length;
    }
}

void CConstiStr::Advance(qsizetype count)
{
    count = std::clamp<qsizetype>(count, 0, m_length);
    m_text += count;
    m_length -= count;
}

QString CConstiStr::Left(qsizetype count) const
{
    return QString(m_text, std::clamp<qsizetype>(count, 0, m_length));
}

bool CConstiStr::EqualsNoCase(const char *keyword) const
{
    const qsizetype length = qsizetype(std::strlen(keyword));
    if (length != m_length)
        return false;
    for (qsizetype i = 0; i < length; ++i) {
        if (At(i) != QChar(QLatin1Char(keyword[i])).toLower())
            return false;
    }
    return true;
}

} // namespace kvx
