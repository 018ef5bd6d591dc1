// The project's field definitions as a whole: their order and its sort by dependency, the
// designated definitions, the definitions of a category, the expression groups' flags, and
// the passing on of a definition's changes.

#include "Corvalin/Project/ProjectFields.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/ExactCast.h"
#include "Corvalin/Model/XChExpGroup.h"
#include "Corvalin/Project/FieldDependencyOrder.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectImpl_p.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XChFieldDef.h"

#include <algorithm>
#include <new>
#include <unordered_map>

namespace kvx {

namespace {

// The change bit of a moved child.
constexpr int fieldMovedFlag = 16;

// The document mode in which the designated field definitions follow every field move.
constexpr int fieldsFollowMovesMode = 3;

// The field order before and after a sort, kept by an undo record.
struct SortedFieldOrder
{
    std::vector<XPtr<CDataUnknown>> before;
    std::vector<XPtr<CDataUnknown>> after;
};
/// The context word of that record.
constexpr std::int32_t sortedFieldOrderContext = -115;

// The value type (low byte) and the format (high byte) of a 16-bit type code.
int fieldValueTypeOf(const XChFieldDef *fieldDef)
{
    return fieldDef->TypeWord() & 0xFF;
}

int fieldFormatOf(const XChFieldDef *fieldDef)
{
    return (fieldDef->TypeWord() >> 8) & 0xFF;
}

} // namespace

const std::vector<XPtr<CDataUnknown>> &CProjectFields::FieldDefsInOrder()
{
    m_project.notifyAccess(dsChildrenNotLoaded);
    return m_impl.collections.FieldOrder();
}

CDataUnknown *CProjectFields::FieldRuleSet(int fieldDefId) const
{
    // Asked on every read of a field: straight from the collection.
    return m_impl.collections.Find(ciClamping, fieldDefId);
}

CDataUnknown *CProjectFields::FieldDefOf(int fieldDefId) const
{
    // What the project's GetFieldDef answers, without the interface's counted reference.
    return m_impl.collections.Find(ciFieldDef, fieldDefId);
}

CFieldDef *CProjectFields::FieldDefById(int fieldDefId) const
{
    CDataUnknown *found = FieldDefOf(fieldDefId);
    return found ? found->AsFieldDefinition() : nullptr;
}

CDataUnknown *CProjectFields::DesignatedField(int which) const
{
    return which >= 1 && which <= 3 ? m_impl.designated[which - 1].Get() : nullptr;
}

int CProjectFields::GetDesignatedFieldId(int which) const
{
    if (which != 1 && which != 2)
        return -1;
    CDataUnknown *fieldDef = DesignatedField(which);
    return fieldDef ? fieldDef->GetId() : -1;
}

void CProjectFields::SortFieldDefsByDependency()
{
    std::vector<XPtr<CDataUnknown>> &order = m_impl.collections.FieldOrder();
    std::vector<XPtr<CDataUnknown>> sorted = CFieldDependencyOrder::Sorted(order);
    if (sorted == order)
        return;
    // One record for the whole new order, however many definitions moved.
    SortedFieldOrder change{order, sorted};
    m_project.RecordCallbackFront(&m_project, sortedFieldOrderContext, &replayFieldOrder,
                                  reinterpret_cast<std::intptr_t>(&change));
    takeFieldOrder(std::move(sorted));
}

void CProjectFields::takeFieldOrder(std::vector<XPtr<CDataUnknown>> wanted)
{
    std::vector<XPtr<CDataUnknown>> &order = m_impl.collections.FieldOrder();
    // The definitions listed now, in the wanted order; any the wanted order lacks stay last.
    std::unordered_map<const CDataUnknown *, std::size_t> rank;
    for (std::size_t at = 0; at < wanted.size(); ++at)
        rank.emplace(wanted[at].Get(), at);
    std::vector<XPtr<CDataUnknown>> taken = order;
    std::stable_sort(taken.begin(), taken.end(), [&](const auto &a, const auto &b) {
        const auto ra = rank.find(a.Get());
        const auto rb = rank.find(b.Get());
        return (ra == rank.end() ? wanted.size() : ra->second) <
               (rb == rank.end() ? wanted.size() : rb->second);
    });
    for (std::size_t at = 0; at < taken.size(); ++at) {
        if (taken[at] != order[at])
            m_project.RecordObjectChange(taken[at].Get(), fieldMovedFlag);
    }
    order = std::move(taken);
    if (m_impl.documentMode == fieldsFollowMovesMode)
        ChooseDesignatedFields();
}

std::intptr_t CProjectFields::replayFieldOrder(int code, CDataUnknown *object, std::int32_t,
                                               std::intptr_t data)
{
    switch (code) {
    case 1024: // recorded: the record keeps its own copy
        return reinterpret_cast<std::intptr_t>(
            new (std::nothrow) SortedFieldOrder(*reinterpret_cast<const SortedFieldOrder *>(data)));
    case 0:
        delete reinterpret_cast<SortedFieldOrder *>(data);
        return 0;
    case 1:
    case 2:
        if (auto *project = ExactCast<CProject>(object); project && data) {
            const auto *change = reinterpret_cast<const SortedFieldOrder *>(data);
            project->Fields().takeFieldOrder(code == 1 ? change->before : change->after);
        }
        return data;
    default:
        return data;
    }
}

void CProjectFields::ChooseDesignatedFields()
{
    // Of the definitions of `kind`: the first that `preferred` accepts, else the first text
    // field, else the first at all.
    auto choose = [this](int kind, auto preferred) -> CDataUnknown * {
        CDataUnknown *first = nullptr;
        CDataUnknown *firstText = nullptr;
        for (auto &entry : m_impl.collections.FieldOrder()) {
            const XChFieldDef *fieldDef = entry->AsFieldDef();
            if (!fieldDef || fieldDef->GetKind() != kind)
                continue;
            if (preferred(fieldDef))
                return entry.Get();
            if (!first)
                first = entry.Get();
            if (!firstText && fieldValueTypeOf(fieldDef) == 1)
                firstText = entry.Get();
        }
        return firstText ? firstText : first;
    };
    CDataUnknown *chosen[2] = {
        choose(1, [](const XChFieldDef *fieldDef) { return fieldValueTypeOf(fieldDef) == 2; }),
        choose(2, [](const XChFieldDef *fieldDef) { return fieldFormatOf(fieldDef) == 6; }),
    };
    for (int which = 0; which < 2; ++which) {
        if (chosen[which] == m_impl.designated[which].Get())
            continue;
        m_impl.designated[which] = XPtr<CDataUnknown>(chosen[which]);
        if (!m_impl.steps.IsInBatch())
            flagFieldDefsChanged();
    }
}

void CProjectFields::RefreshExpGroupFlags()
{
    std::vector<XPtr<CDataUnknown>> groups;
    if (const auto *it = m_impl.collections.FindList(ciRefGroup))
        groups = *it;
    for (auto &group : groups) {
        XPtr<CExpGroupStyleProp> style;
        style.Assign(new (std::nothrow) CExpGroupStyleProp());
        if (!style)
            return;
        style->m_members = CExpGroupStyle::mGroupFlag;
        group->GetProp(style.Get(), false);
        const bool isSet =
            (style->m_members & CExpGroupStyle::mGroupFlag) != 0 && style->m_groupFlag != 0;
        auto *expGroup = dynamic_cast<XChExpGroup *>(group.Get());
        const bool keep = isSet && expGroup && !expGroup->Check();
        style->m_members = CExpGroupStyle::mGroupFlag;
        style->m_groupFlag = keep ? 1 : 0;
        group->ReadNotified(style.Get());
    }
}

void CProjectFields::DropDesignation(CDataUnknown *fieldDef)
{
    for (int which = 0; which < 2; ++which) {
        if (!fieldDef || m_impl.designated[which].Get() != fieldDef)
            continue;
        m_impl.designated[which].Release();
        if (!m_impl.steps.IsInBatch())
            flagFieldDefsChanged();
    }
}

void CProjectFields::flagFieldDefsChanged()
{
    if (!m_impl.steps.IsMuted())
        m_impl.steps.Update().AddClassFlags(ciFieldDef, ufEverything);
}

int CProjectFields::GetThirdDesignatedField(XPtr<XChFieldDef> *out, std::uint8_t *flag)
{
    if (flag) {
        XPropAuto<CProjectStyleProp> style(CProjectStyle::mSetting10);
        *flag = m_project.GetProp(&style, false) && (style.m_members & CProjectStyle::mSetting10)
                    ? style.m_setting10
                    : 0;
    }
    CDataUnknown *designated = DesignatedField(3);
    XChFieldDef *fieldDef = designated ? designated->AsFieldDef() : nullptr;
    const int id = fieldDef ? static_cast<int>(fieldDef->GetId()) : -1;
    if (out)
        out->Assign(fieldDef);
    return id;
}

int CProjectFields::GetFieldDefsOfCategory(int category, XPtr<XIterator> *out)
{
    XPtr<CStdListIterator> list;
    list.Assign(new CStdListIterator);
    int count = 0;
    if (const auto *byId = m_impl.collections.FindMap(ciFieldDef)) {
        for (auto &[id, object] : *byId) {
            XChFieldDef *fieldDef = object ? object->AsFieldDef() : nullptr;
            if (fieldDef && ((fieldDef->TypeWord() >> 8) & 0xFF) == category) {
                list->append(static_cast<XObject *>(object.Get()));
                ++count;
            }
        }
    }
    if (!out)
        return count;
    if (count == 0) {
        out->Release();
        return 0;
    }
    list->xiRestart();
    *out = XPtr<XIterator>(list.Get());
    return count;
}

void CProjectFields::SettleRecordFieldOwners()
{
    // A copy: setting a style may reorder or replace definitions.
    const std::vector<XPtr<CDataUnknown>> fieldDefs = m_impl.collections.FieldOrder();
    for (const auto &object : fieldDefs) {
        XChFieldDef *fieldDef = object ? object->AsFieldDef() : nullptr;
        if (!fieldDef || fieldDef->GetKind() != 2)
            continue;
        XPropAuto<CFieldDefStyleProp> style(CFieldDefStyle::mOwner);
        style.m_owner = 1;
        object->ReadNotified(&style);
    }
}

// ---- a field definition's changes ----

void CProjectFields::OnFieldTypeChanging(XObj *fieldDef, int newType)
{
    for (auto &recipient : m_impl.collections.FieldEventRecipients(true, true))
        recipient->OnFieldTypeChanging(fieldDef, newType);
}

void CProjectFields::OnFieldTypeChanged(XObj *fieldDef, int oldType)
{
    for (auto &recipient : m_impl.collections.FieldEventRecipients(true, false))
        recipient->OnFieldTypeChanged(fieldDef, oldType);
}

void CProjectFields::OnFieldKindChanging(XObj *fieldDef, int newKind)
{
    for (auto &recipient : m_impl.collections.FieldEventRecipients(true, true))
        recipient->OnFieldKindChanging(fieldDef, newKind);
}

void CProjectFields::OnFieldKindChanged(XObj *fieldDef, int oldKind)
{
    for (auto &recipient : m_impl.collections.FieldEventRecipients(true, true))
        recipient->OnFieldKindChanged(fieldDef, oldKind);
}

void CProjectFields::OnFieldFlagChanging(XObj *fieldDef)
{
    for (auto &recipient : m_impl.collections.FieldEventRecipients(false, true))
        recipient->OnFieldFlagChanging(fieldDef);
}

void CProjectFields::OnFieldFlagChanged(XObj *fieldDef)
{
    for (auto &recipient : m_impl.collections.FieldEventRecipients(false, true))
        recipient->OnFieldFlagChanged(fieldDef);
}

void CProjectFields::ApplyValueSubstitutions(int fieldDefId,
                                             std::shared_ptr<nsField::Score> substitutions)
{
    std::vector<XPtr<CDataUnknown>> scenarios;
    if (const auto *it = m_impl.collections.FindList(ciScenario))
        scenarios = *it;
    for (auto &scenario : scenarios)
        scenario->ApplyValueSubstitutions(fieldDefId, substitutions);
}

} // namespace kvx
