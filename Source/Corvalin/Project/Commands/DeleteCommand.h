#pragma once

// Kind 4: the targets deleted. Positions go with their branch, deepest first; other objects
// go through the project's checked deletion, some taking their holder or partner along.

#include "Corvalin/Project/Commands/CommandHandler.h"

namespace kvx {

class CDeleteCommand final : public ICommandHandler
{
public:
    void Run(CCommandContext &context) const override;
};

} // namespace kvx
