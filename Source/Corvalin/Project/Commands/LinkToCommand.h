#pragma once

// Kind 7: people related to the person that is the value, or positions attached under the
// position that is the value.

#include "Corvalin/Project/Commands/CommandHandler.h"

namespace kvx {

class CLinkToCommand final : public ICommandHandler
{
public:
    void Run(CCommandContext &context) const override;
};

} // namespace kvx
