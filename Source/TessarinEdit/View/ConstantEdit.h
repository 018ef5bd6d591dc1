#pragma once

// IConstantEdit: how the constants, criteria and formula editors read and change the named
// constants of the chart a view shows. A value is converted between text, amount and date
// with the host's locale; the constants are listed through an iterator; a change is applied
// one constant at a time inside an undoable step that the view opens. A view that answers
// beginEdit with none lets nothing be applied.

#include "Smorvale/Model/XPtr.h"
#include "Smorvale/Model/XVariant.h"

#include <QtCore/QString>

namespace kvx {

class CConstantEditStep;
class XChConstant;
class XIterator;

class IConstantEdit
{
public:
    /// Converts `value` in place to kind `toKind` (3 text, 7 amount, 8 date); `hintKind`
    /// says which reading of a text to try first. False when it cannot be read as that kind.
    virtual bool cvtValue(XVariant &value, int toKind, int hintKind) = 0;
    /// The chart's constants into `out` (may be none); answers whether they may be edited.
    virtual bool getConstants(XPtr<XIterator> *out) = 0;
    /// Opens one undoable step named `label`; none when nothing may be applied.
    virtual CConstantEditStep *beginEdit(const QString &label)
    {
        (void)label;
        return nullptr;
    }
    /// Creates (no constant, a name), changes (a constant, a name) or deletes (a constant,
    /// no or an empty name) one constant of kind `type`.
    virtual void setConstant(XChConstant *constant, const QString *name, XVariant value, int type)
    {
        (void)constant, (void)name, (void)value, (void)type;
    }
    /// Closes the step `beginEdit` opened.
    virtual void endEdit(CConstantEditStep *step) { (void)step; }

protected:
    ~IConstantEdit() = default;
};

} // namespace kvx
