#include "Corvalin/FieldValues/BoxValueFolds.h"

#include "Corvalin/Position/Position.h"

#include <utility>

namespace kvx {

CBoxValueFolds::CBoxValueFolds() = default;
CBoxValueFolds::~CBoxValueFolds() = default;

void CBoxValueFolds::Note(CPosition *box)
{
    if (box)
        m_boxes.emplace_back(box);
}

int CBoxValueFolds::FoldAll(XUpdator *stepChanges)
{
    int folded = 0;
    // A fold releases objects, which may note nothing new; the list is taken first all the same.
    std::vector<XPtr<CPosition>> boxes = std::exchange(m_boxes, {});
    for (const XPtr<CPosition> &box : boxes)
        folded += box->FoldValues(stepChanges);
    return folded;
}

void CBoxValueFolds::Forget()
{
    for (const XPtr<CPosition> &box : std::exchange(m_boxes, {}))
        box->m_foldNoted = false;
}

} // namespace kvx
