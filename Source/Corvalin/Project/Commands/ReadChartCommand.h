#pragma once

// Kind 1: the whole chart read through the project's access filter from the reader that is
// the value.

#include "Corvalin/Project/Commands/CommandHandler.h"

namespace kvx {

class CReadChartCommand final : public ICommandHandler
{
public:
    void Run(CCommandContext &context) const override;
};

} // namespace kvx
