#pragma once
// CPropSheetBehavior: what a caller of the general format sheet tunes without an entry point
// of its own: the ids of sheet elements (page templates) to leave out. The sheet answers
// IsElementHidden from the behaviour it is given; no page the sheet builds today asks it, so
// the ids are kept for the pages that will (the alignment page's template, kAlignmentPage).

#include <set>

namespace kvx {

class CPropSheetBehavior
{
public:
    /// The template id of the alignment page.
    static constexpr long kAlignmentPage = 4445;

    CPropSheetBehavior() = default;
    CPropSheetBehavior(const CPropSheetBehavior &) = default;
    CPropSheetBehavior &operator=(const CPropSheetBehavior &) = default;
    virtual ~CPropSheetBehavior() = default;

    /// Leaves element `id` out (an id added twice is kept once).
    virtual void AddElementToHiddensList(long id);
    /// Shows element `id` again; nothing when it is not left out.
    virtual void RemoveElementFromHiddensList(long id);
    virtual bool IsElementInHiddensList(long id) const;

private:
    std::set<long> m_hidden;
};

} // namespace kvx
