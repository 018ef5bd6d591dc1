#pragma once

// CProjectFields: the project's field definitions as a whole: their order (and its sort by what
// each formula reads), the rule set kept per field, the designated definitions, the definitions
// of a category, the flags of the expression groups that show formula fields, and the passing
// on of a definition's changes to everything that uses fields.

#include "Corvalin/Model/IProjectFields.h"

namespace kvx {

class CProject;
class CProjectImpl;
class XIterator;

class CProjectFields final : public IProjectFields
{
public:
    CProjectFields(CProject &project, CProjectImpl &impl)
        : m_project(project)
        , m_impl(impl)
    {}

    // IProjectFields
    /// The field definitions in their order, without an iterator or a reference per entry (for
    /// questions asked of every new box); valid until the field definitions change.
    const std::vector<XPtr<CDataUnknown>> &FieldDefsInOrder() override;
    CDataUnknown *FieldRuleSet(int fieldDefId) const override;
    CDataUnknown *FieldDefOf(int fieldDefId) const override;
    CFieldDef *FieldDefById(int fieldDefId) const override;
    CDataUnknown *DesignatedField(int which) const override;
    int GetThirdDesignatedField(XPtr<XChFieldDef> *out, std::uint8_t *flag) override;
    void ChooseDesignatedFields() override;
    void AdjustAnyFieldFormulas(int delta) override
    {
        m_anyFieldFormulas = m_anyFieldFormulas + delta > 0 ? m_anyFieldFormulas + delta : 0;
    }
    int AnyFieldFormulas() const override { return m_anyFieldFormulas; }
    void OnFieldTypeChanging(XObj *fieldDef, int newType) override;
    void OnFieldTypeChanged(XObj *fieldDef, int oldType) override;
    void OnFieldKindChanging(XObj *fieldDef, int newKind) override;
    void OnFieldKindChanged(XObj *fieldDef, int oldKind) override;
    void OnFieldFlagChanging(XObj *fieldDef) override;
    void OnFieldFlagChanged(XObj *fieldDef) override;
    void ApplyValueSubstitutions(int fieldDefId,
                                 std::shared_ptr<nsField::Score> substitutions) override;

    /// The id of designated field definition 1 or 2; -1 when it is not set or for another
    /// value of `which`.
    int GetDesignatedFieldId(int which) const;
    /// Clears a designation that names `fieldDef` (removal of the definition).
    void DropDesignation(CDataUnknown *fieldDef);
    /// The field definitions of a category (the high byte of their 16-bit type code), in id
    /// order, into `out` (may be null); answers their number. With none, `out` is cleared.
    int GetFieldDefsOfCategory(int category, XPtr<XIterator> *out);
    /// Moves every field definition behind the definitions its formula reads, as one undo
    /// record; definitions that read each other keep their places among themselves.
    void SortFieldDefsByDependency();
    /// Keeps the flag of each expression group's style only while the group's own check lets
    /// it be a shown group.
    void RefreshExpGroupFlags();
    /// At the end of the last batch: the field definitions whose values come from records
    /// (kind 2) get owner 1 in their field-definition style.
    void SettleRecordFieldOwners();

private:
    /// Puts the field definitions in `wanted`'s order, reporting each one that moved.
    void takeFieldOrder(std::vector<XPtr<CDataUnknown>> wanted);
    /// Undo and redo of a sorted field order.
    static std::intptr_t replayFieldOrder(int code, CDataUnknown *object, std::int32_t context,
                                          std::intptr_t data);
    void flagFieldDefsChanged();

    CProject &m_project;
    CProjectImpl &m_impl;
    int m_anyFieldFormulas = 0;
};

} // namespace kvx
