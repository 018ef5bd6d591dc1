#include "Corvalin/Copy/CopyStorage.h"

#include "Corvalin/Cache/FormatCache.h"
#include "Corvalin/Copy/FullCopy.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Undo/UndoHistory.h"
#include "Smorvale/Model/XCommand.h"

#include <cstdint>

namespace kvx {

namespace {

class CCopyStorageUnmark final : public XDataAction
{
public:
    void Apply(CDataUnknown *object) override { object->SetMark(false); }
};

CDataUnknown *copyStorageDataOf(XObj *object)
{
    return object ? object->AsDataUnknown() : nullptr;
}

XObj *copyStorageObjOf(CDataUnknown *object)
{
    return static_cast<XObject *>(object);
}

/// The project `object` is or belongs to, as the root of its objects; null for none.
CDataUnknown *copyStorageProjectOf(XObj *object)
{
    CProjectServices *project = ProjectOf(copyStorageDataOf(object));
    return project ? &project->Root() : nullptr;
}

bool copyStorageBrackets(int classId)
{
    return classId == ciChart || classId == ciBoxLayout6;
}

} // namespace

CCopyStorage::CCopyStorage(XObj *source, bool unmarkFirst, XObj *destination)
{
    m_source = XPtr<CDataUnknown>(copyStorageProjectOf(source));
    if (!m_source) {
        m_status = statusRefused;
    } else if (unmarkFirst) {
        CCopyStorageUnmark unmark;
        m_source->forAllData(unmark);
    }
    if (m_status == 0) {
        m_destination = XPtr<CDataUnknown>(copyStorageProjectOf(destination));
        if (m_destination.Get() == m_source.Get()) {
            m_destination.Release(); // a project is not copied into itself
            m_status = statusRefused;
        } else if (!m_destination) {
            // The new project is served by the source's application services.
            m_destination = SourceServices()->Document().MakeProjectAlike();
            if (!m_destination)
                m_status = statusNoProject;
        }
    }
    if (m_destination && m_status == 0) {
        DestinationServices()->Steps().BeginBatch();
        m_batchOpen = true;
    }
    m_marker = std::make_unique<CMarker>(this, currentFileVersion);
    m_sourceRoot = m_source.Get();
    m_cursor = m_destination.Get();
}

CCopyStorage::~CCopyStorage()
{
    if (m_batchOpen)
        DestinationServices()->Steps().EndBatch();
    m_marker.reset();
}

CProjectServices *CCopyStorage::SourceServices() const
{
    return ProjectOf(m_source.Get());
}

CProjectServices *CCopyStorage::DestinationServices() const
{
    return ProjectOf(m_destination.Get());
}

CDataUnknown *CCopyStorage::Beginning() const
{
    return m_marker->GetBeginning();
}

CDataUnknown *CCopyStorage::Origin() const
{
    return m_marker->GetOrigin();
}

bool CCopyStorage::IsSharedFormatClass(int classId) const
{
    CDataCacher *cache = m_source ? SourceServices()->Factory().GetCache() : nullptr;
    return cache && cache->IsCachedClass(classId);
}

bool CCopyStorage::IsProjectCollectionClass(int classId)
{
    switch (classId) {
    case ciCriteria:
    case ciConstant:
    case ciRefGroup:
    case ciProfile:
    case ciReport:
    case ciIndex:
    case ciSummary:
        return true;
    default:
        return false;
    }
}

bool CCopyStorage::IsSourceChartOrder(int tag) const
{
    CDataUnknown *cursor = m_cursor;
    return tag == chartOrderChartsTag && cursor && cursor->GetClassId() == ciChartCache &&
           cursor->GetHolder() && cursor->GetHolder()->GetClassId() == ciScenario;
}

void CCopyStorage::MarkObject(XObj *object)
{
    if (IsResultSuccess(m_status))
        m_marker->MarkUnlessMarked(object);
}

void CCopyStorage::Add(XObj *object)
{
    MarkObject(object);
}

int CCopyStorage::Finish(XPtr<XProject> *out)
{
    if (!IsResultSuccess(m_status))
        return m_status;
    m_sourceRoot = m_source.Get();
    m_cursor = m_destination.Get();
    m_frames.clear();
    m_copyWalk = true;
    CDataFactory &destination = DestinationServices()->Factory();
    const bool failedBefore = CUndoHistory::IsFailure(destination.GetResult());
    m_marker->WalkNested(copyStorageObjOf(m_sourceRoot));
    m_copyWalk = false;
    // An object the destination could not make stops its commands: the copy is incomplete.
    if (const int result = destination.GetResult();
        !failedBefore && CUndoHistory::IsFailure(result))
        m_status = result;
    if (out && IsResultSuccess(m_status))
        *out = XPtr<XProject>(&DestinationServices()->Project());
    return m_status;
}

CDataUnknown *CCopyStorage::CounterpartUnderCursor(int classId, int id)
{
    CDataUnknown *cursor = m_cursor;
    XPtr<CDataUnknown> found;
    PrepareOwnChild(cursor, classId, id);
    if (FindChildObject(cursor, classId, id, &found))
        return found.Get();
    DestinationServices()->Project().ExecuteCommand(
        XCommand(copyStorageObjOf(cursor), classId, id));
    FindChildObject(cursor, classId, id, &found);
    return found.Get();
}

bool CCopyStorage::BeginObject(int classId, int id, bool nested)
{
    if (!nested || !m_copyWalk)
        return true;
    CDataUnknown *source = Beginning();
    if (m_frames.empty() && source == m_sourceRoot) {
        m_frames.push_back({}); // the project itself: the cursor is its counterpart
        return true;
    }
    // Unmarked objects are walked through to their marked descendants, without a copy.
    CDataUnknown *made =
        source && source->IsMarked() && m_cursor ? CounterpartUnderCursor(classId, id) : nullptr;
    EnterObject(made);
    return true;
}

void CCopyStorage::EnterObject(CDataUnknown *made)
{
    if (!made) {
        m_frames.push_back({});
        return;
    }
    m_frames.push_back({true, m_cursor, made});
    m_cursor = made;
    if (copyStorageBrackets(made->GetClassId()))
        if (CDataHolder *factory = made->GetFactory())
            factory->BeginObjectCopy(made);
}

CDataUnknown *CCopyStorage::Entered() const
{
    return m_frames.empty() ? nullptr : m_frames.back().entered;
}

void CCopyStorage::WriteField(int tag, const void *data, int count)
{
    if (tag == endOfAttributesTag || !m_copyWalk || m_frames.empty() || !m_frames.back().moved ||
        IsSourceChartOrder(tag))
        return;
    m_cursor->ExchAttr(tag, data, count);
}

void CCopyStorage::EndObject(int, int, bool nested)
{
    if (!nested || !m_copyWalk || m_frames.empty())
        return;
    const Frame frame = m_frames.back();
    m_frames.pop_back();
    if (!frame.moved)
        return;
    if (copyStorageBrackets(m_cursor->GetClassId()))
        if (CDataHolder *factory = m_cursor->GetFactory())
            factory->EndObjectCopy(m_cursor);
    m_cursor = frame.previous;
}

} // namespace kvx
