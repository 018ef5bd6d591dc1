#include "Corvalin/Cache/FormatCache.h"

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Smorvale/Model/XVariant.h"

#include <utility>

namespace kvx {

namespace {

// A format object of the class hashes itself.
bool hashOwnClass(XObj *prototype, int classId, std::size_t &hash)
{
    CDataUnknown *object = prototype ? prototype->AsDataUnknown() : nullptr;
    CDataCached *cached = object ? object->AsCached() : nullptr;
    if (!cached || cached->GetClassId() != classId)
        return false;
    hash = cached->HashKey();
    return true;
}

// The lowest-id object of a class equal to `prototype`, whose hash is `hash`; null for none.
template <class Index, class Objects>
XPtr<CDataUnknown> equalIn(const Index &index, const Objects &objects, XObj *prototype,
                           std::size_t hash)
{
    auto bucket = index.find(hash);
    if (bucket != index.end()) {
        for (int id : bucket->second) { // ascending: the lowest equal id wins
            CDataCached *candidate = objects.at(id).Get();
            if (candidate->IsEqual(prototype))
                return XPtr<CDataUnknown>(candidate);
        }
    }
    return {};
}

std::map<int, CDataCacher::PrototypeHashFn> &hashRegistry()
{
    static std::map<int, CDataCacher::PrototypeHashFn> registry;
    return registry;
}

std::map<int, CDataCacher::DefaultMakerFn> &defaultMakers()
{
    static std::map<int, CDataCacher::DefaultMakerFn> makers;
    return makers;
}

} // namespace

void CDataCacher::RegisterPrototypeHash(int classId, PrototypeHashFn hashFn)
{
    hashRegistry()[classId] = hashFn;
}

CDataCacher::PrototypeHashFn CDataCacher::RegisteredPrototypeHash(int classId)
{
    auto found = hashRegistry().find(classId);
    return found == hashRegistry().end() ? nullptr : found->second;
}

bool CDataCacher::RegisterDefaultMaker(int classId, DefaultMakerFn maker)
{
    return maker && defaultMakers().emplace(classId, maker).second;
}

const std::vector<int> &CDataCacher::DefaultCachedClasses()
{
    // Purging runs in this order: layouts first, whose objects refer to other formats.
    static const std::vector<int> classes = {
        ciBoxLayout6, ciBoxLayout5, fciSubChartFmt, fciSpacingFmt, fciPictureFmt,
        fciAmountFmt, fciMoneyFmt,  fciArrowFmt,    fciLineFmt,    fciLogFont,
        fciTextFmt,   fciBckFmt,    fciBoxFmt,      fciShadow,     fciPictureUrl};
    return classes;
}

CDataCacher::CDataCacher(CDataHolder &factory)
    : m_factory(factory)
    , m_defaultClasses(DefaultObjectClasses())
{
    for (int classId : DefaultCachedClasses())
        AddCachedClass(classId);
}

CDataCacher::~CDataCacher()
{
    Clear();
}

void CDataCacher::AddCachedClass(int classId, PrototypeHashFn hashFn)
{
    ++m_changes;
    auto [it, added] = m_classes.try_emplace(classId);
    if (!hashFn)
        hashFn = RegisteredPrototypeHash(classId);
    it->second.hashFn = hashFn ? hashFn : &hashOwnClass;
    if (added)
        m_order.push_back(classId);
}

bool CDataCacher::IsCachedClass(int classId) const
{
    return m_classes.count(classId) != 0;
}

CDataCacher::ClassEntry *CDataCacher::entryOf(int classId)
{
    auto found = m_classes.find(classId);
    return found == m_classes.end() ? nullptr : &found->second;
}

const CDataCacher::ClassEntry *CDataCacher::entryOf(int classId) const
{
    auto found = m_classes.find(classId);
    return found == m_classes.end() ? nullptr : &found->second;
}

XPtr<CDataUnknown> CDataCacher::FindCached(XObj *prototype, int classId) const
{
    const ClassEntry *entry = entryOf(classId);
    std::size_t hash = 0;
    if (!entry || !prototype || !entry->hashFn(prototype, classId, hash))
        return {};
    return equalIn(entry->index, entry->objects, prototype, hash);
}

XPtr<CDataUnknown> CDataCacher::GetCached(XObj *prototype, int classId)
{
    ClassEntry *entry = entryOf(classId);
    std::size_t hash = 0;
    if (!entry || !prototype || !entry->hashFn(prototype, classId, hash))
        return {};
    // Hashed once: FindCached would find the entry and hash the prototype again.
    if (XPtr<CDataUnknown> found = equalIn(entry->index, entry->objects, prototype, hash))
        return found;

    XPtr<CDataUnknown> made;
    if (!CreateCachedById(classId, -1, std::addressof(made)) || !made)
        return {};
    XVariant value;
    value.SetObject(prototype);
    made->SetValue(value);
    if (!made->Attach())
        return {};
    return made;
}

bool CDataCacher::CreateCachedById(int classId, int id, XPtr<CDataUnknown> *out)
{
    XPtr<CDataUnknown> discarded;
    if (!out)
        out = std::addressof(discarded);
    *out = nullptr;
    ClassEntry *entry = entryOf(classId);
    if (!entry || (id != -1 && entry->objects.count(id)))
        return false;
    if (id == -1)
        id = entry->nextId;
    if (id < 0 || !CDataHolder::CreateByClass(m_factory.GetRoot(), classId, id, out) || !*out)
        return false;
    // Ids of a class only grow.
    if (id < INT_MAX && entry->nextId <= id)
        entry->nextId = id + 1;
    return true;
}

bool CDataCacher::Accept(CDataUnknown *object)
{
    ClassEntry *entry = object ? entryOf(object->GetClassId()) : nullptr;
    CDataCached *cached = object ? object->AsCached() : nullptr;
    if (!entry || !cached || entry->objects.count(object->GetId()))
        return false;
    const int id = object->GetId();
    ++m_changes;
    // Below the class's highest id it could be the lowest equal object of a value.
    if (!entry->objects.empty() && id < entry->objects.rbegin()->first)
        m_kept.reset();
    entry->objects.emplace(id, XPtr<CDataCached>(cached));
    const std::size_t hash = cached->HashKey();
    entry->index[hash].insert(id);
    entry->hashOfId[id] = hash;
    if (id < INT_MAX && entry->nextId <= id)
        entry->nextId = id + 1;
    return true;
}

void CDataCacher::unindex(ClassEntry &entry, int id)
{
    auto hashed = entry.hashOfId.find(id);
    if (hashed == entry.hashOfId.end())
        return;
    auto bucket = entry.index.find(hashed->second);
    if (bucket != entry.index.end()) {
        bucket->second.erase(id);
        if (bucket->second.empty())
            entry.index.erase(bucket);
    }
    entry.hashOfId.erase(hashed);
}

bool CDataCacher::Remove(CDataUnknown *object)
{
    ClassEntry *entry = object ? entryOf(object->GetClassId()) : nullptr;
    if (!entry)
        return false;
    auto found = entry->objects.find(object->GetId());
    if (found == entry->objects.end() || found->second.Get() != object)
        return false;
    if (m_derived)
        m_derived->Forget();
    m_kept.reset();
    ++m_changes;
    XPtr<CDataCached> kept = std::move(found->second);
    unindex(*entry, object->GetId());
    entry->objects.erase(found);
    return true;
}

void CDataCacher::Reindex(CDataUnknown *object)
{
    ClassEntry *entry = object ? entryOf(object->GetClassId()) : nullptr;
    if (!entry)
        return;
    auto found = entry->objects.find(object->GetId());
    if (found == entry->objects.end() || found->second.Get() != object)
        return; // not filed (yet): Accept indexes it
    const int id = object->GetId();
    m_kept.reset();
    unindex(*entry, id);
    const std::size_t hash = found->second->HashKey();
    entry->index[hash].insert(id);
    entry->hashOfId[id] = hash;
}

void CDataCacher::PurgeUnused()
{
    for (int classId : m_order) {
        ClassEntry *entry = entryOf(classId);
        std::vector<XPtr<CDataCached>> unused;
        for (auto &[id, object] : entry->objects) {
            if (object->GetRefCount() < 2)
                unused.push_back(object);
        }
        for (auto &object : unused)
            CDataUnknown::Delete(object.Get());
    }
}

void CDataCacher::Clear()
{
    ++m_changes;
    m_kept.reset();
    m_derived.reset();
    m_defaults.clear();
    for (auto &[classId, entry] : m_classes) {
        std::map<int, XPtr<CDataCached>> objects = std::move(entry.objects);
        entry.objects.clear();
        entry.index.clear();
        entry.hashOfId.clear();
        objects.clear();
    }
    ++m_changes; // and once more for what was asked while the objects left
}

const std::vector<int> &CDataCacher::DefaultObjectClasses()
{
    // A class without a registered creator is passed over by AttachDefaults: the box layout and
    // the layout root have none yet. The sub-chart, amount and money formats take their values
    // from the project's environment.
    static const std::vector<int> classes = {fciSubChartFmt, fciPictureUrl, ciBoxLayout5,
                                             ciBoxLayout6,   fciAmountFmt,  fciMoneyFmt,
                                             fciArrowFmt};
    return classes;
}

void CDataCacher::SetDefaultObjectClasses(std::vector<int> classes)
{
    m_defaultClasses = std::move(classes);
}

bool CDataCacher::AttachDefaults()
{
    m_kept.reset();
    for (int classId : m_defaultClasses) {
        if (!CDataHolder::FindCreator(classId))
            continue; // no objects of this class yet
        if (DefaultOf(classId) && Find(classId, 0) == DefaultOf(classId))
            continue; // attached again: the default made before stays
        XPtr<CDataUnknown> made;
        if (!makeDefault(classId, made))
            return false;
        CDataCached *cached = made ? made->AsCached() : nullptr;
        if (!cached)
            return false;
        m_defaults[classId] = XPtr<CDataCached>(cached);
        if (!made->Attach())
            return false;
    }
    return true;
}

bool CDataCacher::makeDefault(int classId, XPtr<CDataUnknown> &made)
{
    const auto maker = defaultMakers().find(classId);
    if (maker == defaultMakers().end())
        return CreateCachedById(classId, 0, std::addressof(made)) && made;
    ClassEntry *entry = entryOf(classId);
    if (!entry || entry->objects.count(0))
        return false;
    made = maker->second(m_factory.GetRoot(), 0, m_environment.get());
    if (!made)
        return false;
    if (entry->nextId <= 0)
        entry->nextId = 1;
    return true;
}

void CDataCacher::SetEnvironment(std::shared_ptr<const XEnvironment> environment)
{
    m_kept.reset();
    m_environment = std::move(environment);
}

void CDataCacher::DetachDefaults()
{
    ++m_changes;
    m_kept.reset();
    m_defaults.clear();
    for (auto &[classId, entry] : m_classes) {
        if (classId == -19 || classId == 4010)
            continue;
        std::map<int, XPtr<CDataCached>> objects = std::move(entry.objects);
        entry.objects.clear();
        entry.index.clear();
        entry.hashOfId.clear();
        // Objects that hold resources of the project (pictures in its store) let them go.
        for (auto &[id, object] : objects) {
            if (object->GetState() & dsAttached)
                object->Detach();
        }
        objects.clear();
    }
    ++m_changes; // and once more for what was asked while the objects left
}

void CDataCacher::RestoreDefaults()
{
    m_kept.reset();
    for (int classId : m_order) {
        ClassEntry *entry = entryOf(classId);
        CDataCached *kept = DefaultOf(classId);
        std::vector<XPtr<CDataCached>> dropped;
        for (auto &[id, object] : entry->objects) {
            if (object.Get() != kept)
                dropped.push_back(object);
        }
        // Each leaves its container through the root's RemoveChild.
        for (auto &object : dropped)
            CDataUnknown::Delete(object.Get());
        if (kept && Find(classId, 0) != kept)
            kept->Attach();
    }
}

CDataCached *CDataCacher::DefaultOf(int classId) const
{
    auto found = m_defaults.find(classId);
    return found == m_defaults.end() ? nullptr : found->second.Get();
}

CDataCached *CDataCacher::Find(int classId, int id) const
{
    const ClassEntry *entry = entryOf(classId);
    if (!entry)
        return nullptr;
    auto found = entry->objects.find(id);
    return found == entry->objects.end() ? nullptr : found->second.Get();
}

std::vector<CDataCached *> CDataCacher::ObjectsOf(int classId) const
{
    std::vector<CDataCached *> objects;
    if (const ClassEntry *entry = entryOf(classId)) {
        objects.reserve(entry->objects.size());
        for (const auto &[id, object] : entry->objects)
            objects.push_back(object.Get());
    }
    return objects;
}

std::size_t CDataCacher::Count(int classId) const
{
    const ClassEntry *entry = entryOf(classId);
    return entry ? entry->objects.size() : 0;
}

int CDataCacher::NextIdOf(int classId) const
{
    const ClassEntry *entry = entryOf(classId);
    return entry ? entry->nextId : -1;
}

} // namespace kvx
