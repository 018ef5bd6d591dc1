#pragma once

// Kind 13: the branch style (the integer value) for the positions the target iterator lists.

#include "Corvalin/Project/Commands/CommandHandler.h"

namespace kvx {

class CBranchStyleCommand final : public ICommandHandler
{
public:
    void Run(CCommandContext &context) const override;
};

} // namespace kvx
