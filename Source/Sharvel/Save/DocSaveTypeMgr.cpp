#include "Sharvel/Save/DocSaveTypeMgr.h"

#include "Panovex/App/ChartAppImpl.h"
#include "Platform/Prompter/Prompter.h"
#include "Sharvel/Document/ZentrelDocBase.h"
#include "Sharvel/Save/SaveSettingsDlg.h"

#include <QtWidgets/QDialog>

namespace kvx {

namespace {

constexpr int kSaveSettingsHelpId = 353;

} // namespace

TSaveTypeMgr::TSaveTypeMgr(bool selectionAllowed, bool hasDataSource)
    : m_selectionAllowed(selectionAllowed)
    , m_hasDataSource(hasDataSource)
{}

int TSaveTypeMgr::GetSaveTypeMask(int index)
{
    int mask = 0;
    switch (int(CZentrelDocBase::GetFileType(index))) {
    case 4: mask = 14; break;
    case 17:
    case 21:
    case 29: mask = 15; break;
    case 18:
    case 22:
    case 30: mask = 4; break;
    default: mask = 0; break;
    }
    if (!m_selectionAllowed)
        mask &= ~0x8;
    return mask;
}

bool TSaveTypeMgr::IsSettingsEnabled(int index)
{
    switch (int(CZentrelDocBase::GetFileType(index))) {
    case 4:
    case 9:
    case 13:
    case 17:
    case 21:
    case 29: return true;
    default: return false;
    }
}

void TSaveTypeMgr::ShowSettings(int index, QWidget *parent)
{
    CChartAppImpl *app = CChartAppImpl::CurrentApp();
    const int remembered = app ? app->GetSaveSettingsFlags() : -1;
    CSaveSettingsDlg dialog(index, m_hasDataSource, m_flags, remembered, kSaveSettingsHelpId,
                            parent);
    if (zt::platform::prompter().RunModal(&dialog) != QDialog::Accepted)
        return;
    m_flags = dialog.GetFlags();
    if (app)
        app->SetSaveSettingsFlags(m_flags);
    m_settingsUsed = true;
}

bool TSaveTypeMgr::GetTemplateFileTypes(std::vector<int> &fileTypes)
{
    fileTypes.insert(fileTypes.end(), {1, 3, 5});
    return true;
}

} // namespace kvx
