#include "Corvalin/Model/DataHolder.h"

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/ISharedFormats.h"
#include "Platform/DateTime/OleDate.h"

#include <array>
#include <atomic>
#include <cstdint>

namespace kvx {

namespace {

// The registry: the most recently registered creator. Constant-initialised, so creators of any
// library may register during static initialisation in any order.
CDataHolder::Creator *g_firstCreator = nullptr;

// Every change of the registry renews its generation, which outdates every remembered lookup.
// Starts at 1 so that a slot never filled counts as outdated.
std::atomic<std::uint32_t> g_creatorGeneration{1};

// Making an object looks its creator up by class id; the list holds a hundred creators spread
// over the libraries' static data, so each thread remembers the creators it found lately.
struct CreatorLookupSlot
{
    int classId = 0;
    std::uint32_t generation = 0;
    CDataHolder::Creator *creator = nullptr;
};
constexpr std::size_t creatorLookupSlots = 64;
thread_local std::array<CreatorLookupSlot, creatorLookupSlots> t_creatorLookup{};

// The classes that keep an id counter, all starting at 0; rule items start at 1.
constexpr int countedClassIds[] = {
    fciPictureUrl, fciPictureFmt, fciAmountFmt,     fciMoneyFmt, fciLogFont, fciTextFmt,
    fciArrowFmt,   fciLineFmt,    fciBckFmt,        fciBoxFmt,   fciShadow,  fciSubChartFmt,
    fciSpacingFmt, ciBoxLayout6,  ciBoxLayout5,     ciFieldDef,  ciScenario, ciEasyDesign,
    ciBoxDesign,   ciRefGroup,    ciClamping,       ciProfile,   ciReport,   ciIndex,
    ciSummary,     ciOffice,      ciPerson,         ciDrawing,   ciAuxFmt,   ciConstant,
    ciTrackItem,   ciTrackDoing,  ciStagingAreaItem};

// Classes that share the counter of another class.
int idGroupOf(int classId)
{
    switch (classId) {
    case ciSummaryItem:
    case ciProfileItem:
        return ciFieldDef;
    case ciCriteria:
        return ciRefGroup;
    case ciHierarchy:
    case ciRecord:
    case ciChart:
    case ciPosition:
        return -9;
    default:
        return classId;
    }
}

// Ids that the file format gives a meaning of their own and that a constant never gets.
constexpr bool isReservedConstantId(int id)
{
    return id == 100 || id == 0x4C455208 || id == 0x53424108;
}

} // namespace

CDataHolder::Creator::Creator(int classId, std::size_t, const char *, EJoin join)
    : m_classId(classId)
{
    if (!IsRegistrableClassId(classId) || (join == EJoin::Unique && FindCreator(classId)))
        return;
    // The newest creator is found first, so a stand-in hides the creator it replaces.
    m_next = g_firstCreator;
    g_firstCreator = this;
    m_registered = true;
    g_creatorGeneration.fetch_add(1, std::memory_order_relaxed);
}

CDataHolder::Creator::~Creator()
{
    if (!m_registered)
        return;
    for (Creator **link = &g_firstCreator; *link; link = &(*link)->m_next) {
        if (*link == this) {
            *link = m_next;
            break;
        }
    }
    m_registered = false;
    g_creatorGeneration.fetch_add(1, std::memory_order_relaxed);
}

bool CDataHolder::Creator::Deliver(CDataUnknown *made, XPtr<CDataUnknown> *out)
{
    XPtr<CDataUnknown> held(made);
    if (out)
        *out = std::move(held);
    return made != nullptr;
}

bool CDataHolder::Creator::IsProjectHolder(CDataUnknown *holder)
{
    return holder && holder->GetClassId() == ciProject;
}

const CDataHolder::Creator *CDataHolder::FirstCreator()
{
    return g_firstCreator;
}

const CDataHolder::Creator *CDataHolder::FindCreator(int classId)
{
    for (const Creator *creator = g_firstCreator; creator; creator = creator->Next()) {
        if (creator->ClassId() == classId)
            return creator;
    }
    return nullptr;
}

bool CDataHolder::CreateByClass(CDataUnknown *holder, int classId, int id, XPtr<CDataUnknown> *out)
{
    const std::uint32_t generation = g_creatorGeneration.load(std::memory_order_relaxed);
    CreatorLookupSlot &slot =
        t_creatorLookup[static_cast<std::uint32_t>(classId) % creatorLookupSlots];
    if (slot.generation != generation || slot.classId != classId) {
        Creator *found = g_firstCreator;
        while (found && found->m_classId != classId)
            found = found->m_next;
        slot = CreatorLookupSlot{classId, generation, found};
    }
    return slot.creator && slot.creator->Create(holder, id, out);
}

CDataHolder::CDataHolder()
    : CDataUnknown(nullptr, 0)
{
    setOwnFactory(this);
    for (int classId : countedClassIds)
        m_idCounters.emplace(classId, 0);
    m_idCounters.emplace(ciClampingItem, 1);
}

CDataHolder::~CDataHolder() = default;

int *CDataHolder::counterOf(int classId) const
{
    CounterHint &hint = m_counterHints[static_cast<std::uint32_t>(classId) % counterHintCount];
    if (!hint.known || hint.classId != classId) {
        auto found = m_idCounters.find(idGroupOf(classId));
        int *counter = found == m_idCounters.end() ? nullptr : const_cast<int *>(&found->second);
        hint = CounterHint{classId, counter, true};
    }
    return hint.counter;
}

int CDataHolder::NextId(int classId) const
{
    const int *counter = counterOf(classId);
    if (!counter)
        return -1;
    int next = *counter;
    if (classId == ciConstant && isReservedConstantId(next))
        ++next;
    return next;
}

void CDataHolder::NoteId(int classId, int id)
{
    int *counter = counterOf(classId);
    if (counter && id >= *counter && id < INT_MAX)
        *counter = id + 1;
}

void CDataHolder::NoteBoxNumber(int index, int n)
{
    if (index == 0 && n >= m_boxNumber && n < INT_MAX)
        m_boxNumber = n + 1;
}

int CDataHolder::GetBoxNumber(int index) const
{
    return index == 0 ? m_boxNumber : -1;
}

bool CDataHolder::AttachObject(CDataUnknown *object)
{
    if (!object)
        return false;
    XPtr<CDataUnknown> held(object);
    const bool attached = object->Attach();
    if (attached && !IsRecordingOff())
        NotifyCreated(object);
    if (attached && !IsQuiet())
        AnnounceCreated(object);
    return attached;
}

void CDataHolder::DetachObject(CDataUnknown *object)
{
    if (!object)
        return;
    XPtr<CDataUnknown> held(object);
    if (!IsQuiet())
        AnnounceDeleted(object);
    if (!IsRecordingOff())
        NotifyDeleted(object);
    Delete(object);
}

void CDataHolder::AnnounceCreated(CDataUnknown *)
{}
void CDataHolder::AnnounceDeleted(CDataUnknown *)
{}
void CDataHolder::NotifyAccess(CDataUnknown *, int)
{}
double CDataHolder::CurrentDate()
{
    return SystemDate();
}

double CDataHolder::SystemDate()
{
    return zt::platform::oleDateToday();
}

CDataCacher *CDataHolder::GetCache()
{
    return nullptr;
}

ISharedFormats *CDataHolder::SharedFormats()
{
    return nullptr;
}

XPtr<CDataUnknown> CDataHolder::GetCached(XObj *prototype, int classId)
{
    ISharedFormats *cache = SharedFormats();
    return cache ? cache->GetCached(prototype, classId) : XPtr<CDataUnknown>();
}

void CDataHolder::NotifyCreated(CDataUnknown *)
{}
void CDataHolder::NotifyDeleted(CDataUnknown *)
{}
void CDataHolder::NotifyDeletedUnfiled(CDataUnknown *object)
{
    NotifyDeleted(object);
}

void CDataHolder::NotifyDeletedLater(CDataUnknown *holder, int, int, DeletedLaterFn list)
{
    std::vector<XPtr<CDataUnknown>> made;
    if (holder && list)
        list(holder, made);
    for (const XPtr<CDataUnknown> &object : made)
        NotifyDeletedUnfiled(object.Get());
}

CDataUnknown *CDataHolder::GetRoot()
{
    return this;
}

XPtr<CDataUnknown> CDataHolder::CreateObject(CDataUnknown *holder, int classId, int id,
                                             CDataUnknown *existing)
{
    if (existing && existing->GetFactory() == this) {
        if (AttachObject(existing))
            return XPtr<CDataUnknown>(existing);
    } else if (!existing && holder && holder->GetFactory() == this) {
        XPtr<CDataUnknown> made;
        // Shared formats under the project are made by the cache, which keeps their ids.
        ISharedFormats *cache = SharedFormats();
        if (holder == GetRoot() && cache && cache->IsCachedClass(classId))
            cache->CreateCachedById(classId, id, std::addressof(made));
        else
            CreateByClass(holder, classId, id, std::addressof(made));
        if (made && AttachObject(made.Get()))
            return made;
    }
    if (!IsRecordingOff())
        SetResult(-6, false);
    return {};
}

XProject *CDataHolder::GetProject()
{
    return nullptr;
}

bool CDataHolder::IsRecordingOff()
{
    return false;
}

bool CDataHolder::IsQuiet()
{
    return false;
}

void CDataHolder::SetResult(int code, bool force)
{
    if (force || m_result == 0)
        m_result = code;
}

void CDataHolder::RegisterKey(XObject *)
{}
void CDataHolder::UnregisterKey(XObject *)
{}

} // namespace kvx
