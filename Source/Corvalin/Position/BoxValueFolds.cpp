#include "Corvalin/Position/BoxValueFolds.h"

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

int CBoxValueFolds::fold(std::vector<XPtr<CPosition>> boxes, XUpdator *stepChanges)
{
    int folded = 0;
    for (const XPtr<CPosition> &box : boxes) {
        bool heldBack = false;
        folded += box->FoldValues(stepChanges, &heldBack);
        if (heldBack) {
            box->m_foldNoted = true; // waiting: not noted twice
            m_waiting.push_back(box);
        }
    }
    return folded;
}

int CBoxValueFolds::FoldAll(XUpdator *stepChanges)
{
    return fold(std::exchange(m_boxes, {}), stepChanges);
}

int CBoxValueFolds::FoldWaiting()
{
    return fold(std::exchange(m_waiting, {}), nullptr);
}

void CBoxValueFolds::Forget()
{
    for (auto *boxes : {&m_boxes, &m_waiting}) {
        for (const XPtr<CPosition> &box : std::exchange(*boxes, {}))
            box->m_foldNoted = false;
    }
}

} // namespace kvx
