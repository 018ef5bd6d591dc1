#pragma once

// ZTX::CEmbeddedCopy: the project copy a current chart file carries in group 0x4023, gathered
// from its 0x00AA chunks into one memory stream (no temporary file), then deciphered with the
// command-line password or through the host's password dialog when the file information
// marks it protected, and expanded when it marks it compressed. What remains is a viewer file
// that the registry reads into the project.
//
// The stream lives from the group's start to its end: Finish or Drop releases it, so the copy
// is never held past the pass that read it.

#include <cstdint>
#include <memory>

namespace kvx {
class XIFHolder;
}

namespace sm {
class CMemoryStream;
}

namespace ZTX {

class CEmbeddedCopy
{
public:
    CEmbeddedCopy();
    ~CEmbeddedCopy();
    CEmbeddedCopy(const CEmbeddedCopy &) = delete;
    CEmbeddedCopy &operator=(const CEmbeddedCopy &) = delete;

    /// Starts an empty copy (a copy already begun is dropped).
    void Begin();
    /// Appends one chunk; a chunk that cannot be kept drops the copy (the rest is ignored).
    void Append(const char *data, std::uint16_t length);
    bool IsOpen() const { return bool(m_stream); }

    /// Deciphers (`isProtected`) and expands (`isCompressed`) the gathered bytes; 0 and the
    /// stream rewound, 200 when no password opened it, 180 when it does not expand.
    int Prepare(kvx::XIFHolder *host, bool isProtected, bool isCompressed);
    /// The prepared stream (null when none is open).
    std::shared_ptr<sm::CMemoryStream> Stream() const { return m_stream; }
    /// Releases the stream.
    void Drop();

private:
    std::shared_ptr<sm::CMemoryStream> m_stream;
};

} // namespace ZTX
