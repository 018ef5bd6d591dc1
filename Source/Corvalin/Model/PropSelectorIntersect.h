#pragma once

// CIntersect: a property selector over a fixed list of property kinds, given when it is made.
// Copiers and enumerations that must touch only some kinds of an object's properties take one.

#include "Corvalin/Model/DataUnknown.h"

#include <initializer_list>
#include <vector>

namespace kvxPropSelector {

class CIntersect final : public kvx::IXPropSelector, public kvx::CObj
{
public:
    /// Keeps its own copy of the `count` kinds of `ids` (none when `count` is 0 or `ids` null).
    CIntersect(int count, const kvx::EXProperty *ids);
    CIntersect(std::initializer_list<kvx::EXProperty> ids);

    /// The kinds given at construction (null and 0 when there are none).
    int getPropIds(const kvx::EXProperty *&ids) override;
    /// Whether the kind is one of those given at construction.
    bool hasPropId(kvx::EXProperty id) override;

private:
    std::vector<kvx::EXProperty> m_ids;
};

} // namespace kvxPropSelector
