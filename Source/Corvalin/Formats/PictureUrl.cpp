#include "Corvalin/Formats/PictureUrl.h"

#include "Corvalin/Cache/FormatCache.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Formats/BackgroundFormat.h"
#include "Corvalin/Formats/FormatClasses.h"
#include "Corvalin/Formats/FormatSupport.h"
#include "Corvalin/Formats/PictureSourceRecords_p.h"
#include "Corvalin/Formats/PictureStreams.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "ImageHelper/StreamMgr.h"
#include "ImageHelper/ZtImage.h"
#include "Platform/CompoundFile/CompoundFile.h"
#include "Smorvale/Model/XVariant.h"

#include <QHash>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace kvx {

using namespace formatsupport;
using namespace picturesource;

namespace {

// The text of a picture image: its second value when that holds text.
QString sourceTextOf(const CPictureImage &image)
{
    return image.m_sourceText.GetKind() == xvText ? image.m_sourceText.GetText() : QString();
}

std::size_t pictureHash(std::int32_t kind, std::int32_t dataFormat, std::uint32_t length,
                        std::uint64_t dataHash, const QString &text)
{
    switch (kind) {
    case psNone:
        return mix(0, 0);
    case psFile:
        return mix(psFile, qHash(text.toCaseFolded()));
    case psData:
        return mix(mix(mix(psData, static_cast<std::uint8_t>(dataFormat)), length), dataHash);
    default:
        return mix(static_cast<std::size_t>(kind), qHash(text));
    }
}

// Picture types the image library converts when it loads them from the store.
bool convertsOnLoad(std::uint8_t dataFormat)
{
    return dataFormat == zt::eImgEmf || dataFormat == zt::eImgPcx || dataFormat == zt::eImgTga;
}

struct Collected
{
    std::vector<unsigned char> *data;
};

void collect(int, const void *data, std::uint32_t length, void *user)
{
    auto *target = static_cast<Collected *>(user)->data;
    const auto *bytes = static_cast<const unsigned char *>(data);
    target->assign(bytes, bytes + length);
}

} // namespace

std::uint64_t PictureDataHash(const void *data, std::size_t length)
{
    if (!data || length == 0)
        return 0;
    return qHashBits(data, length, 0);
}

bool CPictureUrl::CanTake(const XProperty *property)
{
    const CPictureImage *image = styleOf<CPictureImage>(property);
    if (!image || !(image->m_members & Covered))
        return false;
    switch (image->m_sourceKind) {
    case psNone:
        return true;
    case psFile:
    case psAddress:
        return !sourceTextOf(*image).isEmpty();
    case psData:
        // The format is kept in one byte; a wider code could never find itself again.
        return image->m_dataFormat >= 0 && image->m_dataFormat <= 0xff &&
               image->m_data.GetKind() == xvBytes && image->m_data.GetBytesLength() > 0;
    default:
        return false; // no picture could be had from it, and it would never match
    }
}

bool CPictureUrl::HashProperty(XObj *prototype, int classId, std::size_t &hash)
{
    if (const auto own = ownHash<CPictureUrl>(prototype, classId, hash))
        return *own;
    XProperty *property = prototype ? prototype->AsProperty() : nullptr;
    if (!CanTake(property))
        return false;
    const CPictureImage &image = *styleOf<CPictureImage>(property);
    if (image.m_sourceKind == psData) {
        const std::uint32_t length = image.m_data.GetBytesLength();
        hash = pictureHash(psData, image.m_dataFormat, length,
                           PictureDataHash(image.m_data.GetBytes(), length), {});
    } else {
        hash = pictureHash(image.m_sourceKind, 0, 0, 0, sourceTextOf(image));
    }
    return true;
}

CDataFactory *CPictureUrl::factory() const
{
    return GetDataFactory();
}

zt::IZtStreamMgr *CPictureUrl::store() const
{
    CDataFactory *project = factory();
    return project ? project->GetPictureStore() : nullptr;
}

QString CPictureUrl::bufferKey() const
{
    if (m_buffer.size() < 2)
        return {};
    return QString(reinterpret_cast<const QChar *>(m_buffer.data()),
                   static_cast<qsizetype>(m_buffer.size() / 2 - 1));
}

bool CPictureUrl::IsEqual(XObj *other)
{
    if (auto *format = formatOf<CPictureUrl>(other)) {
        if (format == this)
            return true;
        return matchesFormat<CPictureImageProp>(*this, *format, Covered);
    }
    const CPictureImage *image = styleOf<CPictureImage>(other);
    if (!image || image->m_sourceKind != m_sourceKind)
        return false;
    switch (m_sourceKind) {
    case psNone:
        return true;
    case psFile:
        return sourceTextOf(*image).toCaseFolded() == m_text.toCaseFolded();
    case psData: {
        if (image->m_dataFormat != m_dataFormat)
            return false;
        const bool isBlock = image->m_data.GetKind() == xvBytes;
        const unsigned char *bytes = isBlock ? image->m_data.GetBytes() : nullptr;
        const std::uint32_t length = isBlock ? image->m_data.GetBytesLength() : 0;
        if (length != m_bufferLength)
            return false;
        const std::size_t head = std::min<std::size_t>(length, pictureHeadLength);
        if (head > m_buffer.size() || (head && std::memcmp(bytes, m_buffer.data(), head) != 0))
            return false;
        if (length <= m_buffer.size())
            return true; // the head is the whole data
        std::vector<unsigned char> stored;
        return ReadStoredData(stored) && stored.size() == length &&
               std::memcmp(stored.data(), bytes, length) == 0;
    }
    default:
        // Addresses, and kinds of later versions (kept as read), match their text exactly, so
        // that a source read from a file finds itself again.
        return sourceTextOf(*image) == m_text;
    }
}

std::size_t CPictureUrl::HashKey()
{
    return pictureHash(m_sourceKind, m_dataFormat, m_bufferLength, m_dataHash, m_text);
}

bool CPictureUrl::ReadStoredData(std::vector<unsigned char> &data)
{
    data.clear();
    zt::IZtStreamMgr *pictures = store();
    if (m_sourceKind != psData || !pictures || m_streamId == 0)
        return false;
    std::unique_ptr<zt::platform::Stream> stream = pictures->openStream(m_streamId);
    Collected target{&data};
    return CPictStream(stream.get(), tagData).Read(&collect, &target);
}

void CPictureUrl::SetValue(const XVariant &value)
{
    const CPictureImage *image = styleOf<CPictureImage>(value);
    if (!image || !(image->m_members & Covered)) {
        reportTakeError();
        return;
    }
    if (m_sourceKind != psNone) {
        // A source is set once; it is shared under the value it has.
        if (CDataHolder *project = GetFactory())
            project->SetResult(pictureSetTwiceError, false);
        return;
    }
    if (!CanTake(value.GetObject()->AsProperty())) {
        reportTakeError();
        return;
    }
    const QString text = sourceTextOf(*image);
    if (image->m_sourceKind == psData) {
        const auto format = static_cast<std::uint8_t>(image->m_dataFormat);
        ReadField(tagDataFormat, &format, 0);
        ReadField(tagData, image->m_data.GetBytes(),
                  static_cast<int>(image->m_data.GetBytesLength()));
    } else {
        const auto kind = static_cast<std::uint8_t>(image->m_sourceKind);
        ReadField(tagSourceKind, &kind, 0);
    }
    ReadField(image->m_sourceKind == psData ? tagName : tagSourceText, text.utf16(),
              static_cast<int>(text.size()));
}

bool CPictureUrl::GetValue(XVariant &out)
{
    CPictureImage *image = styleOf<CPictureImage>(out);
    if (!image)
        return false;
    const std::int32_t asked = image->m_members & Covered;
    image->m_members = 0;
    if (asked) {
        CPictGetValue filler(*image);
        WriteOwnFields(filler);
        image->m_members = Covered;
    }
    return true;
}

zt::IZtImage *CPictureUrl::findImage(bool create)
{
    CDataFactory *project = factory();
    zt::IZtImgMgr *images = project ? project->GetImageMgr() : nullptr;
    if (!images || m_buffer.empty())
        return nullptr;
    switch (m_sourceKind) {
    case psFile:
        return images->getLocalImage(bufferKey(), false);
    case psAddress:
        return images->getUrlImage(bufferKey(), false);
    case psData: {
        // A data format the image library does not know only looks the image up.
        const bool known = m_dataFormat <= zt::eImgLast;
        const auto type =
            create && known ? static_cast<zt::EImgType>(m_dataFormat) : zt::eImgUnknown;
        if (type != zt::eImgUnknown && m_imageStreamId == 0 && convertsOnLoad(m_dataFormat)) {
            // The image library converts such pictures and drops the stream it converted:
            // it gets a copy, so that the chart keeps the picture's own bytes.
            std::vector<unsigned char> data;
            zt::IZtStreamMgr *pictures = store();
            std::uint32_t copyId = 0;
            std::unique_ptr<zt::platform::Stream> copy =
                pictures && ReadStoredData(data) ? pictures->createStream(copyId, false) : nullptr;
            const bool copied = copy && copy->write(reinterpret_cast<const char *>(data.data()),
                                                    qint64(data.size())) == qint64(data.size());
            copy.reset();
            if (!copied) {
                if (copyId != 0)
                    pictures->destroyStream(copyId, false);
                return nullptr;
            }
            m_imageStreamId = copyId;
        }
        const std::uint32_t key = m_imageStreamId ? m_imageStreamId : m_streamId;
        if (key == 0 || key > INT_MAX)
            return nullptr;
        return images->getStreamImage(static_cast<int>(key), type);
    }
    default:
        return nullptr;
    }
}

zt::IZtImage *CPictureUrl::GetImage()
{
    return findImage(true);
}

void CPictureUrl::Detach()
{
    if (zt::IZtImage *image = findImage(false))
        image->release(); // also removes the streams of an embedded picture
    dropStoredData();
    m_sourceKind = psNone;
    m_dataFormat = 0;
    CFormatObject::Detach();
}

bool CPictureUrl::HasName()
{
    return !m_text.isEmpty();
}

void CPictureUrl::GetDisplayName(XVariant &out)
{
    out.SetText(m_text);
}

zt::IZtImgMgr *CPictureUrl::GetImageMgr(bool preload)
{
    CDataFactory *project = factory();
    if (!project)
        return nullptr;
    if (preload) {
        for (CDataCached *object : project->GetCache()->ObjectsOf(fciPictureUrl)) {
            if (CPictureUrl *picture = object ? object->AsPictureUrl() : nullptr)
                picture->GetImage();
        }
    }
    return project->GetImageMgr();
}

bool CPictureUrl::FindByStreamId(XPtr<IPUPicture> &out, std::int32_t streamId)
{
    out = nullptr;
    CDataFactory *project = factory();
    if (!project || streamId == 0)
        return false;
    for (CDataCached *object : project->GetCache()->ObjectsOf(fciPictureUrl)) {
        CPictureUrl *picture = object ? object->AsPictureUrl() : nullptr;
        if (picture && picture->m_sourceKind == psData &&
            picture->m_streamId == static_cast<std::uint32_t>(streamId)) {
            out = static_cast<IPUPicture *>(picture);
            return true;
        }
    }
    return false;
}

bool CPictureUrl::GetEmptyPicture(XPtr<IPUPicture> &out)
{
    out = nullptr;
    CDataFactory *project = factory();
    CDataCached *shared = project ? project->GetCache()->Find(fciPictureUrl, 0) : nullptr;
    CPictureUrl *empty = shared ? shared->AsPictureUrl() : nullptr;
    if (empty)
        out = static_cast<IPUPicture *>(empty);
    return empty != nullptr;
}

bool CPictureUrl::intern(XPtr<IPUPicture> &out, XProperty &property)
{
    out = nullptr;
    CDataFactory *project = factory();
    if (!project)
        return false;
    XPtr<CDataCached> found = InternFormat(*project, property, fciPictureUrl);
    if (CPictureUrl *picture = found ? found->AsPictureUrl() : nullptr)
        out = static_cast<IPUPicture *>(picture);
    return static_cast<bool>(out);
}

bool CPictureUrl::PictureFromName(XPtr<IPUPicture> &out, const QString &text,
                                  std::int32_t sourceKind)
{
    out = nullptr;
    if (text.isEmpty() || (sourceKind != psFile && sourceKind != psAddress))
        return false;
    XPropAuto<CPictureImageProp> image(CPictureImage::mSource);
    image.m_sourceKind = sourceKind;
    if (!image.m_sourceText.SetText(text))
        return false;
    return intern(out, image);
}

bool CPictureUrl::GetPath(QString &out)
{
    out.clear();
    if ((m_sourceKind != psFile && m_sourceKind != psAddress) || m_text.isEmpty())
        return false;
    out = m_text;
    return true;
}

bool CPictureUrl::SaveToStream(zt::platform::Stream *stream, std::int32_t &dataFormat)
{
    dataFormat = 0;
    std::vector<unsigned char> data;
    if (!stream || m_sourceKind != psData || !ReadStoredData(data) || data.empty())
        return false;
    const qint64 length = qint64(data.size());
    if (stream->write(reinterpret_cast<const char *>(data.data()), length) != length)
        return false;
    dataFormat = m_dataFormat;
    return true;
}

bool CPictureUrl::PictureFromData(XPtr<IPUPicture> &out, std::int32_t dataFormat,
                                  std::uint32_t length, const void *data, const QString &name)
{
    out = nullptr;
    if (length == 0 || !data)
        return false;
    XPropAuto<CPictureImageProp> image(CPictureImage::mSource);
    image.m_sourceKind = psData;
    image.m_dataFormat = dataFormat;
    if (!image.m_data.SetBytes(length, data))
        return false;
    if (!name.isEmpty() && !image.m_sourceText.SetText(name))
        return false;
    return intern(out, image);
}

bool CPictureUrl::PictureFromStream(XPtr<IPUPicture> &out, std::int32_t dataFormat,
                                    zt::platform::Stream *stream, const QString &name)
{
    out = nullptr;
    if (!stream || dataFormat == 0)
        return false;
    struct Request
    {
        CPictureUrl *self;
        XPtr<IPUPicture> *out;
        const QString *name;
    } request{this, &out, &name};
    CPictStream reader(stream, dataFormat);
    reader.Read(
        [](int number, const void *data, std::uint32_t length, void *user) {
            auto *request = static_cast<Request *>(user);
            request->self->PictureFromData(*request->out, number, length, data, *request->name);
        },
        &request);
    return static_cast<bool>(out);
}

zt::IZtImgFilter *CPictureUrl::CreateImageFilter(std::int32_t mode, std::int32_t)
{
    CDataFactory *project = factory();
    auto *filter = new CZtImgFilter(project);
    // Textures (mode 0 and 2) and picture backgrounds (mode 0 and 3). Drawings and picture
    // fields add the images they show once charts hold them.
    const bool textures = mode == 0 || mode == 2;
    const bool pictures = mode == 0 || mode == 3;
    if (project && (textures || pictures)) {
        for (CDataCached *object : project->GetCache()->ObjectsOf(fciBckFmt)) {
            auto *background = ExactCast<CBckFmt>(object);
            if (!background || !background->Picture())
                continue;
            if ((background->Type() == bkTexture && textures) ||
                (background->Type() == bkPicture && pictures))
                filter->Add(background->Picture()->GetImage());
        }
    }
    return filter;
}

int PictureUrlIdIn(kvxpu::IPUPicture *picture, CDataHolder &factory)
{
    if (!picture)
        return 0;
    CDataUnknown *data = picture->AsDataUnknown();
    if (data && data->GetFactory() == &factory)
        return data->GetId();
    if (!data)
        return -1;
    XPropAuto<CPictureImageProp> image(CPictureImage::mSource);
    XVariant value;
    value.SetObject(&image);
    if (!data->GetValueWatched(value))
        return -1;
    return InternFormatId(factory, image, fciPictureUrl);
}

kvxpu::IPUPicture *PictureRefOf(const CBackground &background)
{
    return background.m_picture.Get();
}

} // namespace kvx
