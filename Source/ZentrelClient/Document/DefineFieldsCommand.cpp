#include "ZentrelClient/Document/DefineFieldsCommand.h"

#include "Widgora/DefineFields/GridDefineLabels.h"
#include "Widgora/FieldDefs/CmnFieldDefList.h"
#include "Widgora/PropInfo/XPropInfo.h"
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
    if (DoSetupFields(list, this, nullptr, this, m_document.MainWindow()) != 1)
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

int CDefineFieldsCommand::doListPropSheet(CStdPropList *list, QWidget *parent, unsigned flags)
{
    IXPropSheetCallBack *sheets = CXPropInfo::getGlobalPropSheetCallBack();
    return sheets ? sheets->doListPropSheet(list, parent, flags) : 2;
}

int CDefineFieldsCommand::doInfoPropSheet(CXPropInfo *info, QWidget *parent, unsigned flags,
                                          CStdPropList *list)
{
    IXPropSheetCallBack *sheets = CXPropInfo::getGlobalPropSheetCallBack();
    return sheets ? sheets->doInfoPropSheet(info, parent, flags, list) : 2;
}

int CDefineFieldsCommand::doFormulasPropSheet(CStdPropList *list, QWidget *parent)
{
    return m_document.DoFormulasPropSheet(list, parent);
}

} // namespace kvx
