#include "Corvalin/FieldValues/ValueFolds.h"

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/IProjectNotices.h"
#include "Corvalin/Model/ProjectServices.h"

#include <iterator>
#include <utility>

namespace kvx {

CValueFolds::CValueFolds() = default;
CValueFolds::~CValueFolds() = default;

void CValueFolds::Note(CDataUnknown *holder, const Ops &ops)
{
    if (holder)
        m_noted.push_back({XPtr<CDataUnknown>(holder), &ops});
}

void CValueFolds::noteOnce(CDataUnknown &holder, bool &noted, const Ops &ops)
{
    if (noted)
        return;
    if (CProjectServices *project = ProjectOf(&holder)) {
        project->Notices().ValueFolds().Note(&holder, ops);
        noted = true;
    }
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
    m_retired.clear();
    return fold(std::exchange(m_waiting, {}), nullptr);
}

void CValueFolds::KeepRetired(CDataUnknown *holder, int id, CDataUnknown *value)
{
    if (holder && value)
        m_retired.push_back({holder, id, XPtr<CDataUnknown>(value)});
}

XPtr<CDataUnknown> CValueFolds::TakeRetired(CDataUnknown *holder, int id)
{
    for (auto at = m_retired.rbegin(); at != m_retired.rend(); ++at) {
        if (at->holder == holder && at->id == id) {
            XPtr<CDataUnknown> value = std::move(at->value);
            m_retired.erase(std::next(at).base());
            return value;
        }
    }
    return {};
}

void CValueFolds::Forget()
{
    m_retired.clear();
    for (auto *holders : {&m_noted, &m_waiting}) {
        for (const Noted &noted : std::exchange(*holders, {}))
            noted.ops->markNoted(*noted.holder, false);
    }
}

} // namespace kvx
