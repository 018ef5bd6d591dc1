#include "NamedField.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/DoingScope.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XVariant.h"

namespace kvx::test {

CFieldDef *MakeNamedField(XChProject &project, const QString &name, std::int32_t schema)
{
    CDoingScope step(&project);
    XPtr<XChFieldDef> made;
    project.NewFieldDef(&made, -1);
    auto *field = dynamic_cast<CFieldDef *>(made.Get());
    if (!field)
        return nullptr;
    field->SetFieldValue(CFieldDef::tagSchema, &schema, 0);
    XVariant text;
    text.SetText(name);
    field->SetValue(text);
    return field;
}

} // namespace kvx::test
