// How a drawing applies its stored records (its record table is in DrawingFields.cpp): every
// field changes here, each change recorded for undo. Records come from files as well as from
// undo, so every count and id is checked before it is used; a record that does not fit is
// ignored and changes nothing.

#include "Corvalin/Annotations/AnnotationSupport.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Drawings/DrawingFormats.h"
#include "Corvalin/Drawings/DrawingGeometry.h"
#include "Corvalin/Drawings/DrawingLegend.h"
#include "Corvalin/Drawings/DrawingTable.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Styles/DrawingStyle.h"

namespace kvx {

namespace drawing_apply {

void recordDrawingTextChange(CDataFactory *factory, CDataUnknown *object, int tag,
                             const QString &old, const QString &now)
{
    if (factory)
        factory->RecordChange(object, tag, drawingUtf16(old), drawingUtf16(now),
                              static_cast<int>(old.size()), static_cast<int>(now.size()));
}

} // namespace drawing_apply

using namespace drawing_apply;

// ---- type ---------------------------------------------------------------------------------

void CDrawing::recordOldValue()
{
    CDataFactory *factory = recorder();
    if (m_type == typeBox && m_child) {
        XPtr<CDataUnknown> child = m_child;
        if (factory)
            factory->DeleteObject(child.Get());
        else
            Delete(child.Get());
    }
    if (!factory)
        return;
    if (m_type == typeDate) {
        const std::int32_t kind = m_value.GetKind() == xvInt ? m_value.GetInt() : 0;
        factory->RecordChangeOld(this, tagDateKind, &kind, 0);
    } else if (m_type == typePicture) {
        factory->RecordRefChangeOld(this, tagPicture, m_picture.Get());
    } else if (IsTextKind(m_type)) {
        const QString old = m_value.GetKind() == xvText ? m_value.GetText() : QString();
        factory->RecordChangeOld(this, tagText, drawingUtf16(old), static_cast<int>(old.size()));
    }
}

void CDrawing::releaseFormatsLeaving(int oldType, int newType)
{
    CDataFactory *factory = recorder();
    auto release = [&](int first, int last) {
        for (int index = first; index <= last; ++index) {
            XPtr<CDataUnknown> &reference = m_fmt[static_cast<std::size_t>(index - 1)];
            if (!reference)
                continue;
            if (factory)
                factory->RecordRefChangeOld(this, tagFmt1 + 16 * (index - 1), reference.Get());
            reference.Release();
        }
    };
    const bool oldLine = oldType == typeLine;
    const bool newLine = newType == typeLine;
    if (oldLine && !newLine)
        release(1, 4);
    else if (!oldLine && newLine)
        release(1, 3);
    if (IsTextKind(oldType) && !IsTextKind(newType))
        release(4, 6);
    if (oldType == typePicture && newType != typePicture)
        release(6, 6);
    if (oldType == typeDate && newType != typeDate && !m_dateFormat.isEmpty()) {
        if (factory)
            factory->RecordChangeOld(this, tagDateFormat, m_dateFormat.utf16(),
                                     static_cast<int>(m_dateFormat.size()));
        m_dateFormat.clear();
    }
}

void CDrawing::takeDefaultFormatsEntering(int oldType, int newType)
{
    auto take = [this, newType](int slot, EXProperty kind, int index) {
        m_fmt[static_cast<std::size_t>(slot - 1)] =
            XPtr<CDataUnknown>(drawing_formats::DefaultReference(this, newType, kind, index));
    };
    if (newType == typeLine && oldType != typeLine) {
        take(1, xpLineStyle, 0);
        take(2, xpLineStyle, 1);
        take(3, xpLineStyle, 2);
        take(4, xpLineShadow, 0);
    } else if (IsBoxKind(newType) && !IsBoxKind(oldType)) {
        take(1, xpBoxShadow, 0);
        take(2, xpBoxStyle, 0);
        take(3, xpBoxStyle, 1);
    }
    if (IsTextKind(newType) && !IsTextKind(oldType)) {
        take(4, xpTextShadow, 0);
        take(5, xpTextStyle, 0);
        take(6, xpTextStyle, 1);
    }
    if (newType == typePicture && oldType != typePicture)
        take(6, xpImageStyle, 0);
}

void CDrawing::takeAttachDefaults()
{
    m_type = typeBox;
    m_flags = 0;
    if (CProjectServices *project = ProjectOf(this)) {
        XPropAuto<CDrawingStyleProp> style(CDrawingStyle::mTop | CDrawingStyle::mLeft |
                                           CDrawingStyle::mRight | CDrawingStyle::mBottom);
        if (project->Defaults().GetDrawingDefault(typeBox, &style))
            m_rect = style.m_rect;
    }
    takeDefaultFormatsEntering(typeLine, typeBox);
}

void CDrawing::resetValueFor(int type)
{
    m_value.Clear();
    m_picture.Release();
    if (type == typeDate)
        m_value.SetInt(0);
    else if (type == typePicture)
        m_picture = findInProject(fciPictureUrl, 0);
    else if (IsTextKind(type))
        m_value.SetText(QString());
}

int CDrawing::applyType(std::int16_t type)
{
    // A type this engine does not know has no value, formats or look: such a record is refused.
    if (type < typeNone || type > typeLineLabel || type == m_type)
        return 0;
    const std::int16_t old = m_type;
    recordOldValue();
    m_value.Clear();
    m_picture.Release();
    releaseFormatsLeaving(old, type);
    if (CDataFactory *factory = recorder())
        factory->RecordChange(this, tagType, &old, &type, 0, 0);
    m_type = type;
    resetValueFor(type);
    takeDefaultFormatsEntering(old, type);
    if (type == typeDate)
        m_dateFormat.clear();
    int answer = answerFieldChanged;
    if (old == typeComment || type == typeComment)
        answer |= maskCommentChanged;
    return answer;
}

// ---- flags, rectangle, child --------------------------------------------------------------

int CDrawing::applyFlags(std::uint16_t flags)
{
    int answer = 0;
    const std::uint16_t low = flags & 0x00FF;
    if (low != (m_flags & 0x00FF)) {
        const std::uint16_t updated = static_cast<std::uint16_t>((m_flags & 0xFF00) | low);
        if (CDataFactory *factory = recorder())
            factory->RecordChange(this, tagFlags, &m_flags, &updated, 0, 0);
        m_flags = updated;
        answer = answerFieldChanged;
    }
    // The marker says that a line label was stored as a label for an older program. It is
    // honoured whether or not the bindings changed, and only on a label: on any other type it
    // would turn a box (with its legend) or a picture into a line label.
    if ((flags & flagLineLabelMarker) && m_type == typeLabel) {
        const std::int16_t lineLabel = typeLineLabel;
        answer |= applyType(lineLabel);
    }
    return answer;
}

int CDrawing::applyRect(const double *values, int count)
{
    if (!values || count != 4)
        return 0;
    const CDRect rect{values[0], values[1], values[2], values[3]};
    if (DrawingRectsNearlyEqual(rect, m_rect))
        return 0;
    if (CDataFactory *factory = recorder())
        factory->RecordChange(this, tagRect, &m_rect, &rect, 4, 4);
    m_rect = rect;
    return answerFieldChanged;
}

void CDrawing::applySize(const double *values, int count)
{
    if (!values || count != 2)
        return;
    if (DrawingNearlyEqual(m_rect.right - m_rect.left, values[0]) &&
        DrawingNearlyEqual(m_rect.bottom - m_rect.top, values[1]))
        return;
    m_rect.right = m_rect.left + values[0];
    m_rect.bottom = m_rect.top + values[1];
}

void CDrawing::applyCorner(const double *values, int count)
{
    if (!values || count != 2)
        return;
    m_rect.left = values[0];
    m_rect.top = values[1];
}

int CDrawing::applyChildKind(std::int16_t kind)
{
    // A box drawing holds one legend or one table; a second request would leave an object
    // attached that nothing holds, so it is refused while a child exists.
    if (m_type != typeBox || m_child || (kind != childLegend && kind != childTable))
        return 0;
    auto *factory = GetDataFactory();
    if (!factory)
        return 0;
    // Legends and tables are made only here, never from a class id found in a file.
    XPtr<CDataUnknown> made;
    if (kind == childLegend)
        made = XPtr<CDataUnknown>(CDrawingLegend::Make(this, GetId()).Get());
    else
        made = XPtr<CDataUnknown>(CDrawingTable::Make(this, GetId()).Get());
    if (!factory->InsertObject(made.Get()))
        return 0;
    return made && m_child.Get() == made.Get() ? answerFieldChanged : 0;
}

// ---- value and texts ----------------------------------------------------------------------

int CDrawing::applyText(const char16_t *data, int count)
{
    if (!IsTextKind(m_type))
        return 0;
    const QString text = annot::RecordText(data, count);
    const QString old = m_value.GetKind() == xvText ? m_value.GetText() : QString();
    int answer = 0;
    if (text != old || m_value.GetKind() != xvText) {
        recordDrawingTextChange(recorder(), this, tagText, old, text);
        m_value.SetText(text);
        answer = answerFieldChanged | (m_type == typeComment ? maskCommentChanged : 0);
    }
    // Undo and redo bring the formats back through their own records.
    if (!text.isEmpty() && !replaying())
        alignFormatsWithText();
    return answer;
}

int CDrawing::applyString(int tag, QString &field, const char16_t *data, int count)
{
    const QString text = annot::RecordText(data, count);
    if (text == field)
        return 0;
    recordDrawingTextChange(recorder(), this, tag, field, text);
    field = text;
    return answerFieldChanged;
}

int CDrawing::applyDateKind(std::int32_t kind)
{
    if (m_type != typeDate)
        return 0;
    const std::int32_t old = m_value.GetKind() == xvInt ? m_value.GetInt() : 0;
    if (old == kind && m_value.GetKind() == xvInt)
        return 0;
    if (CDataFactory *factory = recorder())
        factory->RecordChange(this, tagDateKind, &old, &kind, 0, 0);
    m_value.SetInt(kind);
    return answerFieldChanged;
}

int CDrawing::applyPicture(std::int32_t id)
{
    if (m_type != typePicture)
        return 0;
    XPtr<CDataUnknown> picture = findInProject(fciPictureUrl, id);
    if (picture.Get() == m_picture.Get())
        return 0;
    if (CDataFactory *factory = recorder())
        factory->RecordChangeShort(this, tagPicture, m_picture.Get(), picture.Get());
    m_picture = picture;
    return answerFieldChanged;
}

int CDrawing::applyFormat(int tag, std::int32_t id)
{
    XPtr<CDataUnknown> format = findInProject(formatClassFor(tag), id);
    // Only -1 lets go of a format: an id that names none is a broken record and changes nothing.
    if (!format && id != -1)
        return 0;
    XPtr<CDataUnknown> &reference = m_fmt[static_cast<std::size_t>((tag - tagFmt1) / 16)];
    if (format.Get() == reference.Get())
        return 0;
    if (CDataFactory *factory = recorder())
        factory->RecordChangeShort(this, tag, reference.Get(), format.Get());
    reference = format;
    return answerFieldChanged;
}

} // namespace kvx
