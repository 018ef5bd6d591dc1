#include "ZentrelClient/Clipboard/SrvItemSpecInfo.h"

#include "Platform/Archive/Archive.h"
#include "Sharvel/Document/ZentrelDocBase.h"

#include <QtCore/QBuffer>
#include <QtCore/QMimeData>

namespace kvx {

CSrvItemSpecInfo::CSrvItemSpecInfo(bool drag, bool freeObjects, bool boxes,
                                   const QString &format)
    : m_boxes(boxes)
    , m_freeObjects(freeObjects)
    , m_drag(drag)
    , m_format(format.isEmpty() ? CZentrelDocBase::m_cfChart : format)
{}

CSrvItemSpecInfo::~CSrvItemSpecInfo() = default;

void CSrvItemSpecInfo::Serialize(zt::platform::Archive &archive)
{
    if (archive.isStoring()) {
        archive << std::int32_t(m_boxes) << std::int32_t(m_freeObjects) << std::int32_t(m_drag);
        if (m_drag)
            archive << m_anchor.x << m_anchor.y;
        return;
    }
    std::int32_t boxes = 0, freeObjects = 0, drag = 0;
    m_anchor = CDPoint();
    archive >> boxes >> freeObjects >> drag;
    m_boxes = boxes != 0;
    m_freeObjects = freeObjects != 0;
    m_drag = drag != 0;
    if (m_drag)
        archive >> m_anchor.x >> m_anchor.y;
}

bool CSrvItemSpecInfo::ReadFromDataObject(const QMimeData *data)
{
    if (!data || m_format.isEmpty() || !data->hasFormat(m_format))
        return false;
    QByteArray bytes = data->data(m_format);
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return false;
    try {
        zt::platform::Archive archive(buffer, zt::platform::Archive::Mode::Load);
        Serialize(archive);
    } catch (const zt::platform::ArchiveException &) {
        return false;
    }
    return true;
}

void CSrvItemSpecInfo::SetAnchor(const CDPoint &point)
{
    m_anchor = point;
    if (m_trace)
        m_trace->SetAnchor(point);
}

} // namespace kvx
