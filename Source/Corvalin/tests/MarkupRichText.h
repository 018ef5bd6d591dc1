#pragma once

// A rich-text builder over a tiny markup, standing for the host's: a text starting with "<b>"
// is bold throughout (each character also claims a word wrap, which must never reach a stored
// look), and "{15}" and "{16}" are auto-text tags whose values are "P" and "D".

#include "Corvalin/Styles/TextStyle.h"
#include "Smorvale/Model/XIFHolder.h"

#include <QString>

namespace kvx::test::markup_rich_text {

class MarkupRichText final : public XRichText
{
public:
    void SetTextW(const QString &text, const CTextStyle &) override { m_text = text; }
    void GetRichTextAndRelease(CTextStyle &, QString &out) override
    {
        out = m_text;
        m_text.clear();
    }
    bool SetRichText(const CTextStyle &, const QString &text, XObj *) override
    {
        m_text = text;
        return true;
    }
    bool GetTextAndRelease(QString &out) override
    {
        out = plain();
        m_text.clear();
        return true;
    }
    bool GetTextStyleAndRelease(CTextStyle &style) override
    {
        const bool bold = m_text.startsWith(QStringLiteral("<b>"));
        m_text.clear();
        if (!bold)
            return false;
        style.m_members = CTextStyle::mWeight;
        style.m_font.lfWeight = 700;
        return true;
    }
    bool GetCharOrRelease(int index, CTextStyle &style, QString &character) override
    {
        const QString shown = plain();
        if (index >= shown.size()) {
            m_text.clear();
            return false;
        }
        character = shown.mid(index, 1);
        style.m_members = 0;
        if (m_text.startsWith(QStringLiteral("<b>"))) {
            // Every character also claims a word-wrap value, which must not reach the title.
            style.m_members = CTextStyle::mWeight | CTextStyle::mWordWrap;
            style.m_font.lfWeight = 700;
            style.m_wordWrap = 1;
        }
        return true;
    }
    bool RemoveTag(int tag, XObj *) override
    {
        const QString marker = QStringLiteral("{%1}").arg(tag);
        if (!m_text.contains(marker))
            return false;
        m_text.replace(marker, tag == 15 ? QStringLiteral("P") : QStringLiteral("D"));
        return true;
    }

private:
    QString plain() const
    {
        QString shown = m_text;
        shown.remove(QStringLiteral("<b>"));
        return shown;
    }
    QString m_text;
};

} // namespace kvx::test::markup_rich_text
