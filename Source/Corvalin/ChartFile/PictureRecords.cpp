#include "Corvalin/ChartFile/PictureRecords.h"

#include "Corvalin/ChartFile/ChartReader.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/PUPicture.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XVariant.h"

namespace ZTX {

namespace {

constexpr std::uint16_t pictureRecord = 0x85;
constexpr int pictureFileHeader = 14;

std::uint16_t pictureWord(const char *at)
{
    return std::uint16_t(std::uint8_t(at[0]) | std::uint8_t(at[1]) << 8);
}

std::uint32_t pictureLong(const char *at)
{
    return std::uint32_t(pictureWord(at)) | std::uint32_t(pictureWord(at + 2)) << 16;
}

void picturePutLong(char *at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = char(value >> (8 * i));
}

} // namespace

void CPictureRecords::drop()
{
    m_kind = pkNone;
    m_bytes = QByteArray();
    m_headerSize = 0;
}

void CPictureRecords::begin(CReader &reader, const char *data, std::uint16_t length)
{
    m_chunks = std::int16_t(pictureWord(data + 4));
    if (reader.CurrentHandler() != this) {
        m_saved = reader.CurrentHandler();
        reader.SetCurrentHandler(this);
    }
    drop();
    const int kind = std::int16_t(pictureWord(data + 6));
    if (kind == 1) {
        m_kind = pkRaw1;
    } else if (kind == 0) {
        if (length < 20)
            CReader::Fail(kvx::prBrokenRecords);
        if (pictureLong(data + 16) == 40) {
            if (length < 56)
                CReader::Fail(kvx::prBrokenRecords);
            const char *header = data + 16;
            const int bits = pictureWord(header + 14);
            const std::uint32_t compression = pictureLong(header + 16);
            const std::uint32_t used = pictureLong(header + 32);
            std::uint64_t palette = 0;
            if (compression == 3) {
                if (bits != 16 && bits != 32)
                    return; // not a bitmap this system takes: skipped
                palette = 3;
            } else if ((bits == 1 || bits == 4 || bits == 8) && used == 0) {
                palette = 1u << bits;
            }
            const std::uint64_t headerSize = pictureFileHeader + 40 + 4 * (palette + used);
            if (headerSize > 0x7FFFFFFF)
                return;
            m_headerSize = int(headerSize);
            m_kind = pkBitmap;
        } else if (std::uint8_t(data[16]) == 0xFF) {
            m_kind = pkRaw0;
        } else {
            return; // skipped
        }
    } else {
        return; // skipped
    }
    if (m_kind == pkBitmap)
        m_bytes = QByteArray(pictureFileHeader, '\0');
}

void CPictureRecords::Start(CReader &reader, kvx::XObj *target, std::uint16_t tag,
                            std::uint16_t length, const char *data)
{
    if (tag != pictureRecord || !data || length < 16)
        CReader::Fail(kvx::prBrokenRecords);
    if (std::int16_t(pictureWord(data + 4)) == 0 && m_chunks <= 0)
        return; // a continuation without a picture under way
    m_target = kvx::XPtr<kvx::XObj>(target);
    OnRecord(reader, tag, length, data);
}

void CPictureRecords::OnRecord(CReader &reader, std::uint16_t tag, std::uint16_t length,
                               const char *data)
{
    if (tag != pictureRecord || !data || length < 16)
        CReader::Fail(kvx::prBrokenRecords);
    const int chunks = std::int16_t(pictureWord(data + 4));
    if (chunks < 0)
        CReader::Fail(kvx::prBrokenRecords);
    if (chunks != 0)
        begin(reader, data, length);
    if (m_kind != pkNone) {
        const int count = pictureWord(data + 2);
        if (length < count + 16)
            CReader::Fail(kvx::prBrokenRecords);
        m_bytes.append(data + 16, count);
    }
    if (--m_chunks > 0)
        return;
    m_chunks = 0;
    finish(reader);
}

void CPictureRecords::finish(CReader &reader)
{
    if (reader.CurrentHandler() == this)
        reader.SetCurrentHandler(m_saved);
    m_saved = nullptr;
    kvx::XPtr<kvx::XObj> target = std::move(m_target);
    if (m_kind == pkNone || !target)
        return drop();
    if (m_kind == pkBitmap) {
        char *header = m_bytes.data();
        header[0] = 'B';
        header[1] = 'M';
        picturePutLong(header + 2, std::uint32_t(m_bytes.size()));
        picturePutLong(header + 6, 0);
        picturePutLong(header + 10, std::uint32_t(m_headerSize));
    }
    kvx::CProject *project = reader.Project();
    kvx::XPtr<kvxpu::IPUPicture> image;
    const bool made = project && project->Services().Pictures().GetPictureForData(
                                     &image, m_kind, std::uint32_t(m_bytes.size()),
                                     m_bytes.constData(), QString());
    drop();
    if (!made || !image)
        return;
    kvx::XVariant value;
    value.SetObject(static_cast<kvx::XObj *>(image.Get()));
    project->ExecuteCommand(kvx::XCommand::ForVariant(target.Get(), value));
}

} // namespace ZTX
