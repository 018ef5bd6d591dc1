#pragma once

// XChFieldDef: a field definition of a chart (a column of the chart's data, possibly computed
// by a formula). This header holds the operations the formula engine relies on; the
// field-definition work extends the interface with the rest.

#include "Smorvale/Model/XPtr.h"

#include <vector>

namespace kvx {

class XChFieldDef : public virtual XObj
{
public:
    XChFieldDef *AsFieldDef() override { return this; }

    /// The id under which the project files the definition; stored in formulas and looked
    /// up again by it.
    virtual long GetId() const = 0;
    /// The field type, the low byte of the type word: 1 text, 2 person's name, 3 money,
    /// 4 amount, 5 picture, 6 date; other values mean no type.
    virtual int FieldType() const = 0;
    /// The whole type word (field type in the low byte).
    virtual int TypeWord() const = 0;
    /// Where the values come from: 1 and 2 from records (1 the person's fields), 3 a formula.
    /// 0 for a definition that names no kind.
    virtual int GetKind() const { return 0; }
    /// Adds to `out` (each once) the field definitions that the definition's formula reads:
    /// with `fromExpression` those its expression names, with `fromArguments` those its
    /// argument values hold, with `recursive` also those that their own formulas read. Answers
    /// false as soon as `excluded` is met. A definition without a formula adds nothing.
    virtual bool GetBasicFieldDefs(std::vector<XChFieldDef *> &out, bool fromExpression,
                                   bool fromArguments, bool recursive,
                                   const XChFieldDef *excluded = nullptr) const
    {
        (void)out, (void)fromExpression, (void)fromArguments, (void)recursive, (void)excluded;
        return true;
    }

    // ---- what the project reads when an outermost step ends ----
    /// The 16-bit option word (stored as field 370); -1 for a definition that keeps none
    /// (also the default).
    virtual int GetOptionWord() const { return -1; }
};

// Field definitions are found by XObj's own cast, never by the run-time type.
template <> struct XCastTraits<XChFieldDef>
{
    static XChFieldDef *cast(XObj *object) { return object->AsFieldDef(); }
};

} // namespace kvx
