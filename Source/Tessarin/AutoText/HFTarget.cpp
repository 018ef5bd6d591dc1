#include "Tessarin/AutoText/HFTarget.h"

#include "Tessarin/AutoText/HFExpansion.h"

namespace kvx {

CHFTarget::CHFTarget(EAutoTextTag type, const char16_t *name)
    : m_type(type)
    , m_name(name)
    , m_tag(QStringLiteral("&[") + QString::fromUtf16(name) + QChar(0x0001) + u']')
{}

CHFTarget::~CHFTarget() = default;

void CHFTarget::GetTag(QString &out) const
{
    out = m_tag;
}

QString CHFTarget::SavedTag() const
{
    return QStringLiteral("&[") + QString::fromUtf16(m_name) + u']';
}

void CHFTarget::GetTagFormat(QString &out, unsigned short format)
{
    out = QStringLiteral("&[") + QString::number(format).rightJustified(5, u'0') + QChar(0x0001) +
          u']';
}

bool CHFTarget::GetTagFormatCode(QStringView text, unsigned short &format)
{
    if (text.size() != GetTagFormatSize() || text[0] != u'&' || text[1] != u'[' ||
        text[7] != QChar(0x0001) || text[8] != u']')
        return false;
    qsizetype at = 2;
    while (at < 7 && (text[at] == u' ' || (text[at] >= u'\t' && text[at] <= u'\r')))
        ++at;
    bool negative = false;
    if (at < 7 && (text[at] == u'+' || text[at] == u'-'))
        negative = text[at++] == u'-';
    const qsizetype digits = at;
    long value = 0;
    while (at < 7 && text[at] >= u'0' && text[at] <= u'9')
        value = value * 10 + (text[at++].unicode() - u'0');
    if (at == digits || at != 7)
        return false;
    format = static_cast<unsigned short>(negative ? -value : value);
    return true;
}

QString CHFTarget::ValueOf(unsigned short format, XChSubChart *subChart,
                           CHFExpansion &expansion) const
{
    if (m_type == attPageNumber || m_type == attPages)
        expansion.NotePageTagUsed();
    QString value;
    if (expansion.CheckDefaultValue(m_type, value) ||
        expansion.FindKeptValue(m_type, format, subChart, value))
        return value;
    GetTagValue(value, format, subChart);
    expansion.KeepValue(m_type, format, subChart, value);
    return value;
}

bool CHFTarget::Do(QString &text, XChSubChart *subChart, CHFExpansion &expansion) const
{
    const QString &tag = m_tag;
    qsizetype pos = text.indexOf(tag);
    if (pos < 0)
        return false;
    if (!IsFormattingSupported()) {
        const QString value = ValueOf(0, subChart, expansion);
        text.replace(tag, value);
        return value.contains(QChar(0x0001));
    }
    bool marked = false;
    while (pos >= 0) {
        const qsizetype after = pos + tag.size();
        unsigned short format = 0;
        qsizetype consumed = tag.size();
        const QStringView code = QStringView(text).mid(after, GetTagFormatSize());
        if (GetTagFormatCode(code, format))
            consumed += GetTagFormatSize();
        else
            format = 0;
        const QString value = ValueOf(format, subChart, expansion);
        marked = marked || value.contains(QChar(0x0001));
        text.replace(pos, consumed, value);
        pos = text.indexOf(tag, pos + value.size());
    }
    return marked;
}

} // namespace kvx
