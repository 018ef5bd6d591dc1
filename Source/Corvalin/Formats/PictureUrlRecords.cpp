// The stored records of a picture source, described by one table that drives writing, reading
// and the check of a record from outside, and what reading and writing them does to the
// project's picture store and image manager.

#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Formats/FormatFields.h"
#include "Corvalin/Formats/FormatSupport.h"
#include "Corvalin/Formats/PictureSourceRecords_p.h"
#include "Corvalin/Formats/PictureStreams.h"
#include "Corvalin/Formats/PictureUrl.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "ImageHelper/StreamMgr.h"
#include "ImageHelper/ZtImage.h"
#include "ImageHelper/ZtImgMgr.h"
#include "Platform/CompoundFile/CompoundFile.h"
#include "Smorvale/Model/XAction.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>

namespace kvx {

using namespace formatsupport;
using namespace picturesource;

// The records of a picture source, in the order they are written: nothing for no picture; the
// source kind and the text (the path or the address) for a path, an address or a kind of a
// later version; the data format, the data (read from the picture store only while it is
// written) and the name for embedded data. Each record is read whatever the kind read before
// it (a damaged file may bring them in any order), and also without data: an empty data block
// still lets the data held go. A picture source names no other object.
struct CPictureUrlFields
{
    using Row = FormatField<CPictureUrl>;
    using V = fieldtable::EFieldValue;

    static bool named(const CPictureUrl &source)
    {
        return source.m_sourceKind != psNone && source.m_sourceKind != psData;
    }
    static bool embedded(const CPictureUrl &source) { return source.m_sourceKind == psData; }

    static void writeKind(const CPictureUrl &source, int tag, XAction &action)
    {
        if (named(source))
            action.OnField(tag, &source.m_sourceKind, 0);
    }
    /// A path or address read before (a damaged file) is not data: the buffer of a data source
    /// describes its data, so that it writes and matches as read.
    static void becomeData(CPictureUrl &source)
    {
        if (source.m_sourceKind != psData && source.m_streamId == 0) {
            source.m_bufferLength = 0;
            source.m_buffer.clear();
        }
        source.m_sourceKind = psData;
    }
    static bool readKind(CPictureUrl &source, int, const void *data, int)
    {
        if (!data)
            return false;
        const std::uint8_t kind = scalar<std::uint8_t>(data);
        if (kind == psData)
            becomeData(source);
        source.m_sourceKind = kind;
        source.m_dataFormat = 0;
        return true;
    }

    static void writeText(const CPictureUrl &source, int tag, XAction &action)
    {
        if (named(source))
            action.OnField(tag, source.m_text.utf16(), static_cast<int>(source.m_text.size()));
    }
    static bool readText(CPictureUrl &source, int, const void *data, int count)
    {
        source.takeSourceText(data, count);
        return true;
    }

    static void writeDataFormat(const CPictureUrl &source, int tag, XAction &action)
    {
        if (embedded(source))
            action.OnField(tag, &source.m_dataFormat, 0);
    }
    static bool readDataFormat(CPictureUrl &source, int, const void *data, int)
    {
        if (!data)
            return false;
        becomeData(source);
        source.m_dataFormat = scalar<std::uint8_t>(data);
        return true;
    }

    static void writeData(const CPictureUrl &source, int tag, XAction &action)
    {
        if (embedded(source))
            source.writeStoredData(tag, action);
    }
    static bool readData(CPictureUrl &source, int, const void *data, int count)
    {
        source.takeData(data, count);
        return true;
    }

    static void writeName(const CPictureUrl &source, int tag, XAction &action)
    {
        if (embedded(source))
            action.OnField(tag, source.m_text.utf16(), static_cast<int>(source.m_text.size()));
    }
    static bool readName(CPictureUrl &source, int, const void *data, int count)
    {
        source.m_text = textOf(data, count);
        return true;
    }

    static constexpr Row row(int tag, void (*write)(const CPictureUrl &, int, XAction &),
                             bool (*read)(CPictureUrl &, int, const void *, int), V value,
                             const char *xmlName)
    {
        Row made{tag, 0, nullptr, write, read, value};
        made.xmlName = xmlName;
        return made;
    }

    static const Row rows[];
};

const CPictureUrlFields::Row CPictureUrlFields::rows[] = {
    row(tagSourceKind, &writeKind, &readKind, V::Scalar, "source-kind"),
    row(tagSourceText, &writeText, &readText, V::Text, "source-text"),
    row(tagDataFormat, &writeDataFormat, &readDataFormat, V::Scalar, "data-format"),
    row(tagData, &writeData, &readData, V::Bytes, "data"),
    row(tagName, &writeName, &readName, V::Text, "name"),
};

void CPictureUrl::WriteOwnFields(XAction &action)
{
    WriteFieldRecords<CPictureUrl>(CPictureUrlFields::rows, *this, action, versionOf(action));
}

void CPictureUrl::ReadField(int tag, const void *data, int count)
{
    // Rows read records without data as well (see the table); a tag without a row is ignored.
    if (const auto *row = fieldtable::FindFieldRow<CPictureUrl>(CPictureUrlFields::rows, tag))
        row->read(*this, tag, data, count);
}

ERecordFault CPictureUrl::CheckField(int tag, const void *data, int count)
{
    return fieldtable::CheckFieldRecord<CPictureUrl>(CPictureUrlFields::rows, tag, data, count);
}

void CPictureUrl::writeStoredData(int tag, XAction &action) const
{
    zt::IZtStreamMgr *pictures = store();
    std::unique_ptr<zt::platform::Stream> stream =
        pictures && m_streamId ? pictures->openStream(m_streamId) : nullptr;
    CPictStream data(stream.get(), tag);
    action.OnLazyValue(&data);
}

void CPictureUrl::takeData(const void *data, int count)
{
    // New data replaces the old, whose stream leaves the store.
    dropStoredData();
    if (count > 0)
        storeData(data, static_cast<std::uint32_t>(count));
}

void CPictureUrl::takeSourceText(const void *data, int count)
{
    dropStoredData();
    m_text = textOf(data, count);
    // A data source never writes this record; in a damaged file it only names the source.
    // Its buffer describes its data (none now), so that it writes and matches as read.
    if (m_sourceKind == psData)
        return;
    // Files are asked for by the path as written: names differ by case on this system.
    const QString &key = m_text;
    const auto *units = reinterpret_cast<const unsigned char *>(key.utf16());
    m_bufferLength = static_cast<std::uint32_t>(2 * key.size() + 2);
    m_buffer.assign(units, units + m_bufferLength);
    CDataFactory *project = factory();
    zt::IZtImgMgr *images = project ? project->GetImageMgr() : nullptr;
    if (images && !key.isEmpty()) {
        if (m_sourceKind == psFile)
            images->getLocalImage(key, true);
        else
            images->getUrlImage(key, true);
    }
}

void CPictureUrl::dropStoredData()
{
    zt::IZtStreamMgr *pictures = store();
    if (m_imageStreamId != 0) {
        // The copy handed to the image library goes with the image made of it.
        CDataFactory *project = factory();
        zt::IZtImgMgr *images = project ? project->GetImageMgr() : nullptr;
        zt::IZtImage *image =
            images && m_imageStreamId <= INT_MAX
                ? images->getStreamImage(static_cast<int>(m_imageStreamId), zt::eImgUnknown)
                : nullptr;
        if (image)
            image->release();
        else if (pictures)
            pictures->destroyStream(m_imageStreamId, false);
        m_imageStreamId = 0;
    }
    if (m_streamId != 0 && pictures)
        pictures->destroyStream(m_streamId, false);
    m_streamId = 0;
    m_bufferLength = 0;
    m_buffer.clear();
    m_dataHash = 0;
}

void CPictureUrl::storeData(const void *data, std::uint32_t length)
{
    zt::IZtStreamMgr *pictures = store();
    if (!pictures || !data || length == 0)
        return;
    std::uint32_t streamId = 0;
    std::unique_ptr<zt::platform::Stream> stream = pictures->createStream(streamId, false);
    const bool written =
        stream && stream->write(static_cast<const char *>(data), qint64(length)) == qint64(length);
    stream.reset();
    if (!written) {
        if (streamId != 0)
            pictures->destroyStream(streamId, false);
        if (CDataHolder *project = GetFactory())
            project->SetResult(pictureStoreError, false);
        return;
    }
    const auto *bytes = static_cast<const unsigned char *>(data);
    m_streamId = streamId;
    m_bufferLength = length;
    m_buffer.assign(bytes, bytes + std::min(length, pictureHeadLength));
    m_dataHash = PictureDataHash(data, length);
}

} // namespace kvx
