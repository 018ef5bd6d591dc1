#pragma once

// ZTX::CBoxPositionMap: the model position made for each box number of an older chart body's
// box group while its tree is built. A number is entered at most once (a second link to the
// same box is a broken file); its entry may hold no position (a group the tree did not keep).

#include "Smorvale/Model/XPtr.h"

#include <cstdint>
#include <vector>

namespace kvx {
class XChPosition;
}

namespace ZTX {

class CBoxPositionMap
{
public:
    CBoxPositionMap();
    ~CBoxPositionMap();
    CBoxPositionMap(const CBoxPositionMap &) = delete;
    CBoxPositionMap &operator=(const CBoxPositionMap &) = delete;

    /// Enters `position` (may be null) for `number`; false when the number was entered before.
    bool Enter(std::uint16_t number, kvx::XChPosition *position);
    bool Has(std::uint16_t number) const { return m_entered[number]; }
    /// The position entered for `number`; null when none (not a new reference).
    kvx::XChPosition *Find(std::uint16_t number) const;
    /// Forgets every entry.
    void Clear();

private:
    std::vector<kvx::XPtr<kvx::XChPosition>> m_positions;
    std::vector<bool> m_entered;
};

} // namespace ZTX
