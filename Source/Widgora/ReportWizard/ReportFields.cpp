#include "Widgora/ReportWizard/ReportFields.h"

#include "Smorvale/Model/XChFieldDef.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"

namespace kvx::nmReportFields {

std::vector<XPtr<XChFieldDef>> ProjectFields(XProject *project)
{
    std::vector<XPtr<XChFieldDef>> out;
    XPtr<XIterator> fields;
    if (auto *chProject = dynamic_cast<XChProject *>(project))
        chProject->GetFieldDefs(&fields);
    if (!fields)
        return out;
    fields->Reset();
    XPtr<XObj> next;
    while (fields->Next(next))
        if (XChFieldDef *field = next ? next->AsFieldDef() : nullptr)
            out.emplace_back(field);
    return out;
}

QString FieldName(XChFieldDef *field)
{
    CDataUnknown *data = field ? static_cast<XObj *>(field)->AsDataUnknown() : nullptr;
    if (!data)
        return QString();
    XVariant text;
    data->GetDisplayName(text);
    return text.GetKind() == xvText ? text.GetText() : QString();
}

bool IsNumeric(const XChFieldDef *field)
{
    return field && (field->FieldType() == kMoney || field->FieldType() == kAmount);
}

} // namespace kvx::nmReportFields
