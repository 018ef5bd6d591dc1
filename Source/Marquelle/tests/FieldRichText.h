#pragma once
// A rich-text builder standing for the host's, for the titles: an automatic field is one
// character of its own in the text built, which the rich text holds as "{F<code>}" and the
// plain text shows as its tag ("&[PageNumber]"); a text loaded for a sub-chart shows each field
// as a value ("<value of F<code>>") instead, as the host's builder does. The look it is given
// is handed back. It counts the fields inserted and the releases of a thread's state.

#include "Corvalin/Styles/TextStyle.h"
#include "Smorvale/Model/XIFHolder.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QString>

#include <atomic>

namespace ZTML::test {

class FieldRichText final : public kvx::XRichText
{
public:
    static constexpr char16_t fieldBase = 0xE000;

    /// The tag of an automatic-text code, empty for another code.
    static QString TagOf(int code)
    {
        static const char *const tags[] = {"&[PageNumber]", "&[Pages]", "&[Today]",
                                           "&[Created]",    "&[Modified]", nullptr,
                                           "&[Current Time]", "&[Path]", "&[File]",
                                           "&[Author]",     "&[E-Mail]"};
        return code >= 0 && code <= 10 && tags[code] ? QString::fromLatin1(tags[code])
                                                      : QString();
    }

    void SetTextW(const QString &text, const kvx::CTextStyle &style) override
    {
        m_built = text;
        m_style = style;
    }
    void InsertTag(int position, int tag) override
    {
        ++inserted;
        m_built.insert(qBound(0, position, int(m_built.size())), QChar(char16_t(fieldBase + tag)));
    }
    void GetRichTextAndRelease(kvx::CTextStyle &style, QString &out) override
    {
        style = m_style;
        out = QString();
        for (QChar c : m_built)
            out += isField(c) ? QStringLiteral("{F%1}").arg(c.unicode() - fieldBase) : QString(c);
        m_built.clear();
    }
    bool SetRichText(const kvx::CTextStyle &style, const QString &text,
                     kvx::XObj *subChart) override
    {
        m_style = style;
        m_built = text;
        static const QRegularExpression field(QStringLiteral("\\{F(\\d+)\\}"));
        QRegularExpressionMatch match;
        while ((match = field.match(m_built)).hasMatch()) {
            const int code = match.captured(1).toInt();
            m_built.replace(match.capturedStart(), match.capturedLength(),
                            subChart ? QStringLiteral("<value of F%1>").arg(code)
                                     : QString(QChar(char16_t(fieldBase + code))));
        }
        return true;
    }
    bool GetTextAndRelease(QString &out) override
    {
        out = QString();
        for (QChar c : m_built)
            out += isField(c) ? TagOf(c.unicode() - fieldBase) : QString(c);
        m_built.clear();
        return true;
    }
    void ReleaseThread() override { ++releases; }

    std::atomic<int> inserted{0};
    std::atomic<int> releases{0};

private:
    static bool isField(QChar c) { return c.unicode() >= fieldBase && c.unicode() <= fieldBase + 10; }

    QString m_built;
    kvx::CTextStyle m_style{0};
};

} // namespace ZTML::test
