#pragma once

// CDataHolder: the part of the project's object factory that every project shares: the class
// registry through which all persistent objects are made, the id counters of the id groups,
// the result code of the running step, and the attaching and detaching of objects with their
// creation and deletion notices. The factory is itself a persistent object: the root of its
// tree, without holder, its own factory.

#include "Corvalin/Model/DataFactory.h"
#include "Corvalin/Model/DataUnknown.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace kvx {

class CDataCacher;
class CDataFactory;
class CProjectServices;
class ISharedFormats;

class CDataHolder : public XDataFactory, public CDataUnknown
{
public:
    // One creator per persistent class, a static object nested in that class. It registers
    // itself while the engine (or the library defining the class) loads, before any project
    // exists; the registry is only read afterwards.
    class Creator
    {
    public:
        /// Makes one object of the class with that holder and id into `out` (one counted
        /// reference, not attached yet: deleted and new). True when an object was made; out is
        /// null otherwise.
        virtual bool Create(CDataUnknown *holder, int id, XPtr<CDataUnknown> *out) = 0;

        int ClassId() const { return m_classId; }
        const Creator *Next() const { return m_next; }
        /// False when the registry refused the creator: its id belongs to parameters or is
        /// taken by an earlier creator.
        bool IsRegistered() const { return m_registered; }

    protected:
        /// How a creator joins the registry: as the one creator of its class id (refused when
        /// the id is taken), or as a stand-in that takes the place of the class's creator for
        /// as long as it lives (a test's or a tool's replacement class).
        enum class EJoin { Unique, StandIn };

        /// Registers the creator. The object size and the class name are for diagnostics
        /// only and are not kept.
        Creator(int classId, std::size_t objectSize, const char *className,
                EJoin join = EJoin::Unique);
        /// A registered creator leaves the registry; a creator it stood in for is found again.
        ~Creator();
        Creator(const Creator &) = delete;
        Creator &operator=(const Creator &) = delete;

        /// Hands a freshly made object (or null, when the heap gave nothing) to `out`.
        static bool Deliver(CDataUnknown *made, XPtr<CDataUnknown> *out);
        /// True when `holder` is the project: classes whose objects differ under the project
        /// and elsewhere switch on it.
        static bool IsProjectHolder(CDataUnknown *holder);

    private:
        friend class CDataHolder; // the registry walks the list and asks creators to create

        Creator *m_next = nullptr;
        int m_classId;
        bool m_registered = false;
    };

    /// The most recently registered creator; the list runs through Creator::Next.
    static const Creator *FirstCreator();
    /// The creator of that class id, or null.
    static const Creator *FindCreator(int classId);
    /// Lets the creator of that class id make an object with holder and id into `out`. An
    /// unknown class id leaves `out` as it was and answers false.
    static bool CreateByClass(CDataUnknown *holder, int classId, int id, XPtr<CDataUnknown> *out);

    /// The next free id of the class's id group, without raising it; -1 when the group keeps
    /// no counter.
    int NextId(int classId) const;
    /// An object of that class with that id joined the tree: later ids of its group are larger.
    void NoteId(int classId, int id);
    /// A box number `n` was given out under counter `index` (only counter 0 exists): later
    /// numbers are larger. Other indexes are ignored.
    void NoteBoxNumber(int index, int n);
    /// The next box number of counter `index` (1 in a new factory); -1 for an index that does
    /// not exist.
    int GetBoxNumber(int index) const;
    /// The result code of the running step (0 to 9 success, else failure).
    int GetResult() const { return m_result; }
    /// The services of the project this factory is (ProjectOf); null for another factory.
    CProjectServices *ProjectServices() const { return m_projectServices; }
    /// The stamp of a new stamped mark pass over the objects of this factory: 1 to 2^32 - 1 in
    /// turn. `*restarted` tells that the stamps began at 1 again, so that the objects' old
    /// stamps are to be cleared first.
    std::uint32_t TakeMarkPassStamp(bool *restarted)
    {
        *restarted = m_markPassStamp >= m_lastMarkPassStamp;
        m_markPassStamp = *restarted ? 1 : m_markPassStamp + 1;
        return m_markPassStamp;
    }
    /// Makes `last` (at least 1) the last stamp before the stamps begin at 1 again: a test of
    /// the new beginning need not take four thousand million stamps.
    void SetLastMarkPassStamp(std::uint32_t last) { m_lastMarkPassStamp = last < 1 ? 1 : last; }

    /// True while stored records are fed to objects (a chart file or another stored form is
    /// read): objects convert old values then, and nothing of it is undone.
    bool IsReadingRecords() const { return m_readingRecords > 0; }
    /// Held by a reader around each record and object it feeds.
    class ReadingScope
    {
    public:
        explicit ReadingScope(CDataHolder &factory)
            : m_factory(factory)
        {
            ++m_factory.m_readingRecords;
        }
        ~ReadingScope() { --m_factory.m_readingRecords; }
        ReadingScope(const ReadingScope &) = delete;
        ReadingScope &operator=(const ReadingScope &) = delete;

    private:
        CDataHolder &m_factory;
    };

    /// Attaches `object` and announces its creation (unless quiet); answers whether the holder
    /// accepted it. Used when undo brings an object back.
    bool AttachObject(CDataUnknown *object);
    /// Announces the deletion of `object` (unless quiet) and deletes it.
    void DetachObject(CDataUnknown *object);

    /// The observer broadcast of created and deleted objects; the project tells the objects
    /// that watch the object's class.
    virtual void AnnounceCreated(CDataUnknown *object);
    virtual void AnnounceDeleted(CDataUnknown *object);
    /// The update log of created and deleted objects (the project records them for undo and
    /// for its change information); not called while recording is off.
    virtual void NotifyCreated(CDataUnknown *object);
    virtual void NotifyDeleted(CDataUnknown *object);
    /// NotifyDeleted of an object made just now for the step's list of deleted objects, which
    /// no report can have named yet (the log files it without looking for it).
    virtual void NotifyDeletedUnfiled(CDataUnknown *object);
    /// Makes into `out` the objects of the step's list of deleted objects that `holder` lists
    /// only when asked (NotifyDeletedLater).
    using DeletedLaterFn = void (*)(CDataUnknown *holder, std::vector<XPtr<CDataUnknown>> &out);
    /// `count` objects of `classId` leave with `holder` that are no objects yet: `list` makes
    /// them for the step's list of deleted objects. The project files them when that list (or
    /// a flag of that class's objects) is first asked for, and none when nobody asks; the base
    /// makes them at once, each then as NotifyDeletedUnfiled.
    virtual void NotifyDeletedLater(CDataUnknown *holder, int classId, int count,
                                    DeletedLaterFn list);
    /// Today as days since 30 December 1899, for objects that note when they were made. The
    /// project answers its host's locale date; the base answers the system's local date.
    virtual double CurrentDate();
    /// The system's local date in the same form (whole days).
    static double SystemDate();
    /// The cache of shared format objects; null for a factory without one.
    virtual CDataCacher *GetCache();
    /// The same cache as the holder shares formats through it; null without one.
    virtual ISharedFormats *SharedFormats();
    /// This holder as a project's recording factory; null for a plain holder.
    virtual CDataFactory *AsDataFactory() { return nullptr; }
    /// An object whose content arrives on demand is about to be read (kind 0x10000: its value,
    /// 0x20000: its children). The project passes this to its access filter.
    virtual void NotifyAccess(CDataUnknown *object, int kind);

    // XDataFactory
    CDataUnknown *GetRoot() override;
    XPtr<CDataUnknown> CreateObject(CDataUnknown *holder, int classId, int id,
                                    CDataUnknown *existing) override;
    XPtr<CDataUnknown> GetCached(XObj *prototype, int classId) override;
    XProject *GetProject() override;
    bool IsRecordingOff() override;
    bool IsQuiet() override;
    void SetResult(int code, bool force) override;
    void RegisterKey(XObject *object) override;
    void UnregisterKey(XObject *object) override;

protected:
    CDataHolder();
    ~CDataHolder() override;
    /// Set once by the project, which owns the services, before anything asks for them.
    void SetProjectServices(CProjectServices *services) { m_projectServices = services; }

private:
    /// The counter of the id group of `classId`; null when the group keeps none.
    int *counterOf(int classId) const;

    std::map<int, int> m_idCounters; ///< id group -> next free id (fixed once made)
    /// Every object that joins asks for its class's counter: the answers found lately, by
    /// class id (the map's entries never move).
    struct CounterHint
    {
        int classId = 0;
        int *counter = nullptr;
        bool known = false;
    };
    static constexpr std::size_t counterHintCount = 32;
    mutable std::array<CounterHint, counterHintCount> m_counterHints{};
    int m_boxNumber = 1; ///< box number counter 0
    int m_result = 0;
    int m_readingRecords = 0;
    CProjectServices *m_projectServices = nullptr;
    std::uint32_t m_markPassStamp = 0;               ///< the stamp of the last stamped mark pass
    std::uint32_t m_lastMarkPassStamp = 0xFFFFFFFFu; ///< the stamps begin again after it
};

/// The creator of a class whose objects are made plainly from their holder and id: one
/// registered object per class. The class befriends it (`friend class TClassCreator<CMyClass>;`)
/// so that its constructor may stay private.
template <class T> class TClassCreator final : public CDataHolder::Creator
{
public:
    TClassCreator(int classId, const char *className)
        : Creator(classId, sizeof(T), className)
    {}
    bool Create(CDataUnknown *holder, int id, XPtr<CDataUnknown> *out) override
    {
        return Deliver(new T(holder, id), out);
    }
};

} // namespace kvx
