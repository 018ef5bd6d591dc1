#pragma once

// CRichTagMarks: auto-text tag values inside an editing widget. A value shown in place of its
// tag is one run of characters marked in their character format: protected, a "kerning" that
// carries the tag and a serial number ((tag + 1) x 1000 + serial, so that two values of the
// same tag side by side stay apart), a "spacing" that carries the tag's format code, and the
// grey background 0xBEBEBE. The marks live in properties of QTextCharFormat of this library's
// own; the protection is the RTF layer's, so it travels through RTF like the control's.
//
// Positions count characters as the document does, a paragraph mark being one character.

#include "Tessarin/AutoText/AutoTextTag.h"

#include <QtCore/QString>

#include <cstdint>
#include <vector>

class QTextCharFormat;
class QTextCursor;
class QTextDocument;

namespace kvx {

class CHFTargetList;
class XChSubChart;

/// What the character format of one character says of tags.
struct CRichTagMark
{
    bool isProtected = false;
    std::uint16_t kerning = 0;
    std::int16_t spacing = 0;
    friend bool operator==(const CRichTagMark &, const CRichTagMark &) = default;
};

/// The key an edit is made with, for the widening before it.
enum class ERichEditKey : std::uint8_t {
    None = 0,
    Backspace = 1,
    Delete = 2,
};

class CRichTagMarks
{
public:
    /// The background of a marked value, COLORREF.
    static constexpr std::uint32_t TagBackground = 0xBEBEBE;

    static CRichTagMark MarkOf(const QTextCharFormat &format);
    /// The mark of the character at `position`; none outside the text.
    static CRichTagMark MarkAt(const QTextDocument &document, int position);
    /// Marks `format` as a value of `tag` with the next serial number and the format code.
    static void Mark(QTextCharFormat &format, EAutoTextTag tag, unsigned short tagFormat);
    /// Takes the marks away: the automatic background, no kerning, spacing or protection.
    static void Unmark(QTextCharFormat &format);
    /// Marks (one serial for the whole range) or unmarks the characters [start, end).
    static void MarkRange(QTextCursor &cursor, int start, int end, bool mark, EAutoTextTag tag,
                          unsigned short tagFormat);

    /// The characters of the document (its final paragraph mark not counted).
    static int TextLength(const QTextDocument &document);

    /// Widens [start, end) to whole values: a value the range starts or ends inside is taken
    /// whole. A caret just before a value's first character stays where it is.
    static void GetSelWithTags(const QTextDocument &document, int &start, int &end);
    /// As GetSelWithTags, first growing an empty range by the protected character that Backspace
    /// (before the caret) or Delete (after it) would remove.
    static void GetSelWithTagsBeforeAction(const QTextDocument &document, int &start, int &end,
                                        ERichEditKey key);
    /// Whether an edit of [start, end) changes marked text: a protected character inside, or
    /// an empty range between two characters of one value.
    static bool TouchesValue(const QTextDocument &document, int start, int end);

    /// One tag occurrence in a text.
    struct Occurrence
    {
        int start = 0;
        int end = 0;
        EAutoTextTag tag = attPageNumber;
        unsigned short format = 0;
    };
    /// Every occurrence of every tag of `list` (with its format suffix), last first.
    static std::vector<Occurrence> FindTags(const QString &text, const CHFTargetList &list);

    /// Replaces every tag by its value for `subChart`, in the format of the tag's first
    /// character, and marks the value. Answers whether there was any tag.
    static bool ExposeTags(QTextCursor &cursor, XChSubChart *subChart, const CHFTargetList &list);
    /// Turns every marked value back into its tag text (and format suffix, when its format
    /// code is not 0), unmarked. Answers whether there was any value.
    static bool ReplaceTagsValues(QTextCursor &cursor, const CHFTargetList &list);
    /// The value of `tag` for `subChart` in `tagFormat`.
    static QString ValueOf(const CHFTargetList &list, EAutoTextTag tag, unsigned short tagFormat,
                           XChSubChart *subChart);
};

} // namespace kvx
