#pragma once

// IProjectFields: the project's field definitions as the objects that read fields ask for
// them: in their order, a field's rule set, and the designated fields.

#include "Smorvale/Model/XPtr.h"

#include <cstdint>
#include <vector>

namespace kvx {

class CDataUnknown;
class XChFieldDef;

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

protected:
    ~IProjectFields() = default;
};

} // namespace kvx
