#include "Corvalin/ChartDownLevel/DownLevelText.h"

#include "Corvalin/ChartFile/RecordStream.h"
#include "Platform/CodePage/CodePage.h"

namespace ZTX {

QByteArray DownLevelNarrowText(QStringView text)
{
    QByteArray narrow = zt::platform::unicodeToAnsi(text);
    const qsizetype nul = narrow.indexOf('\0');
    if (nul >= 0)
        narrow.truncate(nul);
    if (narrow.size() > downLevelTextLimit)
        narrow.truncate(downLevelTextLimit);
    return narrow;
}

bool WriteDownLevelNarrow(CRecordStream &stream, std::uint16_t tag, QByteArray narrow)
{
    const qsizetype nul = narrow.indexOf('\0');
    if (nul >= 0)
        narrow.truncate(nul);
    if (narrow.size() > downLevelTextLimit)
        narrow.truncate(downLevelTextLimit);
    narrow.append('\0');
    return stream.WriteRecord(tag, narrow.constData(), std::uint32_t(narrow.size()));
}

bool WriteDownLevelText(CRecordStream &stream, std::uint16_t tag, QStringView text)
{
    return WriteDownLevelNarrow(stream, tag, DownLevelNarrowText(text));
}

} // namespace ZTX
