#pragma once
// CZTModel: the chart model of one chart document. It owns the document's project (one
// reference), reads and writes it through the engine when the document is serialised, keeps
// the editable charts open on the project's sub-charts, passes the observer notifications on to
// them, and is the object on which every undo step of the document is opened and closed: the
// guard CZTTransaction and the command record CZTCommand come here, and the nesting depth of
// the steps lives in the project, so that guards, commands and appliers on one document share
// one step. It is the document's edit session (IZTEditSession): the elements, views, editors
// and dialogs write the project only in steps opened on it, lent out under the project it
// holds (CZTEditSessions), so that every step closed at the outermost level, whatever opened
// it, marks the model modified and reaches the observers. The model draws nothing and shows no
// window.
//
// Every operation without a project does nothing; EndTransaction and ExecuteCommand answer 10
// then. User-interface thread only, but for the picture-download notices of its project, which
// come from the thread that downloads: the model hands each over to the user-interface thread
// and acts on it there.

#include "Corvalin/Model/ReadDamage.h"
#include "ImageHelper/DwnldNotify.h"
#include "Sharvel/View/MCVModel.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/Views/ZTEditSession.h"
#include "ZentrelClient/Model/IZTModel.h"
#include "ZentrelClient/Model/ZTEditChartList.h"
#include "ZentrelClient/Model/ZTModelTypes.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

class QByteArray;
class QObject;
class QWidget;

namespace zt::platform {
class Archive;
}

namespace kvx {

class CBoxStyle;
class CFieldAssigner;
class CSortInfo;
class CSortInfoExt;
class CStepContinuation;
class CTessarin;
class CUndoLocker;
class CXFieldValVector;
class CXPropList;
class CZentrelDocBase;
class CZTBox;
class CZTCommand;
class CCmnFieldDefList;
class CZTEditChart;
class CZTElement;
class CZTElementList;
class CZTFreeObj;
class CZTGroupBox;
class CZTSelection;
class CZTView;
class ISelectionChange;
class XChField;
class XChPerson;
class XChart;
class XChFieldDef;
class XChPosition;
class XChProject;
class XChScenario;
class XChSubChart;
class XIterator;
class XObj;
class XProject;
class XProperty;
class XUpdator;
struct CDRect;
struct CDSize;

namespace nmZTUI::View {
class CXObjList;
}

class CZTModel : public IZTModel,
                  public IZTEditSession,
                  public zt::IDwnldNotify,
                  public nmMCV::CModel
{
public:
    /// The engine's open result of a protected file that was not unlocked.
    static constexpr int kProtectedOpenResult = 200;
    /// The format code and save options of the writes.
    static constexpr int kChartFormatCode = 29;
    static constexpr int kViewerFormatCode = 31;
    static constexpr int kContainerSaveOption = 1;
    static constexpr int kSavingFileSaveOption = 2;
    /// The project value a viewer file keeps its protection in.
    static constexpr int kViewerProtectionValueId = 1180;

    /// A model of `document` (not owned; null for a model made on its own).
    explicit CZTModel(CZentrelDocBase *document = nullptr);
    /// Deletes every edit chart, then releases the held project.
    virtual ~CZTModel();
    CZTModel(const CZTModel &) = delete;
    CZTModel &operator=(const CZTModel &) = delete;

    // ---- project ----
    XProject *GetProject() override { return m_pProject; }
    bool HasProject() const { return m_pProject != nullptr; }
    /// Takes `project` over without adding a reference and without releasing the previous
    /// one (callers that replace a project release the old one themselves). The model hears
    /// the picture-download notices of the project it holds, and of no other, and is the edit
    /// session of that project alone.
    void SetProject(XProject *project);
    CZentrelDocBase *GetDocument() const { return m_pDocument; }

    virtual bool IsModified() const { return m_bModified; }
    void SetModified(bool modified) { m_bModified = modified; }
    bool IsSavingFile() const { return m_bSavingFile; }
    /// Answers the previous value.
    bool SetSavingFile(bool saving);

    /// The engine's result of the last open by Serialize.
    int GetOpenResult() const { return m_nOpenResult; }
    /// What the last open by Serialize met as damage, whether it succeeded (what it read past)
    /// or failed (for a broken record structure, the record where it broke); empty for a
    /// clean read.
    const CReadDamage &GetReadDamage() const { return m_readDamage; }
    /// The kind word of the template file read last; -1 when the file read was no template.
    int GetTemplateKind() const { return m_nTemplateKind; }
    /// What the viewer file read last kept of its protection (written back by a later save).
    int GetViewerProtectionKind() const { return m_nViewerProtectionKind; }
    const QString &GetViewerProtectionText() const { return m_strViewerProtectionText; }
    const XVariant &GetViewerProtectionValue() const { return m_viewerProtectionValue; }

    /// The sub-chart the next chart view made for the document shows first (one reference).
    XChSubChart *GetNextViewSubChart() const { return m_pNextViewSubChart; }
    void SetNextViewSubChart(XChSubChart *subChart);

    // ---- serialisation ----
    /// Writes the project to the archive, or reads it (a template opens as a new untitled
    /// project; a protected file that was not unlocked throws CProtectedException after
    /// clearing the document's modified flag). After either the model is not modified.
    virtual void Serialize(zt::platform::Archive &archive);

    // ---- edit charts ----
    /// The list owns `chart` from then on; null is ignored.
    void AddEditChart(CZTEditChart *chart);
    /// The first edit chart of `subChart`; null when there is none.
    CZTEditChart *FindEditChart(XChSubChart *subChart) const;
    /// Removes and deletes `chart` when it is listed; otherwise nothing.
    void RemoveEditChart(CZTEditChart *chart);
    void DeleteEditCharts();
    const CZTEditChartList &EditCharts() const { return m_editCharts; }

    // ---- notifications, passed on to every edit chart in list order ----
    /// Only for an updator of this model's project.
    virtual void OnItemsChanged(XUpdator *updator);
    virtual void OnSelectionChanged(ISelectionChange *change, CZTView *view);
    virtual void OnDocumentOpened(XProject *project);
    virtual void OnDocumentClosed(XProject *project);

    // ---- undo steps (ZTModelSteps.cpp) ----
    /// Opens a step (only the outermost begin opens one; an inner one records its origin when
    /// the step has none). The outermost begin of a document's model closes the active in-place
    /// editor first, so that its text becomes part of the document before the step.
    void BeginTransaction(const QString &name, void *origin, int hint, bool undoable);
    /// Sets the open step's undo and redo text when it has none yet or when `replace`.
    bool SetTransactionName(const QString &name, bool replace);
    /// Marks the open step cancelled (3) unless a code is set, then ends it: the project rolls
    /// it back and nobody is told.
    void CancelTransaction();
    /// Adds `hint` to the step (replacing it with `replaceHint`, else the smallest non-zero one
    /// wins) and closes one level. A nested close answers 0. The outermost close answers a
    /// failure code unchanged and tells nobody; a success that changed something (or `force`)
    /// is announced to the observers and answers 0; a success that changed nothing keeps its
    /// code. `force` also leaves the modified field as it was.
    int EndTransaction(int hint, bool replaceHint, bool force);
    /// Runs the command's engine part as one step with the command's context as origin and its
    /// end hint; inside an open step it becomes part of that step (and answers 0).
    int ExecuteCommand(const CZTCommand &command);
    /// One step back or forward; true when that step's result is exactly 0.
    bool Undo();
    bool Redo();
    /// The result the last EndTransaction kept (10 when it had no project).
    int LastResult() const { return m_nLastResult; }
    /// Whether no step is open (false between the outermost begin and end).
    bool IsStepClosed() const { return m_bStepClosed; }

    /// The floating object the last "Insert floating object" made; cleared by Undo and Redo.
    void *GetLastFloatingObject() const { return m_pLastFloatingObject; }
    void SetLastFloatingObject(void *object) { m_pLastFloatingObject = object; }
    /// When false, the closing of a step that changed something shows a wait cursor.
    void SetNoWaitCursor(bool none) { m_bNoWaitCursor = none; }
    /// The step a user's next edit of what it made may continue (StepContinuation.h).
    CStepContinuation &Continuation() { return *m_pContinuation; }

    // ---- the edit session (IZTEditSession; ZTModelEdits.cpp) ----
    /// A transaction named after the action (CZTEditActions). An action kept out of the undo
    /// history writes under the project's undo lock: nothing of it is recorded, the undo and
    /// redo lists stay as they are, and the outermost close tells the observers even so; one
    /// kept out of the history that still counts as a change marks the model modified.
    void BeginEdit(EZTEditAction action, void *origin) override;
    /// EndTransaction of one level with `hint` (an inner level answers 0).
    int EndEdit(int hint) override;
    /// CancelTransaction of one level.
    void CancelEdit() override;
    XProject *GetEditedProject() override { return m_pProject; }

    // ---- changes of a chart's boxes, floating objects and sub-charts ----
    // Each is one named undo step around the project's commands (inside a step the caller
    // holds open, part of that step): a command that fails rolls the whole step back, leaves
    // no undo entry and answers false. A read-only chart, or a missing, deleted or foreign
    // argument, answers false with no step opened. A deletion, a move or a regrouping of
    // boxes and a sub-chart's removal are undone whole. (Files
    // ZTModelBoxes, ZTModelBoxMoves, ZTModelDelete, ZTModelDrawings, ZTModelPlacement,
    // ZTModelSubCharts, ZTModelSort.)
    using CXObjList = nmZTUI::View::CXObjList;
    /// What InsertPosition makes next to its reference box.
    enum EInsertKind : int {
        ikManager = 13,
        ikAssistant = 14,
        ikSubordinate = 15,
        ikLeftPeer = 16,
        ikRightPeer = 17,
    };
    /// The document was opened read-only (until a save under another name): no changes.
    bool IsReadOnly() const;

    // Tracked changes before a save that cannot keep them (ZTModelTracking.cpp).
    /// Whether a field definition of the project is computed (a formula or mapped field).
    bool HasComputedFields();
    /// Whether the project tracks its changes and its change list holds some.
    bool HasTrackedChanges();
    /// Whether the project tracks its changes (its change list may be empty).
    bool IsTrackingChanges();
    /// Accepts every tracked change and turns the tracking off, one step.
    bool AcceptAllChangesAndStopTracking();
    /// Whether the project tracks its changes on `chart` (the chart tracking follows).
    bool TracksChangesOf(XChart *chart);

    // The project's password protection (ZTModelProtection.cpp). Protection is kept out of
    // the undo history; it marks the document modified, so that closing asks to save it.
    /// Whether a password protects the project's file.
    bool IsPasswordProtected();
    /// Whether `password` is the one that protects the project (false when none does).
    bool IsProtectionPassword(const QString &password);
    /// Protects the project's file with `password` (not empty); false when it cannot.
    bool SetProtectionPassword(const QString &password);
    /// Takes the password protection away; false without a project.
    bool ClearProtection();
    /// A new box next to `reference` (a box of kind 2 to 4), with the look of the box it is
    /// most like and the values it inherits from `reference`; `unused` is not read.
    bool InsertPosition(int insertKind, XChPosition *reference, XPtr<XChPosition> *out, int unused,
                        bool useManagerFormat);
    /// The root box of `subChart` when it has none yet: a box under the sub-chart's top
    /// (ZTModelRootBox.cpp); false when the top takes no box there.
    bool InsertRootPosition(XChSubChart *subChart, XPtr<XChPosition> *out);
    /// After a deletion: when no box is left in the main sub-chart of `chart`, a new box under
    /// its top, part of the step the caller holds open (ZTModelRootBox.cpp); false when boxes
    /// are left or none can be made.
    bool ExtendTopPosition(XChart *chart);
    /// `source`'s look onto `target` in every sub-chart that shows both; false for none.
    bool CopyBoxFormat(XChPosition *target, XChPosition *source);
    /// Moves `boxes` to `target` by the drop action the chart answered (1 to 8; 6 also gives
    /// them the target's multi-record setting, 7 and 8 leave the groups alone).
    bool MovePositions(CXObjList *boxes, XChPosition *target, int dropAction, bool multiRecordMove,
                       bool keepInheritedValues);
    /// The boxes of `source` (a sub-chart of another project: a chart from the clipboard)
    /// copied below `target` as its subordinates with the formats, field definitions and
    /// persons they refer to, one step "Paste" (or "Move boxes" with `asMove`); each pasted
    /// box takes over the field values it inherits from `target` as on a copy or, when
    /// `source` was cut from this chart, as on a move (ZTModelPaste.cpp). The new top boxes
    /// are appended to `made`. False, nothing changed and no step, when nothing could be
    /// copied or the copy failed. With `window`, source fields without a partner open the
    /// field mapping dialog over it; its new fields go with the step, its Cancel cancels.
    bool PasteBoxes(XChSubChart *source, XChPosition *target, bool asMove, CXObjList *made,
                    QWidget *window = nullptr);
    /// `object` before or after `anchor` among its peers (no anchor: last or first).
    bool ChangeOrder(XObj *object, bool before, XObj *anchor);
    /// The box's least size; a width or height other than its inner one is fixed.
    bool SetBoxSize(CZTBox *box, const CDSize &size);
    /// Deletes `objects` (managers before the boxes below them), their floating objects
    /// unbound from the boxes of `chart` first when it is given.
    bool DeleteObjects(CXObjList *objects, CTessarin *chart, void *controller);
    /// UnanchorFromBox for every box of `objects`; false when one failed.
    bool UnanchorObjects(CXObjList *objects, CTessarin *chart, void *controller);
    /// The floating objects bound to `box` but its comment bound to the sub-chart in place.
    bool UnanchorFromBox(XChPosition *box, CTessarin *chart, void *controller);
    /// A new auxiliary line between two different boxes, at the sides given.
    bool InsertAuxLine(CXPropList *defaults, CTessarin *chart, CZTGroupBox *first,
                       CZTGroupBox *second, int firstSide, int secondSide, void *context);
    /// A new floating object of `subChart` with `defaults`, which must hold its drawing style;
    /// `childKind` 1 makes a legend, 2 a table. It becomes the last floating object.
    /// (Callers may know it as InsertFreeObject.)
    bool InsertFloatingObject(CXPropList *defaults, XChSubChart *subChart, void *context,
                              int childKind);
    /// A comment beside `box`, authored by the project's user, unless its position has one.
    /// It becomes the last floating object.
    bool InsertComment(CZTBox *box, CTessarin *chart, XPtr<XObj> *out);
    /// A floating line to `rect` (snapped to `gridStep` when above 0) with direction code
    /// `direction`. (Callers may know it as MoveLine.)
    bool SetObjectPlacement(CZTFreeObj *element, const CDRect &rect, int direction, double gridStep,
                            void *context);
    /// A floating object to `rect`, snapped to `gridStep` when above 0, kept inside the chart.
    /// (Callers may know it as MoveFreeObject.)
    bool PlaceObject(CZTFreeObj *element, const CDRect &rect, double gridStep, void *context);
    /// Binds a floating object (0 the page, 256 the sub-chart, 512 `holder`'s object, -1 as
    /// it is) with those bindings (-1 as they are), where it stands. (Callers may know it as
    /// SetBinding.)
    bool SetObjectBinding(CTessarin *chart, CZTFreeObj *element, CZTElement *holder, int binding,
                          int horizontal, int vertical);
    /// A floating object bound to the page or the sub-chart takes the binding its place in the
    /// chart asks for, where it stands. (Callers may know it as UpdateDrawingBinding.)
    bool RebindObject(XObj *drawing, CTessarin *chart);
    /// `box`'s branch on a sub-chart of its own, named `name` (null or empty: "Sub-chart" and
    /// the chart's number of sub-charts); null when the box cannot have one. `unused` is not
    /// read.
    XPtr<XChSubChart> InsertSubChartBreak(XChPosition *box, int unused, const QString *name,
                                          bool keepLayout);
    /// A new chart of the project's first scenario named `name`, one step "New Chart"
    /// (ZTModelCharts.cpp): a copy of the branch below `branch` when given, else an empty
    /// chart with one box formatted after `reference` (may be null). Null, nothing changed,
    /// for an empty name or when the chart cannot be made.
    XPtr<XChart> InsertChart(const QString &name, XChSubChart *reference, XChPosition *branch);
    /// The chart's name set to `name` (taken as it is), one step "Rename chart". False, no
    /// step, for an empty name, a name the chart has already or a chart of another project.
    bool RenameChart(XChart *chart, const QString &name);
    /// Deletes `chart` (drawn as `drawn` when given), one step "Delete chart"; with
    /// `stopTracking` every tracked change is accepted and the tracking turned off in the same
    /// step. False, nothing changed, for the last chart of its scenario or a foreign chart.
    bool DeleteChart(XChart *chart, CTessarin *drawn, bool stopTracking);
    /// Line breaks of `name` become two spaces; false for an empty name.
    bool RenameSubChart(const QString &name, XChSubChart *subChart);
    /// Joins `subChart` back into the sub-chart it hangs from: the engine's deletion of the
    /// sub-chart, run as one command (ending its step with hint 2). False when it fails.
    bool RejoinSubChart(XChSubChart *subChart);
    /// Every sub-chart of `subCharts` takes the largest page among them and `minimum`.
    bool FitPageSize(const std::vector<XChSubChart *> &subCharts, const CDSize &minimum);
    bool FitPageSizeOfChart(XChart *chart); ///< over its sub-charts; none with a page: nothing
    bool SetPageSize(XChSubChart *subChart, const CDSize &size, void *context);
    /// Where the chart lies on its sub-chart's page (negative offsets are 0); a direction
    /// kept there stops being centred.
    bool SetChartOffset(XChSubChart *subChart, double x, double y, bool keepX, bool keepY,
                        void *context);
    /// Sorts the subordinates of `manager` by the keys of `sort`, inside the caller's step.
    /// (Callers may know it as SortPositions.)
    bool SortChildren(XChPosition *manager, const CSortInfo *sort);
    /// The first field of `fields` named exactly `name`; null when there is none.
    static XPtr<XChField> FindFieldByName(XIterator *fields, const QString &name);

    // ---- property, content and settings changes ----
    // Each is one step (named from the string table) around commands of the project, nested
    // into the caller's open step; a failing command rolls it back and answers false. A
    // missing, foreign or unusable argument, or a target on a chart that cannot be edited,
    // answers false before any step opens. End hint and context go to the step's close.

    // Properties (ZTModelProps.cpp): step 708 "Change properties", one property command.
    bool ApplyObject(XObj *object, XProperty *property, int endHint, void *context);
    bool ApplyToObjects(CXObjList *objects, XProperty *property, int endHint, void *context);
    bool ApplyListToObject(XObj *object, CXPropList *properties, int endHint, void *context);
    bool ApplyListToObjects(CXObjList *objects, CXPropList *properties, int endHint,
                            void *context);
    bool ApplyToSelection(CZTSelection *selection, XProperty *property, int endHint,
                          void *context);
    bool ApplyListToSelection(CZTSelection *selection, CXPropList *properties, int endHint,
                              void *context);
    /// A property set: a property, or an iterator over properties, applied as a whole.
    bool ApplyPropertySet(XObj *object, XObj *propertySet, int endHint, void *context);
    bool ApplyPropertySetToObjects(CXObjList *objects, XObj *propertySet, int endHint,
                                   void *context);
    bool ApplyPropertySetToSelection(CZTSelection *selection, XObj *propertySet, int endHint,
                                     void *context);
    /// The elements (a multi-record box with its record boxes) as one selection, hint 6.
    bool ApplyPropertySetToElements(const CZTElementList &elements, XObj *propertySet);
    /// Step 458 "Change contents": the value set on `target`.
    bool ChangeContents(const XVariant &value, XObj *target, int endHint, void *context);

    // Field definitions and formulas (ZTModelFieldDefs.cpp).
    /// Writes the edited field list back as one step "Define Fields": deleted fields go, new
    /// fields are made, names and types are set, and formulas are written once every field
    /// of the list they read is written. Refused with a message naming why, the project left
    /// as it was: an empty or doubled name, formulas reading each other in a cycle (a sweep
    /// that can write no formula). With `mayAddToBoxes` and new fields in the list the user is
    /// asked (153) whether they go into every box of the chart the document shows (its current
    /// view's, else the first); Yes puts each new field there, in the same step.
    EFieldDefsResult ApplyFieldDefinitions(CCmnFieldDefList &list, bool mayAddToBoxes = false);
    /// Puts `field` into the box layouts of every level's design of `chart` and of every box
    /// of it, inside the open step (ZTModelFieldBoxes.cpp); false when it went nowhere.
    bool AddFieldToBoxes(XChFieldDef *field, XChart *chart);
    /// Whether formulas wait for Recalculate Formulas (the project's manual recalculation).
    bool IsManualRecalculation();
    /// Step 491: recalculation made automatic or manual; made automatic, it recalculates.
    bool SetAutomaticRecalculation(bool automatic);
    /// Step 490: every formula of every chart recalculated.
    bool RecalculateFormulas();
    /// Step 988: the chart keeps `pairs` (little-endian role and field id pairs) as its mapping
    /// of the fields' roles (ZTModelFieldMapping.cpp); false when nothing was stored.
    bool StoreFieldMapping(const QByteArray &pairs);

    /// What the project tells a refresh from its data source; all false without a project.
    SRefreshState RefreshState();

    // The chart's settings (ZTModelSettings.cpp).
    /// Step 468 "Set current profile" / 469 "Set current directory"; true whatever the
    /// command's result once the step ran.
    bool SetCurrentProfile(XChart *chart, XObj *profile);
    bool SetCurrentDirectory(XChart *chart, XObj *directory);
    /// Step 472 "Change column width" of a directory column; true for any success code.
    bool SetColumnWidth(XObj *column, int width, void *context);
    // The display switches of the project (one step each, named by what it shows).
    // True when the step went through.
    bool SetShowSymbols(bool show);
    bool SetShowHiddenBoxes(bool show);
    bool SetShowHiddenLines(bool show);
    bool SetShowPageLines(bool show);
    bool SetShowHiddenFields(bool show);
    /// The width of a sub-title element; the left, top, right and bottom page margins of the
    /// sub-chart a placement element shows.
    bool SetSubTitleWidth(CZTElement *element, double width, void *context);
    bool SetSubChartMargins(CZTElement *element, double left, double top, double right,
                            double bottom, void *context);
    /// Runs the chart rules of `chart` as one step "Apply Chart Rules".
    bool ApplyChartRules(XChart *chart);

    // Persons and their values (ZTModelPersons.cpp).
    /// Step 464 "New person": a person made in `container` into `out`, with `values` written
    /// into it in the same step when given.
    bool NewPerson(XPtr<XChPerson> *out, XChScenario *container, const CXFieldValVector *values);
    /// Step 470 "Change person", opened only when a value is dirty: changed values, and the
    /// links of changed links. True for a person (single failures are not reported).
    bool ChangePersonFields(XChPerson *person, const CXFieldValVector &values);
    /// Step 470: the value of one field, its link filled with the text when the field is a
    /// link field whose value and link were empty. False without such a field value.
    bool ChangePerson(XChPerson *person, int fieldId, const XVariant &value);
    /// The values of `source` written into `target` through `assigner`, each converted to the
    /// target field's type (ZTModelValueConversion); stops at the first failed change.
    bool CopyRecordFieldValues(XChPerson *target, XChPerson *source,
                               const CFieldAssigner &assigner);
    // A box's contents or look carried onto boxes of this chart (ZTModelBoxContents.cpp).
    /// Step 417 "Paste contents": the values of `source` (a box of another project, or of
    /// this one) written into the boxes `targets` through the fields the field assigner pairs;
    /// an empty value never erases one and computed fields are never written. When a target
    /// already holds a value the user is asked once (through `window`'s prompter) whether to
    /// replace all values or fill only the empty ones; Cancel changes nothing. False, with
    /// no step left, when nothing could be pasted.
    bool PasteBoxContents(XChPosition *source, const std::vector<XChPosition *> &targets,
                          QWidget *window);
    /// Step 421 "Paste Format": the look of `source` copied onto every box of `targets`,
    /// its fields' looks through the paired fields; the line style, branch layout and spacing
    /// are not carried. False, with no step left, when nothing could be pasted.
    bool PasteBoxFormat(XChPosition *source, const std::vector<XChPosition *> &targets,
                        QWidget *window);
    /// What a person pasted onto a box did.
    enum class EPersonPaste {
        Placed,       ///< this chart's same person took the box (step 412 "Paste person")
        Copied,       ///< the box's person took the pasted person's values (step 412)
        AlreadyThere, ///< the box already holds that person: no step
        Refused,      ///< nothing pasted (no box, a read-only chart, a Cancel): no step left
    };
    /// `person` (of this or another project) onto the box `target`: the person of this chart
    /// who is the same (the person itself, or one with its id or display name holding the
    /// same values) takes the box; else the box's person (a new one for a vacant box) takes
    /// its values through the paired fields, asked as Paste contents asks.
    EPersonPaste PastePersonToBox(XChPosition *target, XChPerson *person, QWidget *window);
    /// The person (null: none) of the record of `position`.
    bool SetPositionPerson(XChPerson *person, XChPosition *position);

    // Version-6 grid layouts (ZTModelGrid.cpp, ZTModelBorders.cpp).
    /// `property` applied to the item of the position's own layout that the element shows.
    bool ApplyToGridItem(CZTElement *element, XProperty *property);
    /// The outer edges of the selected fields and boxes' items (per position) get `style`'s
    /// border; `option`: 1 top, 2 bottom, 3 left, 4 right, 5 top and bottom, other all four;
    /// 0 and 6 every edge, inner ones too, in the cells' most common border colour.
    bool ApplyFieldBorders(const CZTElementList &elements, const CBoxStyle &style, int option);
    /// The colour of the coloured borders counted most often (the smallest of a tie); 0 for
    /// none.
    static std::uint32_t MostCommonBorderColour(const CZTPositionItems &pairs);
    /// The editable copy of the layout `position` uses (into `out`, one reference): 2 for the
    /// records' layout of a multi-record box, 1 for its own; -1 without one, or for a layout
    /// conditional formatting gives.
    static int GetEditableLayout(XChPosition *position, XPtr<kvxl6::ILSBoxLayout> *out);
    /// Marks the first field item of `layout` (rows, columns, items in order) that shows
    /// `fieldId`; written into the layout directly, no step. False for none.
    static bool MarkFieldItem(kvxl6::ILSBoxLayout *layout, int fieldId);

    // Pictures (ZTModelPictures.cpp).
    /// The picture of a field or a floating picture box, chosen in the picture dialog;
    /// step 512 "Change picture properties". False, no step, when the dialog is cancelled.
    bool ChangePicture(CZTElement *element, QWidget *parent);
    /// A picture of the project holding the image `png` (PNG bytes), kept in the chart; false
    /// and none when the picture store cannot make one.
    bool MakePictureFromPng(XPtr<kvxpu::IPUPicture> &out, const QByteArray &png);
    /// The picture dialog for `request`; true when a chosen file gave a picture.
    bool ChooseImageFile(CZTPictureRequest &request, QWidget *parent);

    /// The levels the select-levels dialog last chose; every view of the document offers
    /// them ticked.
    std::vector<long> &RememberedLevels() { return m_rememberedLevels; }
    /// The document's sort settings (the Sort command's last choices), made on first use for
    /// the model's project (ZTModelSort.cpp).
    CSortInfoExt &SortSettings();
    /// How many changes of the project reached the model (OnItemsChanged): a reader's cache of
    /// what the chart looks like is stale once it moved.
    unsigned ChangeCount() const { return m_nChanges; }
    /// The field definitions the Select Fields dialog last kept ticked, by id.
    std::vector<long> &RememberedFields() { return m_rememberedFields; }

    // Group actions on boxes (ZTModelGroups.cpp).
    /// The EGroupActionFlag bits the elements allow, each element asked alone.
    static int GetAllowedGroupActions(const CZTElementList &elements);
    /// Runs one action on the elements that allow it alone, as one step named after the
    /// action (inside the caller's step it only adds to that); false when no element allowed
    /// it or the step failed.
    bool DoGroupAction(const CZTElementList &elements, int action);

    // ---- picture downloads (zt::IDwnldNotify; any thread) ----
    /// Each notice is handed to the user-interface thread; there, the picture manager's
    /// progress text goes to the main frame's status bar when it changed, and an updated
    /// picture repaints the document's current view. The image is not kept: it may be gone by
    /// then.
    void notifyStartBinding(zt::IZtImage *image) override;
    void notifyDownloaded(zt::IZtImage *image, bool ok) override;
    void failedStopBinding(zt::IZtImage *image, int32_t result, const QString &url,
                           const QString &statusText) override;
    void notifyUpdated(zt::IZtImage *image) override;

private:
    XChProject *StepProject() const;
    /// Whether `object` is an object of this model's project that may be changed now: not
    /// null, of this project, and not on a chart that cannot be edited.
    bool IsChangeable(XObj *object);
    /// Every element of `list` IsChangeable, and at least one.
    bool IsChangeableList(XIterator *list);
    /// One property command in step 708; `value` a property list or a property set.
    bool ApplyPropertyCommand(const CZTCommand &command);
    /// The project's display switch `member` set to `show` in a step of its own.
    bool SetShowSwitch(int member, bool show, std::uint32_t showText, std::uint32_t hideText,
                       int endHint);
    /// Steps 468 and 469: `holder` made the chart's current one.
    bool SetCurrentHolder(XChart *chart, XObj *holder, std::uint32_t stepText);
    /// Applies the border option to the items of one position (the group of pairs the field
    /// borders walk meets), then writes the edited layout back to the position.
    void ApplyItemBorders(XChPosition *position, kvxl6::ILSBoxLayout *layout,
                          const std::vector<kvxl6::ILSItem *> &items, int layoutPart,
                          const CBoxStyle &style, int option);
    /// Starts or stops hearing the download notices of `project`; once a stop has returned,
    /// no notice of that project reaches the model any more.
    void WatchDownloads(XProject *project, bool watch);
    /// Hands a notice to the user-interface thread.
    void PostDownloadNotice(bool pictureUpdated);
    /// A notice on the user-interface thread.
    void OnDownloadNotice(bool pictureUpdated);
    /// Puts the picture manager's progress text into the main frame's status bar when it
    /// differs from the one put there last (kept even without a main frame).
    void RefreshDownloadStatus();
    void ReadProject(zt::platform::Archive &archive);
    void WriteProject(zt::platform::Archive &archive);

    /// One level of the edit session: the undo lock of an action kept out of the history.
    struct SEditLevel
    {
        std::unique_ptr<CUndoLocker> unrecorded;
    };

    CZTEditChartList m_editCharts;
    int m_nOpenResult = 0;
    CReadDamage m_readDamage;
    XProject *m_pProject = nullptr;
    bool m_bModified = false;
    XChSubChart *m_pNextViewSubChart = nullptr;
    CZentrelDocBase *m_pDocument = nullptr;
    std::vector<long> m_rememberedLevels;
    bool m_bStepClosed = true;
    void *m_pLastFloatingObject = nullptr;
    bool m_bNoWaitCursor = true;
    bool m_bSavingFile = false;
    int m_nTemplateKind = -1;
    int m_nViewerProtectionKind = 0;
    QString m_strViewerProtectionText;
    XVariant m_viewerProtectionValue;
    int m_nLastResult = 0;
    /// The open levels of the edit session, innermost last.
    std::vector<SEditLevel> m_editLevels;
    /// Set by the edit levels of the open step: its close tells the observers although nothing
    /// of it was recorded; and it marks the model modified for writes kept out of the history.
    bool m_bAnnounceStep = false;
    bool m_bMarkStepModified = false;
    /// The last download progress text put into the status bar.
    QString m_strDownloadStatus;
    /// Lives on the user-interface thread: the notices handed over run in its thread.
    std::unique_ptr<QObject> m_pDownloadRelay;
    std::unique_ptr<CSortInfoExt> m_pSortSettings;
    std::vector<long> m_rememberedFields;
    unsigned m_nChanges = 0;
    std::unique_ptr<CStepContinuation> m_pContinuation;
};

} // namespace kvx
