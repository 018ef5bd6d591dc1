#pragma once

// The narrow texts of the down-level body: a text record holds the text in the ANSI code page
// and its NUL. A text longer than a record can hold (65,535 data bytes with the NUL) is cut
// to fit, so that the record is written at all instead of failing the whole save.

#include <QtCore/QByteArray>
#include <QtCore/QStringView>

#include <cstdint>

namespace ZTX {

class CRecordStream;

/// The longest narrow text a text record holds (its NUL takes the last byte).
inline constexpr int downLevelTextLimit = 65534;

/// `text` narrow (ANSI code page), ending at a NUL inside it, cut to `downLevelTextLimit`.
QByteArray DownLevelNarrowText(QStringView text);
/// A text record `tag` of `text`, cut as above.
bool WriteDownLevelText(CRecordStream &stream, std::uint16_t tag, QStringView text);
/// A text record `tag` of narrow bytes (no NUL inside), cut as above.
bool WriteDownLevelNarrow(CRecordStream &stream, std::uint16_t tag, QByteArray narrow);

} // namespace ZTX
