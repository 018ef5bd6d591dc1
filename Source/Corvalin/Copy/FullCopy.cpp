#include "Corvalin/Copy/FullCopy.h"

#include "Corvalin/Copy/ChartCopySupport.h"
#include "Corvalin/Copy/CopyPersonValues.h"
#include "Corvalin/Copy/CopyRemap.h"
#include "Corvalin/Drawings/DrawingTable.h"
#include "Corvalin/Drawings/DrawingTableItem.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/Parameter.h"
#include "Corvalin/Persons/Person.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChReport.h"
#include "Smorvale/Model/XIterator.h"

#include <vector>

namespace kvx {

namespace {

/// The project's moves inside its ordered collections: place A after B (null: first).
constexpr int placeAfterTag = -36;

CDataUnknown *dataOf(XObj *object)
{
    return object ? object->AsDataUnknown() : nullptr;
}

XObj *fullCopyObjOf(CDataUnknown *object)
{
    return static_cast<XObject *>(object);
}

/// Classes whose objects are taken out of their completed state while a copy fills them.
bool isCompletedClass(int classId)
{
    return classId == ciChart || classId == ciBoxLayout6 || classId == ciTracking;
}

/// Whether `object` stands in for an empty field of a person: a value the person hands out for
/// the field without holding it (see CPersonValues).
bool fullCopyIsPersonStandIn(CDataUnknown *object)
{
    if (object->GetClassId() != ciFieldVal)
        return false;
    CDataUnknown *holder = object->GetHolder();
    if (!holder || holder->GetClassId() != ciPerson)
        return false;
    // Asked without making an object: a value the person keeps in its table is written
    // through an object made for the writer, which is no stand-in.
    if (auto *person = holder ? holder->AsPerson() : nullptr)
        return !person->KeepsValueOf(object->GetId());
    XPtr<XObj> held;
    return !holder->FindChild(ciFieldVal, object->GetId(), &held) || dataOf(held.Get()) != object;
}

/// Hands the references an object writes, and nothing else, to a copy.
class CFullCopyReferences final : public XAction
{
public:
    explicit CFullCopyReferences(XAction &copy)
        : m_copy(copy)
    {}
    void OnReference(XObj *object) override { m_copy.OnReference(object); }
    void OnField(int, const void *, int) override {}
    void OnLazyValue(XOnDmnd *) override {}
    void OnChild(XObj *) override {}
    const int *GetVersion() override { return nullptr; }

private:
    XAction &m_copy;
};

/// Moves `object` behind `partner` (null: to the front) in the project's list of its class.
void placeAfter(CDataUnknown *project, int classId, CDataUnknown *object, CDataUnknown *partner)
{
    CDataUnknown *pair[2] = {object, partner};
    project->ExchAttr(placeAfterTag, pair, classId);
}

} // namespace

// ---- free functions ----

bool FindChildObject(CDataUnknown *parent, int classId, int id, XPtr<CDataUnknown> *out)
{
    if (!out)
        return false;
    out->Release();
    if (!parent)
        return false;
    XPtr<XObj> found;
    if (!parent->QueryNotified(classId, id, &found) || !found)
        return false;
    *out = XPtr<CDataUnknown>(dataOf(found.Get()));
    return out->Get() != nullptr;
}

bool CreateChildObject(CDataUnknown *parent, int classId, XPtr<CDataUnknown> *out, int id)
{
    if (!out)
        return false;
    out->Release();
    CDataHolder *factory = parent ? parent->GetFactory() : nullptr;
    if (!factory)
        return false;
    if (id == -1) {
        id = factory->NextId(classId);
        if (id == -1)
            return false; // the class keeps no id counter: no fresh id to give
    }
    // Parameters have no creator of their own: one that is read back or copied is made here,
    // as a command makes a new one, and handed to the factory to attach.
    XPtr<CParameter> parameter;
    if (IsParameterClassId(classId))
        parameter = CParameter::Make(parent, id, classId);
    *out = factory->CreateObject(parent, classId, id, parameter.Get());
    return out->Get() != nullptr;
}

std::vector<XPtr<CDataUnknown>> ChildObjectsOf(CDataUnknown *holder, int classId)
{
    std::vector<XPtr<CDataUnknown>> list;
    XPtr<XIterator> children;
    if (holder)
        holder->GetChildren(classId, &children);
    // Some holders hand out a list that starts at its end until it is restarted.
    if (children)
        children->Reset();
    XPtr<XObj> child;
    while (children && children->Next(child)) {
        if (CDataUnknown *data = dataOf(child.Get()))
            list.emplace_back(data);
    }
    return list;
}

void PrepareOwnChild(CDataUnknown *holder, int classId, int id)
{
    if (!holder)
        return;
    if (classId == CDrawingTableItem::classId) {
        if (auto *table = ExactCast<CDrawingTable>(holder))
            table->PrepareStoredCell(id);
    } else if (classId == ciBoxDesign && holder->GetClassId() == ciChart) {
        if (auto *chart = dynamic_cast<XChart *>(fullCopyObjOf(holder)))
            chart->GetBoxDesign(id, nullptr);
    } else if (id < 0 && holder->GetClassId() == ciReport) {
        if (auto *report = dynamic_cast<XChReport *>(fullCopyObjOf(holder))) {
            if (classId == ciRepGroupItem)
                report->MakeGroupItem(id);
            else if (classId == ciRepSortItem)
                report->MakeSortItem(id);
            else if (classId == ciRepSelItem)
                report->MakeSelectionItem(id);
        }
    }
}

// ---- CFullCopy ----

CFullCopy::CFullCopy(XObj *target)
    : m_target(dataOf(target))
{}

CFullCopy::~CFullCopy() = default;

void CFullCopy::SetRemap(CCopyRemap *remap)
{
    m_remap = remap;
    // The copies of one remap (each box, record and person of a branch is a copy of its own)
    // share its passing values, which are made once for the whole copy.
    m_personValues = remap ? &remap->PersonValues() : &m_ownPersonValues;
}

void CFullCopy::CopyFrom(XObj *source)
{
    CDataUnknown *from = dataOf(source);
    CDataUnknown *to = m_target.Get();
    if (!from || !to)
        return;
    XPtr<CDataUnknown> heldSource(from);
    XPtr<CDataUnknown> heldTarget(to);
    XProject *fromProject = from->GetProject();
    XProject *toProject = to->GetProject();
    // Objects of a factory that is no project are told apart by their factories.
    m_otherProject = fromProject || toProject ? fromProject != toProject
                                              : from->GetFactory() != to->GetFactory();
    if (!m_otherProject && LiesWithin(to, from))
        return; // the copy would grow with every object it makes
    // A person's copy changes no design; a copy run anew may follow anything.
    if (!m_intoPassing && (m_personValues == &m_ownPersonValues || from->GetClassId() != ciPerson))
        forgetDesignLink();
    const bool bracket = isCompletedClass(from->GetClassId());
    CDataHolder *factory = to->GetFactory();
    if (bracket && factory)
        factory->BeginObjectCopy(to);
    if (m_remap)
        m_remap->NoteCopied(from, to);
    from->WriteFields(*this);
    if (bracket && factory)
        factory->EndObjectCopy(to);
}

void CFullCopy::OnReference(XObj *object)
{
    if (m_remap && m_target)
        m_remap->BringReference(dataOf(object), m_target.Get());
}

void CFullCopy::OnField(int tag, const void *data, int count)
{
    if (!m_target || tag == endOfAttributesTag)
        return;
    if (tag == 10 && !m_otherProject)
        return; // inside one project the target keeps its own key number
    if (!m_intoPassing && m_target->GetClassId() != ciPerson)
        forgetDesignLink();
    m_target->ExchAttr(tag, data, count);
}

long CFullCopy::targetFieldId(long sourceId) const
{
    return m_remap ? m_remap->TargetFieldId(sourceId) : sourceId;
}

void CFullCopy::forgetDesignLink() const
{
    if (*m_personValues)
        (*m_personValues)->ForgetDesignLink();
}

void CFullCopy::OnLazyValue(XOnDmnd *part)
{
    if (part)
        part->Deliver(*this);
}

void CFullCopy::OnChild(XObj *child)
{
    // A person's empty field stays empty in the copy, without a value object of its own (a
    // target that holds a value for the field takes the stand-in's attributes as before). What
    // the field names, its field definition, is still brought along for the values after it.
    if (CDataUnknown *source = dataOf(child); source && m_target && fullCopyIsPersonStandIn(source)) {
        const long id = targetFieldId(source->GetId());
        if (id < 0)
            return; // a field the target has no partner for
        XPtr<XObj> held;
        if (!m_target->FindChild(ciFieldVal, int(id), &held) || !held) {
            if (m_remap) {
                CFullCopyReferences references(*this);
                source->WriteFields(references);
            }
            return;
        }
    }
    // A value the source person keeps in its table reaches the walk as an object made for it
    // (never attached); where nothing is recorded, or the target person was made in the open
    // step and records its table whole at the step's seal, it goes into that table.
    if (CDataUnknown *source = dataOf(child); source && source->GetClassId() == ciFieldVal &&
                                              !(source->GetState() & dsAttached)) {
        if (auto *person = m_target ? m_target->AsPerson() : nullptr;
            person && copyValueIntoTable(*person, *source))
            return;
    }
    // Anything but a person may be, or hold, what the design's answer depends on.
    if (CDataUnknown *source = dataOf(child); !source || source->GetClassId() != ciPerson)
        forgetDesignLink();
    XPtr<CDataUnknown> counterpart;
    if (!CounterpartOf(child, &counterpart))
        return; // nothing to copy into: the child and its subtree are passed over
    CopyInto(counterpart.Get(), child);
    CopyChild(counterpart.Get(), child);
}

const int *CFullCopy::GetVersion()
{
    return nullptr;
}

bool CFullCopy::CounterpartOf(XObj *child, XPtr<CDataUnknown> *out)
{
    out->Release();
    CDataUnknown *source = dataOf(child);
    CDataUnknown *target = m_target.Get();
    if (!source || !target)
        return false;
    const int classId = source->GetClassId();
    int id = source->GetId();
    // A sub-chart numbered after its chart is numbered after the target.
    if (classId == ciSubChart && source->GetHolder() && id == source->GetHolder()->GetId())
        id = target->GetId();
    // A value of a field goes to the target's partner of that field, or nowhere.
    if (classId == ciFieldVal) {
        const long partner = targetFieldId(id);
        if (partner < 0)
            return false;
        id = int(partner);
    }
    // A chart makes the box design of a level it lacks, a report its items, itself.
    PrepareOwnChild(target, classId, id);
    if (FindChildObject(target, classId, id, out))
        return true;
    // A design's list -1 (the box or project as a whole) is named -1: that id is its own,
    // not the request for a fresh one.
    if (classId == ciDesignList && id == -1) {
        CDataHolder *factory = target->GetFactory();
        if (factory)
            *out = factory->CreateObject(target, classId, id, nullptr);
        return out->Get() != nullptr;
    }
    return CreateChildObject(target, classId, out, id);
}

void CFullCopy::CopyInto(CDataUnknown *newChild, XObj *sourceChild)
{
    CDataUnknown *source = dataOf(sourceChild);
    if (!newChild || !source || source->GetClassId() != ciRefGroup)
        return;
    CDataUnknown *sourceHolder = source->GetHolder();
    CDataUnknown *targetHolder = newChild->GetHolder();
    // Only projects keep their expression groups in an order of their own.
    if (!sourceHolder || !targetHolder || sourceHolder->GetClassId() != ciProject ||
        targetHolder->GetClassId() != ciProject || sourceHolder == targetHolder)
        return;
    const std::vector<XPtr<CDataUnknown>> sourceList = ChildObjectsOf(sourceHolder, ciRefGroup);
    const std::vector<XPtr<CDataUnknown>> targetList = ChildObjectsOf(targetHolder, ciRefGroup);
    std::size_t at = 0;
    while (at < sourceList.size() && sourceList[at].Get() != source)
        ++at;
    if (at >= sourceList.size())
        return;
    std::size_t found = at;
    while (found < targetList.size() && targetList[found]->GetId() != source->GetId())
        ++found;
    if (found >= targetList.size() || found == at)
        return;
    // Swap the entries at `at` and `found` by two moves.
    CDataUnknown *first = targetList[at].Get();
    CDataUnknown *second = targetList[found].Get();
    placeAfter(targetHolder, ciRefGroup, second, at > 0 ? targetList[at - 1].Get() : nullptr);
    placeAfter(targetHolder, ciRefGroup, first,
               found - 1 == at ? second : targetList[found - 1].Get());
}

void CFullCopy::CopyChild(CDataUnknown *newChild, XObj *sourceChild)
{
    CFullCopy copy(fullCopyObjOf(newChild));
    ShareRemap(copy);
    copy.CopyFrom(sourceChild);
}

// ---- CMarkedCopy ----

CMarkedCopy::CMarkedCopy(XObj *target)
    : CFullCopy(target)
{}

void CMarkedCopy::CopyIfMarked(XObj *source)
{
    CDataUnknown *from = dataOf(source);
    if (from && from->IsMarked())
        CopyFrom(source);
}

void CMarkedCopy::CopyChild(CDataUnknown *newChild, XObj *sourceChild)
{
    CMarkedCopy copy(fullCopyObjOf(newChild));
    ShareRemap(copy);
    copy.CopyIfMarked(sourceChild);
}

} // namespace kvx
