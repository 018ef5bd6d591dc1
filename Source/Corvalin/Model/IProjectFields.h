#pragma once

// IProjectFields: the project's field definitions as the objects that read fields ask for
// them: in their order, a field's rule set, and the designated fields; and where a field
// definition tells its changes, for the project's objects that use fields.

#include "Smorvale/Model/XPtr.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kvx {

class CDataUnknown;
class CFieldDef;
class XChFieldDef;
class XObj;

namespace nsField {
class Score;
}

class IProjectFields
{
public:
    /// The field definitions in their order (valid until they change).
    virtual const std::vector<XPtr<CDataUnknown>> &FieldDefsInOrder() = 0;
    /// The rule set kept for a field definition; null for none. Not counted: asked on every
    /// read of a field.
    virtual CDataUnknown *FieldRuleSet(int fieldDefId) const = 0;
    /// The field definition of `fieldDefId`; null for none. Not counted: asked by every new
    /// field value and for every empty field of a person.
    virtual CDataUnknown *FieldDefOf(int fieldDefId) const = 0;
    /// The same definition as the engine's class; null for none or one of another kind.
    virtual CFieldDef *FieldDefById(int fieldDefId) const = 0;
    /// Designated field definition 1, 2 or 3; null when there is none.
    virtual CDataUnknown *DesignatedField(int which) const = 0;
    /// Designated field definition 3 into `out` (may be null) and, given `flag`, the project
    /// style's switch that goes with it; answers the definition's id or -1.
    virtual int GetThirdDesignatedField(XPtr<XChFieldDef> *out, std::uint8_t *flag) = 0;

    /// The formula expressions that read every field of a box (ANYFIELD): each raises the count
    /// while it is held and lowers it when it goes.
    virtual void AdjustAnyFieldFormulas(int delta) = 0;
    virtual int AnyFieldFormulas() const = 0;

    /// Designates the preferred field definitions of kinds 1 and 2 (designations 1 and 2).
    virtual void ChooseDesignatedFields() = 0;

    // A field definition's changes, passed on unchanged to the project's objects that use
    // fields (the field definitions, box designs, profiles, reports, indexes, summaries and
    // scenarios that hear of them).
    virtual void OnFieldTypeChanging(XObj *fieldDef, int newType) = 0;
    virtual void OnFieldTypeChanged(XObj *fieldDef, int oldType) = 0;
    virtual void OnFieldKindChanging(XObj *fieldDef, int newKind) = 0;
    virtual void OnFieldKindChanged(XObj *fieldDef, int oldKind) = 0;
    virtual void OnFieldFlagChanging(XObj *fieldDef) = 0;
    virtual void OnFieldFlagChanged(XObj *fieldDef) = 0;
    /// The value substitutions of a field definition, handed to every scenario.
    virtual void ApplyValueSubstitutions(int fieldDefId,
                                         std::shared_ptr<nsField::Score> substitutions) = 0;

protected:
    ~IProjectFields() = default;
};

} // namespace kvx
