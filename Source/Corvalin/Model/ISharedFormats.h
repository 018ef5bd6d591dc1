#pragma once

// ISharedFormats: the project's shared format objects as the root holder reaches them: the one
// equal to a wanted format (made when missing), and one made under a given id while a file is
// read. The format cache implements it; the holder asks through it alone.

#include "Smorvale/Model/XPtr.h"

namespace kvx {

class CDataUnknown;

class ISharedFormats
{
public:
    /// True when objects of that class are shared through the cache.
    virtual bool IsCachedClass(int classId) const = 0;
    /// The shared object equal to `prototype`, made when none exists; null when the class is
    /// not shared or the prototype cannot describe one of its objects.
    virtual XPtr<CDataUnknown> GetCached(XObj *prototype, int classId) = 0;
    /// Makes, not attached, a shared object of that class under `id` (-1: the next id).
    virtual bool CreateCachedById(int classId, int id, XPtr<CDataUnknown> *out) = 0;

protected:
    ~ISharedFormats() = default;
};

} // namespace kvx
