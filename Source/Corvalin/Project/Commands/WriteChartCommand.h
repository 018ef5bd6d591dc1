#pragma once

// Kind 2: the whole chart saved through the project's access filter to the writer that is
// the value, with the host's main window disabled meanwhile.

#include "Corvalin/Project/Commands/CommandHandler.h"

namespace kvx {

class CWriteChartCommand final : public ICommandHandler
{
public:
    void Run(CCommandContext &context) const override;
};

} // namespace kvx
