#pragma once

// kvx::CAutoObj: a model object that takes part in the reference-counted object model without
// being counted. It lives on its owner's stack frame or inside another object and is destroyed
// with it, so it may be handed to code that adds and drops references, but nobody may keep it
// beyond its owner's life.

#include "Smorvale/Model/XObj.h"

namespace kvx {

class CAutoObj : public virtual XObj
{
public:
    /// Answers -1 and counts nothing.
    unsigned long AddRef() override { return static_cast<unsigned long>(-1); }
    /// Answers -1 and never destroys the object.
    unsigned long Release() override { return static_cast<unsigned long>(-1); }
};

} // namespace kvx
