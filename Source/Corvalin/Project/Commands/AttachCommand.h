#pragma once

// Kind 14: the target positions attached to the reference position of the value, in the
// mode its tag gives (0 after, 1 before, 2 under).

#include "Corvalin/Project/Commands/CommandHandler.h"

namespace kvx {

class CAttachCommand final : public ICommandHandler
{
public:
    void Run(CCommandContext &context) const override;
};

} // namespace kvx
