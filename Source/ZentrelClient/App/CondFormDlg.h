#pragma once
// CCondFormDlg: "Conditional Formatting", the dialog in which the user edits the conditional
// formats of one owner (the chart of the chart window, or a profile). It lists them in the
// order they apply, each with its enabled check box; adds one (its name and condition in the
// condition editor), edits, copies, deletes and moves the selected one, opens the box and
// connector sheets on its format, clears parts of it, and shows a sample of it. It works on
// condition items only, handed out by the catcher: on OK it hands the rows' items back to the
// catcher in the rows' order (the deleted ones after them), and nothing reaches the model
// until the caller applies the catcher. Cancel hands nothing back.

#include "Panovex/Dialogs/ZTDialog.h"
#include "ZentrelClient/Model/CondCatcher.h"

#include <vector>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace kvx {

class CCFListItem;
class CCFPreview;
class CZentrelView;

class CCondFormDlg final : public CZTDialog
{
public:
    enum class EButton {
        Add,
        Edit,
        Copy,
        Delete,
        Up,
        Down,
        FormatBox,
        FormatFields,
        ClearFormat,
        FormatConnector,
    };

    /// The formats of `catcher` (may be null: empty lists, nothing to act on) over the chart
    /// window `view` (may be null: no constants in the condition editor).
    CCondFormDlg(QWidget *parent, CZentrelView *view, ICondCatcher *catcher);
    ~CCondFormDlg() override;

    QListWidget *Conditions() const { return m_conditions; }
    QPushButton *Button(EButton button) const;
    CCFPreview *Preview() const { return m_preview; }
    /// The item of the selected row; null for none.
    CCFListItem *Selected() const;
    /// The dialog's items, listed or removed.
    const CondItemList &Items() const { return m_items; }

    int GetHelpID() const override;
    void accept() override;

protected:
    void OnInitDialog() override;

private:
    void refillConditions();
    void updateControls();
    void addOrCopy(bool copy);
    void edit();
    void remove();
    void move(int by);
    void formatBox();
    void formatConnector();
    void clearFormat();
    /// Runs the condition editor on `item` until its name is neither empty nor one of
    /// `taken`; false (the condition as it was) when the user cancelled.
    bool editCondition(CCFListItem &item, const QStringList &taken);
    QStringList rowTexts() const;
    CCFListItem *itemOf(const QListWidgetItem *row) const;
    QListWidgetItem *rowOf(const CCFListItem *item) const;
    QListWidgetItem *appendRow(CCFListItem &item, bool on);
    int mode() const;

    CZentrelView *m_view;
    ICondCatcher *m_catcher;
    CondItemList m_items;
    QListWidget *m_conditions = nullptr;
    std::vector<QPushButton *> m_buttons;
    QLabel *m_previewLabel = nullptr;
    CCFPreview *m_preview = nullptr;
};

} // namespace kvx
