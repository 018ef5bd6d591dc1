#pragma once

// IZTEditSession: the edit session of a document, the one way the elements, the chart views,
// the editors and the dialogs write a document's model: every user action opens one step on
// it (CZTEditStep), writes inside that step and closes it. Steps nest: only the outermost
// opens and closes the document's undo step, named after its action; its close tells the
// document's observers and marks the document modified when the step changed something. The
// document's model implements it (a project no document holds is written in the engine's own
// steps, CZTProjectEditSession) and lends it out by its project (CZTEditSessions).
//
// EZTEditAction: the user actions that write the model. Their names and whether a document
// keeps them in its undo history are in one table (CZTEditActions).

namespace kvx {

class XProject;

enum class EZTEditAction : int {
    Collapse,         ///< a branch collapsed: its symbol clicked, the view's toggle
    Uncollapse,       ///< a branch expanded
    ShowBox,          ///< the collapsed boxes above a box expanded to bring it into sight
    BranchStyle,      ///< a box's branch style changed
    ChangeText,       ///< an in-place edit written back (a comment with its author)
    FitText,          ///< a free text's rectangle fitted to its text
    OptimizeLayout,   ///< a sub-chart marked for it given optimised branch styles
    PrintDate,        ///< the date of the last print
    TabWidth,         ///< the share of the chart tabs' row
    FileProtection,   ///< the protection a viewer file is saved with
    PendingSelection, ///< the selection a chart carries to be made once, made
    LayoutPlace,      ///< the root's place a layout keeps for the next run
    PageSetup,        ///< a chart's page setup written by its dialog
    ShowLevel,        ///< every box from a level down collapsed, those above it expanded
    OpeningMarks,     ///< the import's marks of a chart removed once the chart was prepared
    ClipboardChart,   ///< a clipboard chart's own settings: its mark of where it came from
    FindReplace,      ///< a found text replaced in a field (the find window's Replace)
    SortSubordinates, ///< every manager's subordinates put in a chosen order of fields
    FieldLooks,       ///< items showing a field follow its new type (inside Define Fields)
    PredefinedReports, ///< the project's predefined reports in step with the user's definitions
    StagingArea,      ///< boxes and people moved into, inside or out of the staging area
    // The edit copies of the chart's groups, directories and profiles written back.
    ChangeGroups,  ///< groups made, changed, deleted or shown
    EditGroup,     ///< the shown group changed
    EditDirectory, ///< a directory made or changed
    EditProfile,   ///< a profile's entries written
    SelectReport,     ///< the report a chart shows picked in the Reports panel
    ChangeReports,    ///< the chart's reports made, changed, reordered, hidden or deleted
    EditSummary,      ///< a summary's rows, formats and grid written
    CommandLineSettings, ///< what the running command line gives a chart (its launch setting)
};

class IZTEditSession
{
public:
    /// Opens a step of `action` on behalf of `origin` (the view or element that acts, or
    /// null). The outermost open names the step and decides how it is kept; an inner one joins
    /// the open step.
    virtual void BeginEdit(EZTEditAction action, void *origin) = 0;
    /// Closes one level with `hint` (how much the observers rebuild: the smallest non-zero
    /// wins). An inner close answers 0; the outermost answers the step's result code (0 to 9
    /// success, any other a failure that rolled the step back and told nobody).
    virtual int EndEdit(int hint) = 0;
    /// Marks the open step cancelled and closes one level: the outermost close rolls the step
    /// back and tells nobody.
    virtual void CancelEdit() = 0;
    /// The project the session writes (not counted).
    virtual XProject *GetEditedProject() = 0;

protected:
    ~IZTEditSession() = default;
};

} // namespace kvx
