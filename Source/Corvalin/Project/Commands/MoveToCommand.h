#pragma once

// Kind 17: the targets moved under the holder that is the value.

#include "Corvalin/Project/Commands/CommandHandler.h"

namespace kvx {

class CMoveToCommand final : public ICommandHandler
{
public:
    void Run(CCommandContext &context) const override;
};

} // namespace kvx
