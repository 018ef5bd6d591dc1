#pragma once
// The runs of a rich text document: what the rich edit control's character and paragraph
// formats tell, read from (and written to) a QTextDocument the same way by every user of the
// RTF layer. A run is the longest stretch of characters with one format and one paragraph
// alignment; paragraph marks count as one character "\r" each (as in the rich edit control)
// and take the format of the character before them in their paragraph (of the run before,
// for an empty paragraph).

#include <QtCore/QString>

#include <cstdint>
#include <vector>

class QTextCharFormat;
class QTextDocument;

namespace zt::platform {

/// Paragraph alignment as the rich edit control's PARAFORMAT gives it.
enum class RichAlign : std::uint8_t {
    Left = 0,
    Right = 1,
    Center = 2,
    Justify = 3,
};

/// One character format: the settings of the subset the system uses.
struct RichFormat
{
    static constexpr int DefaultHalfPoints = 24;

    QString face;                 ///< empty: no font named
    std::uint8_t charSet = 0;     ///< the font's character set (ANSI_CHARSET 0...)
    int halfPoints = DefaultHalfPoints;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool protect = false;         ///< protected characters (auto-text tags)
    bool hasColor = false;        ///< false: the automatic colour
    std::uint32_t color = 0;      ///< COLORREF, 0x00BBGGRR
    friend bool operator==(const RichFormat &, const RichFormat &) = default;

    /// The format a QTextCharFormat carries (missing settings as the defaults above).
    static RichFormat of(const QTextCharFormat &format);
    /// Writes every setting into `format`.
    void applyTo(QTextCharFormat &format) const;
};

struct RichRun
{
    int start = 0; ///< first character
    int end = 0;   ///< after the last character
    QString text;
    RichFormat format;
    RichAlign align = RichAlign::Left;
    friend bool operator==(const RichRun &, const RichRun &) = default;
};

/// The runs of `document` in text order; none for an empty document.
std::vector<RichRun> richRuns(const QTextDocument &document);

/// The document's text with "\r" for each paragraph mark (as the runs count it).
QString richPlainText(const QTextDocument &document);

/// Alignment of a paragraph from Qt's flags, and back.
RichAlign richAlignOf(int qtAlignment);
int qtAlignmentOf(RichAlign align);

} // namespace zt::platform
