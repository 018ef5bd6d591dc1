#pragma once

// CCopyStorage: chosen objects of a project copied into a new, self-contained project (the
// clipboard form of copying persons, a chart or a selection). It works in two walks with one
// marker: Add marks each chosen object with what it owns and refers to, as far as the
// storage's BeginObject lets the marker go; Finish then walks the whole source project once
// more, nested, and for every marked object finds or makes the object of the same class and
// id under the destination object at hand, writes its stored fields into it and steps back to
// its holder. Objects keep their class ids and ids, so references between copied objects stay
// valid in the new project. Unmarked objects are walked through without a copy of their own.
//
// The destination is filled inside an edit block (no undo); the storage lives for one copy.

#include "Corvalin/Copy/MarkPass.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XPtr.h"

#include <memory>
#include <vector>

namespace kvx {

class CDataUnknown;
class CProjectServices;
class XProject;

class CCopyStorage : public XStorage, public CObj
{
public:
    /// Status codes besides 0.
    static constexpr int statusRefused = -5;   ///< no source, mixed scenarios, refused object
    static constexpr int statusNoProject = -1; ///< no destination project could be made
    /// The field of a scenario's chart order that lists its charts.
    static constexpr int chartOrderChartsTag = 38;

    /// Copies from the project of `source`; with `unmarkFirst` every object of it is unmarked
    /// first. The destination is `destination` as a project (not the source's), or a new
    /// project served by the source's application services.
    CCopyStorage(XObj *source, bool unmarkFirst, XObj *destination);
    ~CCopyStorage() override;
    CCopyStorage(const CCopyStorage &) = delete;
    CCopyStorage &operator=(const CCopyStorage &) = delete;

    // XStorage
    bool BeginObject(int classId, int id, bool nested) override;
    void WriteField(int tag, const void *data, int count) override;
    void EndObject(int classId, int id, bool nested) override;
    /// A box the copy makes is attached to the destination, which gives it its connectors.
    bool GivesBoxesConnectors() const override { return true; }

    /// Marks `object` and what it reaches (while the status is 0).
    virtual void Add(XObj *object);
    /// The copy walk; the destination project into `out` when it is given. Answers the
    /// status (`out` is left alone unless it is 0); an object the destination could not make
    /// fails the copy with the destination's result code.
    virtual int Finish(XPtr<XProject> *out);

    int GetStatus() const { return m_status; }

protected:
    void SetStatus(int status) { m_status = status; }
    /// The source and destination projects as the roots of their objects, and their services.
    CDataUnknown *SourceProject() const { return m_source.Get(); }
    CDataUnknown *DestinationProject() const { return m_destination.Get(); }
    CProjectServices *SourceServices() const;
    CProjectServices *DestinationServices() const;
    CDataUnknown *Cursor() const { return m_cursor; }
    /// The object the marker asks about right now, and (while marking) the object marked
    /// directly whose walk led to it (null for that object itself).
    CDataUnknown *Beginning() const;
    CDataUnknown *Origin() const;
    /// True during Finish's walk.
    bool InCopyWalk() const { return m_copyWalk; }
    /// Whether objects of that class are the source project's shared formats.
    bool IsSharedFormatClass(int classId) const;
    /// Mark with the base rules only.
    void MarkObject(XObj *object);
    /// The project's collections a storage adds as they are: criteria, constants, expression
    /// groups, profiles, reports, directories and summaries.
    static bool IsProjectCollectionClass(int classId);
    /// In the copy walk: whether `tag` is the field of a scenario's chart order that names the
    /// charts of the source (never written into a copy).
    bool IsSourceChartOrder(int tag) const;
    /// In the copy walk: the object of that class and id under the cursor, found or made by
    /// a creation command of the destination; null when there is none.
    CDataUnknown *CounterpartUnderCursor(int classId, int id);
    /// In the copy walk, for the object being begun: the cursor moves to `made` (none: it
    /// stays, and the object's fields are not written); its end returns the cursor.
    void EnterObject(CDataUnknown *made);
    /// In the copy walk: the object the object being walked entered (null when the cursor
    /// stayed where it was).
    CDataUnknown *Entered() const;
    /// In the copy walk: the cursor moves to `to` for the objects that follow, until the end
    /// of the object being walked returns it.
    void MoveCursor(CDataUnknown *to) { m_cursor = to; }

private:
    std::unique_ptr<CMarker> m_marker;
    CDataUnknown *m_sourceRoot = nullptr;
    CDataUnknown *m_cursor = nullptr;
    XPtr<CDataUnknown> m_source;
    XPtr<CDataUnknown> m_destination;
    int m_status = 0;
    bool m_copyWalk = false;
    bool m_batchOpen = false;
    /// One entry per object begun in the copy walk: whether the cursor moved to its copy, and
    /// where the cursor returns at its end.
    struct Frame
    {
        bool moved = false;
        CDataUnknown *previous = nullptr;
        CDataUnknown *entered = nullptr;
    };
    std::vector<Frame> m_frames;
};

namespace Utils {

// Adds every child a walk hands it to the storage it was made for: a collection of the
// project given to a storage by the collection's own walk.
template <class TStorage> class Action final : public XAction
{
public:
    explicit Action(TStorage &storage)
        : m_storage(storage)
    {}
    void OnReference(XObj *) override {}
    void OnField(int, const void *, int) override {}
    void OnLazyValue(XOnDmnd *) override {}
    void OnChild(XObj *child) override { m_storage.Add(child); }
    const int *GetVersion() override { return nullptr; }

private:
    TStorage &m_storage;
};

} // namespace Utils

} // namespace kvx
