#pragma once
// CDirectoryGrid: the two-column grid of a directory's entries in the directory design
// dialog: "Label" (edited in place) and "Field" (read only), one row per entry in the
// directory's order. Each cell is formatted from its entry: the label or value background of
// the entry's column look, the label or value text style with the font converted from points
// to screen pixels; a larger font makes its row taller. The two columns share the client
// width (the second takes the odd pixel). A right click on a label cell opens the menu with
// "Format..." and "Use Original Label". The owner hears of a selection change only once the
// grid has finished with the input that made it, and changes that pile up before then are
// reported once. Tab, Return and Escape stay the dialog's.

#include "Widgora/Dialogs/ItemGrid.h"

namespace kvx {

class CDirectoryDlg;
class ITextReceiver;

class CDirectoryGrid final : public CItemGrid
{
public:
    /// The grid's context menu and its two commands.
    static constexpr unsigned kMenuId = 5410;
    static constexpr unsigned kFormatCommand = 32774;
    static constexpr unsigned kResetLabelCommand = 32773;
    /// The deferred selection notice (a private message of the grid).
    static constexpr int kSelectionNotice = 0x951;

    explicit CDirectoryGrid(ITextReceiver *receiver, QWidget *parent = nullptr);
    ~CDirectoryGrid() override;

    /// Remembers the owner (whose directory the rows show) and sets the grid's styles.
    void AttachOwner(CDirectoryDlg *owner);
    /// Runs one of the menu's commands.
    void OnCommand(unsigned command);
    bool IsSelectionNoticePending() const { return m_pending; }

    void OnCellInputComplete(CTextChanges *changes) override;
    std::uint32_t OnGbwQueryBackColor(long column, long row, unsigned paintFlags) const override;

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void selectionChanged(const QItemSelection &selected,
                          const QItemSelection &deselected) override;

private:
    void formatCell(int row, int col) override;
    void postSelectionNotice(int count);
    void showMenu(const QPoint &at);

    ITextReceiver *m_receiver = nullptr;
    CDirectoryDlg *m_owner = nullptr;
    bool m_pending = false;
};

} // namespace kvx
