#include "Panovex/Utilities/PageSize.h"

namespace kvx {

zt::platform::Size CPageSize::GetTwipsSize() const
{
    switch (m_type) {
    case Letter:
        return {12240, 15840};
    case Legal:
        return {12240, 20160};
    case A4:
    case A4Other:
        return {11905, 16838};
    case A5:
    case A5Other:
        return {8419, 11905};
    case A3:
        return {16838, 23810};
    case UserDefined:
        return m_userSize;
    default:
        return {0, 0};
    }
}

} // namespace kvx
