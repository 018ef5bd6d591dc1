#include "ZentrelClient/Document/DocumentPaste.h"

#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "Sharvel/Commands/CommandTable.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "ZentrelClient/Clipboard/ChartPaste.h"
#include "ZentrelClient/Document/ZentrelDoc.h"

namespace kvx {

CDocumentPaste::CDocumentPaste(CZentrelDoc &document, nmZTUI::Commands::CCommandTable &table)
    : m_document(document)
{
    using nmZTUI::Commands::CCmdUIState;
    table.Register(
        nmCommand::kEditPaste, [this](unsigned) { Paste().Paste(); },
        [this](CCmdUIState &state) { state.Enable(Paste().CanPaste()); });
}

CChartPaste CDocumentPaste::Paste() const
{
    return CChartPaste(dynamic_cast<CZentrelViewBase *>(m_document.GetCurrentView()),
                       &m_document.GetModel());
}

} // namespace kvx
