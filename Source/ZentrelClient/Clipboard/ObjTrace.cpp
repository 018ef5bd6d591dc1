#include "ZentrelClient/Clipboard/ObjTrace.h"

#include "Platform/Archive/Archive.h"
#include "Tessarin/Boxes/ZTBoxRects.h"
#include "Tessarin/FreeObjects/ZTComment.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"

namespace kvx {

CObjTrace::CObjTrace(const CZTBox *box)
{
    if (box)
        m_rect = CZTBoxRects(*box).GetHighlightRect();
}

CObjTrace::CObjTrace(CZTFreeObj *object)
{
    if (!object || !object->GetXDrawing())
        return;
    if (auto *line = dynamic_cast<CZTFreeObjLine *>(object)) {
        m_kind = kLine;
        const CDPoint start = line->GetStartPoint();
        const CDPoint end = line->GetEndPoint();
        m_rect = CDRect(start.x, start.y, end.x, end.y);
    } else if (dynamic_cast<CZTFreeObjBox *>(object) || dynamic_cast<CZTComment *>(object)) {
        m_rect = object->GetDrawRect();
    }
}

void CObjTrace::Serialize(zt::platform::Archive &archive)
{
    if (archive.isStoring()) {
        archive << std::int32_t(m_kind) << m_rect.top << m_rect.left << m_rect.bottom
                << m_rect.right;
        return;
    }
    std::int32_t kind = 0;
    CDRect rect;
    archive >> kind >> rect.top >> rect.left >> rect.bottom >> rect.right;
    if (kind != kRectangle && kind != kLine)
        throw zt::platform::ArchiveException(zt::platform::ArchiveException::EndOfFile);
    m_kind = EKind(kind);
    m_rect = rect;
}

} // namespace kvx
