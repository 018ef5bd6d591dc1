#include "Panovex/Mail/SendEmailSaveProp.h"

#include "Corvalin/Project/FileInfoSource.h"
#include "Corvalin/Project/Project.h"

namespace kvx::MailAddress {

namespace {

ISaveChartSettingsDialog *sendEmailSaveDialog = nullptr;

} // namespace

bool CSendEmailSaveProp::HasDataSource(XProject *project)
{
    auto *own = dynamic_cast<CProject *>(project);
    if (!own)
        return false;
    CProjectFileInfo info;
    own->FileInfo().GetFileInfo(info, CProjectFileInfo::frSavedValue);
    return info.savedValue != -1;
}

ISaveChartSettingsDialog *CSendEmailSaveProp::Dialog()
{
    return sendEmailSaveDialog;
}

ISaveChartSettingsDialog *CSendEmailSaveProp::SetDialog(ISaveChartSettingsDialog *dialog)
{
    ISaveChartSettingsDialog *former = sendEmailSaveDialog;
    sendEmailSaveDialog = dialog;
    return former;
}

bool CSendEmailSaveProp::Run(QWidget *parent, int helpId, int &flags) const
{
    ISaveChartSettingsDialog *dialog = Dialog();
    if (!dialog)
        return false;
    int chosen = flags;
    if (!dialog->RunSaveSettings(parent, Caption(), helpId, m_hasDataSource, chosen))
        return false;
    flags = chosen;
    return true;
}

} // namespace kvx::MailAddress
