#include "Panovex/Reports/ReportField.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Panovex/Reports/ReportTexts.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XVariant.h"

namespace Report {

namespace {

/// The field type a field without a definition reports: text.
constexpr int kTextFieldType = 1;

kvx::CFieldDef *engineDefinition(kvx::XChFieldDef *definition)
{
    return definition ? kvx::CFieldDef::Of(definition) : nullptr;
}

} // namespace

CFieldDef::CFieldDef(kvx::XChFieldDef *definition)
    : m_definition(definition)
{}

CFieldDef::CFieldDef(long id)
    : m_id(id)
{}

long CFieldDef::GetFieldDefId() const
{
    return m_definition ? m_definition->GetId() : m_id;
}

int CFieldDef::GetFieldType() const
{
    return m_definition ? m_definition->FieldType() : kTextFieldType;
}

bool CFieldDef::FormatValue(kvx::XVariant &value) const
{
    kvx::CFieldDef *engine = engineDefinition(m_definition);
    return engine && engine->FormatValue(value);
}

void CFieldDef::GetName(QString &out) const
{
    kvx::CFieldDef *engine = engineDefinition(m_definition);
    out = engine ? engine->NameText() : QString();
    if (out.isEmpty())
        out = ReportTexts::Text(ReportTexts::kInvalidFieldName);
}

bool CFieldDef::Eq(const CFieldDef &other) const
{
    if (!m_definition)
        return m_id == other.GetFieldDefId();
    return m_definition == other.m_definition;
}

} // namespace Report
