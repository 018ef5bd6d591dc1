#include "Corvalin/ChartDownLevel/DownLevelPicture.h"

#include "Corvalin/ChartDownLevel/DownLevelPictureSource.h"
#include "Corvalin/ChartDownLevel/DownLevelWriter.h"
#include "Corvalin/ChartFile/FixedRecord.h"
#include "Corvalin/ChartFile/RecordStream.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Platform/CompoundFile/CompoundFile.h"
#include "Smorvale/Streams/MemoryStream.h"

namespace ZTX {

namespace {

constexpr std::uint16_t dlPictureFrameTag = 0x0080;
/// The picture formats the chunks carry (the image manager's codes) and their words.
constexpr int dlPictureJpeg = 4;
constexpr int dlPictureEnhancedMetafile = 6;
constexpr int dlPictureMetafile = 7;
/// The style's size is the picture's own when this bit is set.
constexpr std::uint32_t dlPictureOwnSizeBit = 0x200;
constexpr std::uint32_t dlPictureStretchedBit = 0x100;
constexpr std::uint32_t dlPictureAlignmentBits = 0x6;

} // namespace

CDownLevelPicture::CDownLevelPicture(CRecordStream &stream)
    : m_stream(stream)
{}

bool CDownLevelPicture::Write(IDownLevelPicture *picture, const kvx::CPictureStyle &style)
{
    if (picture && !writeChunks(*picture))
        return false;
    return writeFrame(picture, style);
}

bool CDownLevelPicture::writeChunks(IDownLevelPicture &picture)
{
    const int own = picture.Format();
    const int asked =
        own == dlPictureEnhancedMetafile || own == dlPictureMetafile ? dlPictureMetafile : dlPictureJpeg;
    zt::platform::MemoryStream saved;
    int format = asked;
    if (!picture.Save(saved, format) || format != asked || saved.size() == 0)
        return true; // the frame alone: a reader gets a frame without a picture
    int width = 0;
    int height = 0;
    picture.PixelSize(width, height);
    sm::CMemoryStream buffer(saved.bytes());
    return m_stream.WritePictureChunks(buffer, std::uint64_t(saved.size()),
                                       asked == dlPictureMetafile ? 1 : 0, std::uint16_t(width),
                                       std::uint16_t(height));
}

bool CDownLevelPicture::writeFrame(IDownLevelPicture *picture, const kvx::CPictureStyle &style)
{
    double inchesX = style.m_sizeX;
    double inchesY = style.m_sizeY;
    if (style.m_picture & dlPictureOwnSizeBit) {
        inchesX = 0.0;
        inchesY = 0.0;
        if (picture && !picture->SizeInches(inchesX, inchesY))
            inchesX = inchesY = 0.0;
    }
    std::int32_t width = CDownLevelWriter::ToDownLevelUnits(inchesX);
    std::int32_t height = CDownLevelWriter::ToDownLevelUnits(inchesY);
    // Compared unsigned, as the older program does: a negative size stays.
    if (std::uint32_t(width) < 4)
        width = leastWidth;
    if (std::uint32_t(height) < 4)
        height = leastHeight;
    CFixedRecord frame = CFixedRecord::SelfSized(dlPictureFrameTag, 40);
    for (int at : {2, 10, 26})
        frame.Set32(at, std::uint32_t(width));
    for (int at : {6, 14, 30})
        frame.Set32(at, std::uint32_t(height));
    frame.Set16(34, 1);
    frame.Set16(36, (style.m_picture & dlPictureStretchedBit) ? 1 : 0);
    const std::uint32_t alignment = style.m_picture & dlPictureAlignmentBits;
    frame.Set16(38, alignment == 0 ? 0 : alignment == 2 ? 2 : 1);
    return frame.Write(m_stream);
}

} // namespace ZTX
