#pragma once
// COrgUnitDialog: "Create OrgUnit Chart", the choice of how many levels of the selected
// branch a new org-unit chart takes and whether head counts come with it. The owner sets the
// number of levels offered before showing it (the list shows 1 to that number, the last
// selected) and reads the two answers after OK.

#include "Panovex/Dialogs/ZTDialog.h"

class QCheckBox;
class QComboBox;

namespace kvx {

class COrgUnitDialog final : public CZTDialog
{
public:
    static constexpr unsigned int kTemplateId = 13044;
    static constexpr int kLevelList = 13068;
    static constexpr int kHeadcountsBox = 13069;
    static constexpr int kHelpId = 248;

    explicit COrgUnitDialog(QWidget *parent = nullptr);
    ~COrgUnitDialog() override;

    int GetHelpID() const override { return kHelpId; }
    /// Stores the number of levels offered; fills the list when the dialog shows already.
    void SetLevelCount(int count);
    int LevelCount() const { return m_levelCount; }
    /// The answers after OK: the selected position of the list and the box.
    int LevelIndex() const { return m_levelIndex; }
    bool IncludeHeadcounts() const { return m_includeHeadcounts; }

    QComboBox *LevelList() const { return m_levels; }
    QCheckBox *HeadcountsBox() const { return m_headcounts; }

    void accept() override;

protected:
    void OnInitDialog() override;

private:
    void FillLevels();

    int m_levelCount = -1;
    bool m_includeHeadcounts = false;
    int m_levelIndex = 0;
    QComboBox *m_levels = nullptr;
    QCheckBox *m_headcounts = nullptr;
};

} // namespace kvx
