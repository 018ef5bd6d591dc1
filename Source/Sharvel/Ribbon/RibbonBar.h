#pragma once
// CRibbonBar: the ribbon of the main window, a widget of our own that shows a command tree
// (the kit's look is not reproduced: it takes the palette and style of the window's theme).
// The application button opens a menu of the file node; the tab row shows the tab pages;
// each page shows its groups as frames of tool buttons by size level (2 large with the text
// under the image, 1 small with the text beside it, 0 the small image alone), a group's
// dialog launcher in its corner, drop-down menus from the nodes' children, labels, and screen
// tips as rich tool tips. Every button triggers the command layer's action of its command.
// Alt shows the key tips over the tabs, and a tab's key then selects its page and shows the
// key tips of its controls; a control's key runs its command.

#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <vector>

class QLabel;
class QMenu;
class QStackedWidget;
class QTabBar;
class QToolButton;

namespace kvx::nmZTUI::Commands {
class CCommandManager;
}

namespace kvx::nmZTUI::Ribbons {

class CRibbonNode;

class CRibbonBar : public QWidget
{
public:
    /// `commands` gives the action of every command id; it must outlive the bar.
    explicit CRibbonBar(Commands::CCommandManager &commands, QWidget *parent = nullptr);
    ~CRibbonBar() override;

    /// Shows `root`'s tab page collection and file node; the bar does not own the tree.
    void SetButtons(const CRibbonNode *root);

    QTabBar *Tabs() const { return m_tabs; }
    QToolButton *FileButton() const { return m_fileButton; }
    /// The tool buttons of page `page` in their order.
    std::vector<QToolButton *> PageButtons(int page) const;
    bool KeyTipsShown() const { return !m_keyTipLabels.empty(); }

    /// The rich text of a node's screen tip; empty when it has none.
    static QString ScreenTipText(const CRibbonNode &node);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    struct SKeyTarget
    {
        QString keyTip;
        QWidget *widget;
        int page;
    };

    QWidget *makePage(const CRibbonNode &page, int index);
    QWidget *makeGroup(const CRibbonNode &group, int page);
    void addControls(const CRibbonNode &parent, class QGridLayout *layout, int &column, int &row,
                     int page);
    QToolButton *makeButton(const CRibbonNode &node, int page);
    QMenu *makeMenu(const CRibbonNode &owner, QWidget *parent);
    void showKeyTips(int page);
    void hideKeyTips();

    Commands::CCommandManager &m_commands;
    QToolButton *m_fileButton;
    QTabBar *m_tabs;
    QStackedWidget *m_pages;
    std::vector<std::vector<QToolButton *>> m_pageButtons;
    std::vector<SKeyTarget> m_keyTargets;
    std::vector<QLabel *> m_keyTipLabels;
    int m_keyTipPage = -1;
};

} // namespace kvx::nmZTUI::Ribbons
