// How the chart follows the objects it refers to: deleted and created objects of the project,
// changes of field definitions, and recorded type changes that reach its split formula.

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/TypeChange.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XIterator.h"

namespace kvx {

namespace chartreactions {

constexpr int reactionMaskLinks = 0x8000;

CDataUnknown *subjectDataOf(XDataUnknown *subject)
{
    return subject ? subject->AsDataUnknown() : nullptr;
}

/// Whether the iterator yields `object`.
bool yields(XIterator *objects, XObj *object)
{
    if (!objects || !object)
        return false;
    objects->Reset();
    XPtr<XObj> element;
    while (objects->Next(element)) {
        if (element.Get() == object)
            return true;
    }
    return false;
}

} // namespace chartreactions

using namespace chartreactions;

void CChart::passNotice(unsigned targets, const std::function<void(CDataUnknown *)> &notice)
{
    // Held while the notices run: a receiver may change the chart's lists.
    std::vector<XPtr<CDataUnknown>> receivers;
    if (targets & ntDrawings) {
        for (const auto *list : {&m_freeDrawings, &m_boundDrawings})
            for (CDataUnknown *drawing : *list)
                receivers.emplace_back(drawing);
    }
    if (targets & ntBoxDesigns) {
        for (auto &entry : m_boxDesigns)
            receivers.emplace_back(entry.second);
    }
    if ((targets & ntRules) && m_rules)
        receivers.push_back(m_rules);
    if (targets & ntSubCharts) {
        for (auto &entry : m_subChartsById)
            receivers.emplace_back(entry.second);
        for (XPtr<CDataUnknown> *spare : {&m_spareSubChart1, &m_spareSubChart2}) {
            if (*spare)
                receivers.push_back(*spare);
        }
    }
    for (auto &receiver : receivers)
        notice(receiver.Get());
}

void CChart::dropDeletedReference(int tag, XPtr<CDataUnknown> &member, CDataUnknown *subject)
{
    if (member.Get() != subject)
        return;
    // The first remaining object of the class takes the deleted one's place.
    CDataUnknown *next =
        tag == 58 ? firstUsableProfile(subject) : firstOfProject(subject->GetClassId(), subject);
    writeId(tag, next);
}

void CChart::adoptCreatedReference(int tag, XPtr<CDataUnknown> &member, CDataUnknown *subject)
{
    if (!member)
        writeId(tag, subject);
}

void CChart::OnObjectDeleted(XDataUnknown *subject)
{
    CDataUnknown *deleted = subjectDataOf(subject);
    if (!deleted)
        return;
    XPtr<CDataUnknown> keep(this);
    const unsigned children = ntBoxDesigns | ntRules | ntSubCharts;
    switch (deleted->GetClassId()) {
    case ciCriteria:
        if (m_groupExpr && m_groupExpr->GetId() == deleted->GetId())
            writeId(26, nullptr);
        passNotice(ntDrawings | children,
                   [subject](CDataUnknown *child) { child->OnObjectDeleted(subject); });
        break;
    case ciFieldDef: {
        if (m_styleField1.Get() == deleted)
            writeId(410, nullptr);
        if (m_styleField2.Get() == deleted)
            writeId(426, nullptr);
        if (m_splitKind == skObject && m_splitObject.Get() == deleted) {
            const std::int32_t number = skNumber;
            SetFieldValue(228, &number, 0);
        }
        if (m_splitField.Get() == deleted)
            writeId(266, nullptr);
        passNotice(children, [subject](CDataUnknown *child) { child->OnObjectDeleted(subject); });
        break;
    }
    case ciRefGroup:
        if (m_groupExpr.Get() == deleted)
            writeId(26, nullptr);
        break;
    case ciProfile:
        passNotice(children, [subject](CDataUnknown *child) { child->OnObjectDeleted(subject); });
        dropDeletedReference(58, m_profile, deleted);
        break;
    case ciReport:
        dropDeletedReference(74, m_report, deleted);
        break;
    case ciIndex:
        dropDeletedReference(90, m_index, deleted);
        break;
    case ciSummary:
        dropDeletedReference(554, m_summary, deleted);
        break;
    default:
        break;
    }
}

void CChart::OnObjectCreated(XDataUnknown *subject)
{
    CDataUnknown *created = subjectDataOf(subject);
    if (!created)
        return;
    XPtr<CDataUnknown> keep(this);
    switch (created->GetClassId()) {
    case ciCriteria:
        passNotice(ntRules, [subject](CDataUnknown *child) { child->OnObjectCreated(subject); });
        break;
    case ciFieldDef:
        passNotice(ntBoxDesigns | ntRules | ntSubCharts,
                   [subject](CDataUnknown *child) { child->OnObjectCreated(subject); });
        break;
    case ciProfile:
        adoptCreatedReference(58, m_profile, created);
        break;
    case ciReport:
        adoptCreatedReference(74, m_report, created);
        break;
    case ciIndex:
        adoptCreatedReference(90, m_index, created);
        break;
    case ciSummary:
        adoptCreatedReference(554, m_summary, created);
        break;
    default:
        break;
    }
}

void CChart::OnFieldTypeChanging(XObj *fieldDef, int newType)
{
    passNotice(ntBoxDesigns | ntSubCharts,
               [&](CDataUnknown *child) { child->OnFieldTypeChanging(fieldDef, newType); });
}

void CChart::OnFieldTypeChanged(XObj *fieldDef, int oldType)
{
    passNotice(ntBoxDesigns | ntRules | ntSubCharts,
               [&](CDataUnknown *child) { child->OnFieldTypeChanged(fieldDef, oldType); });
}

void CChart::OnFieldKindChanging(XObj *fieldDef, int newKind)
{
    passNotice(ntSubCharts,
               [&](CDataUnknown *child) { child->OnFieldKindChanging(fieldDef, newKind); });
}

void CChart::OnFieldKindChanged(XObj *fieldDef, int oldKind)
{
    passNotice(ntSubCharts,
               [&](CDataUnknown *child) { child->OnFieldKindChanged(fieldDef, oldKind); });
}

void CChart::OnFieldFlagChanging(XObj *fieldDef)
{
    passNotice(ntBoxDesigns | ntSubCharts,
               [&](CDataUnknown *child) { child->OnFieldFlagChanging(fieldDef); });
}

void CChart::OnFieldFlagChanged(XObj *fieldDef)
{
    passNotice(ntBoxDesigns | ntSubCharts,
               [&](CDataUnknown *child) { child->OnFieldFlagChanged(fieldDef); });
}

void CChart::ApplyTypeChanges(const std::map<XObj *, const ITypeChange *> &changes)
{
    if (m_splitKind != skFormula || !m_splitFormula)
        return;
    XPtr<XIterator> constants;
    m_splitFormula->GetConstants(&constants);
    XPtr<XIterator> fields;
    m_splitFormula->GetFieldDefs(&fields);
    bool concerned = false;
    std::map<XObj *, const expression::ITypeChange *> forFormula;
    for (const auto &[object, change] : changes) {
        concerned = concerned || yields(constants.Get(), object) || yields(fields.Get(), object);
        forFormula.emplace(object, change);
    }
    if (!concerned)
        return;
    reportChange(reactionMaskLinks);
    if (isReplaying())
        return; // the replay brings the re-typed formula back itself
    // The held formula is never changed in place: undo keeps its bytes.
    XPtr<CExpression> retyped = m_splitFormula->Copy();
    if (!retyped || !retyped->ChangeTypes(forFormula))
        return;
    const QByteArray bytes = retyped->IsEmpty() ? QByteArray() : retyped->ToBytes();
    SetFieldValue(241, bytes.constData(), static_cast<int>(bytes.size()));
}

} // namespace kvx
