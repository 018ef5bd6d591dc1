#pragma once

// Kind 10: the target positions (or a single position's children, or in a batch a chart's
// drawings) put in the order of the comparer that is the value.

#include "Corvalin/Project/Commands/CommandHandler.h"

namespace kvx {

class CSortCommand final : public ICommandHandler
{
public:
    void Run(CCommandContext &context) const override;
};

} // namespace kvx
