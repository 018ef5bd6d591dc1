#include "ZentrelClient/Frame/PasteAsNewDocument.h"

#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "Sharvel/Commands/CommandTable.h"
#include "Sharvel/Document/ZentrelDocBase.h"
#include "ZentrelClient/Clipboard/ChartPaste.h"
#include "ZentrelClient/Clipboard/ClipboardOffer.h"
#include "ZentrelClient/Clipboard/ScratchDocument.h"
#include "ZentrelClient/Clipboard/SrvItemSpecInfo.h"
#include "ZentrelClient/Frame/MainFrameHost.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

namespace kvx {

void CPasteAsNewDocument::Register(nmZTUI::Commands::CCommandTable &commands,
                                   IMainFrameHost *host)
{
    commands.Register(
        nmCommand::kPasteAsNewDocument, [host](unsigned) { PasteClipboard(host); },
        [host](nmZTUI::Commands::CCmdUIState &state) { state.Enable(host && CanPaste()); });
}

bool CPasteAsNewDocument::CanPaste()
{
    CClipboardOffer *offer = CClipboardOffer::Instance();
    return offer && offer->OffersChartBoxes();
}

CPasteAsNewDocument::EResult CPasteAsNewDocument::Paste(IMainFrameHost *host,
                                                        const QMimeData *data)
{
    if (!CChartPaste::Offers(data))
        return EResult::NotOffered;
    // The header's options before the read: floating objects and boxes, no drag.
    CSrvItemSpecInfo spec(false, true, true);
    std::unique_ptr<CScratchDocument> scratch = CChartPaste::ReadDocument(data, spec);
    if (!scratch)
        return EResult::Damaged;
    if (!spec.HasBoxes())
        return EResult::NotOffered;
    CZentrelDocBase *document = host ? host->OpenDocumentOnProject(scratch->GetXProject())
                                     : nullptr;
    // The scratch document goes; the new document keeps its own reference of the project.
    scratch.reset();
    if (!document)
        return EResult::Failed;
    document->SetModifiedFlag(true);
    return EResult::Opened;
}

CPasteAsNewDocument::EResult CPasteAsNewDocument::PasteClipboard(IMainFrameHost *host)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    return Paste(host, clipboard ? clipboard->mimeData() : nullptr);
}

} // namespace kvx
