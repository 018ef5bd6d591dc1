#pragma once
// CGroupActions: "Chart Rules Action", where the chart rules dialog's Action button picks a
// rule's group action (none, group left or right, demote left or right) and, for the demote
// actions, how many levels the boxes move. An action chosen for a rule whose chart style
// cannot take one is asked about: OK stores no action, Cancel leaves the rule as it was.

#include "Panovex/Dialogs/ZTDialog.h"

#include <cstdint>

class QComboBox;
class QLabel;

namespace kvx {

class CGroupActions final : public CZTDialog
{
public:
    /// Opens on `action` and `levels` (at least 1, at most `maxLevels`, the levels the chart
    /// has); `styleTakesActions` says whether the rule's chart style may go with an action
    /// (true for a rule without a style).
    CGroupActions(std::int32_t action, std::int32_t levels, int maxLevels, bool styleTakesActions,
                  QWidget *parent);

    std::int32_t GetAction() const { return m_action; }
    std::int32_t GetLevels() const { return m_levels; }
    QComboBox *ActionList() const { return m_actions; }
    QComboBox *LevelsList() const { return m_levelList; }

    void accept() override;

private:
    void updateLevels();

    std::int32_t m_action = 0;
    std::int32_t m_levels = 1;
    bool m_styleTakesActions = true;
    QComboBox *m_actions = nullptr;
    QComboBox *m_levelList = nullptr;
    QLabel *m_levelsLabel = nullptr;
};

} // namespace kvx
