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
    std::vector<XPtr<CPosition>> boxes = std::exchange(m_boxes, {});
    for (const XPtr<CPosition> &box : boxes) {
        bool heldBack = false;
        folded += box->FoldValues(stepChanges, &heldBack);
        // Values an undo record or a caller still holds are looked at again at the end of the
        // next step: the history lets them go when it is cleared or trimmed.
        if (heldBack) {
            box->m_foldNoted = true;
            m_boxes.push_back(box);
        }
    }
    return folded;
}

void CBoxValueFolds::Forget()
{
    for (const XPtr<CPosition> &box : std::exchange(m_boxes, {}))
        box->m_foldNoted = false;
}

} // namespace kvx
