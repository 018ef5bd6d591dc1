// The box's entry for numbered fields and its stored form, by file version.

#include "Corvalin/BoxLayouts/BoxLayoutVersions.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Factory/RecordedFields.h"
#include "Corvalin/FieldValues/BoxValueTable.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/ExactCast.h"
#include "Corvalin/Model/RecacheMap.h"
#include "Corvalin/Persons/HeldValuesWalk.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionConnectors.h"
#include "Corvalin/Position/PositionFields.h"
#include "Corvalin/Position/PositionRows.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XBoxLayouts.h"

#include <cstdint>
#include <cstring>

namespace kvx {

namespace position_write {
/// File versions that changed what a box writes.
constexpr int firstVersion6Layout = fileVersion6;
constexpr int firstMaxWidth = fileVersion71;
constexpr int firstMultiRecordGroup = fileVersion82;

std::int32_t idOf(CDataUnknown *object)
{
    return object ? object->GetId() : -1;
}

void writeInt(XAction &action, int tag, std::int32_t value)
{
    action.OnField(tag, &value, 0);
}

void writeReference(XAction &action, int tag, CDataUnknown *object)
{
    writeInt(action, tag, idOf(object));
}

/// The box's own version-6 layout; null for none.
kvxl6::ILSBoxLayout *layoutOf(CPosition &box)
{
    CDataUnknown *layout = box.Format(CPosition::fsLayout);
    return layout ? dynamic_cast<kvxl6::ILSBoxLayout *>(static_cast<XDataUnknown *>(layout))
                  : nullptr;
}

/// The style codes old readers know by other numbers.
std::int32_t oldStyleCode(std::int32_t code)
{
    if (code == 23)
        return 10;
    if (code == 24)
        return 11;
    return code;
}
} // namespace position_write

// The records of a box, in the order they are written: its line's four format references,
// then (but for group boxes) its box's four; its version-6 layouts, or for files before version
// 6 the id of the version-5 layout made for it (one codec); the branch style (in the codes old
// readers know), the assistant style, the flags (their low half for old files, one codec), the
// demotion level of a group, the multi-record group from version 8.2, and a record box's row,
// least size, greatest width (from version 7.1) and offset; last the branch offset. Every
// codec hands the value to the box's field entry, which records and reports the change; no row
// reports a mask. A record without data changes nothing but a reference, which it clears.
struct CPositionStoredFields
{
    using F = CPositionFields;

    template <CPosition::EFormatSlot Slot> static CDataUnknown *slotOf(const CPosition &box)
    {
        return box.Format(Slot);
    }
    /// Writes the format's id, -1 for none; `Always` false: only for boxes that are no groups.
    template <CPosition::EFormatSlot Slot, bool Always>
    static void writeReference(const CPosition &box, int tag, XAction &action)
    {
        if (Always || box.m_kind != CPosition::pkGroupBox)
            position_write::writeReference(action, tag, slotOf<Slot>(box));
    }
    template <CPosition::EFormatSlot Slot, bool Always> static XObj *named(const CPosition &box)
    {
        CDataUnknown *format =
            Always || box.m_kind != CPosition::pkGroupBox ? slotOf<Slot>(box) : nullptr;
        return format ? static_cast<XDataUnknown *>(format) : nullptr;
    }
    template <CPosition::EFormatSlot Slot> static void remap(CPosition &box, XRecache &mapper)
    {
        if (box.m_rare && box.m_rare->ownLook)
            RemapReference(mapper, box.m_rare->ownLook->formats[Slot]);
    }
    /// Reads the format reference of `Slot`, the slot of `tag`.
    template <CPosition::EFormatSlot Slot>
    static bool readReference(CPosition &box, int tag, const void *data, int)
    {
        std::int32_t id = -1;
        if (data)
            std::memcpy(&id, data, sizeof id);
        // A record naming no format for a slot that holds none (most boxes' records) changes
        // nothing: the field entry is not asked.
        if (id == -1 && !slotOf<Slot>(box))
            return false;
        F(box).changeReference(tag, id);
        return false;
    }
    static void writeInnerLayout(const CPosition &box, int tag, XAction &action)
    {
        if (CDataUnknown *inner = slotOf<CPosition::fsInnerLayout>(box))
            position_write::writeReference(action, tag, inner);
    }
    static void writeOldLayout(const CPosition &box, int tag, XAction &action)
    {
        if (fieldtable::WrittenVersion(action) >= position_write::firstVersion6Layout)
            return;
        // Without a version-5 layout made for them, old readers give the box their default.
        position_write::writeInt(
            action, tag,
            box_layout_versions::Version5IdOf(
                action, position_write::layoutOf(const_cast<CPosition &>(box)), -1));
    }
    static bool readOldLayout(CPosition &box, int, const void *data, int)
    {
        F(box).readOldLayout(data);
        return false;
    }
    static void writeBranchStyle(const CPosition &box, int tag, XAction &action)
    {
        const bool oldFile =
            fieldtable::WrittenVersion(action) < position_write::firstVersion6Layout;
        position_write::writeInt(action, tag,
                                 oldFile ? position_write::oldStyleCode(box.m_branchStyle)
                                         : box.m_branchStyle);
    }
    static bool readBranchStyle(CPosition &box, int, const void *data, int)
    {
        if (data)
            F(box).changeBranchStyle(valueAt<std::int32_t>(data));
        return false;
    }
    static void writeAssistantStyle(const CPosition &box, int tag, XAction &action)
    {
        if (box.m_kind != CPosition::pkGroupBox)
            position_write::writeInt(action, tag, box.m_assistantStyle);
    }
    static bool readAssistantStyle(CPosition &box, int, const void *data, int)
    {
        if (data)
            F(box).changeAssistantStyle(valueAt<std::int32_t>(data));
        return false;
    }
    /// Old files take the low half of the flags, and only from boxes their readers keep flags
    /// of; later files the low three bytes.
    static void writeFlagsLow(const CPosition &box, int tag, XAction &action)
    {
        const bool group = box.m_kind == CPosition::pkGroupBox;
        if (fieldtable::WrittenVersion(action) < position_write::firstVersion6Layout) {
            const bool demoteGroup = group && (box.m_flags & CPosition::pfDemoteGroup);
            if ((box.m_kind != CPosition::pkSubChartTop && !group) || demoteGroup)
                position_write::writeInt(action, tag,
                                         static_cast<std::int32_t>(box.m_flags & 0xffffu));
        } else {
            position_write::writeInt(action, tag,
                                     static_cast<std::int32_t>(box.m_flags & 0xffffffu));
        }
    }
    static void writeFlags(const CPosition &box, int tag, XAction &action)
    {
        if (box.m_flags & 0xff000000u)
            position_write::writeInt(action, tag, static_cast<std::int32_t>(box.m_flags));
    }
    static bool readFlags(CPosition &box, int tag, const void *data, int)
    {
        if (data)
            F(box).changeFlags(valueAt<std::uint32_t>(data), tag == F::tagFlagsLow);
        return false;
    }
    static void writeDemoteLevel(const CPosition &box, int tag, XAction &action)
    {
        if (box.m_kind == CPosition::pkGroupBox)
            position_write::writeInt(action, tag, box.m_rowOrLevel);
    }
    static void writeMultiRecordGroup(const CPosition &box, int tag, XAction &action)
    {
        position_write::writeInt(action, tag, box.m_mrbGroup);
    }
    static bool readInt(CPosition &box, int tag, const void *data, int)
    {
        if (data)
            F(box).changeInt(tag, valueAt<std::int32_t>(data));
        return false;
    }
    static void writeRow(const CPosition &box, int tag, XAction &action)
    {
        if (box.IsRecordBox())
            position_write::writeInt(action, tag, box.m_rowOrLevel);
    }
    template <std::array<double, 2> CPosition::OwnLook::*Pair, bool RecordBoxes>
    static void writePair(const CPosition &box, int tag, XAction &action)
    {
        if (!RecordBoxes || box.IsRecordBox())
            action.OnField(tag, (box.ownLook().*Pair).data(), 2);
    }
    static bool readPair(CPosition &box, int tag, const void *data, int count)
    {
        if (!data || count < 2)
            return false; // a pair needs both its numbers; a shorter record changes nothing
        double pair[2];
        std::memcpy(pair, data, sizeof pair);
        F(box).changePair(tag, pair);
        return false;
    }
    static void writeMaxWidth(const CPosition &box, int tag, XAction &action)
    {
        if (box.IsRecordBox())
            action.OnField(tag, &box.ownLook().maxWidth, 0);
    }
    static bool readMaxWidth(CPosition &box, int, const void *data, int)
    {
        if (data)
            F(box).changeMaxWidth(valueAt<double>(data));
        return false;
    }

    static constexpr auto writeMinSize = &writePair<&CPosition::OwnLook::minSize, true>;
    static constexpr auto writeOffsetA = &writePair<&CPosition::OwnLook::offsetA, true>;
    static constexpr auto writeBranchOffset = &writePair<&CPosition::OwnLook::branchOffset, false>;

private:
    template <class T> static T valueAt(const void *data)
    {
        T value;
        std::memcpy(&value, data, sizeof value);
        return value;
    }
};

namespace position_write {
using F = CPositionFields;
using Fields = CPositionStoredFields;
using Row = fieldtable::FieldRow<CPosition>;
using fieldtable::EFieldValue;

constexpr int layouts6 = fieldtable::carriedFrom(firstVersion6Layout);

template <CPosition::EFormatSlot Slot, bool Always>
constexpr Row reference(int tag, const char *xmlName, int afterVersion = 0)
{
    return {tag,
            afterVersion,
            nullptr,
            &Fields::writeReference<Slot, Always>,
            &Fields::readReference<Slot>,
            EFieldValue::ObjectId,
            0,
            xmlName,
            &Fields::named<Slot, Always>,
            &Fields::remap<Slot>};
}
/// The inner layout is written only while the box has one.
constexpr Row innerLayout()
{
    Row row =
        reference<CPosition::fsInnerLayout, true>(F::tagInnerLayout, "inner-layout", layouts6);
    row.write = &Fields::writeInnerLayout;
    return row;
}
constexpr Row pair(Row row)
{
    row.value = EFieldValue::Array;
    row.fewestElements = 2;
    return row;
}

constexpr Row positionRows[] = {
    reference<CPosition::fsStartArrow, true>(F::tagStartArrow, "start-arrow"),
    reference<CPosition::fsEndArrow, true>(F::tagEndArrow, "end-arrow"),
    reference<CPosition::fsLine, true>(F::tagLine, "line"),
    reference<CPosition::fsLineShadow, true>(F::tagLineShadow, "line-shadow"),
    reference<CPosition::fsBack, false>(F::tagBack, "background"),
    reference<CPosition::fsBox, false>(F::tagBox, "box-format"),
    reference<CPosition::fsShadow, false>(F::tagShadow, "shadow"),
    reference<CPosition::fsSpacing, false>(F::tagSpacing, "spacing"),
    {F::tagOldLayout, 0, nullptr, &Fields::writeOldLayout, &Fields::readOldLayout,
     EFieldValue::Codec, 0, "version5-layout"},
    reference<CPosition::fsLayout, true>(F::tagLayout, "layout", layouts6),
    innerLayout(),
    {F::tagBranchStyle, 0, nullptr, &Fields::writeBranchStyle, &Fields::readBranchStyle,
     EFieldValue::Codec, 0, "branch-style"},
    {F::tagAssistantStyle, 0, nullptr, &Fields::writeAssistantStyle, &Fields::readAssistantStyle,
     EFieldValue::Scalar, 0, "assistant-style"},
    {F::tagFlagsLow, 0, nullptr, &Fields::writeFlagsLow, &Fields::readFlags, EFieldValue::Codec, 0,
     "flags-low"},
    {F::tagFlags, layouts6, nullptr, &Fields::writeFlags, &Fields::readFlags, EFieldValue::Scalar,
     0, "flags"},
    {F::tagDemoteLevel, layouts6, nullptr, &Fields::writeDemoteLevel, &Fields::readInt,
     EFieldValue::Scalar, 0, "demote-level"},
    {F::tagMultiRecordGroup, fieldtable::carriedFrom(firstMultiRecordGroup), nullptr,
     &Fields::writeMultiRecordGroup, &Fields::readInt, EFieldValue::Scalar, 0,
     "multi-record-group"},
    {F::tagRow, 0, nullptr, &Fields::writeRow, &Fields::readInt, EFieldValue::Scalar, 0, "row"},
    pair({F::tagMinSize, 0, nullptr, Fields::writeMinSize, &Fields::readPair, EFieldValue::Array, 0,
          "least-size"}),
    {F::tagMaxWidth, fieldtable::carriedFrom(firstMaxWidth), nullptr, &Fields::writeMaxWidth,
     &Fields::readMaxWidth, EFieldValue::Scalar, 0, "greatest-width"},
    pair({F::tagOffsetA, 0, nullptr, Fields::writeOffsetA, &Fields::readPair, EFieldValue::Array, 0,
          "offset"}),
    pair({F::tagBranchOffset, 0, nullptr, Fields::writeBranchOffset, &Fields::readPair,
          EFieldValue::Array, 0, "branch-offset"}),
};

/// The rows by tag, for the read of a record.
constexpr fieldtable::TagIndex<CPosition, 512> positionRowIndex{positionRows};
static_assert(positionRowIndex.Valid(), "a box's rows have distinct tags below 512");
} // namespace position_write

void CPosition::exchangeWithoutRow(int tag, const void *data, int count)
{
    if (CPositionFields(*this).Apply(tag, data, count))
        return;
    const int mask = CDataHolded::ExchAttr(tag, data, count);
    report(this, mask);
}

int CPosition::ExchAttr(int tag, const void *data, int count)
{
    int changed = 0;
    if (!fieldtable::ExchangeFieldRecord<CPosition>(position_write::positionRows, *this, tag, data,
                                                    count, changed))
        exchangeWithoutRow(tag, data, count);
    return 0;
}

ERecordFault CPosition::CheckField(int tag, const void *data, int count)
{
    return fieldtable::CheckFieldRecord<CPosition>(position_write::positionRows, tag, data, count);
}

ERecordFault CPosition::ReadCheckedField(int tag, const void *data, int count)
{
    // One look for the row serves the check and the write (ExchAttr, CheckField).
    const fieldtable::FieldRow<CPosition> *row = position_write::positionRowIndex.Find(tag);
    if (!row) {
        exchangeWithoutRow(tag, data, count);
        return ERecordFault::None;
    }
    if (const ERecordFault fault = fieldtable::CheckFieldRow<CPosition>(*row, tag, data, count);
        fault != ERecordFault::None)
        return fault;
    if (!row->present || row->present(*this))
        row->read(*this, tag, data, count);
    return ERecordFault::None;
}

void CPosition::NormalizeEmployeeRows()
{
    CPositionRows::Normalize(*this);
}

void CPosition::SortGroups()
{
    CPositionRows::SortGroups(*this);
}

void CPosition::RemapRefs(XRecache &mapper)
{
    fieldtable::RemapFieldReferences<CPosition>(position_write::positionRows, *this, mapper);
    ResetRuleCache();
}

void CPosition::WriteHeader(XAction &action)
{
    if (m_record)
        action.OnReference(static_cast<XChRecord *>(m_record.Get()));
    const int version = fieldtable::WrittenVersion(action);
    fieldtable::ListFieldReferences<CPosition>(position_write::positionRows, *this, action,
                                               version);
    if (version < position_write::firstVersion6Layout) {
        // Old readers know only the version-5 layout: the one made for this box's layout.
        if (CDataHolder *project = GetFactory()) {
            if (XPtr<CDataUnknown> made = box_layout_versions::Version5LayoutFor(
                    *project, action, position_write::layoutOf(*this)))
                action.OnReference(static_cast<XDataUnknown *>(made.Get()));
        }
    }
}

void CPosition::WriteOwnFields(XAction &action)
{
    fieldtable::WriteFieldRecords<CPosition>(position_write::positionRows, *this, action,
                                             fieldtable::WrittenVersion(action));
}

// The values in id order, a table entry written as its value object would write itself:
// straight from the table where the walk takes it so (the object stream's save), else through
// a value object made for the writer. A walk of the live objects meets only the value objects.
void CPosition::writeValues(XAction &action)
{
    std::vector<CDataUnknown *> objects;
    m_parts.ForEach(ciFieldVal, [&objects](CDataUnknown *part) { objects.push_back(part); });
    auto *walk = CrossCastOf<XHeldValuesWalk>(action);
    // A walk that passes over the values made from the table meets the value objects only.
    const bool tableLeftOut = walk && walk->PassesTableValues();
    auto object = objects.begin();
    for (std::size_t at = 0; at < m_values.Size(); ++at) {
        for (; object != objects.end() && (*object)->GetId() < m_values.IdAt(at); ++object)
            action.OnChild(static_cast<XDataUnknown *>(*object));
        if (tableLeftOut || (walk && walk->WritesTableEntry(*this, m_values, at)))
            continue;
        if (XPtr<CDataUnknown> value = writingValue(at))
            action.OnChild(static_cast<XDataUnknown *>(value.Get()));
    }
    for (; object != objects.end(); ++object)
        action.OnChild(static_cast<XDataUnknown *>(*object));
}

void CPosition::WriteChildren(XAction &action)
{
    CPositionConnectors::WriteTo(*this, action);
    for (int classId : {-46, -37}) { // then field values and field formats, by key
        if (classId == ciFieldVal && !m_values.Empty() && !IsLiveObjectWalk(action)) {
            writeValues(action);
            continue;
        }
        m_parts.ForEach(classId, [&action](CDataUnknown *part) {
            action.OnChild(static_cast<XDataUnknown *>(part));
        });
    }
    if (AssistantGroup())
        action.OnChild(static_cast<XChPosition *>(AssistantGroup()));
    if (CoManagerBox())
        action.OnChild(static_cast<XChPosition *>(CoManagerBox()));
    for (const XPtr<CPosition> &child : m_children) {
        if (child.Get() != AssistantGroup() && child.Get() != CoManagerBox())
            action.OnChild(static_cast<XChPosition *>(child.Get()));
    }
}

} // namespace kvx
