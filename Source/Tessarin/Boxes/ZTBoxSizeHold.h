#pragma once

// CZTBoxSizeHold: the box size of a box's position layout (its least size and greatest width),
// held while the box is measured. One measuring asks for it several times (the least size
// before the content, again in the content's layout, the greatest width after it), each time
// the same question of a model that does not change meanwhile: the first answer serves the
// others. The hold lives on the measuring's stack and ends with it; a box measured inside
// another's measuring (a record box) holds its own while it is measured.

#include "Corvalin/Styles/StyleGeometry.h"

namespace kvx {

class CZTBox;

class CZTBoxSizeHold
{
public:
    /// Opens the hold for the measuring of `box` (nothing held yet).
    explicit CZTBoxSizeHold(const CZTBox &box);
    /// Ends it: the hold of the measuring around it, if any, is open again.
    ~CZTBoxSizeHold();
    CZTBoxSizeHold(const CZTBoxSizeHold &) = delete;
    CZTBoxSizeHold &operator=(const CZTBoxSizeHold &) = delete;

    /// The size held for `box` read with `rules` (conditional formats applied or not); false
    /// when `box` is not the box measured or nothing is held for that question.
    static bool Find(const CZTBox &box, bool rules, CDSize &least, double &widest);
    /// Holds the answer `box` read with `rules`, when `box` is the box measured.
    static void Keep(const CZTBox &box, bool rules, const CDSize &least, double widest);

private:
    struct SHeld
    {
        const CZTBox *box = nullptr;
        bool held = false;
        bool rules = false;
        CDSize least;
        double widest = 0;
    };
    static thread_local SHeld s_open;
    SHeld m_outer;
};

} // namespace kvx
