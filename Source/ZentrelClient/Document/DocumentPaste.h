#pragma once
// CDocumentPaste: the Paste command of a chart document's level of the command route (the
// window's Ctrl+V, the menus and the ribbon's Paste): the chart on the clipboard pasted below
// the active view's active box (CChartPaste). Enabled while the clipboard holds a chart and
// the active view has an active box of an editable chart; a level before the document that
// answers it (the view's editing tool) answers first.

namespace kvx {

namespace nmZTUI::Commands {
class CCommandTable;
}

class CChartPaste;
class CZentrelDoc;

class CDocumentPaste
{
public:
    /// Registers the command in `table` (the document's own, which outlives this object).
    CDocumentPaste(CZentrelDoc &document, nmZTUI::Commands::CCommandTable &table);

private:
    /// The paste over the active view and the document's model.
    CChartPaste Paste() const;

    CZentrelDoc &m_document;
};

} // namespace kvx
