#pragma once
// The printer paper codes that page settings and sub-chart styles store (the codes of the
// Windows device mode, 0 for a custom size) and the Qt page sizes they stand for.

#include "Corvalin/Styles/StyleGeometry.h"

#include <QPageSize>

#include <optional>

namespace kvx {

class CPaperSizes
{
public:
    /// The code of a paper of the user's own size.
    static constexpr short CustomPaper = 0;

    /// The Qt page size of a paper code; none for a custom or unknown code.
    static std::optional<QPageSize::PageSizeId> PageSizeOf(short paperId);
    /// The paper code of a Qt page size; `CustomPaper` for a size without a code here.
    static short PaperIdOf(QPageSize::PageSizeId size);
    /// Whether the code names a paper of the table.
    static bool IsKnown(short paperId) { return PageSizeOf(paperId).has_value(); }
    /// Width and height in inches, portrait, of the paper of a code. A custom or unknown code
    /// gives letter (8.5 × 11), the size a printer without the paper falls back to.
    static CDSize PortraitSize(short paperId);
    /// The exact size in inches, portrait, of a Qt page size (from its defining units, so A4
    /// stays 210 × 297 mm rather than a rounded inch figure).
    static CDSize PortraitSize(const QPageSize &size);
};

} // namespace kvx
