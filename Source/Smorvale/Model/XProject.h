#pragma once

// XProject: one chart project (its field definitions, constants, charts and history).
// XChProject: the project as its editors reach it: undo steps and batches, the two histories of
// doings, the result code of the running step, and the update information that observers read
// once the outermost step has ended (XUpdator).
//
// Every change of a chart happens inside a step. Steps nest by a counter: only the outermost
// close acts, committing the step's doing to the undo list or, for a failed step, playing it
// backwards and dropping it. Both histories hold the newest doing first.

#include "Smorvale/Model/XPtr.h"
#include "Smorvale/Model/XSaveChoice.h"

#include <cstdint>
#include <map>

class QString;
class XReadBytes;
class XSaveBytes;

namespace kvx {

class CProjectStyle;
class ITypeChange;
class XChBoxDesign;
class XChConstant;
class XChCriteria;
class XChEasyDesign;
class XChExpGroup;
class XChFieldDef;
class XChIndex;
class XChProfile;
class XChReport;
class XChScenario;
class XChSummary;
class XCommand;
class XIterator;
class XVariant;
class XVersion;
class XIFHolder;

class XProject : public virtual XObj
{
public:
    /// The project's field definition with that id into `out` (one counted reference the
    /// caller owns); false and null when there is none.
    virtual bool GetFieldDef(long id, XChFieldDef **out) = 0;
    /// The project's chart constant whose name equals `name` exactly (case-sensitive), with
    /// its current value, the constant into `constant` with one counted reference the caller
    /// owns; false when there is none.
    virtual bool FindConstant(const QString &name, XVariant &value, XChConstant **constant) = 0;
    /// Carries out one editing command as one undo step and answers its result code (0 for
    /// success; below 0 or above 9 a failure). A command that is not inside a caller's step
    /// leaves no code behind, so the next step starts clean; inside a caller's step a failure
    /// stays pending and decides that step. Nothing happens while a failure is pending: the
    /// pending code is answered.
    virtual int ExecuteCommand(XCommand command) = 0;

    // ---- the project style ----
    /// Fills `style` with the project's own settings (property kind 23), limited to the
    /// members its presence mask asks for (all when it asks for none); answers true. When the
    /// project has none, the presence mask becomes 0 and the answer is false. The default, for
    /// objects that keep no project style, answers false and leaves `style` as it is.
    virtual bool GetProjectStyle(CProjectStyle & /*style*/) { return false; }

    // ---- the application's services ----
    /// The services the application gave the project when it made it (not counted); null for
    /// a project made without them (the base answers null).
    virtual XIFHolder *GetHolder() { return nullptr; }

    // ---- loading and saving the project itself ----
    // The defaults, for objects that are not whole projects, answer 10 (a failure) and change
    // nothing.
    /// Empties the project and reads it from the file `path` (its extension guides the choice
    /// of the reader; `fileType` as for XOpenProject). 100 for a null or empty path; 104 when
    /// the file cannot be opened or read, with the system's error made the thread's last
    /// error. A success (0 to 9) stores `path` as the project's first version text.
    virtual int OpenFile(const wchar_t * /*path*/, int /*fileType*/) { return 10; }
    /// Empties the project and reads it from `source` as one batch; the outermost batch
    /// merges equal formats afterwards, and the download settings read go to the image
    /// manager. Answers the project's result code after the load.
    virtual int ReadFrom(XReadBytes * /*source*/, int /*fileType*/, const wchar_t * /*extension*/)
    {
        return 10;
    }
    /// Writes the whole project to `sink` (XSaveProject with the project's own save request,
    /// keeping the history); 0 for every success.
    virtual int SaveTo(XSaveBytes * /*sink*/, int /*fileType*/, int /*saveFlags*/,
                       const wchar_t * /*extension*/)
    {
        return 10;
    }
    /// Writes the whole project to the file `path` (XSaveProjectFile with the project's own
    /// save request; the undo and redo histories are emptied); 0 for every success.
    virtual int SaveToFile(const wchar_t * /*path*/, int /*fileType*/) { return 10; }
    /// Hands the download settings the project keeps to its own image manager.
    virtual void ApplyDownloadSettings() {}
    /// Removes the parameters that the host lists as saved-file information (its list of kind
    /// 1) and forgets the protection text and the preview of the file information.
    virtual void ClearSavedFileInfo() {}
    /// Outside any undo step true; inside one, whether the open step still records.
    virtual bool IsRecording() { return true; }
};

/// Bits of an object's or a class's flag word in the update information.
enum EUpdateFlag : int {
    ufCreated = 0x1,
    ufDeleted = 0x2,
    ufKind8 = 0x8,
    ufEverything = 0x8000, ///< on the project's class: anything may have changed
};

/// What observers read after a step: which objects were created, deleted or changed, with the
/// OR of the change bits reported per object and per class. It is owned by its project: AddRef
/// and Release do nothing and answer -1; `Reset` is what a caller does when it is done.
class XUpdator : public virtual XObj
{
public:
    /// Area of a change, in chart units.
    struct Area
    {
        double left = 0;
        double top = 0;
        double right = 0;
        double bottom = 0;
    };

    /// The flag word of the object in this step; 0 for null, another project's object or an
    /// object that was not reported.
    virtual int GetObjectFlags(XObj *object) = 0;
    /// Kind 1, 2 or 8: the class's created, deleted or kind-8 list (true, an empty iterator for
    /// a class without one). Any other kind: the reported objects of the class whose flag word
    /// shares a bit with `kind`; false and null when nothing of the class was reported.
    virtual bool GetObjects(int kind, int classId, XPtr<XIterator> *out) = 0;
    virtual XProject *GetProject() = 0;
    /// True when the step changed something observers need.
    virtual bool HasChanges() = 0;
    /// Adds the type changes of the step to `out`; answers whether `out` is not empty.
    virtual bool GetTypeChanges(std::map<XObj *, const ITypeChange *> &out) = 0;
    virtual int GetUpdateLevel() = 0;
    /// The project's result code; 0 is success.
    virtual int GetStatus() = 0;
    /// The code given to the first open of the step that had one.
    virtual std::intptr_t GetStepCode() = 0;
    virtual Area &GetChangedArea(Area &out) = 0;
    /// Empties the collection for the next step and clears the result code.
    virtual void Reset() = 0;

    /// Every class reported in the step, by class id, with the OR of its bits: what the step
    /// holds, so that an observer can tell a step that only changed some kinds of object.
    const std::map<int, int> &GetReportedClasses() const { return m_classFlags; }
    /// The OR of the bits reported for objects of the class; 0 when none were.
    int GetClassFlags(int classId) const
    {
        auto it = m_classFlags.find(classId);
        return it == m_classFlags.end() ? 0 : it->second;
    }

protected:
    std::map<int, int> m_classFlags; ///< class id -> OR of the bits of the step
};

class XChProject : public XProject, public XSaveChoice
{
public:
    /// A new iterator over the undo list (newest first) into `out`, true; with a null `out`,
    /// whether the list is not empty.
    virtual bool GetUndoSteps(XPtr<XIterator> *out) = 0;
    /// The same over the redo list.
    virtual bool GetRedoSteps(XPtr<XIterator> *out) = 0;
    /// Temporary work records nothing; answers the previous setting.
    virtual bool SetTemporaryWork(bool on) = 0;
    /// With undo disabled every committed step leaves the undo list empty; answers the previous
    /// setting.
    virtual bool SetUndoEnabled(bool on) = 0;
    /// The number of open steps.
    virtual int GetStepDepth() = 0;
    /// Opens a step; answers the depth before the call.
    virtual int OpenStep(std::intptr_t code, int level, bool undoable) = 0;
    /// Gives the running step's doing its texts (each kept when already set, unless
    /// `overwrite`); false outside a step that records.
    virtual bool SetStepTexts(const QString &name, const QString &description, bool overwrite) = 0;
    /// Records `result` (see SetResult) and closes a step. A nested close answers 0; the
    /// outermost answers the step's result code.
    virtual int CloseStep(int result, bool force) = 0;
    /// Records a result code unless one is recorded already; `force` always records. 3, a
    /// negative code or a code from 10 up makes the outermost close roll the step back.
    virtual void SetResult(int code, bool force) = 0;
    /// `force`: the level replaces the stored one; otherwise the smallest non-zero level wins.
    virtual void SetUpdateLevel(int level, bool force) = 0;
    /// Closes a step without recording a code; at the outermost close answers the update
    /// information, which stays unchanged until its Reset. Null for a nested close.
    virtual XUpdator *FinishStep() = 0;
    /// Frees the doings of the chosen lists, newest first.
    virtual void ClearHistory(bool undo, bool redo) = 0;
    /// Outside a step, makes the newest step of the undo list part of the one before it (one
    /// undo takes both back, named as the older one); false when nothing was joined.
    virtual bool JoinNewestSteps() = 0;
    /// The result code of the running step.
    virtual int GetResult() = 0;

    /// The project's version information (not counted).
    virtual XVersion *GetVersion() = 0;
    /// A date of the project into `out`, written in every case: 0 the creation date (true);
    /// 1 date 1 and 2 date 2 (whether it was ever set); any other value the current date and
    /// time (true). Dates are days since 30 December 1899 with the time as the fraction.
    virtual bool GetDate(int which, double &out) = 0;
    /// Sets date 1 and marks it set, as one recorded change of the project.
    virtual void SetDate1(double date) = 0;

    // ---- the project's top-level objects, class by class ----
    // Get<kind>s hands out a new iterator over the project's objects of the class in the order
    // it keeps them, an empty one when there are none (a null `out` is allowed). Get<kind>
    // looks one up by id: true with the object as that interface in `out`; false with `out`
    // emptied when there is none or it is not of that interface (a null `out` only tests).
    // New<kind> makes one as an undo step of its own, with the given id or, for -1, the next
    // free id of the class, and answers the new id with the object in `out` (may be null).
    // It answers -1 when nothing was made (`out` left as it is) or when what was made is not
    // of that interface (`out` emptied; what was made stays, and the step is closed).
    // The defaults, for projects that keep no such objects, answer false or -1 (and nothing
    // for the iterators) and leave `out` as it is.
    virtual void GetFieldDefs(XPtr<XIterator> * /*out*/) {}
    virtual int NewFieldDef(XPtr<XChFieldDef> * /*out*/, int /*id*/) { return -1; }
    virtual void GetScenarios(XPtr<XIterator> * /*out*/) {}
    virtual bool GetScenario(int /*id*/, XPtr<XChScenario> * /*out*/) { return false; }
    virtual void GetEasyDesigns(XPtr<XIterator> * /*out*/) {}
    virtual bool GetEasyDesign(int /*id*/, XPtr<XChEasyDesign> * /*out*/) { return false; }
    virtual void GetBoxDesigns(XPtr<XIterator> * /*out*/) {}
    virtual bool GetBoxDesign(int /*id*/, XPtr<XChBoxDesign> * /*out*/) { return false; }
    virtual int NewBoxDesign(XPtr<XChBoxDesign> * /*out*/, int /*id*/) { return -1; }
    virtual void GetCriterias(XPtr<XIterator> * /*out*/) {}
    virtual bool GetCriteria(int /*id*/, XPtr<XChCriteria> * /*out*/) { return false; }
    virtual int NewCriteria(XPtr<XChCriteria> * /*out*/, int /*id*/) { return -1; }
    virtual void GetExpGroups(XPtr<XIterator> * /*out*/) {}
    virtual bool GetExpGroup(int /*id*/, XPtr<XChExpGroup> * /*out*/) { return false; }
    /// Appends an empty expression group (with its criterion, included among the groups) as
    /// an undo step of its own; always with a new id.
    virtual int NewExpGroup(XPtr<XChExpGroup> * /*out*/) { return -1; }
    virtual void GetProfiles(XPtr<XIterator> * /*out*/) {}
    virtual bool GetProfile(int /*id*/, XPtr<XChProfile> * /*out*/) { return false; }
    /// Always with a new id.
    virtual int NewProfile(XPtr<XChProfile> * /*out*/) { return -1; }
    virtual void GetReports(XPtr<XIterator> * /*out*/) {}
    virtual bool GetReport(int /*id*/, XPtr<XChReport> * /*out*/) { return false; }
    /// Always with a new id.
    virtual int NewReport(XPtr<XChReport> * /*out*/) { return -1; }
    virtual void GetSummaries(XPtr<XIterator> * /*out*/) {}
    virtual bool GetSummary(int /*id*/, XPtr<XChSummary> * /*out*/) { return false; }
    /// Always with a new id.
    virtual int NewSummary(XPtr<XChSummary> * /*out*/) { return -1; }
    virtual void GetConstants(XPtr<XIterator> * /*out*/) {}
    virtual bool GetConstant(int /*id*/, XPtr<XChConstant> * /*out*/) { return false; }
    /// The user's directories only: the built-in indexes (ids -1, -2 and -3) are left out.
    virtual void GetIndexes(XPtr<XIterator> * /*out*/) {}
    /// Ids -1, -2 and -3 answer the built-in indexes.
    virtual bool GetIndex(int /*id*/, XPtr<XChIndex> * /*out*/) { return false; }
    /// Always with a new id.
    virtual int NewIndex(XPtr<XChIndex> * /*out*/) { return -1; }
};

} // namespace kvx
