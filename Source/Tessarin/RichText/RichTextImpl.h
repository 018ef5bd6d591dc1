#pragma once

// CRichTextImpl: the host's rich-text builder (XRichText) over the calling thread's edit
// without word wrap, which serves as its buffer: a text is built with Set... calls, or read
// with Get... calls, on one thread; the reading calls that end in "Release" empty the buffer.
// It keeps no data of its own. Startup and Shutdown prepare and end rich text for the process
// (the host services call them once, under their lock).

#include "Smorvale/Model/XIFHolder.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>

namespace kvx {

class CTextStyle;
class XObj;

class CRichTextImpl final : public XRichText
{
public:
    CRichTextImpl() = default;
    ~CRichTextImpl() = default;
    operator XRichText *() { return this; }

    /// Prepares rich text for the process; `useNewerLibrary` is accepted for the callers that
    /// pass it (one document implementation serves both). Answers true.
    static bool Startup(void *module, bool useNewerLibrary);
    /// Frees the calling thread's edits and ends rich text for the process.
    static void Shutdown();
    static bool IsStarted();

    // Building
    void SetTextW(const QString &text, const CTextStyle &style) override;
    /// `text` in the code page of the style's character set (else the buffer's).
    void SetTextA(const QByteArray &text, const CTextStyle &style);
    /// Appends `text`, decoded with the code page of `charSet`, in the face and character set.
    void SetTextFontA(const QByteArray &text, const QString &face, std::uint8_t charSet);
    void SetTextFontW(const QString &text, const QString &face);
    /// From `from` to the end: the size in points, the effects (bold 1, italic 2, underline 4,
    /// strike-out 0x400, each set or cleared), the colour.
    void SetTextSize(int from, int points);
    void SetTextFlags(int from, int flags);
    void SetTextColor(int from, std::uint32_t color);
    /// From character `position` to the end, the members `style` carries (the formatting runs
    /// of older chart files' subtitles); the others stay as they were.
    void FormatFrom(int position, const CTextStyle &style) override;
    /// Inserts the tag's text, with its default format code when it takes one.
    void InsertTag(int position, int tag) override;
    /// Frees the calling thread's edits.
    void ReleaseThread() override;
    /// Does nothing (kept for the callers that call it).
    void FormatDate(const QString &format);
    /// The tag's occurrences become its values for `subChart`, or go without one.
    bool RemoveTag(int tag, XObj *subChart) override;
    bool SetRichText(const CTextStyle &style, const QString &text, XObj *subChart) override;
    void SetTextStyle(const CTextStyle &style);

    // Reading
    /// The character at `index` as one byte of its code page and its style.
    bool GetCharOrRelease(int index, CTextStyle &style, QByteArray &character);
    bool GetCharOrRelease(int index, CTextStyle &style, QString &character) override;
    bool GetTextAndRelease(QString &out) override;
    /// The plain text with the fields `kept` lists as their saved tags ("&[PageNumber]") and
    /// the others as their values for `subChart`.
    bool GetSavedTextAndRelease(std::span<const int> kept, XObj *subChart, QString &out) override;
    bool GetTextStyleAndRelease(CTextStyle &style) override;
    void GetRichTextAndRelease(CTextStyle &style, QString &out) override;

private:
    static void Release();
};

} // namespace kvx
