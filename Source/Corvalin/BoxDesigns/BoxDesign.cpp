#include "Corvalin/BoxDesigns/BoxDesign.h"

#include "Corvalin/BoxDesigns/ConditionalStyleUpdate.h"
#include "Corvalin/BoxDesigns/PositionDesign.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/FieldDefs/FieldPropIds.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Model/UseGuard.h"
#include "Corvalin/Styles/PropCreate.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XIterator.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace kvx {

class CBoxDesign::Creator final : public CDataHolder::Creator
{
public:
    Creator()
        : CDataHolder::Creator(ciBoxDesign, sizeof(CBoxDesign), "CBoxDesign")
    {}
    /// A chart's level designs made while the project is open are position designs, which
    /// start from the level before them; every other design, and every one read, is plain.
    bool Create(CDataUnknown *holder, int id, XPtr<CDataUnknown> *out) override
    {
        CDataHolder *factory = holder ? holder->GetFactory() : nullptr;
        if (holder && holder->GetClassId() == ciChart && factory && !factory->IsReadingRecords())
            return Deliver(new CPositionDesign(holder, id), out);
        return Deliver(new CBoxDesign(holder, id), out);
    }
};

namespace box_design_impl {

CBoxDesign::Creator g_boxDesignCreator;

// Box designs held by the project hear of field definitions and profiles coming and going;
// the others hear of them through the chart, profile or rule that holds them.
const int g_boxDesignNoticeClasses[] = {ciBoxDesign};
const NoticePath g_boxDesignNoticePath{1, g_boxDesignNoticeClasses};
const bool g_boxDesignNoticesRegistered =
    (CDataFactory::RegisterDeletionNotice(ciFieldDef, &g_boxDesignNoticePath),
     CDataFactory::RegisterDeletionNotice(ciProfile, &g_boxDesignNoticePath),
     CDataFactory::RegisterCreationNotice(ciFieldDef, &g_boxDesignNoticePath), true);

/// The lists of a design that a rule holds: the parts of a rule's box, then its line.
constexpr int ruleListIds[] = {1, 2, 3, 4, -2};
/// The text members that mean something only for fields of one type.
constexpr std::int32_t typeBoundTextMembers =
    CTextStyle::mItalic | CTextStyle::mUnderline | CTextStyle::mColor;

IConditionalStyleUpdater *g_conditionalStyleUpdater = nullptr;

CDataUnknown *holderOfClass(CDataUnknown *object, int classId)
{
    for (CDataUnknown *up = object ? object->GetHolder() : nullptr; up; up = up->GetHolder()) {
        if (up->GetClassId() == classId)
            return up;
    }
    return nullptr;
}

std::vector<int> childIds(CDataUnknown *holder, int classId)
{
    std::vector<int> ids;
    XPtr<XIterator> children;
    if (holder)
        holder->GetChildren(classId, &children);
    XPtr<XObj> each;
    while (children && children->Next(each)) {
        CDataUnknown *child = each ? each->AsDataUnknown() : nullptr;
        if (child && child->GetClassId() == classId)
            ids.push_back(child->GetId());
    }
    return ids;
}

/// The field type of a field definition; -1 for anything else.
int fieldTypeOf(XObj *object)
{
    XChFieldDef *fieldDef = object ? object->AsFieldDef() : nullptr;
    return fieldDef ? fieldDef->FieldType() : -1;
}

bool isReferenceClass(int classId)
{
    return classId == ciCriteria || classId == ciFieldDef || classId == ciProfile;
}

} // namespace box_design_impl

IConditionalStyleUpdater *InstallConditionalStyleUpdater(IConditionalStyleUpdater *updater)
{
    return std::exchange(box_design_impl::g_conditionalStyleUpdater, updater);
}

IConditionalStyleUpdater *ConditionalStyleUpdater()
{
    return box_design_impl::g_conditionalStyleUpdater;
}

CBoxDesign::CBoxDesign(CDataUnknown *holder, int id)
    : CDesignMap(holder, id)
{}

CBoxDesign::~CBoxDesign() = default;

int CBoxDesign::GetClassId()
{
    return ciBoxDesign;
}

int CBoxDesign::GetDesignId()
{
    return GetId();
}

bool CBoxDesign::AsPosition(XPtr<XChPosition> *out)
{
    if (!out)
        return true;
    *out = XPtr<XChPosition>(static_cast<XChPosition *>(this));
    return true;
}

void CBoxDesign::GetLists(XPtr<XIterator> *out)
{
    GetChildren(ciDesignList, out);
}

bool CBoxDesign::FindList(int id, XPtr<XObj> *out)
{
    return FindChild(ciDesignList, id, out);
}

bool CBoxDesign::GetValue(XVariant &out)
{
    return CDataTNamed::GetValue(out);
}

void CBoxDesign::SetValue(const XVariant &value)
{
    CDataTNamed::SetValue(value);
}

std::int64_t CBoxDesign::GetKey64()
{
    return XObject::noKey;
}

bool CBoxDesign::HasName()
{
    return CDataTNamed::HasName();
}

void CBoxDesign::GetDisplayName(XVariant &out)
{
    CDataTNamed::GetDisplayName(out);
}

std::vector<int> CBoxDesign::ListIdsForHolder()
{
    namespace bd = box_design_impl;
    std::vector<int> ids;
    if (CDataUnknown *profile = bd::holderOfClass(this, ciProfile)) {
        ids = bd::childIds(profile, ciProfileItem);
    } else if (CDataUnknown *rule = bd::holderOfClass(this, ciClampingItem);
               rule && rule->GetHolder() && rule->GetHolder()->GetClassId() == ciProject) {
        ids.assign(std::begin(bd::ruleListIds), std::end(bd::ruleListIds));
    } else {
        CDataHolder *factory = GetFactory();
        ids = bd::childIds(factory ? factory->GetRoot() : nullptr, ciFieldDef);
    }
    ids.push_back(CDesignList::defaultListId);
    return ids;
}

bool CBoxDesign::Attach()
{
    CDataUseGuard pin(this);
    const bool attached = CDesignMap::Attach();
    pin.UnpinNoted();
    if (!attached)
        return false;
    // Undo and redo bring the lists back by their own records.
    if (!model_services::IsReplayingHistory(this)) {
        for (int id : ListIdsForHolder())
            addList(id);
    }
    return true;
}

void CBoxDesign::addList(int id)
{
    XPtr<CDesignList> held;
    if (CDesignMap::FindList(id, &held) || IsDeleted())
        return;
    auto *factory = GetDataFactory();
    XPtr<CDesignList> made(new CDesignList(this, id));
    if (factory)
        factory->InsertObject(made.Get());
    else
        made->Attach();
}

void CBoxDesign::deleteList(int id)
{
    XPtr<CDesignList> held;
    if (!CDesignMap::FindList(id, &held))
        return;
    if (auto *factory = GetDataFactory())
        factory->DeleteObject(held.Get());
    else
        Delete(held.Get());
}

void CBoxDesign::OnObjectDeleted(XDataUnknown *subject)
{
    CDataUnknown *object = subject ? subject->AsDataUnknown() : nullptr;
    if (!object)
        return;
    XPtr<CDataUnknown> keep(this);
    const int classId = object->GetClassId();
    if (classId == ciProfileItem || classId == ciFieldDef)
        deleteList(object->GetId());
    if (box_design_impl::isReferenceClass(classId))
        SetFieldValue(tagReferenceChanged, object, 1);
}

void CBoxDesign::OnObjectCreated(XDataUnknown *subject)
{
    CDataUnknown *object = subject ? subject->AsDataUnknown() : nullptr;
    if (!object || model_services::IsReplayingHistory(this))
        return;
    const int classId = object->GetClassId();
    if (classId == ciProfileItem || classId == ciFieldDef)
        addList(object->GetId());
}

void CBoxDesign::OnFieldTypeChanged(XObj *fieldDef, int oldType)
{
    CDataUnknown *field = fieldDef ? fieldDef->AsDataUnknown() : nullptr;
    const int newType = box_design_impl::fieldTypeOf(fieldDef);
    XPtr<CDesignList> list;
    if (!field || newType == -1 || !CDesignMap::FindList(field->GetId(), &list))
        return;
    const int *oldKinds = nullptr;
    const int *newKinds = nullptr;
    const int oldCount = XGetFieldPropIds(&oldKinds, oldType);
    const int newCount = XGetFieldPropIds(&newKinds, newType);
    auto *factory = GetDataFactory();
    for (int i = oldCount - 1; i >= 0; --i) {
        if (std::find(newKinds, newKinds + newCount, oldKinds[i]) != newKinds + newCount)
            continue;
        XPtr<CDesignItem> item;
        if (!list->FindItem(oldKinds[i], &item))
            continue;
        if (factory)
            factory->DeleteObject(item.Get());
        else
            Delete(item.Get());
    }
}

int CBoxDesign::ExchAttr(int tag, const void *data, int count)
{
    if (tag != tagReferenceChanged)
        return CDataTNamed::ExchAttr(tag, data, count);
    // No stored record: the data is the object that changed.
    auto *object = static_cast<CDataUnknown *>(const_cast<void *>(data));
    if (object && box_design_impl::isReferenceClass(object->GetClassId()))
        followReferenceChange(object, count == 1);
    return 0;
}

void CBoxDesign::followReferenceChange(CDataUnknown *object, bool deleted)
{
    IConditionalStyleUpdater *updater = ConditionalStyleUpdater();
    XPtr<CDesignList> list;
    XPtr<CDesignItem> item;
    if (!updater || !CDesignMap::FindList(CDesignList::defaultListId, &list) ||
        !list->FindItem(xpL6PosStyle, &item))
        return;
    XPtr<XProperty> style;
    if (!XCreateProp(&style, xpL6PosStyle) || !item->GetProp(style.Get(), false))
        return;
    int fieldId = -1;
    const int changed = updater->Update(*style, object, deleted, &fieldId);
    if (fieldId != -1) {
        const int mapped = updater->MapFieldId(*style, fieldId);
        if (mapped != -1 && mapped != object->GetId())
            takeMappedFieldLook(object->GetId(), mapped);
    }
    if (changed != 0) {
        style->SetMembers(changed);
        item->SetProp(style.Get());
    }
}

void CBoxDesign::takeMappedFieldLook(int fieldId, int mappedId)
{
    XPtr<CDesignList> own;
    XPtr<CDesignList> mapped;
    if (!CDesignMap::FindList(fieldId, &own) || !CDesignMap::FindList(mappedId, &mapped))
        return;
    XPtr<XObj> ownField;
    XPtr<XObj> mappedField;
    CDataHolder *factory = GetFactory();
    CDataUnknown *project = factory ? factory->GetRoot() : nullptr;
    const bool sameType = project && project->FindChild(ciFieldDef, fieldId, &ownField) &&
                          project->FindChild(ciFieldDef, mappedId, &mappedField) &&
                          box_design_impl::fieldTypeOf(ownField.Get()) ==
                              box_design_impl::fieldTypeOf(mappedField.Get());
    for (int kind : {int(xpTextStyle), int(xpTextShadow)}) {
        XPtr<CDesignItem> target;
        XPtr<CDesignItem> source;
        XPtr<XProperty> look;
        if (!own->FindItem(kind, &target) || !mapped->FindItem(kind, &source) ||
            !XCreateProp(&look, static_cast<EXProperty>(kind)) ||
            !source->GetProp(look.Get(), false))
            continue;
        if (auto *shadow = ExactCast<CShadowStyle>(look.Get()); shadow && kind == xpTextShadow)
            shadow->m_style = ssNone;
        if (kind == xpTextStyle && !sameType)
            look->SetMembers(look->GetMembers() & ~box_design_impl::typeBoundTextMembers);
        target->SetProp(look.Get());
    }
}

} // namespace kvx
