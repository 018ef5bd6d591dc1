#pragma once

// Kinds 8 and 9: the targets placed after (or before) the reference object of the value in
// their holder's ordered collection; without a reference, at the front (or at the end).

#include "Corvalin/Project/Commands/CommandHandler.h"

namespace kvx {

class CMoveCommand final : public ICommandHandler
{
public:
    explicit CMoveCommand(bool after)
        : m_after(after)
    {}
    void Run(CCommandContext &context) const override;

private:
    bool m_after;
};

} // namespace kvx
