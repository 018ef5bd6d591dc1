#include "Corvalin/Factory/ObjectFactory.h"

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Undo/UndoHistory.h"
#include "ImageHelper/StreamMgr.h"
#include "ImageHelper/ZtImgMgr.h"
#include "Smorvale/Model/XIterator.h"

#include <algorithm>
#include <map>
#include <vector>

namespace kvx {

namespace {

using NoticeRegistry = std::map<int, std::vector<const NoticePath *>>;

NoticeRegistry &creationRegistry()
{
    static NoticeRegistry registry;
    return registry;
}

NoticeRegistry &deletionRegistry()
{
    static NoticeRegistry registry;
    return registry;
}

// Only the model's own class range is watched: negative ids and the ids from 4001 to 9999.
constexpr bool isWatchableClassId(int classId)
{
    return classId < 0 || (classId >= 4001 && classId <= 9999);
}

// The children of `node` of one class, counted while the walk uses them.
std::vector<XPtr<CDataUnknown>> factoryChildrenOf(CDataUnknown *node, int classId)
{
    std::vector<XPtr<CDataUnknown>> children;
    XPtr<XIterator> iterator;
    node->GetChildrenWatched(classId, std::addressof(iterator));
    if (!iterator)
        return children;
    XPtr<XObj> element;
    while (iterator->Next(element)) {
        if (CDataUnknown *child = element ? element->AsDataUnknown() : nullptr)
            children.emplace_back(child);
    }
    return children;
}

template <typename Deliver>
void walkPath(CDataUnknown *node, int count, const int *path, const Deliver &deliver)
{
    if (count <= 0 || !path)
        return;
    if (path[0] == 0) {
        if (count < 2)
            return;
        for (auto &child : factoryChildrenOf(node, path[1]))
            walkPath(child.Get(), count, path, deliver);
        count -= 2;
        path += 2;
        if (count <= 0)
            return;
    }
    for (auto &child : factoryChildrenOf(node, path[0])) {
        if (count >= 2)
            walkPath(child.Get(), count - 1, path + 1, deliver);
        else
            deliver(child.Get());
    }
}

// A path starts above the project: a first class id equal to the project's reaches the project
// itself; any other first class id starts with the project's children.
template <typename Deliver>
void walkFromRoot(CDataUnknown *root, int count, const int *path, const Deliver &deliver)
{
    if (count <= 0 || !path || !root)
        return;
    if (path[0] == root->GetClassId()) {
        if (count == 1)
            deliver(root);
        else
            walkPath(root, count - 1, path + 1, deliver);
        return;
    }
    walkPath(root, count, path, deliver);
}

} // namespace

void CDataFactory::RegisterCreationNotice(int watchedClassId, const NoticePath *path)
{
    if (path)
        creationRegistry()[watchedClassId].push_back(path);
}

void CDataFactory::RegisterDeletionNotice(int watchedClassId, const NoticePath *path)
{
    if (path)
        deletionRegistry()[watchedClassId].push_back(path);
}

bool CDataFactory::WatchesDeletionOf(int classId)
{
    return isWatchableClassId(classId) && deletionRegistry().count(classId) != 0;
}

void CDataFactory::UnregisterNotice(const NoticePath *path)
{
    for (NoticeRegistry *registry : {&creationRegistry(), &deletionRegistry()}) {
        for (auto it = registry->begin(); it != registry->end();) {
            std::erase(it->second, path);
            it = it->second.empty() ? registry->erase(it) : std::next(it);
        }
    }
}

CDataFactory::QuietScope::QuietScope(CDataFactory &factory)
    : m_factory(factory)
{
    ++m_factory.m_quiet;
    ++m_factory.m_busy;
}

CDataFactory::QuietScope::~QuietScope()
{
    --m_factory.m_quiet;
    --m_factory.m_busy;
}

bool CDataFactory::AttachFactory()
{
    {
        QuietScope quiet(*this);
        if (!m_cache.AttachDefaults())
            SetResult(10, true); // the failure code of missing default formats
    }
    return !CUndoHistory::IsFailure(GetResult());
}

// Web pictures are downloaded at most this many at a time.
constexpr int projectDownloadLimit = 50;

CDataFactory::CDataFactory()
    : m_cache(*this)
    , m_imageMgr(zt::g_fnCreateImgMgr(nullptr, projectDownloadLimit, false))
{
    if (m_imageMgr) {
        // The manager made its own store and leaves it to us.
        m_pictureStore = m_imageMgr->getStreamMgr();
        m_imageMgr->setNotify(&m_downloads);
    }
}

CDataFactory::~CDataFactory()
{
    if (m_imageMgr) {
        m_imageMgr->setNotify(nullptr);
        m_imageMgr->release(); // its images use the store up to the end
    }
    if (m_pictureStore)
        m_pictureStore->release();
}

void CDataFactory::StartDownloadNotices()
{
    if (m_imageMgr)
        m_imageMgr->setNotify(&m_downloads);
}

void CDataFactory::StopDownloadNotices()
{
    if (m_imageMgr)
        m_imageMgr->setNotify(nullptr);
    m_downloads.Clear();
}

bool CDataFactory::AcceptChild(CDataUnknown *child)
{
    return m_cache.Accept(child);
}

void CDataFactory::RemoveChild(CDataUnknown *child)
{
    XPtr<CDataUnknown> kept(child);
    // Out of the cache, the object is deleted once more so that it keeps its holders.
    if (m_cache.Remove(child))
        Delete(child);
}

void CDataFactory::Finalize()
{
    m_downloads.Clear();
    m_cache.Clear();
    CDataHolder::Finalize();
}

XPtr<CDataUnknown> CDataFactory::GetChild(CDataUnknown *holder, int classId, int id, bool create)
{
    QuietScope quiet(*this);
    if (!holder)
        return {};
    XPtr<XObj> found;
    if (holder->QueryNotified(classId, id, std::addressof(found)) && found)
        return XPtr<CDataUnknown>(found->AsDataUnknown());
    if (!create)
        return {};
    return CreateObject(holder, classId, id, nullptr);
}

int CDataFactory::SetFieldQuiet(CDataUnknown *object, int tag, const void *data, int count)
{
    QuietScope quiet(*this);
    if (object)
        object->ExchAttr(tag, data, count);
    return GetResult();
}

void CDataFactory::DeleteChecked(CDataUnknown *object)
{
    if (!object || object->GetFactory() != this || object->IsDeleted()) {
        SetResult(-6, false);
        return;
    }
    XPtr<CDataUnknown> held(object);
    if (!IsQuiet())
        AnnounceDeleted(object);
    DeleteObject(object);
}

void CDataFactory::RecordChange(CDataUnknown *object, int tag, const void *oldData,
                                const void *newData, int oldCount, int newCount)
{
    NoteModelChange();
    if (!IsRecordingOff())
        RecordFieldChange(object, tag, oldData, newData, oldCount, newCount);
}

bool CDataFactory::RecordChangeOld(CDataUnknown *object, int tag, const void *oldData, int oldCount)
{
    NoteModelChange();
    return IsRecordingOff() || RecordFieldOld(object, tag, oldData, oldCount);
}

void CDataFactory::RecordChangeNew(CDataUnknown *object, int tag, const void *newData, int newCount)
{
    NoteModelChange();
    if (!IsRecordingOff())
        RecordFieldNew(object, tag, newData, newCount);
}

void CDataFactory::RecordChangeShort(CDataUnknown *object, int tag, CDataUnknown *oldRef,
                                     CDataUnknown *newRef)
{
    NoteModelChange();
    if (!IsRecordingOff())
        RecordRefChange(object, tag, oldRef, newRef);
}

void CDataFactory::RecordRefChangeOld(CDataUnknown *object, int tag, CDataUnknown *oldRef)
{
    NoteModelChange();
    if (!IsRecordingOff())
        RecordRefOld(object, tag, oldRef);
}

void CDataFactory::RecordRefChangeNew(CDataUnknown *object, int tag, CDataUnknown *newRef)
{
    NoteModelChange();
    if (!IsRecordingOff())
        RecordRefNew(object, tag, newRef);
}

void CDataFactory::RecordRefSwapped(CDataUnknown *object, int tag, CDataUnknown *newRef,
                                    CDataUnknown *oldRef)
{
    NoteModelChange();
    if (!IsRecordingOff())
        RecordRefChangeReversed(object, tag, newRef, oldRef);
}

void CDataFactory::NoteAttached(CDataUnknown *object)
{
    NoteModelChange();
    if (!IsRecordingOff())
        RecordChildChange(object, -36, nullptr, 0);
}

void CDataFactory::NoteDetaching(CDataUnknown *object)
{
    NoteModelChange();
    if (!IsRecordingOff())
        RecordChildChange(object, -20, nullptr, 0);
}

void CDataFactory::NoteRuleAdded(CDataUnknown *holder, CDataUnknown *rule)
{
    NoteModelChange();
    if (!IsRecordingOff())
        RecordChildChange(holder, -52, rule, 1);
}

void CDataFactory::NoteRuleRemoved(CDataUnknown *holder, CDataUnknown *rule)
{
    NoteModelChange();
    if (!IsRecordingOff())
        RecordChildChange(holder, -52, rule, 0);
}

void CDataFactory::RecordCallbackFront(CDataUnknown *object, std::int32_t context, CallbackFn fn,
                                       std::intptr_t data)
{
    if (!IsRecordingOff())
        RecordCallback(object, context, fn, data);
}

void CDataFactory::FinalizeFront(CDataUnknown *object, XVariant value, bool flag)
{
    NoteModelChange();
    if (!IsRecordingOff())
        DoFinalize(object, value, flag);
}

void CDataFactory::FinalizeJoinedFront(CDataUnknown *object)
{
    NoteModelChange();
    if (!IsRecordingOff())
        DoFinalizeJoined(object);
}

bool CDataFactory::InsertObject(CDataUnknown *object)
{
    NoteModelChange();
    if (!object)
        return false;
    XPtr<CDataUnknown> held(object);
    const bool attached = object->Attach();
    if (attached && !IsRecordingOff())
        NotifyCreated(object);
    return attached;
}

void CDataFactory::DeleteObject(CDataUnknown *object)
{
    NoteModelChange();
    if (!object)
        return;
    XPtr<CDataUnknown> held(object);
    if (!IsRecordingOff())
        NotifyDeleted(object);
    Delete(object);
}

void CDataFactory::RecordObjectChange(CDataUnknown *object, int mask)
{
    NoteModelChange();
    if (!object)
        return;
    XPtr<CDataUnknown> held(object);
    if (!IsRecordingOff())
        NotifyChanged(object, mask);
}

void CDataFactory::RecordObjectChangeOnce(CDataUnknown *object, int mask)
{
    NoteModelChange();
    // A report the step's update holds already would add nothing to it.
    if (!object || m_reportsOnce.Holds(object, mask))
        return;
    XPtr<CDataUnknown> held(object);
    if (!IsRecordingOff() && NotifyChangedKept(object, mask))
        m_reportsOnce.Note(object, mask);
}

void CDataFactory::ForEachOnPath(const NoticePath &path, PathFn fn, int data)
{
    CDataUnknown *root = GetRoot();
    if (!root || !fn)
        return;
    walkFromRoot(root, path.count, path.classIds,
                 [fn, data](CDataUnknown *object) { fn(object, data); });
}

void CDataFactory::ForEachOnPath(const NoticePath &path, PathVisitFn fn, void *context)
{
    CDataUnknown *root = GetRoot();
    if (!root || !fn)
        return;
    walkFromRoot(root, path.count, path.classIds,
                 [fn, context](CDataUnknown *object) { fn(object, context); });
}

void CDataFactory::announce(CDataUnknown *object, bool created)
{
    if (!object)
        return;
    const int classId = object->GetClassId();
    if (!isWatchableClassId(classId))
        return;
    const NoticeRegistry &registry = created ? creationRegistry() : deletionRegistry();
    auto found = registry.find(classId);
    if (found == registry.end())
        return;
    XPtr<CDataUnknown> root(GetRoot());
    XPtr<CDataUnknown> subject(object);
    // A copy: a notified object may register or unregister paths.
    const std::vector<const NoticePath *> paths = found->second;
    for (const NoticePath *path : paths) {
        walkFromRoot(root.Get(), path->count, path->classIds, [&](CDataUnknown *target) {
            if (created)
                target->OnObjectCreated(subject.Get());
            else
                target->OnObjectDeleted(subject.Get());
        });
    }
}

void CDataFactory::AnnounceCreated(CDataUnknown *object)
{
    announce(object, true);
}

void CDataFactory::AnnounceDeleted(CDataUnknown *object)
{
    announce(object, false);
}

} // namespace kvx
