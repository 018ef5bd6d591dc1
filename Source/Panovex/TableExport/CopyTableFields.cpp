#include "Panovex/TableExport/CopyTableFields.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/IProjectFields.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Position/Position.h"
#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/Services/Comparer.h"

namespace kvx {

CCopyTableFields::CCopyTableFields(XChPosition *anyBox, const QString &name)
{
    if (!anyBox)
        return;
    CProjectServices *project = ProjectOf(static_cast<XObj *>(anyBox));
    for (long id : CComparer::FieldDefIdsByName(anyBox, name))
        m_fields.push_back({id, project ? project->Fields().FieldDefById(int(id)) : nullptr});
}

bool CCopyTableFields::FieldOf(CPosition *box, CFieldDef *&definition) const
{
    definition = nullptr;
    if (!box)
        return false;
    for (const SField &field : m_fields) {
        XPtr<XObj> own;
        if ((box->FindChild(ciFieldFmt, int(field.id), &own) && own) ||
            (box->IsRecordBox() && field.definition)) {
            definition = field.definition;
            return true;
        }
    }
    return false;
}

} // namespace kvx
