#pragma once

// CProject: the owner of one chart file's content. It is the object factory of its objects and
// the root of their tree; it keeps its top-level children in one collection per class, brackets
// every change in undo steps that nest by a counter, keeps the undo and redo histories and
// collects, per step, what observers need to know (CUpdateInfo).
//
// A project is made by MakeProject and becomes usable through Attach, which makes its
// built-in objects and its identifier. Batches (BeginBatch/EndBatch) run bulk work such as
// reading a file: nothing is recorded and the first batch empties both histories.
//
// What it keeps lives behind a private implementation object (ProjectImpl_p.h), one
// collaborator per job: the top-level collections and their order, the parameters, the
// pictures, the version information (handed out as XVersion by CProjectVersion), the stored
// defaults, and the steps with their recording and mode state. The commands it runs are handler
// classes, one per kind (Commands/).

#include "Corvalin/CorvalinFwd.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XProject.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace kvx {

class CProject final : public CDataFactory, public XChProject
{
public:
    /// A new, not yet attached project (no built-in objects, no identifier).
    static XPtr<CProject> MakeProject();
    /// The same, served by the application's `holder` (not counted; it must outlive the
    /// project). Null behaves as MakeProject().
    static XPtr<CProject> MakeProject(XIFHolder *holder);

    // XObj: the persistent base counts.
    CDataUnknown *AsDataUnknown() override { return this; }
    unsigned long AddRef() override { return CDataFactory::AddRef(); }
    unsigned long Release() override { return CDataFactory::Release(); }

    // XDataUnknown
    int GetClassId() override;
    bool Attach() override;
    void Detach() override;
    void Finalize() override;
    bool AcceptChild(CDataUnknown *child) override;
    void RemoveChild(CDataUnknown *child) override;
    bool FindChild(int classId, int id, XPtr<XObj> *out) override;
    void GetChildren(int classId, XPtr<XIterator> *out) override;
    void WriteFields(XAction &action) override;
    /// Refuses a damaged header record and every message of the engine (ProjectRecords.cpp).
    ERecordFault CheckField(int tag, const void *data, int count) override;

    // XObject / XDataFactory
    XProject *GetProject() override { return this; }
    /// A project is never deleted; it is given up as a whole.
    bool IsDeleted() override { return false; }
    /// "--Project--".
    void GetDisplayName(XVariant &out) override;
    void SetResult(int code, bool force) override { CDataFactory::SetResult(code, force); }

    // XProject
    bool GetFieldDef(long id, XChFieldDef **out) override;
    bool FindConstant(const QString &name, XVariant &value, XChConstant **constant) override;
    /// Runs one command and answers its result code (EProjectResult values).
    int ExecuteCommand(XCommand command) override;

    // XChProject
    bool GetUndoSteps(XPtr<XIterator> *out) override;
    bool GetRedoSteps(XPtr<XIterator> *out) override;
    bool SetTemporaryWork(bool on) override;
    bool SetUndoEnabled(bool on) override;
    int GetStepDepth() override;
    int OpenStep(std::intptr_t code, int level, bool undoable) override;
    bool SetStepTexts(const QString &name, const QString &description, bool overwrite) override;
    int CloseStep(int result, bool force) override;
    void SetUpdateLevel(int level, bool force) override;
    XUpdator *FinishStep() override;
    void ClearHistory(bool undo, bool redo) override;
    bool JoinNewestSteps() override;
    int GetResult() override { return CDataFactory::GetResult(); }

    /// The version information (CProjectVersion), counting the project's references.
    XVersion *GetVersion() override;
    bool GetDate(int which, double &out) override;
    void SetDate1(double date) override;
    /// Sets date 2, the time the project was last saved, with its validity, as one recorded
    /// change of the project.
    void SetModifiedDate(double date, bool valid);

    // Loading and saving the project itself (through the entries the boundary installs).
    int OpenFile(const wchar_t *path, int fileType) override;
    int ReadFrom(XReadBytes *source, int fileType, const wchar_t *extension) override;
    int SaveTo(XSaveBytes *sink, int fileType, int saveFlags, const wchar_t *extension) override;
    int SaveToFile(const wchar_t *path, int fileType) override;
    void ApplyDownloadSettings() override;
    void ClearSavedFileInfo() override;
    bool IsRecording() override;

    /// Bulk work without history; answers the step depth before the batch's step.
    int BeginBatch();
    /// Answers the result code; a failure of the batch is kept when the last batch ends.
    int EndBatch();
    /// Empties an attached project's content and makes its built-in objects again; the
    /// built-in criteria and expression group stay the same objects.
    void Clear();
    /// Undoes |n| steps (n < 0) or redoes n (n > 0); -4 inside a batch.
    int UndoRedo(int n);

    bool IsAttached() const;
    /// What the objects of the project reach through ProjectOf.
    CProjectServices &Services();
    // The collaborators, each doing one job of the project.
    CProjectPictures &Pictures();
    /// The project's picture source for a path (source kind 1) or an address (2), made when
    /// none exists; false and null when the picture store cannot make one.
    bool MakePicture(XPtr<kvxpu::IPUPicture> &out, const QString &name, int sourceKind);
    /// The project's picture source for `length` bytes of picture data of `format` held in
    /// the chart; false and null when the picture store cannot make one.
    bool MakePictureFromData(XPtr<kvxpu::IPUPicture> &out, int format, std::uint32_t length,
                             const void *data, const QString &name);
    CProjectParameters &Parameters();
    CProjectVersionInfo &VersionInfo();
    /// Steps, batches and recording, the update information and the mode switches.
    CProjectSteps &Steps();
    CDefaultsStore &Defaults();
    CDocumentState &Document();
    CProjectFields &Fields();
    CProjectCreation &Creation();
    CProjectKeys &Keys();
    CFileInfoSource &FileInfo();
    CProjectWalks &Walks();
    CHolderServices &HolderServices();
    /// The persons records read into the project are to show, filed by the reader; read when
    /// records and scenarios are completed, emptied when a scenario is.
    CRecordMap &RecordMap();
    /// Every top-level child, in class order (diagnostics and tests).
    std::size_t ChildCount() const;

    // ---- own properties and defaults (ProjectDefaults.cpp) ----
    /// The project's own property of the property's kind (the field-category defaults of
    /// category -1), limited to the members the property asks for (all when it asks for none).
    using CDataFactory::GetProp;
    bool GetProp(XProperty *property, bool mode) override;
    /// Writes the given members that the stored property holds; other kinds are ignored.
    void SetProp(XProperty *property) override;

    // Objects by their 64-bit key, filed by Keys().
    void RegisterKey(XObject *object) override;
    void UnregisterKey(XObject *object) override;

    // The end of the outermost step
    /// The worker that runs first when the outermost step closes (unless an undo or redo is
    /// being played).
    CStepEndWorker &StepEndWorker();

    // The recording operations: into the running step's doing.
    bool RecordFieldChange(CDataUnknown *object, int tag, const void *oldData, const void *newData,
                           int oldCount, int newCount) override;
    bool RecordFieldOld(CDataUnknown *object, int tag, const void *oldData, int count) override;
    bool RecordFieldNew(CDataUnknown *object, int tag, const void *newData, int count) override;
    bool RecordRefChange(CDataUnknown *object, int tag, CDataUnknown *oldRef,
                         CDataUnknown *newRef) override;
    bool RecordRefOld(CDataUnknown *object, int tag, CDataUnknown *oldRef) override;
    bool RecordRefNew(CDataUnknown *object, int tag, CDataUnknown *newRef) override;
    bool RecordRefChangeReversed(CDataUnknown *object, int tag, CDataUnknown *newRef,
                                 CDataUnknown *oldRef) override;
    bool RecordChildChange(CDataUnknown *object, int code, CDataUnknown *linked,
                           int state) override;
    bool RecordCallback(CDataUnknown *object, std::int32_t context, CallbackFn fn,
                        std::intptr_t data) override;
    bool DoFinalize(CDataUnknown *object, const XVariant &value, bool flag) override;
    bool DoFinalizeJoined(CDataUnknown *object) override;
    void NotifyCreated(CDataUnknown *object) override;
    void NotifyDeleted(CDataUnknown *object) override;
    void NotifyDeletedUnfiled(CDataUnknown *object) override;
    void NotifyDeletedLater(CDataUnknown *holder, int classId, int count,
                            DeletedLaterFn list) override;
    void NotifyChanged(CDataUnknown *object, int mask) override;
    bool NotifyChangedKept(CDataUnknown *object, int mask) override;
    CDoing *DeferringDoing() override;

    // ---- Attributes, ordering, field-definition upkeep (ProjectAttributes.cpp) and the
    // visit (ProjectVisit.cpp) ----
    /// The stored header values, the project blob (-111), designated field definition 3
    /// (-86), the own sub-chart (-68), and moves inside the ordered collections: -36 places
    /// A after B (null: first), -20 before B (null: last), `count` naming the collection's
    /// class. Always answers 0.
    int ExchAttr(int tag, const void *data, int count) override;
    /// Field definitions are announced to the built-in indexes; a criteria gets its
    /// expression group, which goes again with it.
    void OnObjectCreated(XDataUnknown *subject) override;
    void OnObjectDeleted(XDataUnknown *subject) override;
    /// The 18 kinds of the project's own properties, in their fixed order.
    int GetPropIds(const int **ids) override;
    // XSaveChoice: a project saves itself whole, as it is.
    bool solveErrors(XIterator *) override { return false; }
    XObj *getTopChoice() override { return static_cast<XChProject *>(this); }
    long getTopLevel() override { return 0; }
    bool enumChoices(int classId, XPtr<XIterator> *out) override;
    bool enumExtraChoices(XPtr<XIterator> *out) override;
    bool enumFlags(int *out) override;
    bool acceptPrepared(XObj *) override { return true; }

    // ---- the top-level objects class by class, the project style (ProjectTopLevel.cpp) ----
    /// A new iterator over the project's objects of the class into `out` (may be null); an
    /// empty one when there are none.
    void EnumTopLevel(int classId, XPtr<XIterator> *out);
    /// The object of the class with that id into `out` (may be null: only the test); false
    /// and `out` emptied when there is none.
    bool FindTopLevel(int classId, int id, XPtr<XObj> *out);
    bool GetProjectStyle(CProjectStyle &style) override;
    void GetFieldDefs(XPtr<XIterator> *out) override;
    int NewFieldDef(XPtr<XChFieldDef> *out, int id) override;
    void GetScenarios(XPtr<XIterator> *out) override;
    bool GetScenario(int id, XPtr<XChScenario> *out) override;
    void GetEasyDesigns(XPtr<XIterator> *out) override;
    bool GetEasyDesign(int id, XPtr<XChEasyDesign> *out) override;
    void GetBoxDesigns(XPtr<XIterator> *out) override;
    bool GetBoxDesign(int id, XPtr<XChBoxDesign> *out) override;
    int NewBoxDesign(XPtr<XChBoxDesign> *out, int id) override;
    void GetCriterias(XPtr<XIterator> *out) override;
    bool GetCriteria(int id, XPtr<XChCriteria> *out) override;
    int NewCriteria(XPtr<XChCriteria> *out, int id) override;
    void GetExpGroups(XPtr<XIterator> *out) override;
    bool GetExpGroup(int id, XPtr<XChExpGroup> *out) override;
    int NewExpGroup(XPtr<XChExpGroup> *out) override;
    void GetProfiles(XPtr<XIterator> *out) override;
    bool GetProfile(int id, XPtr<XChProfile> *out) override;
    int NewProfile(XPtr<XChProfile> *out) override;
    void GetReports(XPtr<XIterator> *out) override;
    bool GetReport(int id, XPtr<XChReport> *out) override;
    int NewReport(XPtr<XChReport> *out) override;
    void GetSummaries(XPtr<XIterator> *out) override;
    bool GetSummary(int id, XPtr<XChSummary> *out) override;
    int NewSummary(XPtr<XChSummary> *out) override;
    void GetConstants(XPtr<XIterator> *out) override;
    bool GetConstant(int id, XPtr<XChConstant> *out) override;
    void GetIndexes(XPtr<XIterator> *out) override;
    bool GetIndex(int id, XPtr<XChIndex> *out) override;
    int NewIndex(XPtr<XChIndex> *out) override;

    // ---- objects filled wholesale by copies (ProjectObjectCopy.cpp) ----
    /// Before a copy fills `object`: a chart leaves its completed state and drops its drawing
    /// bindings, the change tracking starts replaying, a box-layout root prepares for the copy.
    void BeginObjectCopy(CDataUnknown *object) override;
    /// After the copy: a chart not yet completed gets its box designs again and is completed,
    /// and binds its drawings again; the change tracking stops replaying; a box-layout root
    /// finishes the copy.
    void EndObjectCopy(CDataUnknown *object) override;

    // ---- the application's services (Project.cpp; the rest in HolderServices()) ----
    /// The holder given when the project was made; null without one. Hides the persistent
    /// base's holder, which a project never has.
    XIFHolder *GetHolder() override;
    /// What the project tells new objects (authors) is the date: HolderServices().Now().
    double CurrentDate() override;
    /// Quiet while the factory works quietly, and for as long as the holder's backing services
    /// lock it (they make no people for positions).
    bool IsQuiet() override;
    /// Nothing is recorded while the factory works quietly or a batch is open.
    bool IsRecordingOff() override;

private:
    // ---- the end of the outermost step (ProjectClassify.cpp) ----
    friend class CChangeClassifier;
    friend class CProjectFields; // asks for the children before the field order is read
    /// The updates the step only marked (box rows, box groups, the mark of one field
    /// definition of field type 13); run while the step is still open.
    void runDeferredUpdates();
    /// Turns the change bits the step reported into the flag words observers read; run after
    /// the commit or roll-back.
    void classifyChanges();
    /// Recalculates the formula fields of the charts whose reported changes ask for it, as the
    /// classification would, leaving the reports in place (a replay outside a step).
    void recalcAfterReplay();

    explicit CProject(XIFHolder *holder);
    ~CProject() override;

    // ---- the header records (ProjectRecords.cpp) ----
    friend struct CProjectRecords;
    /// Reads one header record through the record table; false for a tag it does not hold.
    bool readOwnRecord(int tag, const void *data, int count);
    void writeOwnRecords(XAction &action);

    /// Makes the built-in objects (the shared criteria and expression group too when asked);
    /// false when one of them could not be made or attached.
    bool makeBuiltIns(bool withShared);
    void emptyCollections(bool keepShared);
    /// Everything the project keeps, by collaborator.
    std::unique_ptr<CProjectImpl> m_impl;
};

} // namespace kvx
