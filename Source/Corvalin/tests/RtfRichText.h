#pragma once

// A rich-text builder standing for the host's, over the platform's RTF layer: texts are kept
// character by character with their formats (face, character set, size, bold, italic,
// underline, strike-out, colour) and paragraph alignment, loaded from and handed out as the
// RTF the platform's reader and writer speak. What it is given it gives back unchanged, so
// that a text that travels through a file and back can be compared with what was written.
// Auto-text tags are not expanded.

#include "Platform/RichText/RichRuns.h"
#include "Smorvale/Model/XIFHolder.h"

#include <QtCore/QString>

#include <vector>

namespace kvx {
class CTextStyle;
class XObj;
} // namespace kvx

namespace kvx::test::rtf_rich_text {

class RtfRichText final : public XRichText
{
public:
    RtfRichText();
    ~RtfRichText();

    void SetTextW(const QString &text, const CTextStyle &style) override;
    void GetRichTextAndRelease(CTextStyle &style, QString &out) override;
    bool SetRichText(const CTextStyle &style, const QString &text, XObj *subChart) override;
    bool GetTextAndRelease(QString &out) override;
    bool GetTextStyleAndRelease(CTextStyle &style) override;
    bool GetCharOrRelease(int index, CTextStyle &style, QString &character) override;
    void FormatFrom(int position, const CTextStyle &style) override;

    /// The loaded text's characters (a paragraph mark is "\r").
    const QString &Text() const { return m_text; }

private:
    void release();
    void start(const CTextStyle &style);
    void append(const QString &text, const zt::platform::RichFormat &format,
                zt::platform::RichAlign align);

    QString m_text;
    std::vector<zt::platform::RichFormat> m_formats;
    std::vector<zt::platform::RichAlign> m_aligns;
    zt::platform::RichFormat m_default;
    zt::platform::RichAlign m_defaultAlign = zt::platform::RichAlign::Left;
};

} // namespace kvx::test::rtf_rich_text
