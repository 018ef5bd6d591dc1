#pragma once

// CCoManagerActionScope: runs a co-manager action (ICoManagerAction) around a tracked change or
// its replay. Its construction runs the first half: when the action can run, with the
// tracking suspended and the project outside its track-replay mode, the action's Apply on its
// partner. Its destruction runs the second half the same way, the action's Settle on the
// partner, unless the scope was dismissed (the change is not complete yet, as when a removed
// box comes back chart by chart). The action outlives the scope.

#include "Smorvale/Model/XPtr.h"

namespace kvx {

class CPosition;
class ICoManagerAction;

class CCoManagerActionScope
{
public:
    explicit CCoManagerActionScope(ICoManagerAction &action);
    ~CCoManagerActionScope();
    CCoManagerActionScope(const CCoManagerActionScope &) = delete;
    CCoManagerActionScope &operator=(const CCoManagerActionScope &) = delete;

    /// Whether the first half ran (the action could run and had a partner).
    bool IsRunning() const { return !m_partner.IsNull(); }
    /// The second half will not run.
    void Dismiss() { m_partner.Release(); }

private:
    ICoManagerAction &m_action;
    XPtr<CPosition> m_partner;
};

} // namespace kvx
