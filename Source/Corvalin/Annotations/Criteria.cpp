#include "Corvalin/Annotations/Criteria.h"

#include "Corvalin/Annotations/AnnotationSupport.h"
#include "Corvalin/Annotations/ProjectFieldDefHolder.h"
#include "Corvalin/Annotations/RefGroup.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Factory/RecordedFields.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Model/XChExpGroup.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"

namespace kvx {

namespace criteria_impl {

/// The stored form of an expression in the current format; empty for none.
QByteArray storedFormOf(const CExpression *expression)
{
    return expression ? expression->ToBytes(CExpression::format600) : QByteArray();
}

/// Announces every object an iterator yields.
void announceAll(XAction &action, XIterator *objects)
{
    if (!objects)
        return;
    objects->Reset();
    XPtr<XObj> object;
    while (objects->Next(object))
        action.OnReference(object.Get());
}

} // namespace criteria_impl

using namespace criteria_impl;

namespace {
const TClassCreator<CCriteria> g_criteriaCreator(ciCriteria, "CCriteria");
}

CCriteria::CCriteria(CDataUnknown *holder, int id)
    : CDataTNamed(holder, id)
    , m_expression(CExpression::New(true))
{}

CCriteria::~CCriteria() = default;

bool CCriteria::isAllBoxes()
{
    return GetId() == allBoxesId;
}

int CCriteria::GetId()
{
    return CDataTNamed::GetId();
}

int CCriteria::GetClassId()
{
    return ciCriteria;
}

std::int64_t CCriteria::GetKey64()
{
    return annot::KeyOf(ciCriteria, GetId());
}

bool CCriteria::GetValue(XVariant &out)
{
    XPtr<CExpression> copy = m_expression ? m_expression->Copy() : XPtr<CExpression>();
    out.SetObject(copy.Get());
    return true;
}

void CCriteria::SetValue(const XVariant &value)
{
    auto *expression =
        value.GetKind() == xvObject ? ExactCast<CExpression>(value.GetObject()) : nullptr;
    if (!expression) {
        CDataTNamed::SetValue(value);
        return;
    }
    const QByteArray bytes = storedFormOf(expression);
    SetFieldValue(tagExpression, bytes.constData(), static_cast<int>(bytes.size()));
}

void CCriteria::GetDisplayName(XVariant &out)
{
    CDataTNamed::GetValue(out);
}

void CCriteria::applyExpression(const char *data, int count)
{
    XPtr<CExpression> loaded;
    if (data && count > 0) {
        CProjectFieldDefHolder holder(this);
        const char *cursor = data;
        bool ok = false;
        loaded = CExpression::Load(cursor, data + count, &holder, &ok);
        // A block that could not be read whole selects nothing it was meant to: it is not
        // kept half-read.
        if (!ok)
            loaded.Release();
        if (loaded && !model_services::IsReplayingHistory(this))
            loaded->FixExpression(&holder);
    }
    if (!loaded)
        loaded = CExpression::New(true);
    const QByteArray before = storedFormOf(m_expression.Get());
    const QByteArray after = storedFormOf(loaded.Get());
    if (before != after) {
        if (CDataFactory *factory = model_services::FactoryOf(this)) {
            factory->RecordChange(this, tagExpression, before.constData(), after.constData(),
                                  static_cast<int>(before.size()), static_cast<int>(after.size()));
        }
        m_expression = std::move(loaded);
    }
    SetFieldValue(tagRefresh, nullptr, 0);
}

// The records of a criterion: its expression's stored form, made when a writer asks for it.
struct CCriteriaFields
{
    static void writeExpression(const CCriteria &criteria, int tag, XAction &action)
    {
        annot::ExpressionRecordSource source(tag, criteria.m_expression.Get());
        action.OnLazyValue(&source);
    }
    static bool readExpression(CCriteria &criteria, int, const void *data, int count)
    {
        criteria.applyExpression(static_cast<const char *>(data), count);
        return false; // the criterion reports its change through the refresh it records
    }
    static constexpr fieldtable::FieldRow<CCriteria> rows[] = {
        {CCriteria::tagExpression, 0, nullptr, &writeExpression, &readExpression,
         fieldtable::EFieldValue::Codec, 0, "expression"},
    };
};

int CCriteria::ExchAttr(int tag, const void *data, int count)
{
    if (isAllBoxes())
        return 0;
    int mask = 0;
    if (fieldtable::ExchangeFieldRecord<CCriteria>(CCriteriaFields::rows, *this, tag, data, count,
                                                   mask))
        return 0;
    if (tag == tagRefresh) {
        refreshDependents();
        return 0;
    }
    if (const int named = CDataTNamed::ExchAttr(tag, data, count)) {
        if (CDataFactory *factory = model_services::FactoryOf(this))
            factory->RecordObjectChange(this, named);
    }
    return 0;
}

ERecordFault CCriteria::CheckField(int tag, const void *data, int count)
{
    if (fieldtable::FindFieldRow<CCriteria>(CCriteriaFields::rows, tag))
        return fieldtable::CheckFieldRecord<CCriteria>(CCriteriaFields::rows, tag, data, count);
    return CDataTNamed::CheckField(tag, data, count);
}

void CCriteria::refreshDependents()
{
    CDataFactory *factory = model_services::FactoryOf(this);
    if (!factory)
        return;
    if (!factory->IsRecordingOff())
        refreshExpGroup();
    // Recorded so that undo and redo run the refresh again.
    factory->RecordChange(this, tagRefresh, nullptr, nullptr, 0, 0);
}

void CCriteria::refreshExpGroup()
{
    XChProject *project = ChProjectOf(this);
    XPtr<XChExpGroup> group;
    if (!project || !project->GetExpGroup(GetId(), &group) || !group)
        return;
    CDataUnknown *groupData = static_cast<XObj *>(group.Get())->AsDataUnknown();
    if (!groupData)
        return;
    if (!model_services::IsReplayingHistory(this)) {
        XPtr<CExpGroupStyleProp> style;
        style.Assign(new (std::nothrow) CExpGroupStyleProp());
        if (!style)
            return;
        style->m_members = CExpGroupStyle::mGroupFlag;
        groupData->GetProp(style.Get(), false);
        // A group whose membership is worked out while a chart is shown cannot stay included.
        const bool included = style->m_groupFlag != 0 && !group->IsVolatile();
        style->m_members = CExpGroupStyle::mGroupFlag;
        style->m_groupFlag = included ? 1 : 0;
        project->ExecuteCommand(XCommand(static_cast<XObj *>(group.Get()), style.Get()));
    }
    if (CDataFactory *factory = model_services::FactoryOf(this))
        factory->RecordObjectChange(groupData, 0x8000);
}

bool CCriteria::Attach()
{
    if (!model_services::IsReplayingHistory(this)) {
        if (isAllBoxes()) {
            const QString name = annot::EngineText(annot::textAllBoxes);
            CDataTNamed::ExchAttr(nameTag, name.utf16(), static_cast<int>(name.size()));
        }
        // Records applied after the attach replace it. An undo that brings the criterion back
        // has already restored its expression, which must not be overwritten here.
        m_expression = CExpression::New(true);
    }
    if (!CDataTNamed::Attach())
        return false;
    if (model_services::IsReplayingHistory(this)) {
        // Its group may have come back first.
        CDataUnknown *holder = GetHolder();
        XPtr<XObj> group;
        if (holder && holder->FindChild(ciRefGroup, GetId(), &group) && group)
            if (auto *refGroup = ExactCast<CRefGroup>(group->AsDataUnknown()))
                refGroup->JoinCriteria(this);
    }
    return true;
}

void CCriteria::Detach()
{
    if (!model_services::IsReplayingHistory(this) && !isAllBoxes()) {
        // The group of this criterion goes with it, whichever way it is deleted (the delete
        // command's notice may have taken it already).
        CDataUnknown *holder = GetHolder();
        XPtr<XObj> group;
        auto *factory = GetDataFactory();
        if (factory && holder && holder == factory->GetRoot() &&
            holder->FindChild(ciRefGroup, GetId(), &group) && group)
            factory->DeleteObject(group->AsDataUnknown());
        // The expression enters the step, so that undoing the deletion brings it back.
        XPtr<CExpression> always = CExpression::New(true);
        XVariant value;
        value.SetObject(always.Get());
        WriteNotified(value);
    }
    m_expression = CExpression::New(true);
    CDataTNamed::Detach();
}

void CCriteria::WriteHeader(XAction &action)
{
    if (m_expression) {
        XIterator *fieldDefs = nullptr;
        m_expression->GetFieldDefs(&fieldDefs);
        XPtr<XIterator> heldFieldDefs;
        heldFieldDefs.Attach(fieldDefs);
        announceAll(action, fieldDefs);
        XIterator *constants = nullptr;
        m_expression->GetConstants(&constants);
        XPtr<XIterator> heldConstants;
        heldConstants.Attach(constants);
        announceAll(action, constants);
    }
    CDataTNamed::WriteHeader(action);
}

void CCriteria::WriteOwnFields(XAction &action)
{
    fieldtable::WriteFieldRecords<CCriteria>(CCriteriaFields::rows, *this, action,
                                             fieldtable::WrittenVersion(action));
    CDataTNamed::WriteOwnFields(action);
}

} // namespace kvx
