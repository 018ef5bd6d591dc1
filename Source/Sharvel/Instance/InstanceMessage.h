#pragma once
// The messages running instances of the program send each other over their local sockets: a
// frame of the four bytes "ZTIM", the kind (32 bits, little-endian), the payload's length (32
// bits, little-endian, at most 64 KiB) and the payload. A receiver answers every frame with
// one byte: 1 when it takes the message, 0 when it refuses it.
//
// Kinds: 0 is the question whether the instance can take a file now (its payload the query's
// name "ZT_OPENFILEREQUEST"); 1 is a command line to carry out (UTF-16LE, no terminator);
// every other kind is a notice of the program's own between its instances, taken only by an
// instance that registered a handler for it (CInstanceChannel::RegisterHandler).

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>

namespace kvx {

namespace nmInstance {

inline constexpr std::uint32_t kQueryKind = 0;
inline constexpr std::uint32_t kCommandLineKind = 1;
/// The notice that the stored options changed: the receiver reads them again.
inline constexpr std::uint32_t kOptionsReloadKind = 2;
/// The name of the query an instance answers before it takes a command line.
inline constexpr const char *kOpenFileRequest = "ZT_OPENFILEREQUEST";
/// The longest payload a frame may carry.
inline constexpr std::uint32_t kMaxPayload = 64 * 1024;
inline constexpr int kHeaderSize = 12;
/// The answers.
inline constexpr char kAccepted = 1;
inline constexpr char kRefused = 0;

/// The bytes of a frame; empty when the payload is longer than kMaxPayload.
QByteArray encodeInstanceMessage(std::uint32_t kind, const QByteArray &payload);
/// A command line's payload: its UTF-16LE characters.
QByteArray encodeCommandLine(const QString &line);
/// The command line of a payload; false for an odd number of bytes.
bool decodeCommandLine(const QByteArray &payload, QString &line);

} // namespace nmInstance

/// Reads one frame from bytes as they arrive.
class CInstanceMessageReader
{
public:
    enum EState : int {
        eNeedMore = 0, ///< the frame is not complete yet
        eComplete = 1, ///< Kind() and Payload() hold the frame
        eMalformed = 2, ///< the bytes are no frame
        eTooLarge = 3, ///< the frame announces a payload over the limit
    };

    /// Takes the bytes that arrived; bytes after a complete frame are kept for no one.
    EState Append(const QByteArray &bytes);
    EState State() const { return m_state; }
    std::uint32_t Kind() const { return m_kind; }
    const QByteArray &Payload() const { return m_payload; }

private:
    QByteArray m_buffer;
    QByteArray m_payload;
    std::uint32_t m_kind = 0;
    EState m_state = eNeedMore;
};

} // namespace kvx
