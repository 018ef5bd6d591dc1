#pragma once

// CLayoutIndexGuard: held around a rebuilding of the boxes below a box that shows several
// records. Such a box numbers its subordinates' rows by its multi-record group; while boxes
// leave and come back below it, the number is taken away (written as -1), and at the guard's
// end the number it had is written back. A box that shows one record is left alone.

#include "Smorvale/Model/XPtr.h"

#include <cstdint>

namespace kvx {

class CPosition;

class CLayoutIndexGuard
{
public:
    /// Option bits: the writes are not tracked, or are made outside a tracked replay.
    enum EOption : int {
        loUntracked = 1,
        loOutsideReplay = 2,
    };
    CLayoutIndexGuard(CPosition *box, int options);
    ~CLayoutIndexGuard();
    CLayoutIndexGuard(const CLayoutIndexGuard &) = delete;
    CLayoutIndexGuard &operator=(const CLayoutIndexGuard &) = delete;

    /// The number written back at the end; -1 when the guard leaves the box alone.
    std::int32_t Remembered() const { return m_remembered; }

private:
    void write(std::int32_t value);

    XPtr<CPosition> m_box;
    int m_options;
    std::int32_t m_remembered = -1;
};

} // namespace kvx
