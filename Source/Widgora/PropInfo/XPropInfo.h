#pragma once
// CXPropInfo: the process's property catalogue, through which the format sheets reach the
// properties of what the user edits. It holds the current property agent (the tool of the
// active chart window, a dialog's edit copy) with one reference, refuses to change agents
// while the current or the new one is busy, and makes property lists over the agent's
// properties that carry its event sink (applying a list hands it to the agent). The
// application makes the one catalogue at start-up (createGlobalPropInfo) and releases it last
// at its end (releaseGlobalPropInfo). User-interface thread only.

#include "Corvalin/Model/PropEvent.h"
#include "Panovex/Services/XTextSink.h"

#include <memory>
#include <optional>

namespace kvx {

class CStdPropList;
class IXPropAgent;
class IXPropSelector;

class CXPropInfo final : private IXPropEvent
{
public:
    /// Makes the global catalogue (once; a second call answers the first); the catalogue.
    static CXPropInfo *createGlobalPropInfo();
    /// Releases the global catalogue (its agent let go); nothing without one.
    static void releaseGlobalPropInfo();
    /// The global catalogue; none before createGlobalPropInfo or after the release.
    static CXPropInfo *getGlobalPropInfo();

    CXPropInfo();
    ~CXPropInfo();
    CXPropInfo(const CXPropInfo &) = delete;
    CXPropInfo &operator=(const CXPropInfo &) = delete;

    /// Makes `agent` the current agent (one reference; the former one released). Nothing
    /// while the current or the new agent is busy, or when it is current already.
    void setPropAgent(IXPropAgent *agent);
    /// Forgets `agent` when it is the current one.
    void releasePropAgent(IXPropAgent *agent);
    IXPropAgent *getPropAgent() const { return m_pAgent; }
    /// The catalogue's event sink: applying a list hands it to the current agent.
    IXPropEvent *getPropEvent() { return this; }
    /// A new list with the catalogue's sink holding the current agent's properties that
    /// `selector` (when given) accepts, added (intersected over several objects) with `add`,
    /// else stored; `base`, when given, completes it. The caller owns it.
    std::unique_ptr<CStdPropList> createStdPropList(IXPropSelector *selector, bool add,
                                                    const CStdPropList *base);
    /// The text sink over the current agent (the text commands' target); none without one.
    std::optional<CXTextSink> getText() const;
    /// The text-colour sink over the current agent; none without one.
    std::optional<CXTextSink> getTextColor() const { return getText(); }

private:
    bool ApplyPropList(CStdPropList *list) override;

    IXPropAgent *m_pAgent = nullptr;
};

} // namespace kvx
