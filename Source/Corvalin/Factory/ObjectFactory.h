#pragma once

// CDataFactory: the project's object factory above the id counters and the class registry. It
// creates and deletes persistent objects for their holders, offers the fronts through which
// objects record undo information and update notes (the records themselves belong to the
// project, which implements the recording operations), and tells interested objects when an
// object of a watched class is created or deleted, along the class paths registered while the
// engine loads.

#include "Corvalin/Cache/DownloadNotices.h"
#include "Corvalin/Cache/FormatCache.h"
#include "Corvalin/Factory/ReportOnceMemo.h"
#include "Corvalin/Model/DataHolder.h"
#include "Smorvale/Model/XVariant.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace zt {
class IZtImgMgr;
class IZtStreamMgr;
} // namespace zt

namespace kvx {

class CDoing;

/// A class path from the project down to the objects to notify: `count` class ids, walked
/// child class by child class. A 0 followed by class c (the pair counts as two) first descends
/// through children of class c at any depth, each of them starting the same path again. The
/// registering code keeps the array alive.
struct NoticePath
{
    int count;
    const int *classIds;
};

class CDataFactory : public CDataHolder
{
public:
    /// The action of a callback record: code 1024 when recorded (the answer is the data kept),
    /// then 2 redo, 1 undo, 0 when the record is freed.
    using CallbackFn = std::intptr_t (*)(int code, CDataUnknown *object, std::int32_t context,
                                         std::intptr_t data);
    /// What ForEachOnPath calls for each object reached.
    using PathFn = void (*)(CDataUnknown *object, int data);

    // Registries of the notices, process-wide; filled while the engine loads.
    static void RegisterCreationNotice(int watchedClassId, const NoticePath *path);
    static void RegisterDeletionNotice(int watchedClassId, const NoticePath *path);
    static void UnregisterNotice(const NoticePath *path);
    /// Whether an object of `classId` announced deleted is told to anybody.
    static bool WatchesDeletionOf(int classId);

    /// A child of `holder` with that class and id; when none is found and `create` is true, one
    /// is made through CreateObject. Quiet throughout.
    XPtr<CDataUnknown> GetChild(CDataUnknown *holder, int classId, int id, bool create);
    /// Stores one attribute of `object` quietly (nothing recorded, nothing announced); answers
    /// the result code.
    int SetFieldQuiet(CDataUnknown *object, int tag, const void *data, int count);
    /// Deletes an object of this factory after its deletion notices; result code -6 for null,
    /// another factory's object or an object already deleted.
    void DeleteChecked(CDataUnknown *object);

    // The recording operations, implemented by the project.
    virtual bool RecordFieldChange(CDataUnknown *object, int tag, const void *oldData,
                                   const void *newData, int oldCount, int newCount) = 0;
    virtual bool RecordFieldOld(CDataUnknown *object, int tag, const void *oldData,
                                int oldCount) = 0;
    virtual bool RecordFieldNew(CDataUnknown *object, int tag, const void *newData,
                                int newCount) = 0;
    virtual bool RecordRefChange(CDataUnknown *object, int tag, CDataUnknown *oldRef,
                                 CDataUnknown *newRef) = 0;
    virtual bool RecordRefOld(CDataUnknown *object, int tag, CDataUnknown *oldRef) = 0;
    virtual bool RecordRefNew(CDataUnknown *object, int tag, CDataUnknown *newRef) = 0;
    virtual bool RecordRefChangeReversed(CDataUnknown *object, int tag, CDataUnknown *newRef,
                                         CDataUnknown *oldRef) = 0;
    virtual bool RecordChildChange(CDataUnknown *object, int code, CDataUnknown *linked,
                                   int state) = 0;
    virtual bool RecordCallback(CDataUnknown *object, std::int32_t context, CallbackFn fn,
                                std::intptr_t data) = 0;
    virtual bool DoFinalize(CDataUnknown *object, const XVariant &value, bool flag) = 0;
    /// DoFinalize of an object that joins the project for the first time (no value, not
    /// removed): nothing can refer to it yet, so a factory may skip asking who answers it.
    virtual bool DoFinalizeJoined(CDataUnknown *object)
    {
        return DoFinalize(object, XVariant(), false);
    }
    virtual void NotifyChanged(CDataUnknown *object, int mask) = 0;
    /// NotifyChanged, answering whether the step's update kept the report (a factory without
    /// an update, or one whose update ignores reports now, answers false).
    virtual bool NotifyChangedKept(CDataUnknown *object, int mask)
    {
        NotifyChanged(object, mask);
        return false;
    }
    /// The doing that records the running step, for an object that puts off its records until
    /// the step is sealed (CDoing::Defer): null outside a step, in a batch and while a doing is
    /// played. The object asks first whether recording is off and changes are tracked.
    virtual CDoing *DeferringDoing() { return nullptr; }

    // Fronts: each does nothing while recording is off.
    void RecordChange(CDataUnknown *object, int tag, const void *oldData, const void *newData,
                      int oldCount, int newCount);
    /// True while recording is off, else what the project answers.
    bool RecordChangeOld(CDataUnknown *object, int tag, const void *oldData, int oldCount);
    void RecordChangeNew(CDataUnknown *object, int tag, const void *newData, int newCount);
    void RecordChangeShort(CDataUnknown *object, int tag, CDataUnknown *oldRef,
                           CDataUnknown *newRef);
    void RecordRefChangeOld(CDataUnknown *object, int tag, CDataUnknown *oldRef);
    void RecordRefChangeNew(CDataUnknown *object, int tag, CDataUnknown *newRef);
    void RecordRefSwapped(CDataUnknown *object, int tag, CDataUnknown *newRef,
                          CDataUnknown *oldRef);
    void NoteAttached(CDataUnknown *object);
    void NoteDetaching(CDataUnknown *object);
    void NoteRuleAdded(CDataUnknown *holder, CDataUnknown *rule);
    void NoteRuleRemoved(CDataUnknown *holder, CDataUnknown *rule);
    void RecordCallbackFront(CDataUnknown *object, std::int32_t context, CallbackFn fn,
                             std::intptr_t data);
    void FinalizeFront(CDataUnknown *object, XVariant value, bool flag);
    /// FinalizeFront of an object joining the project for the first time (DoFinalizeJoined).
    void FinalizeJoinedFront(CDataUnknown *object);
    /// Attaches `object` and notes its creation; answers whether its holder accepted it.
    bool InsertObject(CDataUnknown *object);
    /// Notes the deletion of `object` and deletes it.
    void DeleteObject(CDataUnknown *object);
    /// Notes a change of `object` with the change mask ExchAttr answered.
    void RecordObjectChange(CDataUnknown *object, int mask);
    /// The same, unless the running step filed that report already through this front: for
    /// the reports a tree change repeats at every box attached (see CReportOnceMemo).
    void RecordObjectChangeOnce(CDataUnknown *object, int mask);
    /// The project lets the step's reports go or takes bits out of them: RecordObjectChangeOnce
    /// files every report again.
    void NextReportRound() { m_reportsOnce.NextRound(); }
    /// Grows with every change, creation and deletion the fronts above see, recorded or not,
    /// and with every undo or redo: a reader's cache taken at one value is valid while the
    /// value stays the same.
    std::uint64_t ChangeSerial() const { return m_changeSerial; }
    void NoteModelChange() { ++m_changeSerial; }
    /// How many of the changes ChangeSerial counted only gave a box its least size or its
    /// greatest width (their record and report): a reader that holds nothing a size decides
    /// may take the model as unchanged while the serial less this count stays the same.
    std::uint64_t BoxSizeChanges() const { return m_boxSizeChanges; }
    /// The changes counted since `serial` (an earlier ChangeSerial) only gave a box its size.
    void NoteBoxSizeChangesSince(std::uint64_t serial)
    {
        m_boxSizeChanges += m_changeSerial - serial;
    }
    /// How many of the changes ChangeSerial counted only switched a box's own sizing options
    /// (its fixed size, automatic width and height: a resize by its handle): a reader that holds
    /// nothing a box's size or sizing decides may take the model as unchanged while the serial
    /// less this count and the sizes' stays the same. Not among BoxSizeChanges.
    std::uint64_t BoxSizingChanges() const { return m_boxSizingChanges; }
    void NoteBoxSizingChangesSince(std::uint64_t serial)
    {
        m_boxSizingChanges += m_changeSerial - serial;
    }
    /// How many of the changes ChangeSerial counted only gave a box another box format of its
    /// own (its border, fill or shape: a record box's box and background references, with the
    /// shared format objects made for them): a reader that holds nothing of a box's looks may
    /// take the model as unchanged while the serial less this count (and the sizes') stays the
    /// same.
    std::uint64_t BoxLookChanges() const { return m_boxLookChanges; }
    /// The changes counted since `serial` (an earlier ChangeSerial) only gave boxes their box
    /// formats.
    void NoteBoxLookChangesSince(std::uint64_t serial)
    {
        m_boxLookChanges += m_changeSerial - serial;
    }
    /// How many of the changes ChangeSerial counted only gave boxes another border colour (a
    /// user's edit of that member alone, with the shared format made for it): a colour moves
    /// nothing, and a reader that holds no box's colour may take the model as unchanged while
    /// the serial less this count stays the same. Not among BoxLookChanges.
    std::uint64_t BoxPaintChanges() const { return m_boxPaintChanges; }
    void NoteBoxPaintChangesSince(std::uint64_t serial)
    {
        m_boxPaintChanges += m_changeSerial - serial;
    }
    /// How many of the changes ChangeSerial counted only made an object where a read first
    /// asked for it, one that every read of it makes so (a chart's box design of a level): no
    /// read answers otherwise for them.
    std::uint64_t ReadMadeChanges() const { return m_readMadeChanges; }
    /// The changes counted since `serial` (an earlier ChangeSerial) only made such an object.
    void NoteReadMadeChangesSince(std::uint64_t serial)
    {
        m_readMadeChanges += m_changeSerial - serial;
    }
    /// How many of the changes ChangeSerial counted only stamped the project for a save (the
    /// kind of file it is written as and the time of the save, in the save's own step): a
    /// writer that writes neither may take the model as unchanged while the serial less this
    /// count stays the same.
    std::uint64_t SaveStampChanges() const { return m_saveStampChanges; }
    void NoteSaveStampChangesSince(std::uint64_t serial)
    {
        m_saveStampChanges += m_changeSerial - serial;
    }
    /// Calls `fn` (object, data) for each object the path reaches from the project.
    void ForEachOnPath(const NoticePath &path, PathFn fn, int data);
    /// The same walk with a caller's context pointer.
    using PathVisitFn = void (*)(CDataUnknown *object, void *context);
    void ForEachOnPath(const NoticePath &path, PathVisitFn fn, void *context);

    // CDataHolder: the observer broadcast along the registered paths.
    void AnnounceCreated(CDataUnknown *object) override;
    void AnnounceDeleted(CDataUnknown *object) override;

    CDataCacher *GetCache() override { return &m_cache; }
    ISharedFormats *SharedFormats() override { return &m_cache; }
    CDataFactory *AsDataFactory() override { return this; }
    /// The environment the project is made in; the cache's default formats take their values
    /// from it when the project attaches.
    void SetEnvironment(std::shared_ptr<const XEnvironment> environment)
    {
        m_cache.SetEnvironment(std::move(environment));
    }
    const XEnvironment *GetEnvironment() const { return m_cache.Environment(); }
    /// The download notices of the project's pictures.
    CDownloadNotices &Downloads() { return m_downloads; }
    /// The project's image manager (null when it could not be made) and its picture store,
    /// where embedded pictures keep their data.
    zt::IZtImgMgr *GetImageMgr() const { return m_imageMgr; }
    zt::IZtStreamMgr *GetPictureStore() const { return m_pictureStore; }
    /// Lets the image manager's download notices reach the project again (attaching).
    void StartDownloadNotices();
    /// The image manager stops notifying and the finished downloads are forgotten (detaching).
    void StopDownloadNotices();

    /// The factory's part of attaching its project (called by the project's Attach): the cache
    /// makes and attaches its default format objects quietly. When that fails the result code
    /// becomes 10. Answers whether the result code counts as success.
    bool AttachFactory();

    /// The root files the shared format objects attached under it with the cache.
    bool AcceptChild(CDataUnknown *child) override;
    void RemoveChild(CDataUnknown *child) override;
    /// Drops the shared formats before the factory goes.
    void Finalize() override;

    // XDataFactory
    bool IsRecordingOff() override { return m_quiet > 0; }
    bool IsQuiet() override { return m_busy > 0; }

protected:
    CDataFactory();
    ~CDataFactory() override;

    /// Raises (and lowers) both counters around work nobody should hear about.
    class QuietScope
    {
    public:
        explicit QuietScope(CDataFactory &factory);
        ~QuietScope();
        QuietScope(const QuietScope &) = delete;
        QuietScope &operator=(const QuietScope &) = delete;

    private:
        CDataFactory &m_factory;
    };

    int m_quiet = 0; ///< > 0: nothing is recorded
    std::uint64_t m_changeSerial = 0;
    std::uint64_t m_boxSizeChanges = 0;
    std::uint64_t m_boxSizingChanges = 0;
    std::uint64_t m_boxLookChanges = 0;
    std::uint64_t m_boxPaintChanges = 0;
    std::uint64_t m_readMadeChanges = 0;
    std::uint64_t m_saveStampChanges = 0;
    int m_busy = 0;  ///< > 0: nothing is announced

private:
    void announce(CDataUnknown *object, bool created);

    CDataCacher m_cache;
    CDownloadNotices m_downloads;
    CReportOnceMemo m_reportsOnce;
    zt::IZtImgMgr *m_imageMgr = nullptr;
    zt::IZtStreamMgr *m_pictureStore = nullptr;
};

} // namespace kvx
