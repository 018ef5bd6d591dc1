#pragma once

// CCommandTable: which handler runs each kind of project command. Kinds without an entry
// (kind 0 among them) run an empty step.

namespace kvx {

class ICommandHandler;

class CCommandTable
{
public:
    /// The handler of `kind`; never null.
    static const ICommandHandler &HandlerFor(int kind);
};

} // namespace kvx
