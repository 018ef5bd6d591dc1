#pragma once
// CChartRules: "Chart Rules", the dialog of the chart window's Manage Rules. It lists the
// chart rules of the shown chart's box hierarchy in the order they are applied, each with its
// on/off check box, and lets the user add a rule (its name and condition in the group
// editor), edit, copy, delete and move the selected one, give it a chart style (the frame's
// chart-style popup under the Chart Style button) and a group action with its levels, or
// clear both. It works on edit copies only (CChartRuleEntry): nothing reaches the chart until
// the window writes the rules the user left, after OK, in its own step.

#include "Panovex/Dialogs/ZTDialog.h"

#include <cstdint>
#include <memory>
#include <vector>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace kvx {

class CChartRuleEntry;
class CMainFrameBase;
class CZentrelView;
class XChHierarchy;

class CChartRules final : public CZTDialog
{
public:
    enum class EButton { Add, Edit, Copy, Delete, Up, Down, Style, Action, Clear };

    /// The rules of `hierarchy` over the chart window `view`; `frame` offers the chart-style
    /// popup (none: the Chart Style button does nothing).
    CChartRules(CZentrelView &view, XChHierarchy &hierarchy, CMainFrameBase *frame);
    ~CChartRules() override;

    QListWidget *List() const { return m_list; }
    QPushButton *Button(EButton button) const;
    /// The text of the style and the action previews.
    QString StylePreview() const;
    QString ActionPreview() const;

    /// After OK: the rules in the list's order, each on as its check box was.
    const std::vector<CChartRuleEntry *> &Ordered() const { return m_ordered; }
    /// After OK: the stored rules the user deleted.
    std::vector<CChartRuleEntry *> Deleted() const;
    /// The entry a chart-style command of the popup stands for applied to the selected rule;
    /// false for a command that stands for no style or without a selected rule.
    bool ChooseStyle(unsigned command);

    void accept() override;

private:
    void add();
    void edit();
    void copy();
    void remove();
    void move(int by);
    void showStylePopup();
    void chooseAction();
    void clear();
    void update();
    /// Runs the group editor on `entry` until its name is neither empty nor in `taken`;
    /// false (the name as it was) when the user cancelled.
    bool runEdit(CChartRuleEntry &entry, const QStringList &taken);
    QStringList rowTexts() const;
    CChartRuleEntry *entryOf(const QListWidgetItem *row) const;
    CChartRuleEntry *selected() const;
    QListWidgetItem *appendRow(CChartRuleEntry &entry, bool on);
    QString styleName(std::int32_t style) const;

    CZentrelView &m_view;
    CMainFrameBase *m_frame;
    std::vector<std::unique_ptr<CChartRuleEntry>> m_owned;
    std::vector<CChartRuleEntry *> m_ordered;
    QListWidget *m_list = nullptr;
    std::vector<QPushButton *> m_buttons;
    QLabel *m_stylePreview = nullptr;
    QLabel *m_actionPreview = nullptr;
};

} // namespace kvx
