#pragma once

// CAuxRichEdit: a hidden rich edit of one thread, a QTextDocument laid out at the chart
// library's screen resolution in place of the rich edit control. It holds one text with its
// character and paragraph formats, a default character format for text loaded or inserted
// without one, and the size of its "window" (the width it wraps at when it wraps). Positions
// count characters as the control does, a paragraph mark being one character ("\r").
// Measuring answers what the control's requested size (EM_REQUESTRESIZE) answers: the width
// (the window's when it wraps, the text's when it does not), the height and the line count.
//
// An edit belongs to the thread that made it and is used by that thread only.

#include "Platform/RichText/RtfReader.h"
#include "Tessarin/RichText/RichCharFormat.h"

#include <QtCore/QString>

#include <memory>
#include <vector>

class QTextDocument;
class QTextLayout;

namespace kvx {

/// The paragraphs of an edit laid out, each line placed from the text's top.
struct CAuxLaidText
{
    struct Paragraph
    {
        std::unique_ptr<QTextLayout> layout;
        zt::platform::RichAlign align = zt::platform::RichAlign::Left;
    };
    std::vector<Paragraph> paragraphs;
    double width = -2; ///< the width laid out at (-1: without wrapping)
    double height = 0;
    double widest = 0;
    int lines = 0;

    CAuxLaidText();
    ~CAuxLaidText();
    CAuxLaidText(CAuxLaidText &&) noexcept;
    CAuxLaidText &operator=(CAuxLaidText &&) noexcept;
};

class CAuxRichEdit
{
public:
    /// The piece of a laid-out line in one format, in pixels of the layout from the top-left
    /// corner of the text (the baseline's y and the piece's start x).
    struct Piece
    {
        QString text;
        zt::platform::RichFormat format;
        double x = 0;
        double baseline = 0;
        double width = 0;
        double ascent = 0;
        double height = 0;
    };
    struct Requested
    {
        int width = 0;
        int height = 0;
        int lines = 0;
    };

    explicit CAuxRichEdit(bool wordWrap);
    ~CAuxRichEdit();
    CAuxRichEdit(const CAuxRichEdit &) = delete;
    CAuxRichEdit &operator=(const CAuxRichEdit &) = delete;

    bool WordWrap() const { return m_wordWrap; }

    // Content
    /// Loads RTF (a string of one byte per code unit); a text that is not RTF loads as plain
    /// text, an empty one as an empty text. Characters without a face take the default's.
    zt::platform::RtfReadResult SetRTFText(const QString &rtf);
    /// Loads plain text in the default character format; CR LF, CR and LF end paragraphs.
    void SetPlainText(const QString &text);
    /// The RTF of the content, one byte per code unit.
    QString GetRTFText() const;
    /// The plain text, paragraphs ended by CR LF.
    QString GetPlainText() const;
    /// The characters as positions count them (a paragraph mark is "\r").
    QString Text() const;
    int GetTextLength() const;

    // Formats
    /// Merges the settings of `format` into the default the edit's texts start from.
    void SetDefaultCharFormat(const CRichCharFormat &format);
    /// The default the edit's texts start from made anew: the base look with the settings of
    /// `format`, nothing kept from texts loaded before (the edit is shared by its thread).
    void ResetDefaultCharFormat(const CRichCharFormat &format);
    const zt::platform::RichFormat &DefaultCharFormat() const { return m_default; }
    /// Gives the characters [start, end) the settings of `format` (end -1: to the end).
    void SetCharFormat(int start, int end, const CRichCharFormat &format);
    /// The alignment of every paragraph touching [start, end) (end -1: to the end).
    void SetParaAlignment(int start, int end, zt::platform::RichAlign alignment);
    /// Colours the whole text.
    void SetFullTextColor(std::uint32_t color);
    /// The runs of the content (RichRuns.h).
    std::vector<zt::platform::RichRun> Runs() const;
    /// The format and alignment of the character at `position` (the default past the end).
    zt::platform::RichFormat FormatAt(int position) const;
    zt::platform::RichAlign AlignAt(int position) const;

    // Edits (not undoable)
    /// Replaces [start, end) by `text` in `format` (null: the format of the first replaced
    /// character, or of the character before an empty range).
    void Replace(int start, int end, const QString &text,
                 const zt::platform::RichFormat *format = nullptr);
    /// Inserts RTF at `position`, its formats kept.
    void InsertRTF(int position, const QString &rtf);
    /// The first position at or after `from` where `text` stands (case-sensitive); -1 when none.
    int Find(const QString &text, int from) const;

    // Layout
    /// The window's size in pixels; a wrapping edit wraps at its width.
    void SetRect(int width, int height);
    Requested RequestSize() const;
    /// The line of the character at `position` (0-based, over the whole text).
    int LineFromChar(int position) const;
    /// The laid-out pieces of every line, in text order.
    std::vector<Piece> LaidOutPieces() const;
    /// The width of the widest word: every run of spaces taken as a line break.
    int GetMaxWordLength() const;

    /// Edits alive in the process (each thread holds at most two).
    static int LiveCount();

    /// Resolution the edit lays text out at, pixels per inch: the screen's unless set.
    double DpiX() const;
    double DpiY() const;
    /// Lays the text out at a device's resolution (values not above 0: the screen's).
    void SetResolution(double dpiX, double dpiY);

private:
    struct Impl;
    /// The content laid out at the window's width.
    const CAuxLaidText &Relayout() const;
    std::unique_ptr<Impl> m_impl;
    bool m_wordWrap;
    zt::platform::RichFormat m_default;
};

} // namespace kvx
