#include "Panovex/Reports/ReportModelItems.h"

#include "Corvalin/Annotations/RepItemSupport.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"

namespace Report::ModelItems {

kvx::XChFieldDef *FieldOf(kvx::CDataUnknown *item)
{
    return item ? AsField(kvx::repitem::FieldDefOf(item)) : nullptr;
}

kvx::XChFieldDef *AsField(kvx::CDataUnknown *object)
{
    return object ? object->AsFieldDefinition() : nullptr;
}

kvx::XChFieldDef *ProjectField(kvx::XProject *project, long id)
{
    kvx::XChFieldDef *raw = nullptr;
    if (!project || id < 0 || !project->GetFieldDef(id, &raw) || !raw)
        return nullptr;
    // The project keeps the definition alive; the views borrow it.
    kvx::XPtr<kvx::XChFieldDef> held;
    held.Attach(raw);
    return raw;
}

QString NameOf(kvx::CDataUnknown *object)
{
    kvx::XVariant value;
    if (!object || !object->GetValue(value) || value.GetKind() != kvx::xvText)
        return QString();
    return value.GetText();
}

bool TextStyleOf(kvx::CDataUnknown *object, kvx::CTextStyle &style)
{
    kvx::XPropAuto<kvx::CTextStyleProp> property(kvx::CTextStyle::AllMembers);
    if (!object || !object->GetProp(&property, false)) {
        style.m_members = 0;
        return false;
    }
    style = property;
    return true;
}

} // namespace Report::ModelItems
