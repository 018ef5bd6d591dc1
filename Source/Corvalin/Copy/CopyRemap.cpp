#include "Corvalin/Copy/CopyRemap.h"

#include "Corvalin/Cache/DataCached.h"
#include "Corvalin/Cache/FormatCache.h"
#include "Corvalin/Copy/ChartCopySupport.h"
#include "Corvalin/Copy/CopyPersonValues.h"
#include "Corvalin/Copy/FullCopy.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/RecacheMap.h"
#include "Smorvale/Expression/ExprResolvers.h"
#include "Smorvale/Model/XAction.h"

#include <unordered_set>

namespace kvx {

namespace {

XObj *copyRemapObjOf(CDataUnknown *object)
{
    return static_cast<XObject *>(object);
}

// Collects the objects a copied object refers to (its children are copied objects of their
// own and are not followed).
class CCopyRemapReferences final : public XAction
{
public:
    explicit CCopyRemapReferences(std::unordered_set<CDataUnknown *> &found)
        : m_found(found)
    {}
    void OnReference(XObj *object) override
    {
        if (CDataUnknown *data = object ? object->AsDataUnknown() : nullptr)
            m_found.insert(data);
    }
    void OnField(int, const void *, int) override {}
    void OnLazyValue(XOnDmnd *) override {}
    void OnChild(XObj *) override {}
    const int *GetVersion() override { return nullptr; }

private:
    std::unordered_set<CDataUnknown *> &m_found;
};

} // namespace

CCopyRemap::CCopyRemap() = default;

CCopyRemap::~CCopyRemap() = default;

void CCopyRemap::pair(CDataUnknown *source, CDataUnknown *target)
{
    m_map.Add(source, target);
    if (target)
        m_map.Add(target, target);
}

void CCopyRemap::NoteCopied(CDataUnknown *source, CDataUnknown *target)
{
    if (!source || !target)
        return;
    if (m_handled.Insert(target)) {
        m_copied.emplace_back(target);
        if (source->GetClassId() == ciRecord)
            m_records.emplace_back(XPtr<CDataUnknown>(source), XPtr<CDataUnknown>(target));
    }
    m_handled.Insert(source);
    pair(source, target);
}

CDataUnknown *CCopyRemap::CounterpartOf(CDataUnknown *source)
{
    return Recached(m_map, source);
}

void CCopyRemap::BringReference(CDataUnknown *reference, CDataUnknown *targetSide)
{
    if (!reference || !targetSide || m_handled.Contains(reference))
        return;
    CDataHolder *factory = targetSide->GetFactory();
    if (!factory)
        return;
    const int classId = reference->GetClassId();
    CDataUnknown *targetScenario = copyScenarioOf(targetSide);
    const bool samePlace = reference->GetFactory() == factory &&
                           (classId != ciPerson || reference->GetHolder() == targetScenario);
    if (samePlace) {
        // An object the target reaches already: it stays.
        m_handled.Insert(reference);
        m_map.Add(reference, reference);
        return;
    }
    CDataCacher *cache = factory->GetCache();
    if (cache && cache->IsCachedClass(classId)) {
        bringFormat(reference, targetSide);
    } else if (classId == ciFieldDef && m_fieldAssigner) {
        // The assigner's partner serves; a field without one is dropped with what names it.
        m_handled.Insert(reference);
        XPtr<CDataUnknown> partner;
        const long id = TargetFieldId(reference->GetId());
        if (id >= 0 && FindChildObject(factory->GetRoot(), ciFieldDef, int(id), &partner))
            pair(reference, partner.Get());
        else
            m_map.Add(reference, nullptr);
    } else if (classId == ciFieldDef) {
        bringOwned(reference, factory->GetRoot());
    } else if (classId == ciPerson) {
        bringPerson(reference, targetScenario);
    }
    // Anything else is either copied itself (and noted) or has no place in the target: the
    // remap drops what still names it.
}

long CCopyRemap::TargetFieldId(long sourceId) const
{
    return m_fieldAssigner ? m_fieldAssigner->GetAssoc(sourceId) : sourceId;
}

void CCopyRemap::bringFormat(CDataUnknown *format, CDataUnknown *targetSide)
{
    m_handled.Insert(format);
    CDataHolder *factory = targetSide->GetFactory();
    CDataCacher *cache = factory->GetCache();
    const int classId = format->GetClassId();
    const int id = format->GetId();
    XObj *asPrototype = copyRemapObjOf(format);
    CDataCached *atId = cache->Find(classId, id);
    if (atId && atId->IsEqual(asPrototype)) {
        pair(format, atId);
        return;
    }
    // An equal format of the target serves: each format arrives once.
    XPtr<CDataUnknown> equal;
    for (CDataCached *candidate : cache->ObjectsOf(classId)) {
        if (candidate->IsEqual(asPrototype)) {
            equal = XPtr<CDataUnknown>(candidate);
            break;
        }
    }
    if (!equal) {
        // Made under the source's id when the target has it free, so that it resolves.
        if (!CreateChildObject(factory->GetRoot(), classId, &equal, atId ? -1 : id)) {
            m_map.Add(format, nullptr);
            return;
        }
        // Through the remap: a format may refer to formats of its own (a background to its
        // picture, whose data comes along with it).
        CFullCopy copy(copyRemapObjOf(equal.Get()));
        copy.SetRemap(this);
        copy.CopyFrom(asPrototype);
    }
    pair(format, equal.Get());
    if (equal->GetId() == id)
        return;
    if (atId) {
        // The id names another format in the target: what resolves to it is moved over.
        m_map.Add(atId, equal.Get());
        return;
    }
    // The id names nothing in the target: a stand-in equal to the source lets it resolve
    // until the remap (and keeps the look of an object that cannot remap).
    XPtr<CDataUnknown> standIn;
    if (CreateChildObject(factory->GetRoot(), classId, &standIn, id)) {
        CFullCopy copy(copyRemapObjOf(standIn.Get()));
        copy.CopyFrom(asPrototype);
        m_map.Add(standIn.Get(), equal.Get());
        m_standIns.push_back(standIn);
    }
}

void CCopyRemap::bringOwned(CDataUnknown *object, CDataUnknown *targetHolder)
{
    m_handled.Insert(object);
    if (!targetHolder)
        return;
    const int classId = object->GetClassId();
    XPtr<CDataUnknown> counterpart;
    if (FindChildObject(targetHolder, classId, object->GetId(), &counterpart)) {
        // The target's own object of that id serves (a field definition, a person the copy
        // brought already).
        pair(object, counterpart.Get());
        return;
    }
    if (!CreateChildObject(targetHolder, classId, &counterpart, object->GetId()))
        return;
    CFullCopy copy(copyRemapObjOf(counterpart.Get()));
    copy.SetRemap(this);
    copy.CopyFrom(copyRemapObjOf(object));
}

void CCopyRemap::bringPerson(CDataUnknown *person, CDataUnknown *targetScenario)
{
    m_handled.Insert(person);
    if (!targetScenario)
        return;
    // A person of that id in the target is someone else: the copy takes a new id then, as it
    // does inside one project, where ids are the project's.
    XPtr<CDataUnknown> taken;
    FindChildObject(targetScenario, ciPerson, person->GetId(), &taken);
    const bool newId = taken || person->GetFactory() == targetScenario->GetFactory();
    XPtr<CDataUnknown> counterpart;
    if (!CreateChildObject(targetScenario, ciPerson, &counterpart, newId ? -1 : person->GetId()))
        return;
    CFullCopy copy(copyRemapObjOf(counterpart.Get()));
    copy.SetRemap(this);
    copy.CopyFrom(copyRemapObjOf(person));
    // A record that names the person by id finds the target's person of that id: it is
    // redirected to the copy. A person this copy made earlier (under a new id that happens to
    // be this one's) is another copied person, and keeps its own records.
    if (taken && !m_handled.Contains(taken.Get()))
        m_map.Add(taken.Get(), counterpart.Get());
}

void CCopyRemap::relinkPersons()
{
    // A record names its person by id: where the copy gave the person a new id the record
    // found none or another one, and is linked to the copy here.
    for (const auto &[source, target] : m_records) {
        auto *from = source ? source->AsRecord() : nullptr;
        auto *to = target ? target->AsRecord() : nullptr;
        const int sourcePerson = from ? from->PersonId() : -1;
        if (!to || sourcePerson == -1)
            continue;
        XPtr<XChPerson> person;
        from->GetPerson(&person);
        CDataUnknown *copy = CounterpartOf(person ? person->AsDataUnknown() : nullptr);
        if (copy && copy->GetClassId() == ciPerson && to->PersonId() != copy->GetId()) {
            const std::int32_t id = copy->GetId();
            to->ExchAttr(CRecord::personTag, &id, 0);
        }
    }
}

void CCopyRemap::Finish()
{
    relinkPersons();
    for (const XPtr<CDataUnknown> &copied : m_copied)
        copied->RemapRefs(m_map);
    // A stand-in goes unless a copied object still refers to it.
    std::unordered_set<CDataUnknown *> stillReferred;
    if (!m_standIns.empty()) {
        CCopyRemapReferences references(stillReferred);
        for (const XPtr<CDataUnknown> &copied : m_copied)
            copied->WriteFields(references);
    }
    for (const XPtr<CDataUnknown> &standIn : m_standIns) {
        CDataFactory *factory = standIn->GetDataFactory();
        if (factory && !standIn->IsDeleted() && !stillReferred.count(standIn.Get()))
            factory->DeleteObject(standIn.Get());
    }
    m_copied.clear();
    m_records.clear();
    m_standIns.clear();
    m_handled.Clear();
    m_personValues.reset();
}

} // namespace kvx
