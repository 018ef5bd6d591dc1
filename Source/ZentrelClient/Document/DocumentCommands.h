#pragma once
// CDocumentCommands: the chart document's level of the command route, the commands that act on
// the whole chart file. Built so far:
//   ShowRuler  the rulers of every frame of the document shown or hidden, the choice kept in the
//              chart (the project style's ruler member) as one undo step, "Show Ruler" or
//              "Hide Ruler"; enabled with a project, checked while the chart shows its rulers.
//   FileSave, FileSaveAs  the chart saved to its file (Save As without one), or Save As;
//              Save is enabled while the chart has unsaved changes, unless the project
//              was read from a file that is no chart file (a viewer file, a template).
//   FileSendMail  the chart handed to the user's mail client (CChartMailer).
// The document's other commands ( fields and formulas, the other view options,
// refresh, insert chart, the photo manager) join it with their features.

#include "Sharvel/Commands/CommandTable.h"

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

private:
    /// Whether the project's file type is a chart file's (or none).
    bool SavesToItsKind() const;

    CZentrelDoc &m_document;
};

} // namespace kvx
