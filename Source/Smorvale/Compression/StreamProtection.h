#pragma once
// Protection of chart streams with a key prepared from the chart password.
//
// Protected form: the plain bytes "crypt." and the key length in bytes (32-bit signed,
// little-endian), then the previous content unchanged in length; all of it passes through
// the chart-stream cipher as one byte stream, the header included. On reading, a header
// that deciphers to "protected." is also taken, whatever the key length.
//
// The key is an opaque byte string; the password itself never reaches this code.

#include "Smorvale/Compression/StreamResult.h"

#include <cstdint>

namespace sm {

class IStream;

/// Protects (mode kProtect) or unprotects (kUnprotect) the stream in place with the key.
/// Answers kStreamDone; kStreamEmptyOrTooLarge; kStreamWrongKey when the deciphered header
/// is neither accepted form; or kStreamFailed (no key, an unknown mode, a stream too short
/// to hold the header or holding nothing after it, an error of the stream, an exception).
/// Every answer other than kStreamDone leaves the stream's content as it was.
int protectStream(IStream &stream, int mode, const std::uint8_t *key, int keyLength);

} // namespace sm

extern "C" {
/// The entry point the chart-file reader and writer bind to; see sm::protectStream.
int XProtectStream(sm::IStream *stream, int mode, const unsigned char *key, int keyLength);
}
