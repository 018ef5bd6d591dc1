#pragma once

// CZTBoxSizeHold: the box size of a box's position layout (its least size and greatest width)
// and its box layout, held while the box is measured. One measuring asks for them several
// times (the least size before the content, the box layout for the content's layout, the
// greatest width after it), each time the same question of a model that does not change
// meanwhile: the first answer serves the others. An engine position answers all three in one
// question (CPositionProps::ReadMeasuring). The hold lives on the measuring's stack and ends
// with it; a box measured inside another's measuring (a record box) holds its own while it is
// measured.

#include "Corvalin/Styles/StyleGeometry.h"
#include "Smorvale/Model/XBoxLayouts.h"
#include "Smorvale/Model/XPtr.h"

namespace kvx {

class CZTBox;

class CZTBoxSizeHold
{
public:
    /// Opens the hold for the measuring of `box` (nothing held yet).
    explicit CZTBoxSizeHold(const CZTBox &box);
    /// Holds the box size the epoch's first walk read for the box of a box without a box
    /// layout (CZTNodeContour::MeasuringSize): it answers the questions with rules and
    /// without alike (the rules of the box's chart give it nothing), the box layout none.
    void HoldWalkSize(const double (&least)[2], double widest);
    /// Ends it: the hold of the measuring around it, if any, is open again.
    ~CZTBoxSizeHold();
    CZTBoxSizeHold(const CZTBoxSizeHold &) = delete;
    CZTBoxSizeHold &operator=(const CZTBoxSizeHold &) = delete;

    /// What a hold answers.
    struct SHeld
    {
        CDSize least;
        double widest = 0;
        XPtr<kvxl6::ILSBoxLayout> layout; ///< held only with `layoutHeld`
        bool layoutHeld = false;
    };
    /// The size held for `box` read with `rules` (conditional formats applied or not); false
    /// when `box` is not the box measured or nothing is held for that question.
    static bool Find(const CZTBox &box, bool rules, CDSize &least, double &widest);
    /// Holds the answer `box` read with `rules`, when `box` is the box measured.
    static void Keep(const CZTBox &box, bool rules, const CDSize &least, double widest);
    /// The box size and box layout of `box` read with `rules`: held, or read of an engine
    /// position in one question and held; null when `box` is not the box measured or its
    /// position is not the engine's (the caller asks the position itself). Valid while the
    /// hold is open.
    static const SHeld *FindAll(const CZTBox &box, bool rules);
    /// Whether the hold open for `box` answers that it has no box layout, with rules and
    /// without (the epoch's first walk's size held, HoldWalkSize): its content is not asked
    /// for one.
    static bool HoldsNoLayout(const CZTBox &box)
    {
        const CZTBoxSizeHold *open = openFor(box);
        return open && open->m_held && open->m_answersAnyRules && open->m_answers.layoutHeld &&
               !open->m_answers.layout;
    }
    /// Holds whether `box` is a dotted report (CZTBox::IsDotReport), when `box` is the box
    /// measured: its flag word and ring do not change while it is measured.
    static void HoldDotReport(const CZTBox &box, bool dotReport)
    {
        if (CZTBoxSizeHold *open = openFor(box)) {
            open->m_dotReport = dotReport;
            open->m_dotReportHeld = true;
        }
    }
    /// What HoldDotReport held for `box`; false when nothing is held for it.
    static bool FindDotReport(const CZTBox &box, bool &dotReport)
    {
        const CZTBoxSizeHold *open = openFor(box);
        if (!open || !open->m_dotReportHeld)
            return false;
        dotReport = open->m_dotReport;
        return true;
    }
    /// Holds the heights of the symbol row of `box` (CZTBox::GetControlStringSize: the row's
    /// with its list's, and the symbol's) and whether the box shows the row
    /// (CZTBoxSymbolGeometry::IsControlString(false)), when `box` is the box measured: its
    /// measuring asks for them again and again once its drill marks and dotted-report list
    /// are set.
    static void HoldSymbolRow(const CZTBox &box, double row, double symbol, bool shown)
    {
        if (CZTBoxSizeHold *open = openFor(box)) {
            open->m_symbolRow = row;
            open->m_symbol = symbol;
            open->m_symbolRowShown = shown;
            open->m_symbolRowHeld = true;
        }
    }
    /// Whether the box shows the symbol row, as HoldSymbolRow held it for `box`; false when
    /// none is held for it.
    static bool FindSymbolRowShown(const CZTBox &box, bool &shown)
    {
        const CZTBoxSizeHold *open = openFor(box);
        if (!open || !open->m_symbolRowHeld)
            return false;
        shown = open->m_symbolRowShown;
        return true;
    }
    /// The height held by HoldSymbolRow for `box` (`symbolOnly`: the symbol's); false when
    /// none is held for it.
    static bool FindSymbolRow(const CZTBox &box, bool symbolOnly, double &height)
    {
        const CZTBoxSizeHold *open = openFor(box);
        if (!open || !open->m_symbolRowHeld)
            return false;
        height = symbolOnly ? open->m_symbol : open->m_symbolRow;
        return true;
    }

private:
    /// The hold open on this thread when it is for `box`; null otherwise.
    static CZTBoxSizeHold *openFor(const CZTBox &box)
    {
        CZTBoxSizeHold *open = s_open;
        return open && open->m_box == &box ? open : nullptr;
    }
    /// The hold open on this thread (the innermost measuring's); null outside a measuring. In
    /// the library's static thread block (the library is loaded with the program): a look-up
    /// is one load, not a call to the dynamic loader's thread-block resolver.
    [[gnu::tls_model("initial-exec")]] static thread_local CZTBoxSizeHold *s_open;
    CZTBoxSizeHold *m_outer;
    const CZTBox *m_box;
    bool m_held = false;
    bool m_rules = false;
    bool m_answersAnyRules = false; ///< what is held answers with rules and without
    bool m_symbolRowHeld = false;
    bool m_dotReportHeld = false;
    bool m_dotReport = false;
    bool m_symbolRowShown = false;
    double m_symbolRow = 0;
    double m_symbol = 0;
    SHeld m_answers;
};

} // namespace kvx
