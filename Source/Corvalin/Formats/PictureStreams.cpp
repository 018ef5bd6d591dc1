#include "Corvalin/Formats/PictureStreams.h"

#include "Corvalin/Formats/FormatSupport.h"
#include "Corvalin/Formats/PictureSourceRecords_p.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Platform/CompoundFile/CompoundFile.h"
#include "Smorvale/Model/XVariant.h"

#include <climits>

namespace kvx {

using namespace formatsupport;
using namespace picturesource;

CZtImgFilter::CZtImgFilter(CDataUnknown *project)
    : m_project(project)
{
    m_images.insert(nullptr);
}

bool CPictStream::Read(DataFn fn, void *user)
{
    if (!m_stream || !fn)
        return false;
    const qint64 start = m_stream->position();
    const qint64 end = m_stream->size();
    if (start < 0 || end <= start || end - start > INT_MAX)
        return false;
    std::vector<unsigned char> bytes(static_cast<std::size_t>(end - start));
    qint64 done = 0;
    while (done < qint64(bytes.size())) {
        const qint64 got = m_stream->read(reinterpret_cast<char *>(bytes.data()) + done,
                                          qint64(bytes.size()) - done);
        if (got <= 0)
            return false; // a failing stream delivers nothing
        done += got;
    }
    fn(m_number, bytes.data(), static_cast<std::uint32_t>(bytes.size()), user);
    return true;
}

void CPictStream::Deliver(XAction &action)
{
    Read(
        [](int number, const void *data, std::uint32_t length, void *user) {
            static_cast<XAction *>(user)->OnField(number, data, static_cast<int>(length));
        },
        &action);
}

CPictGetValue::CPictGetValue(CPictureImage &image)
    : m_image(image)
{
    m_image.m_sourceKind = psNone;
    m_image.m_dataFormat = 0;
    m_image.m_data.Clear();
    m_image.m_sourceText.Clear();
}

void CPictGetValue::OnField(int tag, const void *data, int count)
{
    switch (tag) {
    case tagDataFormat:
        if (data) {
            m_image.m_sourceKind = psData;
            m_image.m_dataFormat = scalar<std::uint8_t>(data);
        }
        break;
    case tagData:
        if (data && count > 0)
            m_image.m_data.SetBytes(static_cast<std::uint32_t>(count), data);
        else
            m_image.m_data.Clear();
        break;
    case tagName:
    case tagSourceText:
        m_image.m_sourceText.SetText(textOf(data, count));
        break;
    case tagSourceKind:
        if (data) {
            m_image.m_sourceKind = scalar<std::uint8_t>(data);
            m_image.m_dataFormat = 0;
        }
        break;
    default:
        break;
    }
}

void CPictGetValue::OnLazyValue(XOnDmnd *part)
{
    if (part)
        part->Deliver(*this);
}

} // namespace kvx
