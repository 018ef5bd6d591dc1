#pragma once
// CDocumentCommands: the chart document's level of the command route, the commands that act on
// the whole chart file. Built so far:
//   the view options the chart keeps (CDocumentViewOptions): Hidden Boxes, Hidden Lines,
//              Hidden Fields, Page Lines, Symbols, Show Grid, Show Ruler, Show Comments; each
//              enabled with a project (Page Lines not while the active view shows master
//              pages), checked while the chart shows what it switches;
//   DiscardChanges  the chart read again from its file (CZentrelDoc::Reload); enabled while
//              the chart has changes and a file;
//   RefreshData  the chart refreshed from its data source (CDocumentRefresh); disabled while
//              no data-source refresh is installed (none exists yet);
//   AutoRecalculation, RecalculateFormulas  formulas recalculated at every change or on
//              request (F9; enabled while recalculation waits for it); one step each;
//   InsertNewChart  a chart added to the file (CChartInsertion); enabled while a chart view of
//              the document is active and not in master-page mode;
//   EditUndo, EditRedo  the chart's newest step undone or redone (the window's standard keys);
//              enabled while there is one;
//   FileSave, FileSaveAs  the chart saved to its file (Save As without one), or Save As;
//              Save is enabled while the chart has unsaved changes, unless the project
//              was read from a file that is no chart file (a viewer file, a template).
//   InsertNewPerson  a person with no values made in the shown chart's scenario
//              (CNewPersonCommand), listed among its orphans; enabled while the chart has
//              person fields and may be changed.
//   FileSendMail  the chart handed to the user's mail client (CChartMailer).
//   EditCopy, EditCut, EditClear  the active view's selection copied, cut or deleted
//              (CDocumentClipboard), enabled while the selection allows it.
//   EditPaste  the clipboard's chart pasted below the active box (CDocumentPaste).
//   SubChartCreate, SubChartRemove, SubChartUp, SubChartRemoveAll  the split of the chart into
//              sub-charts by the split dialog, and the sub-charts joined back or gone up from
//              (CDocumentSubCharts).
// The document's other commands (fields, formulas, refresh, the photo manager, field
// mapping) join it with their features.

#include "Sharvel/Commands/CommandTable.h"
#include "ZentrelClient/Document/ChartInsertion.h"
#include "ZentrelClient/Document/DocumentClipboard.h"
#include "ZentrelClient/Document/DocumentPaste.h"
#include "ZentrelClient/Document/DocumentRefresh.h"
#include "ZentrelClient/Document/DocumentSubCharts.h"
#include "ZentrelClient/Document/DocumentViewOptions.h"

#include <cstdint>

namespace kvx {

class CZentrelDoc;

class CDocumentCommands : public nmZTUI::Commands::CCommandTable
{
public:
    /// The commands of `document` (which owns them).
    explicit CDocumentCommands(CZentrelDoc &document);

    /// Whether the chart keeps its rulers shown; false without a project.
    bool IsRulerShown() const;
    /// Switches the rulers: one undo step on the chart, then every frame follows. False,
    /// nothing changed, without a project or when the chart refuses the change.
    bool ToggleRuler();

    CDocumentViewOptions &ViewOptions() { return m_viewOptions; }
    CChartInsertion &ChartInsertion() { return m_insertion; }
    CDocumentRefresh &Refresh() { return m_refresh; }
    CDocumentSubCharts &SubCharts() { return m_subCharts; }

private:
    using EOption = CDocumentViewOptions::EOption;
    /// Registers the switch of `option` under `command`.
    void RegisterViewOption(std::uint32_t command, EOption option);
    /// Whether the project's file type is a chart file's (or none).
    bool SavesToItsKind() const;
    /// Whether the chart has a step to undo (`undo`) or to redo.
    bool HasSteps(bool undo) const;
    /// Whether the active chart view shows master pages.
    bool ShowsMasterPages() const;

    CZentrelDoc &m_document;
    CDocumentViewOptions m_viewOptions;
    CChartInsertion m_insertion;
    CDocumentRefresh m_refresh;
    CDocumentClipboard m_clipboard;
    CDocumentPaste m_paste;
    CDocumentSubCharts m_subCharts;
};

} // namespace kvx
