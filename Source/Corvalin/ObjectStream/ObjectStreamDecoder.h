#pragma once

// The decoding loop of the object stream: the records of a load buffer handed to a storage as
// BeginObject, WriteField and EndObject calls, until the root record closes.

#include <functional>

namespace kvx {
class XStorage;
}

namespace QY5 {

class CLoadBuffer;

/// 0 when the root record closed (bytes after it are left unread); 11 when `aborted` (asked
/// before every record) answers true; 180 for a stream that ends early or is malformed (a
/// form never written, a length that does not fit its type, an empty narrow text, a close
/// marker before any record). Values point into the buffer and are valid for one call only;
/// narrow text is widened into a buffer of its own and handed on as type 3. An empty counted
/// value comes with count 0 and a pointer to zero bytes (never null: the model reads a text of
/// count 0 up to its terminator).
int DecodeObjectStream(CLoadBuffer &in, kvx::XStorage &storage,
                       const std::function<bool()> &aborted = {});

} // namespace QY5
