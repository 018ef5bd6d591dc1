#pragma once
// CAppCommandTarget: the application's level of the command route: the states the
// application base answers (print setup, print, print preview) and the handlers the main
// program registers for its application-wide commands.

#include "Sharvel/Commands/CommandTable.h"

namespace kvx {
class CZentrelBaseApp;
}

namespace kvx::nmZTUI::Commands {

class CAppCommandTarget : public CCommandTable
{
public:
    /// `app` may be none: then only the registered commands answer.
    explicit CAppCommandTarget(CZentrelBaseApp *app);
    ~CAppCommandTarget() override;

    /// A registered update rule first; then the application base's own answer.
    bool OnUpdateCommand(CCmdUIState &state) override;

private:
    CZentrelBaseApp *m_pApp;
};

} // namespace kvx::nmZTUI::Commands
