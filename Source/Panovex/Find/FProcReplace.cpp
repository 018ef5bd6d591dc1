#include "Panovex/Find/FProcReplace.h"

#include "Panovex/Find/FindReplaceDlg.h"

#include "Panovex/Find/FindSettingsContainer.h"
#include "Panovex/Find/ReplaceSettings.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChFieldDef.h"

namespace nsFind {

int CFProcReplace::GetSearchArea() const
{
    return Container() ? Container()->GetReplaceSettings().SearchArea.Value() : 1;
}

bool CFProcReplace::IsReplaceBlank() const
{
    return Container() && Container()->GetReplaceSettings().ReplaceBlank.Value() == 1 &&
           GetField() >= 0;
}

int CFProcReplace::GetField() const
{
    return Container() ? Container()->GetReplaceSettings().Field.Value() : -1;
}

bool CFProcReplace::IsReplaceable(kvx::XChFieldDef *definition)
{
    if (!definition)
        return false;
    const int type = definition->FieldType();
    return (type == 1 || type == 2) && !(definition->TypeWord() & 0x40000) &&
           definition->GetKind() != 3;
}

bool CFProcReplace::AcceptsField(kvx::XChField *field) const
{
    kvx::XPtr<kvx::XChFieldDef> definition;
    return field && field->GetFieldDef(&definition) && IsReplaceable(definition.Get());
}

IFindPage *CFProcReplace::CreateDialog(QWidget *parent) const
{
    return parent ? new CFindReplaceDlg(Container(), parent) : nullptr;
}

} // namespace nsFind
