// How a drawing writes itself: the shared objects it refers to, its records in their fixed
// order for the target file version, then its legend or table.

#include "Corvalin/Annotations/AnnotationSupport.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Model/RecacheMap.h"
#include "Smorvale/Model/XAction.h"

namespace kvx {

void CDrawing::WriteHeader(XAction &action)
{
    if (m_type == typePicture && m_picture)
        action.OnReference(static_cast<XDataUnknown *>(m_picture.Get()));
    for (const XPtr<CDataUnknown> &format : m_fmt) {
        if (format)
            action.OnReference(static_cast<XDataUnknown *>(format.Get()));
    }
    CDataHolded::WriteHeader(action);
}

void CDrawing::WriteOwnFields(XAction &action)
{
    const std::int32_t version = annot::TargetVersion(action);
    std::int16_t type = m_type;
    std::uint16_t flags = m_flags;
    if (type == typeLineLabel && version < versionLineLabel) {
        // Older programs know no line labels: they read a label, and the marker brings the
        // line label back when a newer program reads the file again.
        type = typeLabel;
        flags |= flagLineLabelMarker;
    }
    action.OnField(tagType, &type, 0);
    if (m_type == typeBox && m_child) {
        const int classId = m_child->GetClassId();
        const std::int16_t kind = classId == legendClassId  ? childLegend
                                  : classId == tableClassId ? childTable
                                                            : childNone;
        action.OnField(tagChildKind, &kind, 0);
    }
    action.OnField(tagFlags, &flags, 0);
    action.OnField(tagRect, &m_rect, 4);
    writeBinding(action, version);
    for (std::size_t index = 0; index < m_fmt.size(); ++index) {
        if (m_fmt[index]) {
            const std::int32_t id = m_fmt[index]->GetId();
            action.OnField(tagFmt1 + 16 * static_cast<int>(index), &id, 0);
        }
    }
    if (!m_dateFormat.isEmpty())
        action.OnField(tagDateFormat, m_dateFormat.utf16(), static_cast<int>(m_dateFormat.size()));
    writeValue(action, version);
    if (!m_linkTitle.isEmpty())
        action.OnField(tagLinkTitle, m_linkTitle.utf16(), static_cast<int>(m_linkTitle.size()));
    if (!m_linkAddress.isEmpty())
        action.OnField(tagLinkAddress, m_linkAddress.utf16(),
                       static_cast<int>(m_linkAddress.size()));
    if (m_type == typeComment && version >= versionCommentExtra)
        action.OnField(tagCommentExtra, drawingUtf16(m_commentExtra),
                       static_cast<int>(m_commentExtra.size()));
    CDataHolded::WriteOwnFields(action);
}

void CDrawing::writeValue(XAction &action, std::int32_t version)
{
    if (m_type == typeDate) {
        const std::int32_t kind = m_value.GetKind() == xvInt ? m_value.GetInt() : 0;
        action.OnField(tagDateKind, &kind, 0);
    } else if (m_type == typePicture) {
        const std::int32_t id = m_picture ? m_picture->GetId() : 0;
        action.OnField(tagPicture, &id, 0);
    } else if (IsTextKind(m_type)) {
        const QString text = textForVersion(version);
        action.OnField(tagText, drawingUtf16(text), static_cast<int>(text.size()));
    }
}

void CDrawing::WriteChildren(XAction &action)
{
    if (m_type == typeBox && m_child)
        action.OnChild(static_cast<XDataUnknown *>(m_child.Get()));
    CDataHolded::WriteChildren(action);
}

void CDrawing::RemapRefs(XRecache &mapper)
{
    if (m_type == typePicture) {
        RemapReference(mapper, m_picture);
    } else if (IsTextKind(m_type)) {
        // The font and the text format of a text drawing.
        RemapReference(mapper, m_fmt[4]);
        RemapReference(mapper, m_fmt[5]);
    }
}

} // namespace kvx
