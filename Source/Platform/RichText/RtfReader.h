#pragma once
// RtfReader stands for the rich edit control's RTF input (EM_STREAMIN with SF_RTF) for the
// subset the system writes and reads: font and colour tables, character sets, sizes, bold,
// italic, underline, strike-out, protection, paragraph alignment, \par and \line, \uN with
// \ucN, and \'hh decoded through the code page of the current font's character set. Unknown
// destinations (\*) and the destinations the system never shows (style sheets, information,
// headers, pictures, objects...) are skipped; pictures and objects are dropped.
//
// Contract, for any bytes: the reader answers a status and the byte offset it refers to, and
// fills the document with what it read up to there. It never nests deeper than MaxDepth
// groups, never makes more characters, fonts or colours than the input has bytes, and
// refuses a \binN whose N bytes run past the end. A document is accepted (Ok) when the input
// starts "{\rtf" and its outer group closes; bytes after that are ignored.

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QString>

class QTextDocument;

namespace zt::platform {

enum class RtfStatus : int {
    Ok = 0,
    NotRtf = 1,        ///< the input does not start with "{\rtf"
    UnexpectedEnd = 2, ///< the input ends inside a group
    DepthExceeded = 3, ///< groups nest deeper than RtfReader::MaxDepth
    BinPastEnd = 4,    ///< \binN asks for more bytes than follow
};

struct RtfReadResult
{
    RtfStatus status = RtfStatus::Ok;
    qsizetype offset = 0; ///< where reading stopped, or the byte the error is at
    bool ok() const { return status == RtfStatus::Ok; }
};

class RtfReader
{
public:
    static constexpr int MaxDepth = 200;

    /// Replaces the content of `document` by the text `rtf` holds.
    static RtfReadResult read(QByteArrayView rtf, QTextDocument &document);
    /// Whether the bytes start as RTF does ("{\rtf").
    static bool looksLikeRtf(QByteArrayView bytes);
};

/// RTF kept in a string of one byte per code unit (as texts are stored in the model) and its
/// bytes; a code unit above 0xFF is no byte and becomes "?".
QByteArray rtfBytesOf(const QString &oneBytePerUnit);
QString rtfStringOf(QByteArrayView bytes);

} // namespace zt::platform
