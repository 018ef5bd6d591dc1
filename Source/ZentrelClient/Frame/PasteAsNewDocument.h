#pragma once
// CPasteAsNewDocument: "Paste As New Document" (nmCommand::kPasteAsNewDocument) of the main
// window: the chart on the clipboard becomes a new untitled chart document of its own, opened in
// a window of its own and marked as modified. The clipboard's chart is read into a hidden scratch
// document that no list shows, whose project the new document takes over; the scratch document
// then goes. It needs no open chart. Enabled while the clipboard's chart says in its header that
// it holds boxes.
//
// Data that is not a chart, or a chart whose bytes do not read, opens nothing and changes
// nothing; nothing is reported.

class QMimeData;

namespace kvx {

class IMainFrameHost;

namespace nmZTUI::Commands {
class CCommandTable;
}

class CPasteAsNewDocument
{
public:
    /// What a paste did.
    enum class EResult {
        Opened,     ///< a new modified chart document shows the chart
        NotOffered, ///< no chart with boxes in the data
        Damaged,    ///< the data's chart could not be read: nothing opened
        Failed,     ///< no document could be made for it: nothing opened
    };

    /// Registers the command in the frame's table.
    static void Register(nmZTUI::Commands::CCommandTable &commands, IMainFrameHost *host);
    /// Whether the clipboard holds a chart whose header says that it holds boxes (read from
    /// the offer the clipboard's changes renew).
    static bool CanPaste();
    /// The chart of `data` opened as a new document through `host`.
    static EResult Paste(IMainFrameHost *host, const QMimeData *data);
    /// Paste with the clipboard's data.
    static EResult PasteClipboard(IMainFrameHost *host);
};

} // namespace kvx
