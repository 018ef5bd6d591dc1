// The stored form of a drawing, described once in its record table: reading, writing, checking
// a record from outside, listing the objects it names and remapping them are one loop each;
// then its legend or table as its child. The apply steps (DrawingRecords.cpp,
// DrawingBinding.cpp) record every change for undo.

#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Factory/RecordedFields.h"
#include "Corvalin/Model/FieldTable.h"
#include "Corvalin/Model/RecacheMap.h"
#include "Smorvale/Model/XAction.h"

#include <cstring>
#include <span>

namespace kvx {

// The records of a drawing, in the order they are written: its type (a line label is a label
// for files before line labels), a box's part (a legend or a table), the flags (with the marker
// that brings a line label back), the rectangle, what it is bound to, its six format
// references, a date's format, then its value, whose record follows its type (a date's kind, a
// picture's id or a text), a link's title and address and, from the version that keeps it, a
// comment's extra text. The size and corner records and the bound object itself come from undo
// only and are never written. A value changes through its apply step, which answers what
// changed; the codec reports it as it comes (the holder hears of a changed field, the change
// masks are recorded), so the masks in the table are those a row may raise.
struct CDrawingFields
{
    static CDrawing &self(const CDrawing &drawing) { return const_cast<CDrawing &>(drawing); }
    /// Reports an apply step's answer; true when something changed.
    static bool report(CDrawing &drawing, int answer)
    {
        if (answer == 0)
            return false;
        CDataFactory *factory = drawing.recorder();
        if (!factory)
            return true;
        if (answer & CDrawing::answerFieldChanged)
            drawing.NotifyDrawingChanged();
        if (const int mask = answer & ~CDrawing::answerFieldChanged)
            factory->RecordObjectChange(&drawing, mask);
        return true;
    }
    template <class T> static T valueOf(const void *data)
    {
        T value;
        std::memcpy(&value, data, sizeof value);
        return value;
    }
    static bool olderThanLineLabels(XAction &action)
    {
        return fieldtable::WrittenVersion(action) < CDrawing::versionLineLabel;
    }
    static const char16_t *textOf(const void *data) { return static_cast<const char16_t *>(data); }

    static void writeType(const CDrawing &drawing, int tag, XAction &action)
    {
        // Older programs know no line labels: they read a label, and the flags' marker brings
        // the line label back when a newer program reads the file again.
        std::int16_t type = drawing.m_type;
        if (type == CDrawing::typeLineLabel && olderThanLineLabels(action))
            type = CDrawing::typeLabel;
        action.OnField(tag, &type, 0);
    }
    static bool readType(CDrawing &drawing, int, const void *data, int)
    {
        return data && report(drawing, drawing.applyType(valueOf<std::int16_t>(data)));
    }
    static void writeChildKind(const CDrawing &drawing, int tag, XAction &action)
    {
        if (drawing.m_type != CDrawing::typeBox || !drawing.m_child)
            return;
        const int classId = drawing.m_child->GetClassId();
        const std::int16_t kind = classId == CDrawing::legendClassId  ? CDrawing::childLegend
                                  : classId == CDrawing::tableClassId ? CDrawing::childTable
                                                                      : CDrawing::childNone;
        action.OnField(tag, &kind, 0);
    }
    static bool readChildKind(CDrawing &drawing, int, const void *data, int)
    {
        return data && report(drawing, drawing.applyChildKind(valueOf<std::int16_t>(data)));
    }
    static void writeFlags(const CDrawing &drawing, int tag, XAction &action)
    {
        std::uint16_t flags = drawing.m_flags;
        if (drawing.m_type == CDrawing::typeLineLabel && olderThanLineLabels(action))
            flags |= CDrawing::flagLineLabelMarker;
        action.OnField(tag, &flags, 0);
    }
    static bool readFlags(CDrawing &drawing, int, const void *data, int)
    {
        return data && report(drawing, drawing.applyFlags(valueOf<std::uint16_t>(data)));
    }
    static void writeRect(const CDrawing &drawing, int tag, XAction &action)
    {
        action.OnField(tag, &drawing.m_rect, 4);
    }
    static bool readRect(CDrawing &drawing, int, const void *data, int count)
    {
        return report(drawing, drawing.applyRect(static_cast<const double *>(data), count));
    }
    static void writeBinding(const CDrawing &drawing, int, XAction &action)
    {
        self(drawing).writeBinding(action, fieldtable::WrittenVersion(action));
    }
    static bool readBinding(CDrawing &drawing, int tag, const void *data, int)
    {
        return report(drawing, drawing.applyBinding(tag, data));
    }
    static bool readBoundObject(CDrawing &drawing, int, const void *data, int)
    {
        return report(drawing, drawing.applyBindingObject(
                                   static_cast<CDataUnknown *>(const_cast<void *>(data))));
    }
    /// Whether a drawing of `type` is given a default format in slot `index` (from 0) when it
    /// is made or takes the type.
    static bool takesDefault(int type, int index)
    {
        if (type == CDrawing::typeLine && index <= 3)
            return true;
        if (CDrawing::IsBoxKind(type) && index <= 2)
            return true;
        if (CDrawing::IsTextKind(type) && index >= 3)
            return true;
        return type == CDrawing::typePicture && index == 5;
    }
    template <int Index> static void writeFormat(const CDrawing &drawing, int tag, XAction &action)
    {
        // A slot its type fills by default but that holds nothing is written as -1: left out,
        // the drawing read back would hold the default again.
        CDataUnknown *format = drawing.m_fmt[Index].Get();
        if (!format && !takesDefault(drawing.m_type, Index))
            return;
        const std::int32_t id = format ? format->GetId() : -1;
        action.OnField(tag, &id, 0);
    }
    static bool readFormat(CDrawing &drawing, int tag, const void *data, int)
    {
        return data && report(drawing, drawing.applyFormat(tag, valueOf<std::int32_t>(data)));
    }
    template <int Index> static XObj *namedFormat(const CDrawing &drawing)
    {
        CDataUnknown *format = drawing.m_fmt[Index].Get();
        return format ? static_cast<XDataUnknown *>(format) : nullptr;
    }
    /// Every look follows the copy, whatever the drawing's kind: a look left out would keep
    /// naming the source's record (or another look of the target under the same id).
    template <int Index> static void remapFormat(CDrawing &drawing, XRecache &mapper)
    {
        RemapReference(mapper, drawing.m_fmt[Index]);
    }
    static void writeDateFormat(const CDrawing &drawing, int tag, XAction &action)
    {
        const QString &format = drawing.m_dateFormat;
        if (!format.isEmpty())
            action.OnField(tag, format.utf16(), static_cast<int>(format.size()));
    }
    static bool readDateFormat(CDrawing &drawing, int tag, const void *data, int count)
    {
        return report(drawing, drawing.applyString(tag, drawing.m_dateFormat, textOf(data), count));
    }
    static void writeValue(const CDrawing &constDrawing, int, XAction &action)
    {
        CDrawing &drawing = self(constDrawing);
        if (drawing.m_type == CDrawing::typeDate) {
            const std::int32_t kind =
                drawing.m_value.GetKind() == xvInt ? drawing.m_value.GetInt() : 0;
            action.OnField(CDrawing::tagDateKind, &kind, 0);
        } else if (drawing.m_type == CDrawing::typePicture) {
            const std::int32_t id = drawing.m_picture ? drawing.m_picture->GetId() : 0;
            action.OnField(CDrawing::tagPicture, &id, 0);
        } else if (CDrawing::IsTextKind(drawing.m_type)) {
            const QString text = drawing.textForVersion(fieldtable::WrittenVersion(action));
            action.OnField(CDrawing::tagText, drawingUtf16(text), static_cast<int>(text.size()));
        }
    }
    static bool readDateKind(CDrawing &drawing, int, const void *data, int)
    {
        return data && report(drawing, drawing.applyDateKind(valueOf<std::int32_t>(data)));
    }
    static bool readPicture(CDrawing &drawing, int, const void *data, int)
    {
        return data && report(drawing, drawing.applyPicture(valueOf<std::int32_t>(data)));
    }
    static XObj *namedPicture(const CDrawing &drawing)
    {
        CDataUnknown *picture =
            drawing.m_type == CDrawing::typePicture ? drawing.m_picture.Get() : nullptr;
        return picture ? static_cast<XDataUnknown *>(picture) : nullptr;
    }
    static void remapPicture(CDrawing &drawing, XRecache &mapper)
    {
        if (drawing.m_type == CDrawing::typePicture)
            RemapReference(mapper, drawing.m_picture);
    }
    static bool readText(CDrawing &drawing, int, const void *data, int count)
    {
        return report(drawing, drawing.applyText(textOf(data), count));
    }
    template <QString CDrawing::*Member>
    static void writeLinkText(const CDrawing &drawing, int tag, XAction &action)
    {
        const QString &text = drawing.*Member;
        if (!text.isEmpty())
            action.OnField(tag, text.utf16(), static_cast<int>(text.size()));
    }
    template <QString CDrawing::*Member>
    static bool readLinkText(CDrawing &drawing, int tag, const void *data, int count)
    {
        const bool changed = drawing.applyString(tag, drawing.*Member, textOf(data), count) != 0;
        return report(drawing, changed ? CDrawing::maskLinkChanged : 0);
    }
    static void writeCommentExtra(const CDrawing &drawing, int tag, XAction &action)
    {
        if (drawing.m_type == CDrawing::typeComment)
            action.OnField(tag, drawingUtf16(drawing.m_commentExtra),
                           static_cast<int>(drawing.m_commentExtra.size()));
    }
    static bool readCommentExtra(CDrawing &drawing, int tag, const void *data, int count)
    {
        const bool changed =
            drawing.applyString(tag, drawing.m_commentExtra, textOf(data), count) != 0;
        return report(drawing, changed ? CDrawing::maskCommentChanged : 0);
    }
    static bool readSize(CDrawing &drawing, int, const void *data, int count)
    {
        drawing.applySize(static_cast<const double *>(data), count);
        return false;
    }
    static bool readCorner(CDrawing &drawing, int, const void *data, int count)
    {
        drawing.applyCorner(static_cast<const double *>(data), count);
        return false;
    }

    using Row = fieldtable::FieldRow<CDrawing>;
    using V = fieldtable::EFieldValue;
    template <int Index> static constexpr Row format(int tag, const char *xmlName)
    {
        return {tag,         0, nullptr, &writeFormat<Index>, &readFormat,
                V::ObjectId, 0, xmlName, &namedFormat<Index>,        &remapFormat<Index>};
    }
    /// The changes a row may raise besides telling the holder of a changed field.
    static constexpr int comment = CDrawing::maskCommentChanged;
    static constexpr int link = CDrawing::maskLinkChanged;

    static const Row rows[];
    /// Where the value's rows begin (its first row writes it): the picture among them is named
    /// before the formats.
    static std::size_t valueRowsAt();
};

// Defined in the class's scope, which may name the drawing's members.
const CDrawingFields::Row CDrawingFields::rows[] = {
    {CDrawing::tagType, 0, nullptr, &writeType, &readType, V::Scalar, comment, "type"},
    {CDrawing::tagChildKind, 0, nullptr, &writeChildKind, &readChildKind, V::Scalar, 0, "part"},
    {CDrawing::tagFlags, 0, nullptr, &writeFlags, &readFlags, V::Scalar, 0, "flags"},
    {CDrawing::tagRect, 0, nullptr, &writeRect, &readRect, V::Array, 0, "rectangle", nullptr,
     nullptr, 4, 4},
    {CDrawing::tagBoundSubChart, 0, nullptr, &writeBinding, &readBinding, V::ObjectId, 0,
     "bound-sub-chart"},
    {CDrawing::tagBoundBox, 0, nullptr, nullptr, &readBinding, V::ObjectId, 0, "bound-box"},
    {CDrawing::tagBoundLine, 0, nullptr, nullptr, &readBinding, V::ObjectId, 0, "bound-line"},
    {CDrawing::tagBoundDrawing, 0, nullptr, nullptr, &readBinding, V::ObjectId, 0, "bound-drawing"},
    {CDrawing::tagUnbound, 0, nullptr, nullptr, &readBinding, V::Codec, 0, nullptr},
    format<0>(CDrawing::tagFmt1, "format-1"),
    format<1>(CDrawing::tagFmt2, "format-2"),
    format<2>(CDrawing::tagFmt3, "format-3"),
    format<3>(CDrawing::tagFmt4, "format-4"),
    format<4>(CDrawing::tagFmt5, "format-5"),
    format<5>(CDrawing::tagFmt6, "format-6"),
    {CDrawing::tagDateFormat, 0, nullptr, &writeDateFormat, &readDateFormat, V::Text, 0,
     "date-format"},
    // The value: the first row's codec writes the record its type calls for.
    {CDrawing::tagDateKind, 0, nullptr, &writeValue, &readDateKind, V::Codec, 0, "date-kind"},
    {CDrawing::tagPicture, 0, nullptr, nullptr, &readPicture, V::ObjectId, 0, "picture",
     &namedPicture, &remapPicture},
    {CDrawing::tagText, 0, nullptr, nullptr, &readText, V::Text, comment, "text"},
    {CDrawing::tagLinkTitle, 0, nullptr, &writeLinkText<&CDrawing::m_linkTitle>,
     &readLinkText<&CDrawing::m_linkTitle>, V::Text, link, "link-title"},
    {CDrawing::tagLinkAddress, 0, nullptr, &writeLinkText<&CDrawing::m_linkAddress>,
     &readLinkText<&CDrawing::m_linkAddress>, V::Text, link, "link-address"},
    {CDrawing::tagCommentExtra, fieldtable::carriedFrom(CDrawing::versionCommentExtra), nullptr,
     &writeCommentExtra, &readCommentExtra, V::Text, comment, "comment-extra"},
    {CDrawing::tagSize, 0, nullptr, nullptr, &readSize, V::Array, 0, nullptr, nullptr, nullptr, 2,
     2},
    {CDrawing::tagCorner, 0, nullptr, nullptr, &readCorner, V::Array, 0, nullptr, nullptr, nullptr,
     2, 2},
    {CDrawing::tagRebind, 0, nullptr, nullptr, &readBoundObject, V::Codec, 0, nullptr},
};

std::size_t CDrawingFields::valueRowsAt()
{
    static const std::size_t at = [] {
        std::size_t row = 0;
        while (rows[row].tag != CDrawing::tagDateKind)
            ++row;
        return row;
    }();
    return at;
}

int CDrawing::ExchAttr(int tag, const void *data, int count)
{
    // Each codec reports its own change: the answer of the apply step depends on the type.
    int mask = 0;
    if (fieldtable::ExchangeFieldRecord<CDrawing>(CDrawingFields::rows, *this, tag, data, count,
                                                  mask))
        return 0;
    const int answer = CDataHolded::ExchAttr(tag, data, count);
    if (CDataFactory *factory = recorder(); factory && answer != 0)
        factory->RecordObjectChange(this, answer);
    return 0;
}

ERecordFault CDrawing::CheckField(int tag, const void *data, int count)
{
    if (fieldtable::FindFieldRow<CDrawing>(CDrawingFields::rows, tag))
        return fieldtable::CheckFieldRecord<CDrawing>(CDrawingFields::rows, tag, data, count);
    return CDataHolded::CheckField(tag, data, count);
}

void CDrawing::WriteHeader(XAction &action)
{
    // A picture is named before the formats, as drawings have always listed them.
    const std::span<const CDrawingFields::Row> rows(CDrawingFields::rows,
                                                    std::size(CDrawingFields::rows));
    fieldtable::ListFieldReferences<CDrawing>(rows.subspan(CDrawingFields::valueRowsAt()), *this,
                                              action);
    fieldtable::ListFieldReferences<CDrawing>(rows.first(CDrawingFields::valueRowsAt()), *this,
                                              action);
    CDataHolded::WriteHeader(action);
}

void CDrawing::WriteOwnFields(XAction &action)
{
    fieldtable::WriteFieldRecords<CDrawing>(CDrawingFields::rows, *this, action,
                                            fieldtable::WrittenVersion(action));
    CDataHolded::WriteOwnFields(action);
}

void CDrawing::WriteChildren(XAction &action)
{
    if (m_type == typeBox && m_child)
        action.OnChild(static_cast<XDataUnknown *>(m_child.Get()));
    CDataHolded::WriteChildren(action);
}

void CDrawing::RemapRefs(XRecache &mapper)
{
    fieldtable::RemapFieldReferences<CDrawing>(CDrawingFields::rows, *this, mapper);
}

} // namespace kvx
