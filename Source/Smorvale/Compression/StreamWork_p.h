#pragma once
// The frame both chart-stream transformations run in: the stream is staged into memory
// whole, transformed there, and written back only when the transformation succeeded. When
// writing back fails, the staged original is put back, so that a failure never leaves a
// half-written or empty stream behind.

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>

namespace sm {

class IStream;

namespace detail {

/// Streams of this length or longer are refused before any work.
constexpr qint64 kStreamSizeLimit = qint64(1) << 32;

/// Reads the whole stream into content. Answers kStreamDone, kStreamEmptyOrTooLarge for an
/// empty or too long stream, or kStreamFailed when the stream cannot be sought or yields
/// fewer bytes than its size. The stream's content is never changed. A memory stream's
/// content is shared, not copied.
int stageStream(IStream &stream, QByteArray &content);

/// Replaces the stream's content with replacement and sets its size to it. On a failure
/// (an error answer or an exception of the stream) it writes original back and answers
/// false. A memory stream takes the replacement's bytes over without a copy.
bool replaceContent(IStream &stream, QByteArray replacement, QByteArrayView original);

} // namespace detail
} // namespace sm
