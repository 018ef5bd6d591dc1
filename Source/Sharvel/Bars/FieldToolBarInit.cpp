#include "Sharvel/Bars/FieldToolBarInit.h"

#include "Sharvel/Bars/ZTExtToolBar.h"
#include "Sharvel/Commands/CommandManager.h"

namespace kvx::nmZTUI::DataFilling {

namespace {

/// Makes the command a combo box of the profile when the profile holds it; whether it did.
bool fieldInitMakeCombo(Commands::CCommandManager *profile, unsigned id, bool editable, int width)
{
    Commands::CCommandField *field = profile ? profile->CmdGetPtr(id) : nullptr;
    if (!field)
        return false;
    field->m_bComboBox = true;
    field->m_bEditable = editable;
    field->m_bResizable = true;
    field->m_nTextFieldWidth = width;
    field->m_nDropDownWidth = width;
    return true;
}

} // namespace

CInitZoomToolbar::CInitZoomToolbar(IUIToolButtonInfo *info, EToolBarType type,
                                   unsigned zoomCommandId, unsigned secondCommandId)
    : CToolBarInit(info, type)
    , m_nZoomCommandId(zoomCommandId)
    , m_nSecondCommandId(secondCommandId)
{}

void CInitZoomToolbar::operator()(ToolBar::CZTExtToolBar *bar)
{
    Commands::CCommandManager *profile =
        m_pInfo ? Commands::CCommandManager::FindProfile(m_pInfo->GetProfileName()) : nullptr;
    CToolBarInit::operator()(bar);
    const bool zoom = fieldInitMakeCombo(profile, m_nZoomCommandId, true, kZoomWidth);
    const bool second = fieldInitMakeCombo(profile, m_nSecondCommandId, false, kSecondWidth);
    // The bar's buttons show the commands as they are described now.
    if (bar && (zoom || second))
        bar->RefreshButtons();
}

CInitGroupsToolbar::CInitGroupsToolbar(IUIToolButtonInfo *info, EToolBarType type,
                                       unsigned groupsCommandId)
    : CToolBarInit(info, type)
    , m_nGroupsCommandId(groupsCommandId)
{}

void CInitGroupsToolbar::operator()(ToolBar::CZTExtToolBar *bar)
{
    Commands::CCommandManager *profile =
        m_pInfo ? Commands::CCommandManager::FindProfile(m_pInfo->GetProfileName()) : nullptr;
    CToolBarInit::operator()(bar);
    if (fieldInitMakeCombo(profile, m_nGroupsCommandId, false, kGroupsWidth) && bar)
        bar->RefreshButtons();
}

} // namespace kvx::nmZTUI::DataFilling
