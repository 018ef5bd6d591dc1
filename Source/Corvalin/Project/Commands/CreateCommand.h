#pragma once

// Kind 3: an object of the class and id the value packs (class << 32 | id) under every
// target.

#include "Corvalin/Project/Commands/CommandHandler.h"

namespace kvx {

class CCreateCommand final : public ICommandHandler
{
public:
    void Run(CCommandContext &context) const override;
};

} // namespace kvx
