#include "Panovex/Transfer/DragInfoRecord.h"

#include "Platform/Archive/Archive.h"

#include <QtCore/QBuffer>

namespace kvx {

using zt::platform::Archive;
using zt::platform::ArchiveException;

QByteArray CDragInfoRecord::Write() const
{
    QByteArray block;
    QBuffer buffer(&block);
    buffer.open(QIODevice::WriteOnly);
    Archive archive(buffer, Archive::Mode::Store);
    archive << first << startData << std::int32_t(start.x()) << std::int32_t(start.y());
    const std::uint64_t count = data.size();
    if (count < 0xFFFF) {
        archive << std::uint16_t(count);
    } else {
        archive << std::uint16_t(0xFFFF) << std::uint32_t(count);
    }
    for (std::uint32_t value : data)
        archive << value;
    return block;
}

CDragInfoRecord::ERead CDragInfoRecord::Read(const QByteArray &block, CDragInfoRecord &record)
{
    record = CDragInfoRecord();
    QByteArray bytes = block;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    Archive archive(buffer, Archive::Mode::Load);
    CDragInfoRecord read;
    try {
        std::int32_t x = 0;
        std::int32_t y = 0;
        archive >> read.first >> read.startData >> x >> y;
        read.start = QPoint(x, y);
        std::uint16_t shortCount = 0;
        archive >> shortCount;
        std::uint64_t count = shortCount;
        if (shortCount == 0xFFFF) {
            std::uint32_t longCount = 0;
            archive >> longCount;
            if (longCount == 0xFFFFFFFFu)
                return ERead::CountTooLarge; // the mark of a 64-bit count, more than we carry
            count = longCount;
        }
        const std::uint64_t left = std::uint64_t(buffer.size() - buffer.pos());
        if (count > left / 4)
            return ERead::CutShort;
        read.data.resize(std::size_t(count));
        for (std::uint32_t &value : read.data)
            archive >> value;
    } catch (const ArchiveException &) {
        return ERead::CutShort;
    }
    record = std::move(read);
    return ERead::Read;
}

} // namespace kvx
