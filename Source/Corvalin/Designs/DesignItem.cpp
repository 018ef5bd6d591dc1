#include "Corvalin/Designs/DesignItem.h"

#include "Corvalin/Defaults/DesignDefaults.h"
#include "Corvalin/Designs/DesignKindStarts.h"
#include "Corvalin/Designs/DesignKindTable_p.h"
#include "Corvalin/Designs/DesignKinds.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Factory/RecordedFields.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Model/UseGuard.h"
#include "Corvalin/Styles/DesignItemStyles.h"
#include "Corvalin/Styles/PropCreate.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XRecache.h"

#include <algorithm>
#include <cstring>

namespace kvx {

namespace design_item_impl {

// Copies and readers make items by their class like every other child.
const TClassCreator<CDesignItem> g_designItemCreator(ciDesignItem, "CDesignItem");

constexpr int changedMask = 4;
// What a chart hears when a design it holds changes.
constexpr int chartRulesMask = 0x2000000;
constexpr int chartDesignMask = 0x8000;
constexpr int chartFieldDesignMask = 0x800000;
constexpr int chartPageMask = 0x4000;
constexpr int chartSpacingMask = 0x1000000;
constexpr int chartLookMask = 256;
/// The id of a chart's sub-chart design.
constexpr int subChartDesignId = -41;
/// What an object held by the project tells it when it leaves.
constexpr int leavingTag = -20;
constexpr int drawingDefaultsMask = 8192;
constexpr int fieldCtgDefaultsMask = 4096;
/// The kinds a design held directly by the project may take without a complaint.
constexpr int projectDesignKinds[] = {16, 17, 18, 2, 3, 4, 5, 0, 1, 6, 55};

int classOf(CDataUnknown *object)
{
    return object ? object->GetClassId() : 0;
}

/// The first object of class `classId` among the children of `holder`; null without one.
CDataUnknown *firstChildOf(CDataUnknown *holder, int classId)
{
    XPtr<XIterator> children;
    if (holder)
        holder->GetChildren(classId, &children);
    XPtr<XObj> first;
    return children && children->Next(first) && first ? first->AsDataUnknown() : nullptr;
}

/// Tells every chart of the project's first scenario that its rules may answer otherwise: a
/// rule item the project holds applies to all of them.
void notifyChartsOfFirstScenario(CDataFactory &factory, CDataUnknown *project)
{
    XPtr<XIterator> hierarchies;
    if (CDataUnknown *scenario = firstChildOf(project, ciScenario))
        scenario->GetChildren(ciHierarchy, &hierarchies);
    XPtr<XObj> hierarchy;
    while (hierarchies && hierarchies->Next(hierarchy)) {
        CDataUnknown *holder = hierarchy ? hierarchy->AsDataUnknown() : nullptr;
        XPtr<XIterator> charts;
        if (holder)
            holder->GetChildren(ciChart, &charts);
        XPtr<XObj> chart;
        while (charts && charts->Next(chart)) {
            if (CDataUnknown *object = chart ? chart->AsDataUnknown() : nullptr) {
                factory.RecordObjectChange(object, chartRulesMask);
                factory.RecordObjectChange(object, drawingDefaultsMask);
            }
        }
    }
}

/// A new property of the kind carrying the kind's design defaults; null for a kind the engine
/// cannot make.
XPtr<XProperty> defaultProp(EXProperty kind, CDataUnknown *object)
{
    XProperty *made = nullptr;
    XPtr<XProperty> prop;
    if (!XCreateProp(&made, kind))
        return prop;
    prop.Attach(made);
    CDesignDefaults::Apply(prop.Get(), ProjectOf(object));
    return prop;
}

/// Records every record an item would write to a current file as an old value of the item, so
/// that undoing a change of kind or member mask gives the values back.
class SnapshotAction final : public XAction
{
public:
    SnapshotAction(CDataFactory &factory, CDesignItem &item)
        : m_factory(factory)
        , m_item(item)
    {}
    void OnReference(XObj *) override {}
    void OnField(int tag, const void *data, int count) override
    {
        m_factory.RecordChangeOld(&m_item, tag, data, count);
    }
    void OnLazyValue(XOnDmnd *part) override
    {
        if (part)
            part->Deliver(*this);
    }
    void OnChild(XObj *) override {}
    const int *GetVersion() override { return nullptr; }

private:
    CDataFactory &m_factory;
    CDesignItem &m_item;
};

CDataUnknown *dataOf(XObj *object)
{
    return object ? object->AsDataUnknown() : nullptr;
}

} // namespace design_item_impl

CDesignItem::CDesignItem(CDataUnknown *holder, int id)
    : CDataTNamed(holder, id)
{}

CDesignItem::~CDesignItem()
{
    for (int i = refCount - 1; i >= 0; --i)
        m_refs[i].Release();
    m_prop.Release();
}

XProperty *CDesignItem::OwnProp()
{
    if (m_prop && m_prop->refCount() > 1) {
        XProperty *copied = nullptr;
        if (m_prop->Duplicate(&copied) && copied)
            m_prop.Attach(copied);
    }
    return m_prop.Get();
}

XObj *CDesignItem::HeldRef(int index) const
{
    return index >= 0 && index < refCount ? m_refs[index].Get() : nullptr;
}

void CDesignItem::HoldRef(int index, XObj *object)
{
    if (index >= 0 && index < refCount)
        m_refs[index].Assign(object);
}

void CDesignItem::EnsureHeldProp(EXProperty kind)
{
    if (!m_prop)
        m_prop = design_item_impl::defaultProp(kind, this);
}

void CDesignItem::ApplyValues(const XProperty &values)
{
    if (!m_prop || values.GetPropId() != m_prop->GetPropId())
        return;
    XProperty *prop = OwnProp();
    const std::int32_t own = prop->GetMembers();
    prop->SetMembers(0);
    prop->CompleteFrom(values, 0);
    prop->SetMembers(own);
    notifyChanged(HeldKind());
}

void CDesignItem::Reinit()
{
    if (!m_prop)
        return;
    if (const TDesignKindHandlers *handlers = CDesignKinds::Find(m_prop->GetPropId()))
        handlers->Init(*this, m_prop->GetPropId());
}

bool CDesignItem::StartUnattached(EXProperty kind)
{
    if (m_prop || kind == xpNone || !XHasPropCreator(kind))
        return false;
    const TDesignKindHandlers *handlers = CDesignKinds::Find(kind);
    if (!handlers)
        return false;
    CDesignKindStarts::Start(*this, kind, *handlers);
    return HeldKind() == kind;
}

bool CDesignItem::CopyUnattached(const CDesignItem &source)
{
    const XProperty *held = source.m_prop.Get();
    if (m_prop || !held || held->GetMembers() != held->GetAllMembers())
        return false;
    // Only kinds whose items are their property and references: those whose Init makes the
    // property alone, and those whose start a project may keep.
    const TDesignKindHandlers *handlers = CDesignKinds::Find(held->GetPropId());
    if (!handlers || (handlers->keptRefs < 0 && handlers->Init != &design_kind_table::InitPlainly))
        return false;
    // Shared: the first change of either item's values copies it (OwnProp).
    m_prop = source.m_prop;
    for (int i = 0; i < refCount; ++i)
        m_refs[i] = source.m_refs[i];
    return true;
}

void CDesignItem::clearRefs()
{
    for (int i = refCount - 1; i >= 0; --i)
        m_refs[i].Release();
}

EXProperty CDesignItem::HeldKind() const
{
    return m_prop ? m_prop->GetPropId() : xpNone;
}

std::int32_t CDesignItem::HeldMembers() const
{
    return m_prop ? m_prop->GetMembers() : 0;
}

int CDesignItem::GetId()
{
    return CDataTNamed::GetId();
}

int CDesignItem::GetClassId()
{
    return ciDesignItem;
}

bool CDesignItem::GetProp(XProperty *property, bool /*mode*/)
{
    if (!property)
        return false;
    const std::int32_t asked = property->GetMembers();
    property->SetApplicableMembers(0);
    property->SetMembers(0);
    if (property->GetPropId() == xpDesignItemStyle) {
        auto *head = ExactCast<CDesignItemStyle>(property);
        if (!head)
            return false;
        const std::int32_t wanted = asked ? asked : CDesignItemStyle::AllMembers;
        std::int32_t filled = 0;
        if (wanted & CDesignItemStyle::mPropKind) {
            head->m_propKind = HeldKind();
            filled |= CDesignItemStyle::mPropKind;
        }
        if (wanted & CDesignItemStyle::mMemberMask) {
            head->m_memberMask = HeldMembers();
            filled |= CDesignItemStyle::mMemberMask;
        }
        property->SetMembers(filled);
        property->SetApplicableMembers(CDesignItemStyle::AllMembers);
        return true;
    }
    if (!m_prop || property->GetPropId() != m_prop->GetPropId())
        return false;
    const std::int32_t all = m_prop->GetAllMembers();
    const std::int32_t own = m_prop->GetMembers();
    const std::int32_t wanted = asked ? asked : all;
    // The word of a property shared with other items is given back before anything else reads
    // it.
    m_prop->SetMembers(all);
    property->SetMembers(all & ~wanted);
    property->CompleteFrom(*m_prop, 0);
    property->SetMembers(own & wanted);
    // Items of a box design offer every member; elsewhere only those they set.
    CDataUnknown *list = GetHolder();
    const bool inBoxDesign = list && design_item_impl::classOf(list->GetHolder()) == ciBoxDesign;
    // Members the item marks as not changeable are never offered.
    property->SetApplicableMembers((inBoxDesign ? all : own) & m_prop->GetApplicableMembers());
    m_prop->SetMembers(own);
    return true;
}

void CDesignItem::SetProp(XProperty *property)
{
    if (!property)
        return;
    if (property->GetPropId() == xpDesignItemStyle) {
        auto *head = ExactCast<CDesignItemStyle>(property);
        if (!head)
            return;
        const std::int32_t word = property->GetMembers();
        if ((word & CDesignItemStyle::mPropKind) && head->m_propKind != HeldKind()) {
            const auto &kinds = design_item_impl::projectDesignKinds;
            if (design_item_impl::classOf(GetHolder()) == ciProject &&
                std::find(std::begin(kinds), std::end(kinds), head->m_propKind) == std::end(kinds))
                ReportStatus(-4);
            const std::int32_t kind = head->m_propKind;
            SetFieldValue(kindTag, &kind, 0);
        }
        if ((word & CDesignItemStyle::mMemberMask) && m_prop) {
            const std::int32_t mask = head->m_memberMask & m_prop->GetAllMembers();
            SetFieldValue(membersTag, &mask, 0);
        }
        return;
    }
    if (m_prop && property->GetPropId() == m_prop->GetPropId())
        changeValues(*property);
}

void CDesignItem::changeValues(XProperty &given)
{
    const std::int32_t change =
        m_prop->GetMembers() & given.GetMembers() & m_prop->GetApplicableMembers();
    if (change == 0)
        return;
    const TDesignKindHandlers *handlers = CDesignKinds::Find(m_prop->GetPropId());
    XProperty *copied = nullptr;
    if (!handlers || !m_prop->Duplicate(&copied))
        return;
    XPtr<XProperty> copy;
    copy.Attach(copied);
    const std::int32_t all = copy->GetAllMembers();
    copy->SetMembers(all & ~change);
    copy->CompleteFrom(given, 0);
    copy->SetMembers(all);
    // Every value reaches the item as records; those that did not change leave no trace.
    handlers->SetFromProp(*this, *copy);
}

// The records every design item opens with, while it holds a kind: the kind and the word of
// members it defines. The kind's own records follow; its handlers (DesignKinds) read and
// write them. A design item has no name: nothing of the named base is written or taken.
struct CDesignItemFields
{
    static void writeKind(const CDesignItem &item, int tag, XAction &action)
    {
        if (!item.m_prop)
            return;
        const std::int32_t kind = item.HeldKind();
        action.OnField(tag, &kind, 0);
    }
    static bool readKind(CDesignItem &item, int, const void *data, int)
    {
        if (data) {
            std::int32_t kind = 0;
            std::memcpy(&kind, data, sizeof kind);
            item.changeKind(kind);
        }
        return false;
    }
    static void writeMembers(const CDesignItem &item, int tag, XAction &action)
    {
        if (!item.m_prop)
            return;
        const std::int32_t members = item.HeldMembers();
        action.OnField(tag, &members, 0);
    }
    static bool readMembers(CDesignItem &item, int, const void *data, int)
    {
        if (data) {
            std::int32_t members = 0;
            std::memcpy(&members, data, sizeof members);
            item.changeMembers(members);
        }
        return false;
    }
    static constexpr fieldtable::FieldRow<CDesignItem> rows[] = {
        {CDesignItem::kindTag, 0, nullptr, &writeKind, &readKind,
         fieldtable::EFieldValue::Scalar, 0, "kind"},
        {CDesignItem::membersTag, 0, nullptr, &writeMembers, &readMembers,
         fieldtable::EFieldValue::Scalar, 0, "members"},
    };
};

int CDesignItem::ExchAttr(int tag, const void *data, int count)
{
    int changed = 0;
    if (fieldtable::ExchangeFieldRecord<CDesignItem>(CDesignItemFields::rows, *this, tag, data,
                                                     count, changed))
        return 0;
    // A name, or any record reaching an item without a kind, is not taken.
    if (tag == nameTag || !m_prop)
        return 0;
    const TDesignKindHandlers *handlers = CDesignKinds::Find(m_prop->GetPropId());
    if (handlers && handlers->ReadKindRecord(*this, tag, data, count) != 0)
        notifyChanged(HeldKind());
    return 0;
}

ERecordFault CDesignItem::CheckField(int tag, const void *data, int count)
{
    return fieldtable::CheckFieldRecord<CDesignItem>(CDesignItemFields::rows, tag, data, count);
}

bool CDesignItem::Attach()
{
    CDataUseGuard pin(this);
    const bool attached = CDataTNamed::Attach();
    pin.UnpinNoted();
    return attached;
}

void CDesignItem::Detach()
{
    CDataUnknown *holder = GetHolder();
    if (holder && holder->GetClassId() == ciProject && !model_services::IsReplayingHistory(this)) {
        CDataUnknown *leaving[2] = {this, nullptr};
        holder->ExchAttr(design_item_impl::leavingTag, leaving, GetClassId());
    }
    CDataUseGuard pin;
    pin.Pin(this, true);
    CDataTNamed::Detach();
    pin.Unpin();
}

void CDesignItem::snapshot()
{
    CDataFactory *factory = model_services::FactoryOf(this);
    if (!factory || !m_prop)
        return;
    if (const TDesignKindHandlers *handlers = CDesignKinds::Find(m_prop->GetPropId())) {
        design_item_impl::SnapshotAction action(*factory, *this);
        handlers->WriteKindRecords(*this, action, currentFileVersion);
    }
    for (int i = 0; i < refCount; ++i)
        factory->RecordRefChangeOld(this, refTags[i], design_item_impl::dataOf(m_refs[i].Get()));
}

void CDesignItem::changeKind(std::int32_t kind)
{
    const std::int32_t old = HeldKind();
    if (kind == old)
        return;
    // A kind without handling would leave the item with a kind it cannot store; it is refused
    // before anything is recorded.
    const TDesignKindHandlers *handlers =
        kind == xpNone ? nullptr : CDesignKinds::Find(static_cast<EXProperty>(kind));
    if (kind != xpNone && (!handlers || !XHasPropCreator(static_cast<EXProperty>(kind))))
        return;
    if (CDataFactory *factory = model_services::FactoryOf(this)) {
        if (old != xpNone) {
            snapshot();
            const std::int32_t members = HeldMembers();
            factory->RecordChangeOld(this, membersTag, &members, 0);
        }
        factory->RecordChange(this, kindTag, &old, &kind, 0, 0);
    }
    m_prop.Release();
    clearRefs();
    if (handlers)
        CDesignKindStarts::Start(*this, static_cast<EXProperty>(kind), *handlers);
    notifyChanged(kind == xpNone ? old : kind);
}

bool CDesignItem::keepsAllMembers() const
{
    CDataUnknown *holder = GetHolder();
    CDesignList *list = holder ? holder->AsDesignList() : nullptr;
    return list && list->ItemClass() == ciDesignItem;
}

void CDesignItem::changeMembers(std::int32_t word)
{
    if (!m_prop)
        return;
    const std::int32_t all = m_prop->GetAllMembers();
    const std::int32_t wanted = keepsAllMembers() ? all : (all & word);
    const std::int32_t old = m_prop->GetMembers();
    if (wanted == old)
        return;
    if (CDataFactory *factory = model_services::FactoryOf(this)) {
        snapshot();
        factory->RecordChange(this, membersTag, &old, &wanted, 0, 0);
    }
    // Members that become defined take the kind's defaults, not what they held meanwhile.
    XProperty *prop = OwnProp();
    prop->SetMembers(all & (~wanted | old));
    XPtr<XProperty> defaults = design_item_impl::defaultProp(prop->GetPropId(), this);
    if (defaults)
        prop->CompleteFrom(*defaults, 0);
    clearRefs();
    Reinit();
    OwnProp()->SetMembers(wanted);
    notifyChanged(HeldKind());
}

void CDesignItem::notifyChanged(std::int32_t kind)
{
    CDataFactory *factory = model_services::FactoryOf(this);
    CDataUnknown *holder = GetHolder();
    if (!factory || !holder)
        return;
    if (notifyChart(*factory, kind))
        return;
    if (holder->GetClassId() == ciProject) {
        factory->RecordObjectChange(this, design_item_impl::changedMask);
        return;
    }
    CDataUnknown *design = holder->GetHolder();
    if (!design)
        return;
    const bool projectDefaults = design->GetClassId() == ciDesignMap &&
                                 design_item_impl::classOf(design->GetHolder()) == ciProject;
    if (projectDefaults && design->GetId() == ciDrawing)
        factory->RecordObjectChange(design->GetHolder(), design_item_impl::drawingDefaultsMask);
    else if (projectDefaults && design->GetId() == ciProject)
        factory->RecordObjectChange(design->GetHolder(), design_item_impl::fieldCtgDefaultsMask);
    else if (design->GetClassId() == ciBoxDesign)
        factory->RecordObjectChange(design, design_item_impl::changedMask);
}

bool CDesignItem::notifyChart(CDataFactory &factory, std::int32_t kind)
{
    CDataUnknown *ruleItem = nullptr;
    CDataUnknown *chart = GetHolder();
    for (; chart && chart->GetClassId() != ciChart; chart = chart->GetHolder()) {
        if (!ruleItem && chart->GetClassId() == ciClampingItem)
            ruleItem = chart;
    }
    using namespace design_item_impl;
    if (!chart) {
        // An item under a rule item outside a chart raises nothing of its own; a rule item the
        // project holds reaches every chart.
        if (ruleItem && classOf(ruleItem->GetHolder()) == ciProject)
            notifyChartsOfFirstScenario(factory, ruleItem->GetHolder());
        return ruleItem != nullptr;
    }
    if (ruleItem) {
        if (classOf(ruleItem->GetHolder()) == ciClamping) {
            factory.RecordObjectChange(chart, chartRulesMask);
            factory.RecordObjectChange(chart, drawingDefaultsMask);
        }
        return true;
    }
    CDataUnknown *list = GetHolder();
    CDataUnknown *design = list->GetHolder();
    const bool subChartDesign =
        design && design->GetHolder() == chart && design->GetId() == subChartDesignId;
    if (!subChartDesign)
        factory.RecordObjectChange(chart, chartDesignMask);
    else if (list->GetId() != CDesignList::defaultListId)
        factory.RecordObjectChange(chart, chartFieldDesignMask);
    else if (kind == xpSubChartStyle)
        factory.RecordObjectChange(chart, chartPageMask);
    else if (kind == xpSpacingStyle)
        factory.RecordObjectChange(chart, chartSpacingMask);
    else
        factory.RecordObjectChange(chart, chartLookMask);
    return true;
}

void CDesignItem::WriteHeader(XAction &action)
{
    for (const XPtr<XObj> &ref : m_refs) {
        if (ref)
            action.OnReference(ref.Get());
    }
    // Objects that the kind's own records name (picture sources, layouts).
    const TDesignKindHandlers *handlers =
        m_prop ? CDesignKinds::Find(m_prop->GetPropId()) : nullptr;
    if (handlers && handlers->WriteReferences)
        handlers->WriteReferences(*this, action);
}

void CDesignItem::WriteOwnFields(XAction &action)
{
    const int version = fieldtable::WrittenVersion(action);
    fieldtable::WriteFieldRecords<CDesignItem>(CDesignItemFields::rows, *this, action, version);
    if (!m_prop)
        return;
    if (const TDesignKindHandlers *handlers = CDesignKinds::Find(m_prop->GetPropId()))
        handlers->WriteKindRecords(*this, action, version);
}

void CDesignItem::RemapRefs(XRecache &mapper)
{
    for (XPtr<XObj> &reference : m_refs) {
        CDataUnknown *held = reference ? reference->AsDataUnknown() : nullptr;
        if (!held)
            continue;
        XDataUnknown *answer = mapper.Recache(held);
        reference = XPtr<XObj>(answer ? static_cast<XObj *>(answer) : nullptr);
    }
}

} // namespace kvx
