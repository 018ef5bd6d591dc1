#include "Corvalin/Annotations/ExpGroup.h"

#include "Corvalin/Annotations/AnnotationSupport.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/FieldTable.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Model/RecacheMap.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Styles/ConstantStyles.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/ListIterator.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XRecache.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

namespace kvx {

namespace exp_group_impl {

constexpr int groupFormulaFieldKind = 3;
constexpr int groupMaskMembers = 0x4000;
constexpr int groupMaskShown = 0x8000;
constexpr int groupMaskFields = 0x2000;

using FieldDefListIterator = CListIterator<CDataUnknown, std::vector<XPtr<CDataUnknown>>>;

/// The version-6 formula of a field definition, with the members asked for; false when the
/// definition has none to give.
bool formulaOf(XChFieldDef *fieldDef, std::int32_t members, XPtr<CFormula6Prop> &out)
{
    CDataUnknown *data = fieldDef ? static_cast<XObj *>(fieldDef)->AsDataUnknown() : nullptr;
    if (!data)
        return false;
    out.Assign(new (std::nothrow) CFormula6Prop());
    if (!out)
        return false;
    out->m_members = members;
    return data->GetProp(out.Get(), false);
}

/// True when the formula is worked out once, not while a chart is shown (it carries option 3).
bool formulaIsSettled(const CFormula6 &formula)
{
    return ((formula.m_members & CFormula6::mOption3) && formula.m_option3 != 0);
}

} // namespace exp_group_impl

using namespace exp_group_impl;

CExpGroup::CExpGroup(CDataUnknown *holder, int id)
    : CRefGroup(holder, id)
    , m_flags(id == allBoxesId ? includedBit : 0)
{}

CExpGroup::~CExpGroup() = default;

bool CExpGroup::GetStyle(CExpGroupStyle &style)
{
    return annot::FillTypedStyle<CExpGroupStyleProp>(*this, style);
}

bool CExpGroup::GetGroupFieldDefs(XPtr<XIterator> *out)
{
    if (!out)
        return false;
    if (m_fieldDefs.empty())
        return CRefGroup::GetGroupFieldDefs(out);
    XPtr<FieldDefListIterator> list;
    list.Assign(
        new FieldDefListIterator(static_cast<XObj *>(static_cast<XObject *>(this)), m_fieldDefs));
    *out = XPtr<XIterator>(list.Get());
    return true;
}

bool CExpGroup::IsVolatile()
{
    XPtr<CExpression> expression;
    GetExpression(&expression);
    if (!expression)
        return false;
    XIterator *used = nullptr;
    const bool anyField = expression->GetFieldDefs(&used);
    XPtr<XIterator> walk;
    walk.Attach(used);
    if (anyField) {
        walk.Release();
        if (XChProject *project = ChProjectOf(this))
            project->GetFieldDefs(&walk);
    }
    if (!walk)
        return false;
    std::vector<XChFieldDef *> basics;
    walk->Reset();
    XPtr<XObj> object;
    while (walk->Next(object)) {
        XChFieldDef *fieldDef = object ? object->AsFieldDef() : nullptr;
        // A field of records never makes the group volatile; the walk goes on to the fields
        // after it, whether it runs over the expression's fields or over all of them.
        if (!fieldDef || fieldDef->GetKind() != groupFormulaFieldKind)
            continue;
        XPtr<CFormula6Prop> formula;
        if (!formulaOf(fieldDef, CFormula6::AllMembers, formula))
            return true;
        if (formulaIsSettled(*formula) || formula->m_function == CFormula6::mapFunction)
            fieldDef->GetBasicFieldDefs(basics, true, true, true);
        else
            return true;
    }
    // A settled formula may rest on one that is worked out while the chart is shown.
    for (XChFieldDef *basic : basics) {
        if (!basic || basic->GetKind() != groupFormulaFieldKind)
            continue;
        XPtr<CFormula6Prop> formula;
        if (!formulaOf(basic, CFormula6::mOption3, formula) || !formulaIsSettled(*formula))
            return true;
    }
    return false;
}

bool CExpGroup::GetProp(XProperty *property, bool /*mode*/)
{
    if (!property)
        return false;
    std::int32_t requested = property->GetMembers();
    if (requested == 0)
        requested = CExpGroupStyle::AllMembers;
    if (!fillRefProp(property, requested))
        return false;
    auto *style = ExactCast<CExpGroupStyle>(property);
    std::int32_t filled = property->GetMembers();
    if (requested & CExpGroupStyle::mGroupValue) {
        style->m_groupValue = m_flags;
        filled |= CExpGroupStyle::mGroupValue;
    }
    if (requested & CExpGroupStyle::mGroupFlag) {
        style->m_groupFlag = (m_flags & includedBit) ? 1 : 0;
        filled |= CExpGroupStyle::mGroupFlag;
    }
    property->SetMembers(filled);
    if (!isAllBoxes()) {
        property->SetApplicableMembers(property->GetApplicableMembers() |
                                       CExpGroupStyle::mGroupValue | CExpGroupStyle::mGroupFlag);
    }
    return true;
}

void CExpGroup::SetProp(XProperty *property)
{
    auto *style = ExactCast<CExpGroupStyle>(property);
    if (!style || property->GetPropId() != xpExpGroupStyle || isAllBoxes())
        return;
    const std::int32_t members = property->GetMembers();
    if (members & CExpGroupStyle::mGroupValue) {
        const std::int32_t mode = style->m_groupValue & modeBits;
        SetFieldValue(tagMode, &mode, 0);
    }
    if (members & CExpGroupStyle::mGroupFlag) {
        const std::int32_t flags = style->m_groupFlag ? includedBit : 0;
        SetFieldValue(tagFlags, &flags, 0);
    }
    applyRefProp(property);
}

int CExpGroup::applyMode(std::int32_t value)
{
    const std::int32_t mode = value & modeBits;
    const std::int32_t old = m_flags & modeBits;
    if (mode == old)
        return 0;
    if (CDataFactory *factory = model_services::FactoryOf(this))
        factory->RecordChange(this, tagMode, &old, &mode, 0, 0);
    m_flags = (m_flags & ~modeBits) | mode;
    int mask = 0;
    if ((mode ^ old) & 0x6)
        mask |= groupMaskShown;
    if ((mode ^ old) & 0x1)
        mask |= groupMaskMembers;
    return mask;
}

bool CExpGroup::hasFieldDef(const CDataUnknown *fieldDef) const
{
    return std::any_of(m_fieldDefs.begin(), m_fieldDefs.end(),
                       [fieldDef](const auto &entry) { return entry.Get() == fieldDef; });
}

void CExpGroup::reportListChanged()
{
    if (CDataFactory *factory = model_services::FactoryOf(this))
        factory->RecordObjectChange(this, groupMaskMembers | groupMaskFields);
}

void CExpGroup::applyFieldDefId(const void *data)
{
    if (!data)
        return;
    std::int32_t id;
    std::memcpy(&id, data, sizeof id);
    CDataHolder *factory = GetFactory();
    CDataUnknown *project = factory ? factory->GetRoot() : nullptr;
    XPtr<XObj> found;
    if (!project || !project->FindChild(ciFieldDef, id, &found) || !found)
        return;
    CDataUnknown *fieldDef = found->AsDataUnknown();
    // A definition already chosen is not listed again: it would be stored twice.
    if (fieldDef && !hasFieldDef(fieldDef))
        m_fieldDefs.push_back(XPtr<CDataUnknown>(fieldDef));
    reportListChanged();
}

void CExpGroup::applyFlags(std::int32_t value)
{
    const std::int32_t high = value & ~modeBits;
    const std::int32_t old = m_flags & ~modeBits;
    if (high == old)
        return;
    const bool including = (high & includedBit) && !(old & includedBit);
    if (including && !model_services::IsReplayingHistory(this) && IsVolatile())
        return; // a volatile group cannot be shown among the project's groups
    CDataFactory *factory = model_services::FactoryOf(this);
    if (factory)
        factory->RecordChange(this, tagFlags, &old, &high, 0, 0);
    m_flags = (m_flags & modeBits) | high;
    if (!factory || !((high ^ old) & includedBit))
        return;
    if (high & includedBit) {
        factory->AnnounceCreated(this);
        if (!factory->IsRecordingOff())
            factory->NotifyCreated(this);
    } else {
        factory->AnnounceDeleted(this);
        if (!factory->IsRecordingOff())
            factory->NotifyDeleted(this);
    }
}

void CExpGroup::recordLink(CDataUnknown *fieldDef, int count)
{
    // The undo history replays a link record by handing its state back as the count of the
    // link tag: redo gives the state, undo the other one. The state kept is therefore the
    // count that applies this very change (0 adds, 1 removes).
    CDataFactory *factory = model_services::FactoryOf(this);
    if (factory && !factory->IsRecordingOff())
        factory->RecordChildChange(this, tagLink, fieldDef, count);
}

void CExpGroup::applyLink(CDataUnknown *fieldDef, bool remove)
{
    if (!fieldDef || fieldDef->GetClassId() != ciFieldDef)
        return;
    if (remove) {
        auto it = std::find_if(m_fieldDefs.begin(), m_fieldDefs.end(),
                               [fieldDef](const auto &entry) { return entry.Get() == fieldDef; });
        if (it == m_fieldDefs.end())
            return;
        XPtr<CDataUnknown> kept = *it;
        recordLink(fieldDef, tagLinkRemove);
        m_fieldDefs.erase(it);
    } else {
        if (hasFieldDef(fieldDef))
            return;
        recordLink(fieldDef, tagLinkAdd);
        m_fieldDefs.push_back(XPtr<CDataUnknown>(fieldDef));
    }
    reportListChanged();
}

// The records of an expression group, in the order they are written: the mode bits, for files
// in which groups own their criteria the other flag bits, and one record per chosen field
// definition (its id; one already chosen, or an id no field has, is not taken). The group of
// all boxes keeps none of its own. The field definitions are the objects the group names, listed
// before the criteria's.
struct CExpGroupFields
{
    static void writeMode(const CExpGroup &group, int tag, XAction &action)
    {
        const std::int32_t mode = group.m_flags & CExpGroup::modeBits;
        action.OnField(tag, &mode, 0);
    }
    static bool readMode(CExpGroup &group, int, const void *data, int)
    {
        if (!data)
            return false;
        std::int32_t value;
        std::memcpy(&value, data, sizeof value);
        // The mask follows the bits that changed: the group reports it itself.
        if (const int mask = group.applyMode(value)) {
            if (CDataFactory *factory = model_services::FactoryOf(&group))
                factory->RecordObjectChange(&group, mask);
        }
        return false;
    }
    static void writeFlags(const CExpGroup &group, int tag, XAction &action)
    {
        const std::int32_t high = group.m_flags & ~CExpGroup::modeBits;
        action.OnField(tag, &high, 0);
    }
    static bool readFlags(CExpGroup &group, int, const void *data, int)
    {
        if (!data)
            return false;
        std::int32_t value;
        std::memcpy(&value, data, sizeof value);
        group.applyFlags(value);
        return false;
    }
    static void writeFieldDefs(const CExpGroup &group, int tag, XAction &action)
    {
        for (const auto &fieldDef : group.m_fieldDefs) {
            const std::int32_t id = fieldDef->GetId();
            action.OnField(tag, &id, 0);
        }
    }
    static bool readFieldDef(CExpGroup &group, int, const void *data, int)
    {
        group.applyFieldDefId(data);
        return false;
    }
    /// The chosen field definitions, one object for each record of their row.
    static void namesFieldDefs(const CExpGroup &group, XAction &action)
    {
        for (const auto &fieldDef : group.m_fieldDefs)
            action.OnReference(static_cast<XObj *>(static_cast<XObject *>(fieldDef.Get())));
    }
    /// Each chosen field definition becomes the mapper's answer; one it maps to none, or to one
    /// chosen already, leaves the list.
    static void remapFieldDefs(CExpGroup &group, XRecache &mapper)
    {
        std::vector<XPtr<CDataUnknown>> mapped;
        for (const auto &fieldDef : group.m_fieldDefs) {
            XPtr<CDataUnknown> answer(Recached(mapper, fieldDef.Get()));
            const bool listed = std::any_of(mapped.begin(), mapped.end(), [&](const auto &entry) {
                return entry.Get() == answer.Get();
            });
            if (answer && answer->GetClassId() == ciFieldDef && !listed)
                mapped.push_back(answer);
        }
        group.m_fieldDefs = std::move(mapped);
    }

    static constexpr fieldtable::FieldRow<CExpGroup> rows[] = {
        {CExpGroup::tagMode, 0, nullptr, &writeMode, &readMode, fieldtable::EFieldValue::Scalar,
         groupMaskShown | groupMaskMembers, "mode"},
        {CExpGroup::tagFlags, fieldtable::carriedFrom(annot::versionGroupOwnsCriteria), nullptr,
         &writeFlags, &readFlags, fieldtable::EFieldValue::Scalar, 0, "flags"},
        {CExpGroup::tagFieldDef, 0, nullptr, &writeFieldDefs, &readFieldDef,
         fieldtable::EFieldValue::ObjectId, groupMaskMembers | groupMaskFields, "field"},
    };
};

int CExpGroup::ExchAttr(int tag, const void *data, int count)
{
    if (isAllBoxes())
        return 0;
    if (tag == tagLink) {
        applyLink(static_cast<CDataUnknown *>(const_cast<void *>(data)), count != 0);
        return 0;
    }
    int mask = 0;
    if (fieldtable::ExchangeFieldRecord<CExpGroup>(CExpGroupFields::rows, *this, tag, data, count,
                                                   mask))
        return 0;
    if (const int changed = CRefGroup::ExchAttr(tag, data, count)) {
        if (CDataFactory *factory = model_services::FactoryOf(this))
            factory->RecordObjectChange(this, changed);
    }
    return 0;
}

ERecordFault CExpGroup::CheckField(int tag, const void *data, int count)
{
    if (fieldtable::FindFieldRow<CExpGroup>(CExpGroupFields::rows, tag))
        return fieldtable::CheckFieldRecord<CExpGroup>(CExpGroupFields::rows, tag, data, count);
    return CRefGroup::CheckField(tag, data, count);
}

void CExpGroup::Detach()
{
    if (!model_services::IsReplayingHistory(this)) {
        if (CDataUnknown *holder = GetHolder()) {
            CDataUnknown *pair[2] = {this, nullptr};
            holder->SetFieldValue(tagPlaceBefore, pair, ciRefGroup);
        }
        const std::vector<XPtr<CDataUnknown>> chosen = m_fieldDefs;
        for (const auto &fieldDef : chosen)
            SetFieldValue(tagLink, fieldDef.Get(), 1);
        const std::int32_t none = 0;
        SetFieldValue(tagFlags, &none, 0);
    }
    CRefGroup::Detach();
}

void CExpGroup::WriteHeader(XAction &action)
{
    CExpGroupFields::namesFieldDefs(*this, action);
    CRefGroup::WriteHeader(action);
}

void CExpGroup::WriteOwnFields(XAction &action)
{
    fieldtable::WriteFieldRecords<CExpGroup>(CExpGroupFields::rows, *this, action,
                                             fieldtable::WrittenVersion(action));
    CRefGroup::WriteOwnFields(action);
}

void CExpGroup::RemapRefs(XRecache &mapper)
{
    CExpGroupFields::remapFieldDefs(*this, mapper);
    CRefGroup::RemapRefs(mapper);
}

} // namespace kvx
