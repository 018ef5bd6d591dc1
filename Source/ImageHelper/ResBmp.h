#pragma once
// A resource picture read as a bitmap (see ResLoader.h for where resources live).

#include "ResPicture.h"

namespace zt {

class CXResBmp : public CXResPicture
{
public:
    CXResBmp() = default;
    /// Loads the resource at once (see `load`).
    CXResBmp(const ResName &name, const ResName &type, const QString &module = QString());
    ~CXResBmp() override;

    /// The bitmap, or null when none is held.
    const QImage *bitmap() const { return held(); }
};

} // namespace zt
