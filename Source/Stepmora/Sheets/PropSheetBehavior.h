#pragma once
// CPropSheetBehavior: what a caller of the general format sheet tunes without an entry point
// of its own: the ids of sheet elements (page templates) to leave out, and the box the box
// layout grid page edits (the hot box, not owned). The frame consults one id, the alignment
// page's template (kAlignmentPage); others may be stored and asked for but change nothing.

#include <set>

namespace kvx {

class CZTBox;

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

    CZTBox *GetHotBox() const { return m_hotBox; }
    void SetHotBox(CZTBox *box) { m_hotBox = box; }

private:
    std::set<long> m_hidden;
    CZTBox *m_hotBox = nullptr;
};

} // namespace kvx
