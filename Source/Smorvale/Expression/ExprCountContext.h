#pragma once

// ICountContext: the position an expression is evaluated for. The chart engine implements it
// for one box of a chart: it answers the values of the box's fields, whether a field is hidden
// or empty, whether the box is excluded from counting or from a calculation, its level, the
// values of named variables and the locale used to format values as text.

#include "Smorvale/Expression/ExprTypes.h"
#include "Smorvale/Model/XObj.h"

#include <QStringView>

namespace kvx {
class XIterator;
class XLocaleInfo;
class XVariant;
} // namespace kvx

namespace expression {

class ICountContext : public virtual kvx::XObj
{
public:
    virtual kvx::XLocaleInfo *GetLocaleInfo() = 0;
    /// True when it stored into `out`, with a reference for the caller, an iterator over the
    /// field definitions that an any-field comparison tests.
    virtual bool GetFields(kvx::XIterator **out) = 0;
    virtual bool IsFieldHidden(kvx::XObj *field) = 0;
    virtual bool IsCountExcluded() = 0;
    virtual bool IsCalculateExcluded(kvx::XObj *field) = 0;
    virtual bool IsFieldEmpty(kvx::XObj *field) = 0;
    /// True when the field's value was stored into `out`; leaves `out` alone otherwise.
    virtual bool GetFieldValue(kvx::XObj *field, kvx::XVariant &out, bool watched) = 0;
    /// As GetFieldValue, with the value as text.
    virtual bool GetFieldText(kvx::XObj *field, kvx::XVariant &out, bool watched) = 0;
    /// As GetFieldText, for a text that is then tested for holding `needle` or being equal to
    /// it: where the value is of a kind whose text cannot hold every character of a non-empty
    /// `needle` (a date's or a number's invariant form), it may answer false and leave `out`
    /// alone without making the text, which could never match.
    virtual bool GetFieldTextToFind(kvx::XObj *field, QStringView needle, kvx::XVariant &out)
    {
        (void)needle;
        return GetFieldText(field, out, false);
    }
    /// The position's level, the value of LEVEL.
    virtual int GetLevel() = 0;
    /// True when the context knows the named variable and stored its value.
    virtual bool GetVariable(QStringView name, kvx::XVariant &out) = 0;

    /// The options of text comparison in effect; each evaluation sets the expression's own.
    CountOptions m_countOptions;
};

} // namespace expression
