#pragma once

// Kinds 15 and 16: every object of the value linked to every target, on one side or the
// other.

#include "Corvalin/Project/Commands/CommandHandler.h"

namespace kvx {

class CLinkCommand final : public ICommandHandler
{
public:
    explicit CLinkCommand(int side)
        : m_side(side)
    {}
    void Run(CCommandContext &context) const override;

private:
    int m_side;
};

} // namespace kvx
