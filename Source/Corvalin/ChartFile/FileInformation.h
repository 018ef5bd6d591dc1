#pragma once

// ZTX::CFileInformation: the file information record 0x0004 that current chart files begin
// with (plain, 24 fixed bytes and a tail):
//   0 u32 flags (0x10 one-line password, 0x4000 always, 0x8000 a preview follows)
//   4 u32 file code in the writer's version family   8 u32 version word of the writer
//   12, 16 u32 author keys (-1: none)                 20 u32 element count
//   tail: 24 bytes of the author record (two 32-bit values, two 8-byte dates), five counted
//   project texts, the author's name and e-mail address (counted), u32 last author value,
//   the product name (counted), u32 n and n bytes of a password text (this writer: n = 0).
// A counted text is a word n (characters + 1) and n - 1 UTF-16 code units.
//
// The summary and author texts are information only; a record too long for its 16-bit length
// word would make the file unreadable, so they are cut (each to the same longest length that
// lets the whole record fit, never inside a surrogate pair) before the record is built.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>

namespace ZTX {

class CRecordStream;

struct CFileInformation
{
    static constexpr std::uint16_t tag = 0x0004;
    static constexpr int fixedSize = 24;
    static constexpr std::uint32_t flagOneLinePassword = 0x10;
    static constexpr std::uint32_t flagAlways = 0x4000;
    static constexpr std::uint32_t flagPreview = 0x8000;

    std::uint32_t flags = flagAlways;
    std::int32_t fileCode = 0;
    std::int32_t version = 0;
    std::int32_t authorKey1 = -1;
    std::int32_t authorKey2 = -1;
    std::int32_t count = 0;
    QByteArray authorHead = QByteArray(24, 0); ///< the author record's first 24 bytes
    QString texts[5];
    QString authorName;
    QString authorMail;
    std::uint32_t authorLast = 0;
    QString productName;

    /// The tail as written, informational texts cut to fit.
    QByteArray Tail() const;
    /// The record: header and fixed part in one write, then the tail.
    bool Write(CRecordStream &stream) const;
};

/// Appends the counted text of `text` to `out` (at most 65,534 code units are taken).
void AppendCountedText(QByteArray &out, QStringView text);

/// The longest length that every text of `texts` may keep so that their code units together
/// take no more than `budget` bytes (each text keeps at most that many units).
qsizetype FittingTextLength(const QString *const *texts, int count, qsizetype budget);

} // namespace ZTX
