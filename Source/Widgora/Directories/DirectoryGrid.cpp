#include "Widgora/Directories/DirectoryGrid.h"

#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/IndexStyles.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Panovex/Grid/GridCellProps.h"
#include "Panovex/Grid/GridModel.h"
#include "Widgora/Directories/DirectoryDlg.h"
#include "Widgora/Directories/TextReceiver.h"
#include "Widgora/EditCopies/XProfDirItem.h"
#include "Widgora/PropInfo/XPropInfo.h"
#include "Widgora/Texts/DirectoryTexts.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QMenu>

namespace kvx {

namespace dt = nmDirectoryText;

namespace {

/// The deferred selection notice: how many more rounds it waits.
class CSelectionNotice final : public QEvent
{
public:
    static QEvent::Type Kind()
    {
        return static_cast<QEvent::Type>(QEvent::User + CDirectoryGrid::kSelectionNotice);
    }
    explicit CSelectionNotice(int rounds)
        : QEvent(Kind())
        , m_rounds(rounds)
    {}
    int Rounds() const { return m_rounds; }

private:
    int m_rounds;
};

/// A style's fill as a cell background; none for no fill.
bool fillColour(const CBackground &fill, std::uint32_t &colour)
{
    if (fill.m_color == noColor)
        return false;
    colour = fill.m_color & 0xFFFFFFu;
    return true;
}

} // namespace

CDirectoryGrid::CDirectoryGrid(ITextReceiver *receiver, QWidget *parent)
    : CItemGrid(parent)
    , m_receiver(receiver)
{
    setObjectName(QStringLiteral("DirectoryGrid"));
}

CDirectoryGrid::~CDirectoryGrid() = default;

void CDirectoryGrid::AttachOwner(CDirectoryDlg *owner)
{
    m_owner = owner;
    SetCellSelection();
    setShowGrid(true);
}

void CDirectoryGrid::formatCell(int row, int col)
{
    CZTGridCell *cell = Model().TakeCell(col, row);
    if (!cell)
        return;
    XProfDirItem *item = m_owner ? m_owner->ItemAt(row) : nullptr;
    std::uint32_t background = 0;
    bool hasBackground = false;
    const CTextStyle *style = nullptr;
    if (item) {
        if (auto *look = dynamic_cast<CIndexItemStyle *>(item->Props().Find(xpIndexItemStyle)))
            hasBackground = fillColour(col == 0 ? look->m_firstBackground : look->m_secondBackground,
                                       background);
        style = dynamic_cast<CTextStyle *>(
            item->Props().Find(col == 0 ? xpTextStyle2 : xpTextStyle));
    }
    CZTGridCellProps props(style);
    if (hasBackground)
        props.SetBackgroundColor(background);
    SetScaledCellProps(cell, props);
    // Label cells are edited in place, field cells are read only.
    SetCellEditable(col, row, m_receiver && m_receiver->CanResetLabel(row, col));
    Model().CellChanged(col, row);
    resizeRowToContents(row);
}

void CDirectoryGrid::OnCellInputComplete(CTextChanges *changes)
{
    // A label the owner refuses (a row without an entry) keeps its previous text.
    if (changes && m_receiver && !m_receiver->ReceiveText(int(changes->row), changes->newText))
        changes->newText = changes->initialText;
    CZTGridWnd::OnCellInputComplete(changes);
}

std::uint32_t CDirectoryGrid::OnGbwQueryBackColor(long column, long row, unsigned paintFlags) const
{
    unsigned long colour = 0xFFFFFFFF;
    if (m_receiver && row >= 0 && column >= 0) {
        m_receiver->GetTextStyle(row, column, &colour, false);
        if (colour != 0xFFFFFFFF && (colour & noColor) == 0)
            return std::uint32_t(colour);
    }
    return CZTGridWnd::OnGbwQueryBackColor(column, row, paintFlags);
}

void CDirectoryGrid::selectionChanged(const QItemSelection &selected,
                                      const QItemSelection &deselected)
{
    CZTGridWnd::selectionChanged(selected, deselected);
    postSelectionNotice(0);
}

void CDirectoryGrid::postSelectionNotice(int rounds)
{
    m_pending = true;
    QCoreApplication::postEvent(this, new CSelectionNotice(rounds));
}

bool CDirectoryGrid::event(QEvent *event)
{
    if (event->type() == CSelectionNotice::Kind()) {
        if (!m_pending)
            return true;
        const int rounds = static_cast<CSelectionNotice *>(event)->Rounds();
        if (rounds < 1) {
            m_pending = false;
            if (m_receiver)
                m_receiver->OnSelChange();
        } else {
            QCoreApplication::postEvent(this, new CSelectionNotice(rounds - 1));
        }
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        // The grid wants the arrows only: Tab, Return and Escape are the dialog's.
        auto *key = static_cast<QKeyEvent *>(event);
        if (state() != EditingState &&
            (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
            focusNextPrevChild(key->key() == Qt::Key_Tab);
            return true;
        }
        if (state() != EditingState &&
            (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
             key->key() == Qt::Key_Escape)) {
            event->ignore();
            return false;
        }
    }
    return CZTGridWnd::event(event);
}

void CDirectoryGrid::mousePressEvent(QMouseEvent *event)
{
    CZTGridWnd::mousePressEvent(event);
    if (event->button() != Qt::RightButton)
        return;
    const QPoint at = event->position().toPoint();
    const QModelIndex hit = indexAt(at);
    if (!hit.isValid() || hit.row() < 0 || hit.column() < 0)
        return;
    if (m_receiver && m_receiver->CanResetLabel(hit.row(), hit.column()))
        showMenu(viewport()->mapToGlobal(at));
}

void CDirectoryGrid::showMenu(const QPoint &at)
{
    QMenu *menu = NewContextMenu(kMenuId);
    for (const auto &[command, text] : {std::pair{kFormatCommand, dt::kMenuFormat},
                                        std::pair{kResetLabelCommand, dt::kMenuOriginalLabel}}) {
        QAction *action = menu->addAction(dt::directoryString(text));
        action->setData(command);
        // Format needs the application's format sheet.
        if (command == kFormatCommand)
            action->setEnabled(CXPropInfo::getGlobalPropSheetCallBack() != nullptr);
    }
    QObject::connect(menu, &QMenu::triggered, this, [this](QAction *action) {
        const unsigned command = action->data().toUInt();
        // Queued: the menu is gone before the format sheet opens.
        QMetaObject::invokeMethod(this, [this, command] { OnCommand(command); },
                                  Qt::QueuedConnection);
    });
    menu->popup(at);
}

void CDirectoryGrid::OnCommand(unsigned command)
{
    if (!m_receiver)
        return;
    if (command == kFormatCommand)
        m_receiver->SetFormat();
    else if (command == kResetLabelCommand)
        m_receiver->ResetLabel();
}

} // namespace kvx
