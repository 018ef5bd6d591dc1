#pragma once

// XSaveError: something a writer's check found that its format cannot hold. The save request
// asks each error to solve itself (by changing the project through undoable commands); a
// single refusal refuses the save.
//
// What an error needs to solve itself comes as a list of numbers rather than a variable
// argument list, so that a caller passing the wrong kind or number of values is caught by the
// error instead of being read as garbage.

#include "Smorvale/Model/XObj.h"

#include <span>

namespace kvx {

class XSaveError : public virtual XObj
{
public:
    /// The kind of the error (the down-level kinds run from 140).
    virtual int GetKind() = 0;
    /// Solves the error for the caller's `answer`; `values` carries what the kind needs
    /// (in inches). True when the project can now be saved as far as this error goes.
    virtual bool Solve(int answer, std::span<const double> values) = 0;

protected:
    ~XSaveError() override = default;
};

} // namespace kvx
