#pragma once

// Kind 0 and every kind the project does not know: an empty step, whose close still runs the
// work pending at step ends.

#include "Corvalin/Project/Commands/CommandHandler.h"

namespace kvx {

class CEmptyStepCommand final : public ICommandHandler
{
public:
    void Run(CCommandContext &context) const override;
};

} // namespace kvx
