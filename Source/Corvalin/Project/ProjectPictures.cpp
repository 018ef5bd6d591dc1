#include "Corvalin/Project/ProjectPictures.h"

#include "Corvalin/Cache/DownloadNotices.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/Actions/DownloadedPictures.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/PUPicture.h"
#include "Platform/CompoundFile/CompoundFile.h"

#include <cstring>
#include <set>
#include <vector>

namespace kvx {

namespace {

constexpr std::uint32_t fileHeaderSize = 14;
constexpr std::uint32_t infoHeaderSize = 40;

std::uint32_t pictureReadU32(const unsigned char *bytes)
{
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
           std::uint32_t(bytes[3]) << 24;
}

std::uint16_t pictureReadU16(const unsigned char *bytes)
{
    return std::uint16_t(bytes[0] | bytes[1] << 8);
}

void pictureWriteU32(unsigned char *bytes, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<unsigned char>(value >> (8 * i));
}

} // namespace

bool CProjectPictures::MakeBitmapFileImage(const void *packedBitmap, std::uint32_t length,
                                           std::vector<unsigned char> &out)
{
    out.clear();
    // The info header is read before anything else: a buffer shorter than it, or one whose
    // header claims fewer bytes (an old core header) or more bytes than the buffer holds, is
    // refused.
    if (!packedBitmap || length < infoHeaderSize || length > UINT32_MAX - fileHeaderSize)
        return false;
    const auto *dib = static_cast<const unsigned char *>(packedBitmap);
    const std::uint32_t headerSize = pictureReadU32(dib);
    if (headerSize < infoHeaderSize || headerSize > length)
        return false;
    const std::uint16_t bitCount = pictureReadU16(dib + 14);
    const std::uint32_t compression = pictureReadU32(dib + 16);
    const std::uint32_t usedColours = pictureReadU32(dib + 32);

    std::uint64_t colourEntries = usedColours;
    if (compression == 3 && (bitCount == 16 || bitCount == 32))
        colourEntries += 3; // the three bit-field masks
    else if ((bitCount == 1 || bitCount == 4 || bitCount == 8) && usedColours == 0)
        colourEntries += std::uint64_t(1) << bitCount;
    const std::uint64_t pixelOffset = fileHeaderSize + infoHeaderSize + 4 * colourEntries;
    const std::uint32_t total = length + fileHeaderSize;
    if (pixelOffset > total)
        return false; // a colour table beyond the end of the bitmap

    out.resize(total);
    out[0] = 'B';
    out[1] = 'M';
    pictureWriteU32(out.data() + 2, total);
    pictureWriteU32(out.data() + 6, 0);
    pictureWriteU32(out.data() + 10, static_cast<std::uint32_t>(pixelOffset));
    std::memcpy(out.data() + fileHeaderSize, dib, length);
    return true;
}

namespace {} // namespace

bool CProjectPictures::GetPicture0(XPtr<kvxpu::IPUPicture> *out)
{
    XPtr<kvxpu::IPUPicture> local;
    XPtr<kvxpu::IPUPicture> &picture = out ? *out : local;
    XPtr<XObj> found;
    picture.Release();
    if (m_project.FindChild(fciPictureUrl, 0, &found) && found)
        picture = XPtr<kvxpu::IPUPicture>(found.Get());
    return picture.Get() != nullptr;
}

bool CProjectPictures::GetPictureForFile(XPtr<kvxpu::IPUPicture> *out, const QString &path,
                                         int sourceKind)
{
    XPtr<kvxpu::IPUPicture> local;
    XPtr<kvxpu::IPUPicture> &picture = out ? *out : local;
    CDoingScope step(&m_project);
    XPtr<kvxpu::IPUPicture> source;
    if (!GetPicture0(&source)) {
        picture.Release();
        return false;
    }
    return source->PictureFromName(picture, path, sourceKind) && picture;
}

bool CProjectPictures::GetPictureForData(XPtr<kvxpu::IPUPicture> *out, int format,
                                         std::uint32_t length, const void *data,
                                         const QString &name)
{
    XPtr<kvxpu::IPUPicture> local;
    XPtr<kvxpu::IPUPicture> &picture = out ? *out : local;
    CDoingScope step(&m_project);
    XPtr<kvxpu::IPUPicture> source;
    if (!GetPicture0(&source)) {
        picture.Release();
        return false;
    }
    return source->PictureFromData(picture, format, length, data, name) && picture;
}

bool CProjectPictures::GetPictureForBitmap(XPtr<kvxpu::IPUPicture> *out, std::uint32_t length,
                                           const void *packedBitmap, const QString &name)
{
    std::vector<unsigned char> image;
    if (!MakeBitmapFileImage(packedBitmap, length, image)) {
        if (out)
            out->Release();
        return false;
    }
    // Format 1: a bitmap file.
    return GetPictureForData(out, 1, static_cast<std::uint32_t>(image.size()), image.data(), name);
}

int CProjectPictures::GetPictureFrom(XPtr<kvxpu::IPUPicture> *out, kvxpu::IPUPicture *source,
                                     const QString &name)
{
    if (out)
        out->Release();
    if (!source)
        return -1;
    const int kind = source->GetSourceKind();
    switch (kind) {
    case 1:
    case 2: {
        QString path;
        if (!source->GetPath(path) || path.isEmpty())
            return -1;
        return GetPictureForFile(out, path, kind) ? 1 : 0;
    }
    case 3: {
        zt::platform::MemoryStream stream;
        std::int32_t format = 0;
        if (!source->SaveToStream(&stream, format) || stream.size() <= 0 ||
            stream.size() > qint64(UINT32_MAX))
            return -1;
        const QByteArray &bytes = stream.bytes();
        return GetPictureForData(out, format, static_cast<std::uint32_t>(bytes.size()),
                                 bytes.constData(), name)
                   ? 1
                   : 0;
    }
    default:
        return -1; // no picture
    }
}

void CProjectPictures::OnDownloadsCompleted()
{
    // The download thread only queues what finished; the pictures take their new state here,
    // on the thread that owns the project, so that drawing sees it from this step on.
    const std::vector<zt::IZtImage *> applied = m_project.Downloads().ApplyFinished();
    const std::set<zt::IZtImage *> arrived(applied.begin(), applied.end());
    CDownloadedPictures(m_project, arrived).Announce();
}

bool CProjectPictures::HasPendingDownloads()
{
    return m_project.Downloads().HasPendingDownloads();
}

void CProjectPictures::SetDownloadNotify(zt::IDwnldNotify *client)
{
    m_project.Downloads().SetClientSink(client);
}

} // namespace kvx
