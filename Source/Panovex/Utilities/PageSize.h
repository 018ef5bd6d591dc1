#pragma once
// A standard paper size by type and its size in twips: Letter, Legal, A4, A5, A3 or one the
// user defined; a type of none answers 0 x 0.

#include "Platform/Gdi/Geometry.h"

namespace kvx {

class CPageSize
{
public:
    enum EType {
        Letter = 0,
        Legal = 1,
        A4 = 2,
        A5 = 3,
        A4Other = 4,
        A3 = 5,
        UserDefined = 6,
        A5Other = 7,
        None = -1
    };

    CPageSize(int type = None)
        : m_type(type)
    {}
    CPageSize(const CPageSize &) = default;
    CPageSize &operator=(const CPageSize &) = default;

    /// The number of standard types (0 to 7).
    static int CountSizes() { return 8; }

    /// The size of the type in twips (the user size for a user-defined one).
    zt::platform::Size GetTwipsSize() const;
    int GetType() const { return m_type; }
    void SetType(int type) { m_type = type; }
    void SetUserSize(zt::platform::Size size) { m_userSize = size; }

private:
    int m_type;
    zt::platform::Size m_userSize; ///< twips
};

} // namespace kvx
