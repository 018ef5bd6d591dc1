#pragma once

// CBoxValueFolds: the boxes of a project that made value objects from their value tables (or
// took new ones) during the running step. When the outermost step closes, each folds back the
// objects nobody else holds, so that values asked for as objects do not stay objects; a box
// whose values undo records still hold stays noted for the next step. The list is short and
// never a walk of all boxes.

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
    /// Folds the values of every noted box; answers how many values went back. The references
    /// the step's changes keep do not hold a value back (see CPosition::FoldValues).
    int FoldAll(XUpdator *stepChanges = nullptr);
    /// Forgets the noted boxes without folding (a project taken apart).
    void Forget();
    std::size_t NotedCount() const { return m_boxes.size(); }

private:
    std::vector<XPtr<CPosition>> m_boxes;
};

} // namespace kvx
