#include "ZentrelClient/Document/DefineFieldsCommand.h"

#include "Widgora/DefineFields/GridDefineLabels.h"
#include "Widgora/FieldDefs/CmnFieldDefList.h"
#include "ZentrelClient/Document/ZentrelDoc.h"
#include "ZentrelClient/Model/ZTModel.h"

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
    if (DoSetupFields(list, nullptr, nullptr, this, m_document.MainWindow()) != 1)
        return false;
    return ApplyDefineFields(list);
}

bool CDefineFieldsCommand::ApplyDefineFields(CCmnFieldDefList &list)
{
    if (m_document.GetModel().ApplyFieldDefinitions(list, true) != EFieldDefsResult::Applied)
        return false;
    m_document.SetModifiedFlag(true);
    return true;
}

} // namespace kvx
