#include "ZentrelClient/Document/FieldMappingCommand.h"

#include "Panovex/Expressions/IdentifyFieldsDlg.h"
#include "Platform/Prompter/Prompter.h"
#include "ZentrelClient/Document/ZentrelDoc.h"
#include "ZentrelClient/Model/ZTModel.h"

#include <QtWidgets/QDialog>

namespace kvx {

bool CFieldMappingCommand::IsEnabled() const
{
    return m_document.GetProject() != nullptr;
}

bool CFieldMappingCommand::Run()
{
    if (!IsEnabled())
        return false;
    CIdentifyFieldsDlg dialog(m_document.GetProject(), m_document.MainWindow());
    if (zt::platform::prompter().RunModal(&dialog) != QDialog::Accepted)
        return false;
    if (!m_document.GetModel().StoreFieldMapping(nmIdentifyFields::WritePairs(dialog.Result())))
        return false;
    m_document.SetModifiedFlag(true);
    return true;
}

} // namespace kvx
