#pragma once

// Kind 5: the value written into every target.

#include "Corvalin/Project/Commands/CommandHandler.h"

namespace kvx {

class CSetValueCommand final : public ICommandHandler
{
public:
    void Run(CCommandContext &context) const override;
};

} // namespace kvx
