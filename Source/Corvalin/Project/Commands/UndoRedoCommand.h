#pragma once

// Kind 11: undo (a negative count) or redo (a positive count); refused inside a batch.

#include "Corvalin/Project/Commands/CommandHandler.h"

namespace kvx {

class CUndoRedoCommand final : public ICommandHandler
{
public:
    void Run(CCommandContext &context) const override;
};

} // namespace kvx
