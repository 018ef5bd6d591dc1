#pragma once
// nmHandler::CHandlerKeeper: a chart view's command handlers by command id, in the order of the
// ids. The view base makes one keeper for its view and hands it every command and every state
// question of the ids the view routes through handlers; the keeper finds the handler of the id
// and lets it act on the view. Derived keepers register their handlers in their constructors;
// the view base's own keeper has none and answers nothing.

#include <cstdint>
#include <map>
#include <memory>

namespace kvx {
class CZentrelViewBase;
} // namespace kvx

namespace kvx::nmZTUI::Commands {
struct CCmdUIState;
} // namespace kvx::nmZTUI::Commands

namespace kvx::nmHandler {

class IHandler;

class CHandlerKeeper
{
public:
    /// A keeper of no handlers for `view` (not owned; it outlives the keeper).
    explicit CHandlerKeeper(CZentrelViewBase *view);
    virtual ~CHandlerKeeper();
    CHandlerKeeper(const CHandlerKeeper &) = delete;
    CHandlerKeeper &operator=(const CHandlerKeeper &) = delete;

    /// Lets the handler of the state's command fill it: true when there is one; without one
    /// the state is left as it is and the answer is false.
    bool HandleUpdate(nmZTUI::Commands::CCmdUIState &state) const;
    /// Lets the handler of `id` carry the command out: true when there is one.
    bool HandleCommand(unsigned id) const;

    /// Whether `id` has a handler.
    bool HasHandler(unsigned id) const { return m_handlers.count(id) != 0; }
    /// The handler of `id`; none.
    std::shared_ptr<IHandler> FindHandler(unsigned id) const
    {
        const auto found = m_handlers.find(id);
        return found == m_handlers.end() ? nullptr : found->second;
    }
    CZentrelViewBase *GetView() const { return m_pView; }
    /// How many command ids have a handler.
    std::size_t GetHandlerCount() const { return m_handlers.size(); }

protected:
    /// Registers `handler` for `id`: one handler per id, the first one registered stays. False
    /// (nothing registered) for no handler or an id that has one.
    bool AddHandler(std::uint32_t id, std::shared_ptr<IHandler> handler);

private:
    CZentrelViewBase *m_pView;
    std::map<std::uint32_t, std::shared_ptr<IHandler>> m_handlers;
};

} // namespace kvx::nmHandler
