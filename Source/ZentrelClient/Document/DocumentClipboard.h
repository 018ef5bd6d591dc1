#pragma once
// CDocumentClipboard: the clipboard and deletion commands of a chart document's level of the
// command route, over its active chart view and that view's selection: Copy (the window's
// Ctrl+C), Cut and Delete (the window's Delete key and the menus, never with the persons of
// the deleted boxes). Each is enabled while the active view's selection allows it (the select
// tool's rules, CSelectEditCommands); a level before the document that answers them (the
// view's editing tool) answers first.

#include <cstdint>

namespace kvx {

namespace nmZTUI::Commands {
class CCommandTable;
}

class CSelectEditCommands;
class CZentrelDoc;
class CZentrelViewBase;

class CDocumentClipboard
{
public:
    /// Registers the commands in `table` (the document's own, which outlives this object).
    CDocumentClipboard(CZentrelDoc &document, nmZTUI::Commands::CCommandTable &table);

    /// The active chart view of the document; none.
    CZentrelViewBase *ActiveView() const;

private:
    /// The select tool's commands over the active view.
    CSelectEditCommands Commands() const;

    CZentrelDoc &m_document;
};

} // namespace kvx
