#pragma once

// CUocfBackground: a fill (kvx::CBackground) in the byte layout of the older chart files, and
// back. The older chart format's background table holds such blobs; the chart-file reader
// turns them into backgrounds, the writer for the previous program generation writes them.
//
// The blob (little-endian u32 fields): status (0), kind (0 solid, 1 gradient, 2 texture,
// 3 picture), option flag, colour, the gradient's two colours, flag, direction and variant,
// the texture and picture file names (length-prefixed narrow texts; written empty and never
// opened when read: a stored name is not followed), picture option, image colour, then the
// picture's and the texture's data blocks, each a presence word and, when present, a form
// (1: the picture's own data; 0: a packed device-independent bitmap), a size and the bytes.

#include <QtCore/QByteArray>

#include <cstdint>

namespace kvx {
class CBackground;
class CProjectServices;
} // namespace kvx

namespace ZTX {

class CUocfBackground
{
public:
    /// A blob of `length` bytes copied from `data`; with null data the room is made and left
    /// for its owner to fill. A length of 0 or less keeps no bytes.
    CUocfBackground(long length, const void *data);
    /// The blob of `background`.
    CUocfBackground(kvx::CProjectServices *project, const kvx::CBackground &background);

    /// Replaces the blob by that of `background`; a picture or texture whose data cannot be
    /// taken (a linked file, a failing save) is written without its data.
    void PutBackground(kvx::CProjectServices *project, const kvx::CBackground &background);
    /// Sets `background` from the blob: a damaged blob gives a white solid fill, a texture or
    /// picture whose image cannot be made a solid fill in the stored image colour; a fill left
    /// without a picture gets the project's empty picture.
    void GetBackground(kvx::CProjectServices *project, kvx::CBackground &background) const;

    /// The bytes (null when none are kept) and their count.
    char *BufPtr() { return m_bytes.isEmpty() ? nullptr : m_bytes.data(); }
    const char *BufPtr() const { return m_bytes.isEmpty() ? nullptr : m_bytes.constData(); }
    long BufLen() const { return m_length; }

private:
    QByteArray m_bytes;
    long m_length = 0;
};

} // namespace ZTX
