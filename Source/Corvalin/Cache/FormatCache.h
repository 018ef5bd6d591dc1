#pragma once

// CDataCacher: the project's cache of shared format objects. It keeps the format objects of
// each cached class by id, finds the one equal to a wanted format or makes it, hands out ids,
// and throws away the objects nobody uses any more. Lookups go through a hash index on the
// members each class compares exactly; within one hash the ids are kept in ascending order, so
// the lowest-id equal object is the one returned.

#include "Corvalin/Cache/DataCached.h"
#include "Corvalin/Model/ISharedFormats.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

namespace kvx {

class CDataHolder;
class XEnvironment;

/// What other parts derive from the cached formats (the resolved looks of fields): told
/// whenever a format leaves the cache, so that nothing derived outlives a format.
class XCacheDerived
{
public:
    virtual ~XCacheDerived() = default;
    virtual void Forget() = 0;
};

/// What a part keeps of the cache's answers (the formats each design kind starts with), owned
/// by the cache. The cache drops it whenever what it answers for a value could change other
/// than by making a new object for a value it had none for: a format leaves or is filed again
/// under another value, a format is filed under an id below its class's highest, the cache is
/// emptied or its default objects or environment change.
class XCacheKept
{
public:
    virtual ~XCacheKept() = default;
};

class CDataCacher final : public ISharedFormats
{
public:
    /// Hashes a prototype for a class the way the class's HashKey hashes its objects. False
    /// when the prototype cannot describe an object of the class.
    using PrototypeHashFn = bool (*)(XObj *prototype, int classId, std::size_t &hash);

    /// The classes of shared formats: picture URL, picture, amount, money, font, text, arrow,
    /// line, background, box, shadow, sub-chart and spacing formats, box layouts and their root.
    static const std::vector<int> &DefaultCachedClasses();

    /// A cache of the default classes for `factory`, whose root holds the cached objects.
    explicit CDataCacher(CDataHolder &factory);
    ~CDataCacher();
    CDataCacher(const CDataCacher &) = delete;
    CDataCacher &operator=(const CDataCacher &) = delete;

    /// Registers, while the engine loads, how prototypes of a class are hashed. Every cache
    /// made afterwards installs it for that class once, when it is made.
    static void RegisterPrototypeHash(int classId, PrototypeHashFn hashFn);
    /// The hash function registered for the class, or null.
    static PrototypeHashFn RegisteredPrototypeHash(int classId);

    /// Makes the default object of a class (id `id`, holder `root`, not attached) from the
    /// project's environment, or from the class's own defaults when there is none.
    using DefaultMakerFn = XPtr<CDataCached> (*)(CDataUnknown *root, int id,
                                                 const XEnvironment *environment);
    /// Registers the maker of a class's default object (while the engine loads). A class
    /// without one gets an object made by its creator. False when the class has one already.
    static bool RegisterDefaultMaker(int classId, DefaultMakerFn maker);

    /// Adds a cached class (before the cache is used). Without a hash function the registered
    /// one is used, and without that a prototype is hashed when it is a format object of that
    /// class.
    void AddCachedClass(int classId, PrototypeHashFn hashFn = nullptr);
    bool IsCachedClass(int classId) const override;

    /// The shared object equal to `prototype`, made (a copy of the prototype, attached under
    /// the root) when none exists. Null for a class that is not cached, a prototype the class
    /// cannot hash, or an object that does not attach.
    XPtr<CDataUnknown> GetCached(XObj *prototype, int classId) override;
    /// The shared object equal to `prototype` when there is one (the lowest id), made by
    /// nobody; null otherwise.
    XPtr<CDataUnknown> FindCached(XObj *prototype, int classId) const;
    /// Makes, not attached, an object of a cached class under `id` (-1: the next id). False and
    /// null for a class that is not cached or an id in use.
    bool CreateCachedById(int classId, int id, XPtr<CDataUnknown> *out) override;
    /// Deletes the objects that only the cache still holds.
    void PurgeUnused();

    /// The root's AcceptChild for an object of a cached class: files it. False for another
    /// class, an object that is no format object, or an id in use.
    bool Accept(CDataUnknown *object);
    /// The root's RemoveChild: forgets the object. False when it was not filed.
    bool Remove(CDataUnknown *object);
    /// Files the object again under its current value (after one of its fields changed).
    void Reindex(CDataUnknown *object);
    /// Drops every object of every class.
    void Clear();

    /// The classes of the project's default objects, each made with id 0, in the order they
    /// are made: sub-chart format, picture URL, box layout, layout root, amount format, money
    /// format, arrow format.
    static const std::vector<int> &DefaultObjectClasses();
    /// Replaces the classes of the default objects (before AttachDefaults).
    void SetDefaultObjectClasses(std::vector<int> classes);
    /// Makes, keeps and attaches the default object of each default class in turn, stopping
    /// at the first that cannot be made or does not attach. A class whose objects this
    /// program cannot make yet is passed over. True when every default that can be made
    /// attached.
    bool AttachDefaults();
    /// Drops the default objects and empties the containers of the format classes (box
    /// layouts and their root stay); the objects that leave are detached first.
    void DetachDefaults();
    /// The default object of that class, or null.
    CDataCached *DefaultOf(int classId) const;
    /// The environment the default objects take their values from (the factory's); none
    /// leaves each class's own defaults.
    void SetEnvironment(std::shared_ptr<const XEnvironment> environment);
    const XEnvironment *Environment() const { return m_environment.get(); }
    /// Deletes every object of every class except the default objects, and files each
    /// default object again under id 0 when it was taken out: the cache of an emptied project.
    void RestoreDefaults();

    /// The data derived from the cached formats; null until a part sets it. The cache owns
    /// it and tells it to forget whenever a format leaves.
    XCacheDerived *Derived() const { return m_derived.get(); }
    void SetDerived(std::unique_ptr<XCacheDerived> derived) { m_derived = std::move(derived); }
    /// What a part keeps of the cache's answers; null until a part sets it, and again after
    /// the cache dropped it.
    XCacheKept *Kept() const { return m_kept.get(); }
    void SetKept(std::unique_ptr<XCacheKept> kept) { m_kept = std::move(kept); }

    CDataCached *Find(int classId, int id) const;
    /// Counts up whenever an object may have been filed or taken out, or a class become
    /// cached, so that an answer about what is filed can be remembered.
    std::uint64_t Changes() const { return m_changes; }
    /// The objects of the class in ascending id order.
    std::vector<CDataCached *> ObjectsOf(int classId) const;
    std::size_t Count(int classId) const;
    /// The id the next object of the class gets; -1 for a class that is not cached.
    int NextIdOf(int classId) const;

private:
    struct ClassEntry
    {
        PrototypeHashFn hashFn = nullptr;
        int nextId = 1;
        std::map<int, XPtr<CDataCached>> objects;             ///< by ascending id
        std::unordered_map<std::size_t, std::set<int>> index; ///< hash -> ids
        std::unordered_map<int, std::size_t> hashOfId;
    };

    ClassEntry *entryOf(int classId);
    const ClassEntry *entryOf(int classId) const;
    static void unindex(ClassEntry &entry, int id);
    /// Makes the default object of a class under id 0, not attached.
    bool makeDefault(int classId, XPtr<CDataUnknown> &made);

    CDataHolder &m_factory;
    std::map<int, ClassEntry> m_classes;
    std::vector<int> m_order; ///< the order of purging
    std::vector<int> m_defaultClasses;
    std::map<int, XPtr<CDataCached>> m_defaults; ///< by class id
    std::shared_ptr<const XEnvironment> m_environment;
    std::unique_ptr<XCacheDerived> m_derived;
    /// Last, so that it goes first: what it keeps may name the objects above.
    std::unique_ptr<XCacheKept> m_kept;
    std::uint64_t m_changes = 0;
};

} // namespace kvx
