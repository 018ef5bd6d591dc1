#include "Corvalin/Annotations/RefGroup.h"

#include "Corvalin/Annotations/AnnotationSupport.h"
#include "Corvalin/Annotations/Criteria.h"
#include "Corvalin/Annotations/ExpGroup.h"
#include "Corvalin/Factory/RecordedFields.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/ExactCast.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XChCriteria.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XVariant.h"

#include <iterator>

namespace kvx {

namespace ref_group_impl {

const int refGroupPropIds[] = {xpExpGroupStyle};

/// The expression an object value holds, or null.
XPtr<CExpression> expressionOfValue(const XVariant &value)
{
    auto *expression =
        value.GetKind() == xvObject ? ExactCast<CExpression>(value.GetObject()) : nullptr;
    return XPtr<CExpression>(expression);
}

} // namespace ref_group_impl

using namespace ref_group_impl;

class CRefGroup::Creator final : public CDataHolder::Creator
{
public:
    Creator()
        : CDataHolder::Creator(ciRefGroup, sizeof(CExpGroup), "CRefGroup")
    {}
    bool Create(CDataUnknown *holder, int id, XPtr<CDataUnknown> *out) override
    {
        // Only the project keeps the group settings; any other holder refers to the criterion.
        if (IsProjectHolder(holder))
            return Deliver(new CExpGroup(holder, id), out);
        return Deliver(new CRefGroup(holder, id), out);
    }
};

namespace {
CRefGroup::Creator g_refGroupCreator;
}

CRefGroup::CRefGroup(CDataUnknown *holder, int id)
    : CDataHolded(holder, id)
{}

CRefGroup::~CRefGroup() = default;

int CRefGroup::GetClassId()
{
    return ciRefGroup;
}

void CRefGroup::GetExpression(XPtr<CExpression> *out)
{
    if (!out)
        return;
    out->Release();
    XVariant value;
    if (m_criteria && m_criteria->GetValue(value))
        *out = expressionOfValue(value);
}

CExpression *CRefGroup::CriterionExpression() const
{
    auto *own = ExactCast<CCriteria>(m_criteria.Get());
    return own ? own->Expression() : nullptr;
}

bool CRefGroup::GetCriteria(XPtr<XChCriteria> *out)
{
    auto *criteria = m_criteria ? dynamic_cast<XChCriteria *>(m_criteria.Get()) : nullptr;
    if (out)
        *out = XPtr<XChCriteria>(criteria);
    return criteria != nullptr;
}

void CRefGroup::JoinCriteria(CDataUnknown *criteria)
{
    if (!m_criteria && criteria && criteria->GetId() == GetId())
        m_criteria = XPtr<CDataUnknown>(criteria);
}

bool CRefGroup::GetStyle(CExpGroupStyle &style)
{
    style.m_members = 0;
    return false;
}

bool CRefGroup::GetGroupFieldDefs(XPtr<XIterator> *out)
{
    if (!out)
        return false;
    XPtr<CStdListIterator> empty;
    empty.Assign(new CStdListIterator);
    *out = XPtr<XIterator>(empty.Get());
    return true;
}

bool CRefGroup::GetFieldDefs(XIterator **out)
{
    if (out)
        *out = nullptr;
    XPtr<CExpression> expression;
    GetExpression(&expression);
    if (!expression) {
        if (out) {
            auto *empty = new CStdListIterator;
            empty->AddRef();
            *out = empty;
        }
        return false;
    }
    return expression->GetFieldDefs(out);
}

bool CRefGroup::Check()
{
    return IsVolatile();
}

bool CRefGroup::IsVolatile()
{
    return true;
}

bool CRefGroup::fillRefProp(XProperty *property, std::int32_t requested)
{
    auto *style = ExactCast<CExpGroupStyle>(property);
    if (!property || !style || property->GetPropId() != xpExpGroupStyle)
        return false;
    if (requested == 0)
        requested = CExpGroupStyle::AllMembers;
    property->SetMembers(0);
    property->SetApplicableMembers(0);
    if (requested & CExpGroupStyle::mExpression) {
        style->m_expression.Release();
        GetExpression(&style->m_expression);
        property->SetMembers(CExpGroupStyle::mExpression);
    }
    property->SetApplicableMembers(isAllBoxes() ? 0 : CExpGroupStyle::mExpression);
    return true;
}

bool CRefGroup::GetProp(XProperty *property, bool /*mode*/)
{
    if (!property)
        return false;
    return fillRefProp(property, property->GetMembers());
}

void CRefGroup::applyRefProp(XProperty *property)
{
    auto *style = ExactCast<CExpGroupStyle>(property);
    if (!style || isAllBoxes() || !m_criteria ||
        !(property->GetMembers() & CExpGroupStyle::mExpression))
        return;
    XPtr<CExpression> expression =
        style->m_expression ? style->m_expression : CExpression::New(true);
    XVariant value;
    value.SetObject(expression.Get());
    m_criteria->WriteNotified(value);
}

void CRefGroup::SetProp(XProperty *property)
{
    if (property && property->GetPropId() == xpExpGroupStyle)
        applyRefProp(property);
}

bool CRefGroup::GetValue(XVariant &out)
{
    if (!m_criteria) {
        out.Clear();
        return false;
    }
    m_criteria->GetDisplayName(out);
    return out.GetKind() == xvText;
}

void CRefGroup::SetValue(const XVariant &value)
{
    if (!isAllBoxes() && m_criteria && value.GetKind() == xvText)
        m_criteria->WriteNotified(value);
}

// The records of a group in files older than the criteria's own storage: the expression and
// the name of its criteria, which the group hands to the criteria when they are read. Newer
// files carry none.
struct CRefGroupFields
{
    static bool writesCriteria(const CRefGroup &group, XAction &action)
    {
        return group.m_criteria &&
               fieldtable::WrittenVersion(action) < annot::versionGroupOwnsCriteria;
    }
    static void writeExpression(const CRefGroup &constGroup, int tag, XAction &action)
    {
        auto &group = const_cast<CRefGroup &>(constGroup);
        if (!writesCriteria(group, action))
            return;
        XPtr<CExpression> expression;
        group.GetExpression(&expression);
        annot::ExpressionRecordSource source(tag, expression.Get());
        action.OnLazyValue(&source);
    }
    static void writeName(const CRefGroup &group, int tag, XAction &action)
    {
        if (!writesCriteria(group, action))
            return;
        XVariant name;
        group.m_criteria->GetDisplayName(name);
        const QString text = name.GetKind() == xvText ? name.GetText() : QString();
        action.OnField(tag, text.utf16(), static_cast<int>(text.size()));
    }
    static bool toCriteria(CRefGroup &group, int tag, const void *data, int count)
    {
        if (group.m_criteria)
            group.m_criteria->SetFieldValue(tag, data, count);
        return false;
    }
    static constexpr fieldtable::FieldRow<CRefGroup> rows[] = {
        {CRefGroup::tagExpression, 0, nullptr, &writeExpression, &toCriteria,
         fieldtable::EFieldValue::Codec, 0, "expression"},
        {CRefGroup::tagName, 0, nullptr, &writeName, &toCriteria, fieldtable::EFieldValue::Text,
         0, "name"},
    };
};

int CRefGroup::ExchAttr(int tag, const void *data, int count)
{
    int changed = 0;
    fieldtable::ExchangeFieldRecord<CRefGroup>(CRefGroupFields::rows, *this, tag, data, count,
                                               changed);
    return 0;
}

// The criteria judge the records they are handed.
ERecordFault CRefGroup::CheckField(int tag, const void *data, int count)
{
    if (m_criteria && fieldtable::FindFieldRow<CRefGroup>(CRefGroupFields::rows, tag))
        return m_criteria->CheckField(tag, data, count);
    return ERecordFault::None;
}

bool CRefGroup::Attach()
{
    XPtr<CDataUnknown> held(this);
    m_criteria.Release();
    if (CDataHolder *factory = GetFactory()) {
        if (CDataUnknown *project = factory->GetRoot()) {
            XPtr<XObj> found;
            if (project->FindChild(ciCriteria, GetId(), &found) && found)
                m_criteria = XPtr<CDataUnknown>(found->AsDataUnknown());
        }
    }
    return CDataHolded::Attach();
}

void CRefGroup::Detach()
{
    m_criteria.Release();
    CDataHolded::Detach();
}

int CRefGroup::GetPropIds(const int **ids)
{
    if (ids)
        *ids = refGroupPropIds;
    return static_cast<int>(std::size(refGroupPropIds));
}

bool CRefGroup::HasName()
{
    return m_criteria && m_criteria->HasName();
}

void CRefGroup::GetDisplayName(XVariant &out)
{
    if (m_criteria)
        m_criteria->GetDisplayName(out);
    else
        out.SetText(QString());
}

void CRefGroup::WriteHeader(XAction &action)
{
    if (m_criteria) {
        if (annot::TargetVersion(action) < annot::versionGroupOwnsCriteria) {
            // Old files store no criteria: what the expression refers to is announced instead.
            if (auto *criteria = ExactCast<CDataHolded>(m_criteria.Get()))
                criteria->WriteHeader(action);
        } else {
            action.OnReference(static_cast<XObj *>(static_cast<XObject *>(m_criteria.Get())));
        }
    }
    CDataHolded::WriteHeader(action);
}

void CRefGroup::WriteOwnFields(XAction &action)
{
    fieldtable::WriteFieldRecords<CRefGroup>(CRefGroupFields::rows, *this, action,
                                             fieldtable::WrittenVersion(action));
    CDataHolded::WriteOwnFields(action);
}

} // namespace kvx
