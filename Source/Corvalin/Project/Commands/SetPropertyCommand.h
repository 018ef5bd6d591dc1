#pragma once

// Kind 6: a property, or every property of an iterator, read into every target.

#include "Corvalin/Project/Commands/CommandHandler.h"

namespace kvx {

class CSetPropertyCommand final : public ICommandHandler
{
public:
    void Run(CCommandContext &context) const override;
};

} // namespace kvx
