#include "Corvalin/FieldValues/ValueFolds.h"

#include "Corvalin/Model/DataUnknown.h"

#include <utility>

namespace kvx {

CValueFolds::CValueFolds() = default;
CValueFolds::~CValueFolds() = default;

void CValueFolds::Note(CDataUnknown *holder, const Ops &ops)
{
    if (holder)
        m_noted.push_back({XPtr<CDataUnknown>(holder), &ops});
}

int CValueFolds::fold(std::vector<Noted> holders, XUpdator *stepChanges)
{
    int folded = 0;
    for (Noted &noted : holders) {
        bool heldBack = false;
        folded += noted.ops->fold(*noted.holder, stepChanges, &heldBack);
        if (heldBack) {
            noted.ops->markNoted(*noted.holder, true); // waiting: not noted twice
            m_waiting.push_back(std::move(noted));
        }
    }
    return folded;
}

int CValueFolds::FoldAll(XUpdator *stepChanges)
{
    return fold(std::exchange(m_noted, {}), stepChanges);
}

int CValueFolds::FoldWaiting()
{
    return fold(std::exchange(m_waiting, {}), nullptr);
}

void CValueFolds::Forget()
{
    for (auto *holders : {&m_noted, &m_waiting}) {
        for (const Noted &noted : std::exchange(*holders, {}))
            noted.ops->markNoted(*noted.holder, false);
    }
}

} // namespace kvx
