#include "ZentrelClient/Document/DocumentClipboard.h"

#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "Sharvel/Commands/CommandTable.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "ZentrelClient/Controllers/SelectEditCommands.h"
#include "ZentrelClient/Document/ZentrelDoc.h"

namespace kvx {

CDocumentClipboard::CDocumentClipboard(CZentrelDoc &document,
                                       nmZTUI::Commands::CCommandTable &table)
    : m_document(document)
{
    using nmZTUI::Commands::CCmdUIState;
    table.Register(
        nmCommand::kEditCopy, [this](unsigned) { Commands().Copy(false); },
        [this](CCmdUIState &state) { state.Enable(Commands().CanCopy()); });
    table.Register(
        nmCommand::kEditCut, [this](unsigned) { Commands().Cut(); },
        [this](CCmdUIState &state) { state.Enable(Commands().CanCut()); });
    table.Register(
        nmCommand::kEditClear, [this](unsigned) { Commands().Delete(false, Qt::NoModifier); },
        [this](CCmdUIState &state) { state.Enable(Commands().CanDelete()); });
}

CZentrelViewBase *CDocumentClipboard::ActiveView() const
{
    return dynamic_cast<CZentrelViewBase *>(m_document.GetCurrentView());
}

CSelectEditCommands CDocumentClipboard::Commands() const
{
    return CSelectEditCommands(ActiveView(), &m_document.GetModel());
}

} // namespace kvx
