#pragma once
// CSelectLevelsDlg: "Select Levels", the check list of the hierarchy's levels ("Level 1" to
// "Level n") that the chart view opens before it selects every box on the ticked levels. The
// caller's levels come in ticked (a level of 0 or less is never ticked) and, at OK, are
// replaced by the levels ticked then, top to bottom; Cancel leaves them as they were.

#include "Sharvel/Dialogs/CheckListDialog.h"

#include <vector>

namespace kvx {

class CSelectLevelsDlg final : public CCheckListDialog
{
public:
    /// The texts: the title and the format of an entry ("%d" the level).
    static constexpr std::uint32_t kTitleText = 6707;
    static constexpr std::uint32_t kLevelText = 6708;
    /// The help topics: in the reader host (host kind 3) and elsewhere.
    static constexpr int kReaderHelpId = 64;
    static constexpr int kHelpId = 188;

    /// `levels` is the caller's and must outlive the dialog.
    CSelectLevelsDlg(int levelCount, std::vector<long> &levels, QWidget *parent = nullptr);
    ~CSelectLevelsDlg() override;

    int GetHelpID() const override { return m_otherHost ? kReaderHelpId : kHelpId; }
    /// The levels ticked at OK, top to bottom.
    const std::vector<int> &GetLevels() const { return m_checkedLevels; }

    void accept() override;

protected:
    void OnInitDialog() override;

private:
    /// Whether `level` is one of the caller's levels; never for a level of 0 or less.
    bool IsNeedToCheck(int level) const;

    bool m_otherHost = false;
    int m_levelCount;
    std::vector<int> m_checkedLevels;
    std::vector<long> &m_levels;
};

} // namespace kvx
