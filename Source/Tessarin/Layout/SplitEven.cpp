#include "Tessarin/Layout/SplitEven.h"

namespace kvx::nsLayout {

void SplitEven(int &left, int &right, int amount)
{
    if (amount <= 0)
        return;
    int &smaller = left <= right ? left : right;
    const int larger = left <= right ? right : left;
    const int raise = larger - smaller < amount ? larger - smaller : amount;
    smaller += raise;
    amount -= raise;
    right += amount / 2;
    left += amount - amount / 2;
}

} // namespace kvx::nsLayout
