#include "ZentrelClient/Document/DefineFieldsCommand.h"

#include "Platform/Prompter/Prompter.h"
#include "Widgora/FieldDefs/CmnFieldDefList.h"
#include "Widgora/ValueMaps/MappedFieldsDlg.h"
#include "ZentrelClient/Document/ZentrelDoc.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTModelTypes.h"

#include <QtWidgets/QDialog>

namespace kvx {

bool CDefineFieldsCommand::IsEnabled() const
{
    return m_document.GetProject() != nullptr;
}

bool CDefineFieldsCommand::Run()
{
    if (!IsEnabled())
        return false;
    CCmnFieldDefList list(m_document.GetProject());
    CMappedFieldsDlg dialog(list, m_document.MainWindow());
    if (zt::platform::prompter().RunModal(&dialog) != QDialog::Accepted)
        return false;
    if (m_document.GetModel().ApplyFieldDefinitions(list, true) != EFieldDefsResult::Applied)
        return false;
    m_document.SetModifiedFlag(true);
    return true;
}

} // namespace kvx
