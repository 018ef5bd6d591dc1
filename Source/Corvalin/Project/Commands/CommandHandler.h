#pragma once

// ICommandHandler: what the project does for one kind of command. Handlers keep no state of
// their own: everything a run needs is in the context, so one handler serves every project.

namespace kvx {

class CCommandContext;

class ICommandHandler
{
public:
    virtual ~ICommandHandler() = default;
    /// Runs the command of the context; failures go to the project's result code.
    virtual void Run(CCommandContext &context) const = 0;
};

} // namespace kvx
