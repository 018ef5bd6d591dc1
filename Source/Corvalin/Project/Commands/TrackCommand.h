#pragma once

// Kind 12: an operation of the change tracking (the integer value) on the targets.

#include "Corvalin/Project/Commands/CommandHandler.h"

namespace kvx {

class CTrackCommand final : public ICommandHandler
{
public:
    void Run(CCommandContext &context) const override;
};

} // namespace kvx
