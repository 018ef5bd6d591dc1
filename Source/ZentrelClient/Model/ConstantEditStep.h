#pragma once
// CConstantEditStep: one undoable step of a document's chart model in which the constants,
// criteria and formula editors change the chart's named constants, one constant at a time: a
// new constant made under a name with its kind, a constant renamed or given another kind, a
// constant deleted (no name, or an empty one), and a value set when one is given. The step
// closes when the editor ends it (or when it goes); a change the model refuses changes nothing.

#include "ZentrelClient/Model/ZTTransaction.h"

#include <QtCore/QString>

namespace kvx {

class CZTModel;
class XChConstant;
class XVariant;

class CConstantEditStep
{
public:
    CConstantEditStep(CZTModel &model, const QString &name);
    ~CConstantEditStep();
    CConstantEditStep(const CConstantEditStep &) = delete;
    CConstantEditStep &operator=(const CConstantEditStep &) = delete;

    /// Makes (no `constant`), changes (a `name`) or deletes (no or an empty `name`) a constant
    /// of kind `type` of `model`'s project, then sets `value` when it is not empty, inside the
    /// step open on the model; false when nothing was done.
    static bool Apply(CZTModel &model, XChConstant *constant, const QString *name,
                      const XVariant &value, int type);

private:
    CZTTransaction m_step;
};

} // namespace kvx
