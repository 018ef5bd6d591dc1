#pragma once
// CChartEditStep: the undo step one operation of the chart model on boxes, floating objects or
// sub-charts runs in, and the checks made before it opens. The operation asks Editable and
// Owns first, so that a read-only chart and missing, deleted or foreign arguments answer false
// with no step opened; then it opens the step, runs the project's commands through it, and
// Finish closes it. A command that fails marks the project's running step with its code: the
// step then does nothing more, and its close (or Cancel) rolls the whole step back, so that
// nothing of a failed operation stays in the chart and no undo entry is left. Inside a step the
// caller holds open, the operation's step is part of the caller's, and so is its failure.

#include "ZentrelClient/Model/ZTTransaction.h"

#include <cstdint>

namespace kvx {

class CXPropList;
class CZTCommand;
class CZTModel;
class XChProject;
class XObj;
class XProperty;

namespace nmZTUI::View {
class CXObjList;
}

class CChartEditStep
{
public:
    using CXObjList = nmZTUI::View::CXObjList;

    /// Whether `model` has a project and its chart accepts changes.
    static bool Editable(const CZTModel &model);
    /// Whether `object` is a live object of the model's project.
    static bool Owns(const CZTModel &model, XObj *object);
    /// Whether every object of `objects` is one; false for a missing or empty list.
    static bool OwnsAll(const CZTModel &model, const CXObjList *objects);
    /// Whether a step with the result `code` is rolled back: a failure, or a cancel (which
    /// an inner step's Cancel gives the whole step).
    static bool RollsBack(int code);

    /// Opens the step named by the main program's text `nameId` (0: no name, the caller's
    /// step names it) with `origin` as its begin context.
    CChartEditStep(CZTModel &model, std::uint32_t nameId, void *origin = nullptr);
    /// Closes a step neither Finish nor Cancel closed, as Finish(0) does.
    ~CChartEditStep();
    CChartEditStep(const CChartEditStep &) = delete;
    CChartEditStep &operator=(const CChartEditStep &) = delete;

    /// No command of the step has failed so far.
    bool Ok() const;
    /// Runs `command` inside the step; answers Ok() afterwards.
    bool Run(const CZTCommand &command);
    /// Applies `property` to `target` (an object, or a list when `targets` is given) as one
    /// property command with `context` and end `hint`; answers Ok() afterwards.
    bool Apply(XProperty &property, XObj *target, void *context, int hint);
    bool Apply(XProperty &property, CXObjList *targets, void *context, int hint);
    bool Apply(CXPropList &properties, XObj *target, void *context, int hint);
    /// Marks the step failed and closes it: the project rolls it back.
    void Cancel();
    /// Closes the step with `hint` (an operation that failed is rolled back); true when it
    /// went through.
    bool Finish(int hint = 0);
    /// Ends the step as its outcome says: Finish when Ok(), else Cancel; the answer is
    /// whether it went through.
    bool Conclude(int hint = 0);

    CZTModel &Model() const { return m_model; }

private:
    XChProject *project() const;

    CZTModel &m_model;
    CZTTransaction m_step;
    bool m_closed = false;
};

} // namespace kvx
