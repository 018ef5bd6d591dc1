#pragma once
// CZTLayoutHelper: the sixteen layout standards of the system's dialogs, distances in dialog
// units converted to pixels on request. The process-wide instance (GetInstance) keeps each
// standard's pixels from the first dialog that asks for it for the rest of the process,
// whatever dialog asks later: the dialogs share one font, so one conversion serves all.
// Meant for the user-interface thread (the cache is shared without a lock).

#include <array>

class QWidget;

namespace kvx::nmZTUI {

/// Index into the table of standards, 0 to 15.
using ELayoutStandarts = int;

class CZTLayoutHelper
{
public:
    static constexpr int kCount = 16;
    /// The standards the property sheet places its row and panels with.
    static constexpr ELayoutStandarts kButtonMinWidth = 1;
    static constexpr ELayoutStandarts kBottomMargin = 7;
    static constexpr ELayoutStandarts kSideMargin = 8;
    static constexpr ELayoutStandarts kButtonGap = 9;
    static constexpr ELayoutStandarts kRowGap = 10;
    static constexpr ELayoutStandarts kPanelGap = 14;

    /// The one instance of the process, made on first use.
    static CZTLayoutHelper &GetInstance();

    /// A table with nothing converted yet (the process-wide one is GetInstance's).
    CZTLayoutHelper();

    /// The standard's dialog units; -1 outside 0 to 15.
    int GetInDLUs(ELayoutStandarts standard) const;
    /// Whether the standard is a height (else a width); false outside the table.
    bool IsVertical(ELayoutStandarts standard) const;
    /// The standard in pixels: converted with `dialog`'s font the first time it is asked for,
    /// the kept value after that; -1 outside 0 to 15, and -1 without a dialog while nothing
    /// is kept.
    int GetInPixels(ELayoutStandarts standard, const QWidget *dialog);

private:
    struct Standard
    {
        int dialogUnits;
        int pixels; ///< -1 until converted
        bool vertical;
    };
    std::array<Standard, kCount> m_standards;
};

} // namespace kvx::nmZTUI
