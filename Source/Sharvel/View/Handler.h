#pragma once
// nmHandler::IHandler: one command of a chart view carried out by a small object instead of an
// entry of the view's own command table. The view's handler keeper holds one per command id
// and hands it the view with each request: the question of the command's state, and the
// command itself.

namespace kvx {
class CZentrelViewBase;
} // namespace kvx

namespace kvx::nmZTUI::Commands {
struct CCmdUIState;
} // namespace kvx::nmZTUI::Commands

namespace kvx::nmHandler {

class IHandler
{
public:
    virtual ~IHandler() = default;

    /// Fills the state of the command for `view`.
    virtual void Update(CZentrelViewBase *view, nmZTUI::Commands::CCmdUIState &state) = 0;
    /// Carries the command out on `view`.
    virtual void Execute(CZentrelViewBase *view) = 0;
};

} // namespace kvx::nmHandler
