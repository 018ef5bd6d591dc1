#pragma once

// ZTX::CDownLevelPicture: a picture of the down-level body: its bytes as picture chunk records
// 0x0085 (at most 65,280 bytes each, the first carrying the number of chunks) and always its
// frame record 0x0080. The picture is saved into a memory buffer (metafiles as format 7,
// anything else as format 4) and the chunks are copied from it; a picture that cannot be
// saved in the format asked gives the frame alone. A buffer that yields fewer bytes than it
// holds fails the stream, so that no chunk carries bytes that were never read.

namespace kvx {
class CPictureStyle;
}

namespace ZTX {

class CRecordStream;
class IDownLevelPicture;

class CDownLevelPicture
{
public:
    /// The frame record's size when the style asks for a size below 4 units.
    static constexpr int leastWidth = 40;
    static constexpr int leastHeight = 50;

    explicit CDownLevelPicture(CRecordStream &stream);

    /// Chunks of `picture` (may be null) and the frame from `style`; false when the stream
    /// failed or was refused.
    bool Write(IDownLevelPicture *picture, const kvx::CPictureStyle &style);

private:
    /// The chunk records; false when the stream was refused.
    bool writeChunks(IDownLevelPicture &picture);
    bool writeFrame(IDownLevelPicture *picture, const kvx::CPictureStyle &style);

    CRecordStream &m_stream;
};

} // namespace ZTX
