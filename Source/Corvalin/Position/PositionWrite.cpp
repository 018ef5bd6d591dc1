// The box's entry for numbered fields and its stored form, by file version.

#include "Corvalin/BoxLayouts/BoxLayoutVersions.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/RecacheMap.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionFields.h"
#include "Corvalin/Position/PositionRows.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XBoxLayouts.h"

#include <cstdint>

namespace kvx {

namespace position_write {
/// File versions that changed what a box writes.
constexpr int firstVersion6Layout = fileVersion6;
constexpr int firstMaxWidth = fileVersion71;
constexpr int firstMultiRecordGroup = fileVersion82;
constexpr int currentVersion = currentFileVersion;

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

int CPosition::ExchAttr(int tag, const void *data, int count)
{
    if (CPositionFields(*this).Apply(tag, data, count))
        return 0;
    const int mask = CDataHolded::ExchAttr(tag, data, count);
    report(this, mask);
    return 0;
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
    for (XPtr<CDataUnknown> &format : m_formats)
        RemapReference(mapper, format);
    ResetRuleCache();
}

void CPosition::WriteHeader(XAction &action)
{
    if (m_record)
        action.OnReference(static_cast<XChRecord *>(m_record.Get()));
    const auto reference = [&action](CDataUnknown *object) {
        if (object)
            action.OnReference(static_cast<XDataUnknown *>(object));
    };
    for (EFormatSlot slot : {fsStartArrow, fsEndArrow, fsLine, fsLineShadow})
        reference(m_formats[slot].Get());
    if (m_kind != pkGroupBox) {
        for (EFormatSlot slot : {fsBack, fsBox, fsShadow, fsSpacing})
            reference(m_formats[slot].Get());
    }
    const int *version = action.GetVersion();
    if ((version ? *version : position_write::currentVersion) >=
        position_write::firstVersion6Layout) {
        reference(m_formats[fsLayout].Get());
        reference(m_formats[fsInnerLayout].Get());
    } else if (CDataHolder *project = GetFactory()) {
        // Old readers know only the version-5 layout: the one made for this box's layout.
        reference(box_layout_versions::Version5LayoutFor(*project, action,
                                                         position_write::layoutOf(*this))
                      .Get());
    }
}

void CPosition::WriteOwnFields(XAction &action)
{
    namespace pw = position_write;
    using F = CPositionFields;
    const int *given = action.GetVersion();
    const int version = given ? *given : pw::currentVersion;
    const bool group = m_kind == pkGroupBox;
    const bool oldFile = version < pw::firstVersion6Layout;

    pw::writeReference(action, F::tagStartArrow, m_formats[fsStartArrow].Get());
    pw::writeReference(action, F::tagEndArrow, m_formats[fsEndArrow].Get());
    pw::writeReference(action, F::tagLine, m_formats[fsLine].Get());
    pw::writeReference(action, F::tagLineShadow, m_formats[fsLineShadow].Get());
    if (!group) {
        pw::writeReference(action, F::tagBack, m_formats[fsBack].Get());
        pw::writeReference(action, F::tagBox, m_formats[fsBox].Get());
        pw::writeReference(action, F::tagShadow, m_formats[fsShadow].Get());
        pw::writeReference(action, F::tagSpacing, m_formats[fsSpacing].Get());
    }
    if (oldFile) {
        // Without a version-5 layout made for them, old readers give the box their default.
        pw::writeInt(action, F::tagOldLayout,
                     box_layout_versions::Version5IdOf(action, pw::layoutOf(*this), -1));
    } else {
        pw::writeReference(action, F::tagLayout, m_formats[fsLayout].Get());
        if (m_formats[fsInnerLayout])
            pw::writeReference(action, F::tagInnerLayout, m_formats[fsInnerLayout].Get());
    }
    pw::writeInt(action, F::tagBranchStyle,
                 oldFile ? pw::oldStyleCode(m_branchStyle) : m_branchStyle);
    if (!group)
        pw::writeInt(action, F::tagAssistantStyle, m_assistantStyle);
    if (oldFile) {
        const bool demoteGroup = group && (m_flags & pfDemoteGroup);
        if ((m_kind != pkSubChartTop && !group) || demoteGroup)
            pw::writeInt(action, F::tagFlagsLow, static_cast<std::int32_t>(m_flags & 0xffffu));
    } else {
        pw::writeInt(action, F::tagFlagsLow, static_cast<std::int32_t>(m_flags & 0xffffffu));
        if (m_flags & 0xff000000u)
            pw::writeInt(action, F::tagFlags, static_cast<std::int32_t>(m_flags));
        if (group)
            pw::writeInt(action, F::tagDemoteLevel, m_rowOrLevel);
    }
    if (version >= pw::firstMultiRecordGroup)
        pw::writeInt(action, F::tagMultiRecordGroup, m_mrbGroup);
    if (IsRecordBox()) {
        pw::writeInt(action, F::tagRow, m_rowOrLevel);
        action.OnField(F::tagMinSize, m_minSize.data(), 2);
        if (version >= pw::firstMaxWidth)
            action.OnField(F::tagMaxWidth, &m_maxWidth, 0);
        action.OnField(F::tagOffsetA, m_offsetA.data(), 2);
    }
    action.OnField(F::tagBranchOffset, m_branchOffset.data(), 2);
}

// The values in id order, a table entry written as its value object would write itself. A
// walk of the live objects meets only the value objects.
void CPosition::writeValues(XAction &action)
{
    std::vector<CDataUnknown *> objects;
    m_parts.ForEach(ciFieldVal, [&objects](CDataUnknown *part) { objects.push_back(part); });
    auto object = objects.begin();
    for (std::size_t at = 0; at < m_values.Size(); ++at) {
        for (; object != objects.end() && (*object)->GetId() < m_values.IdAt(at); ++object)
            action.OnChild(static_cast<XDataUnknown *>(*object));
        if (XPtr<CDataUnknown> value = writingValue(at))
            action.OnChild(static_cast<XDataUnknown *>(value.Get()));
    }
    for (; object != objects.end(); ++object)
        action.OnChild(static_cast<XDataUnknown *>(*object));
}

void CPosition::WriteChildren(XAction &action)
{
    for (int classId : {-38, -46, -37}) { // connectors, field values, field formats, by key
        if (classId == ciFieldVal && !m_values.Empty() && !IsLiveObjectWalk(action)) {
            writeValues(action);
            continue;
        }
        m_parts.ForEach(classId, [&action](CDataUnknown *part) {
            action.OnChild(static_cast<XDataUnknown *>(part));
        });
    }
    if (m_assistantGroup)
        action.OnChild(static_cast<XChPosition *>(m_assistantGroup));
    if (m_coManagerBox)
        action.OnChild(static_cast<XChPosition *>(m_coManagerBox.Get()));
    for (const XPtr<CPosition> &child : m_children) {
        if (child.Get() != m_assistantGroup && child.Get() != m_coManagerBox.Get())
            action.OnChild(static_cast<XChPosition *>(child.Get()));
    }
}

} // namespace kvx
