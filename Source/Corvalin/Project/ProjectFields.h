#pragma once

// CProjectFields: the project's field definitions as the objects that read fields ask for
// them (in their order, a field's rule set, the designated fields).

#include "Corvalin/Model/IProjectFields.h"

namespace kvx {

class CProject;

class CProjectFields final : public IProjectFields
{
public:
    explicit CProjectFields(CProject &project)
        : m_project(project)
    {}

    const std::vector<XPtr<CDataUnknown>> &FieldDefsInOrder() override;
    CDataUnknown *FieldRuleSet(int fieldDefId) const override;
    CDataUnknown *DesignatedField(int which) const override;
    int GetThirdDesignatedField(XPtr<XChFieldDef> *out, std::uint8_t *flag) override;
    void ChooseDesignatedFields() override;
    void AdjustAnyFieldFormulas(int delta) override
    {
        m_anyFieldFormulas = m_anyFieldFormulas + delta > 0 ? m_anyFieldFormulas + delta : 0;
    }
    int AnyFieldFormulas() const override { return m_anyFieldFormulas; }

private:
    CProject &m_project;
    int m_anyFieldFormulas = 0;
};

} // namespace kvx
