#pragma once

// A rich-text builder that keeps a text as it is, standing for the host's: what it is given is
// what it builds, handed out whole or one character at a time in the look it was given.

#include "Corvalin/Styles/TextStyle.h"
#include "Smorvale/Model/XIFHolder.h"

#include <QtCore/QString>

namespace kvx::test::plain_rich_text {

class PlainRichText final : public XRichText
{
public:
    void SetTextW(const QString &text, const CTextStyle &style) override
    {
        m_text = text;
        m_style = style;
    }
    void GetRichTextAndRelease(CTextStyle &style, QString &out) override
    {
        style = m_style;
        out = m_text;
        m_text.clear();
    }
    bool SetRichText(const CTextStyle &style, const QString &text, XObj *) override
    {
        SetTextW(text, style);
        return true;
    }
    bool GetTextAndRelease(QString &out) override
    {
        out = m_text;
        m_text.clear();
        return true;
    }
    /// Past the last character the builder is emptied, as a host's is.
    bool GetCharOrRelease(int index, CTextStyle &style, QString &character) override
    {
        if (index >= m_text.size()) {
            m_text.clear();
            return false;
        }
        style = m_style;
        character = m_text.mid(index, 1);
        return true;
    }

private:
    QString m_text;
    CTextStyle m_style{0};
};

} // namespace kvx::test::plain_rich_text
