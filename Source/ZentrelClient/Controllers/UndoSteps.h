#pragma once
// CUndoSteps: what the chart window asks of a document's undo history: whether a step can be
// taken back (or done again), and the name of the newest such step (the name of the
// transaction that made it). A model without a project has no steps.

#include <QtCore/QString>

namespace kvx {

class CZTModel;

class CUndoSteps
{
public:
    /// Whether the undo list (`undo`) or the redo list of the model's project holds a step.
    static bool HasStep(CZTModel *model, bool undo);
    /// The name of the newest step of that list; empty for none or a step without a name.
    static QString NewestName(CZTModel *model, bool undo);
};

} // namespace kvx
