// The file information of a chart file read alone, without opening the project: the file
// information record, the authors of the embedded copy and the stored preview.

#include "Corvalin/ChartFile/ChartReader.h"
#include "Corvalin/ChartFile/ChartReaderBytes_p.h"

#include "Corvalin/Boundary/FileTypes.h"
#include "Corvalin/ChartFile/RecordWalk.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Project/FileHierarchy.h"
#include "Corvalin/Project/ProjectFileInfo.h"

#include <QtCore/QByteArray>

#include <string>

namespace ZTX {

using namespace chart_reader;

namespace {

/// The preview record's picture (`data`: a record whose length is its count + 16) as the
/// project's file information keeps it: a device-independent bitmap becomes a bitmap file
/// (kind 1), other kind-0 bytes stay as they are (kind 4), kind 1 becomes kind 7.
void readerPreviewInto(kvx::CPreviewPicture &preview, const char *data)
{
    const int count = readerWord(data + 2);
    const int kind = readerWord(data + 6);
    const char *bytes = data + 16;
    QByteArray picture(bytes, count);
    int type = 0;
    if (kind == 0 && count >= 40 && readerLong(bytes) == 40) {
        const int bits = readerWord(bytes + 14);
        const std::uint32_t compression = readerLong(bytes + 16);
        const std::uint32_t used = readerLong(bytes + 32);
        std::uint32_t palette = 0;
        if (compression == 3 && (bits == 16 || bits == 32))
            palette = 3;
        else if ((bits == 1 || bits == 4 || bits == 8) && used == 0)
            palette = 1u << bits;
        // A palette count no bitmap of this size can hold is damage: no preview.
        if (used > std::uint32_t(count) || palette + used > std::uint32_t(count))
            return;
        QByteArray header(14, '\0');
        header[0] = 'B';
        header[1] = 'M';
        const std::uint32_t size = std::uint32_t(count) + 14;
        const std::uint32_t offset = 14 + 40 + 4 * (palette + used);
        for (int i = 0; i < 4; ++i) {
            header[2 + i] = char(size >> (8 * i));
            header[10 + i] = char(offset >> (8 * i));
        }
        picture.prepend(header);
        type = 1;
    } else if (kind == 0) {
        type = 4;
    } else if (kind == 1) {
        type = 7;
    } else {
        return;
    }
    kvx::XPtr<kvx::CPreviewImage> image;
    image.Assign(new kvx::CPreviewImage(type, picture));
    preview.picture = kvx::XPtr<kvx::XObj>(image.Get());
    preview.width = readerWord(data + 12);
    preview.height = readerWord(data + 14);
}

} // namespace

int CReader::GetFileInfo(kvx::CProjectFileInfo *info)
{
    if (!info)
        return kvx::prWrongArgument;
    if (!loadData(false))
        return kvx::prFileUnreadable;
    std::wstring name;
    kvx::EFileType types[4] = {};
    if (readerIsProtected(m_data.constData(), long(m_data.size()))) {
        info->flags |= flagProtectedCopy;
        info->programVersion = std::uint32_t(readerDownLevelVersion);
        kvx::CProjectFileInfo::GetProdName(name, readerDownLevelVersion, types);
        info->version = types[0];
        info->productName = QString::fromStdWString(name);
        info->savedValue = -1;
        info->count = -1;
        info->preview.Clear();
        info->author.Clear();
        return 0;
    }

    struct Finder final : IRecordVisitor
    {
        void OnRecord(const CStreamRecord &record) override
        {
            if (stopped || record.group)
                return;
            if (!information && record.tag == readerFileInformation && record.length >= 24) {
                information = &record.data[0];
                informationLength = record.length;
                stopped = !(readerLong(record.data) & readerPreviewFlag);
            } else if (information && record.tag == readerPreview && record.length >= 16 &&
                       record.length == readerWord(record.data + 2) + 16) {
                preview = record.data;
                stopped = std::int16_t(readerWord(record.data + 4)) == 1;
            }
        }
        const char *information = nullptr;
        int informationLength = 0;
        const char *preview = nullptr;
        bool stopped = false;
    } finder;
    const CWalkResult walk = WalkRecordStream(m_data.constData(), long(m_data.size()), &finder);
    if (walk.status == EWalkStatus::Unreadable && !finder.stopped)
        return kvx::prBrokenRecords;

    info->productName.clear();
    info->preview.Clear();
    if (!finder.information) {
        info->version = 1;
        info->programVersion = std::uint32_t(readerDownLevelVersion);
        info->savedValue = -1;
        info->count = -1;
        info->author.Clear();
        for (QString &text : info->texts)
            text.clear();
    } else {
        const char *data = finder.information;
        const int length = finder.informationLength;
        info->flags |= readerLong(data) & flagProtectedCopy;
        info->version = std::int32_t(readerLong(data + 4));
        info->programVersion = readerLong(data + 8);
        info->savedValue = std::int64_t(readerLong(data + 12)) |
                           std::int64_t(std::int32_t(readerLong(data + 16))) << 32;
        info->count = std::int32_t(readerLong(data + 20));
        // The tail: the author block, five summary texts, the author's name and address, a
        // value, the product name; each taken only when all its bytes remain.
        int at = 24 + 24;
        QString texts[8];
        int read = 0;
        info->author.Clear();
        if (at <= length) {
            info->author.SetHead(QByteArray(data + 24, kvx::CAuthorRecord::headSize));
            for (; read < 7; ++read) {
                if (length - at < 2)
                    break;
                const int count = readerWord(data + at);
                if (count < 1 || length - at < 2 * count)
                    break;
                texts[read] = QString::fromUtf16(reinterpret_cast<const char16_t *>(data + at + 2),
                                                 count - 1);
                at += 2 * count;
            }
        }
        for (int i = 0; i < 5; ++i)
            info->texts[i] = texts[i];
        info->author.name = texts[5];
        info->author.email = texts[6];
        if (read == 7 && length - at >= 4) {
            info->author.last = readerLong(data + at);
            at += 4;
            if (length - at >= 4) {
                const int count = readerWord(data + at);
                if (count >= 1 && length - at >= 2 * count)
                    info->productName = QString::fromUtf16(
                        reinterpret_cast<const char16_t *>(data + at + 2), count - 1);
            }
        } else if (info->programVersion >= std::uint32_t(kvx::fileVersion111)) {
            info->author.last |= 0x1 | 0x2; // a newer file without the value
        }
    }
    if (finder.information && finder.preview)
        readerPreviewInto(info->preview, finder.preview);
    if (info->productName.isEmpty()) {
        kvx::CProjectFileInfo::GetProdName(name, std::int32_t(info->programVersion), nullptr);
        info->productName = QString::fromStdWString(name);
    }
    return 0;
}

} // namespace ZTX
