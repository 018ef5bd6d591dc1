#pragma once

// CBoxValueFolds: the boxes of a project that made value objects from their value tables (or
// took new ones) during the running step. When the outermost step closes, each folds back the
// objects nobody else holds, so that values asked for as objects do not stay objects. A box
// whose values undo records still hold waits until the history lets them go (it is cleared),
// so that the end of a step never walks more than the boxes of that step.

#include "Smorvale/Model/XPtr.h"

#include <vector>

namespace kvx {

class CPosition;
class XUpdator;

class CBoxValueFolds
{
public:
    CBoxValueFolds();
    ~CBoxValueFolds();
    CBoxValueFolds(const CBoxValueFolds &) = delete;
    CBoxValueFolds &operator=(const CBoxValueFolds &) = delete;

    /// Notes the box (held until the fold).
    void Note(CPosition *box);
    /// Folds the values of every box noted in the step; answers how many values went back.
    /// The references the step's changes keep do not hold a value back (see
    /// CPosition::FoldValues). Boxes whose values are held back wait.
    int FoldAll(XUpdator *stepChanges = nullptr);
    /// Folds the values of the waiting boxes, once the history let its records go.
    int FoldWaiting();
    /// Forgets the noted boxes without folding (a project taken apart).
    void Forget();
    std::size_t NotedCount() const { return m_boxes.size(); }
    std::size_t WaitingCount() const { return m_waiting.size(); }

private:
    /// Folds `boxes`; those whose values are held back join the waiting boxes.
    int fold(std::vector<XPtr<CPosition>> boxes, XUpdator *stepChanges);

    std::vector<XPtr<CPosition>> m_boxes;
    std::vector<XPtr<CPosition>> m_waiting;
};

} // namespace kvx
