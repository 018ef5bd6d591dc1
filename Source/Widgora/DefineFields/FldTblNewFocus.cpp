// The field table's focus steps, its deletion of a row and its tooltips.
#include "Widgora/DefineFields/FldTblNew.h"

#include "Platform/Prompter/Prompter.h"
#include "Widgora/DefineFields/GridDefineLabels.h"
#include "Widgora/FieldDefs/CmnFieldDefList.h"
#include "Widgora/Texts/DefineFieldsTexts.h"
#include "Widgora/Texts/WidgoraTexts.h"

#include <QtGui/QHelpEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QToolTip>

namespace kvx {

namespace text = nmDefineFieldsText;
using nmWidgoraText::widgoraString;
using EState = CCmnFieldDef::EState;

long CFldTblNew::firstVisibleRow() const
{
    for (long row = 0; row < GetRowCount(); ++row)
        if (IsRowVisible(row))
            return row;
    return -1;
}

long CFldTblNew::lastVisibleRow() const
{
    for (long row = GetRowCount() - 1; row >= 0; --row)
        if (IsRowVisible(row))
            return row;
    return -1;
}

bool CFldTblNew::MoveFocusForward()
{
    const long first = firstVisibleRow();
    if (first < 0)
        return false;
    long row = first, column = -1;
    long at = -1, atColumn = -1;
    if (GetCurrentCell(at, atColumn, false) && IsRowVisible(at)) {
        row = at;
        column = atColumn;
    }
    if (row == lastVisibleRow() && column == colCount - 1) {
        clearSelection();
        setCurrentIndex({});
        return false;
    }
    if (++column >= colCount) {
        column = 0;
        long next = row + 1;
        while (next < GetRowCount() && !IsRowVisible(next))
            ++next;
        if (next >= GetRowCount()) {
            setCurrentIndex({});
            return false;
        }
        row = next;
    }
    SetCurrentCell(row, column, 0x8);
    return true;
}

bool CFldTblNew::MoveFocusBackward()
{
    const long last = lastVisibleRow();
    if (last < 0)
        return false;
    long row = last, column = colCount;
    long at = -1, atColumn = -1;
    if (GetCurrentCell(at, atColumn, false) && IsRowVisible(at)) {
        row = at;
        column = atColumn;
    }
    if (row == firstVisibleRow() && column == 0) {
        clearSelection();
        setCurrentIndex({});
        return false;
    }
    if (--column < 0) {
        column = colCount - 1;
        long previous = row - 1;
        while (previous >= 0 && !IsRowVisible(previous))
            --previous;
        if (previous < 0) {
            setCurrentIndex({});
            return false;
        }
        row = previous;
    }
    SetCurrentCell(row, column, 0x8);
    return true;
}

void CFldTblNew::DeleteSelectedRow()
{
    std::vector<std::uint32_t> rows;
    long focusRow = -1, focusColumn = -1;
    if (!m_dialog || !GetCurrentCell(focusRow, focusColumn, false) || GetSelectedRows(rows) != 1)
        return;
    const long row = long(rows.front());
    CCmnFieldDef *candidate = GetRowFieldDef(row);
    if (!candidate || candidate->GetState() == EState::Deleted)
        return;
    std::vector<XChFieldDef *> removed;
    if (candidate->GetField())
        removed.push_back(candidate->GetField());
    m_dialog->checkFormulas(true, candidate, false, -1, true);
    const int warned = m_dialog->doExpressionWarning(removed);
    if (warned == CGridDefineLabels::kWarningRefused)
        return;
    bool go = warned == CGridDefineLabels::kWarningAccepted;
    if (!go)
        go = zt::platform::prompter().Message(this, widgoraString(text::kDeleteQuestion),
                                              QString(), zt::platform::MB_YESNO,
                                              zt::platform::MB_ICONQUESTION) ==
             zt::platform::IDYES;
    if (go) {
        m_dialog->correctFormulas(m_dialog->Dependents());
        bool primary = false;
        const bool mail = candidate->isEmail(&primary);
        candidate->SetState(EState::Deleted);
        if (mail && primary)
            m_dialog->doCheckForPrimaryEmail();
    }
    RefreshRows();
    long target = -1;
    for (long each = row; each < GetRowCount() && target < 0; ++each)
        if (IsRowVisible(each))
            target = each;
    for (long each = row - 1; each >= 0 && target < 0; --each)
        if (IsRowVisible(each))
            target = each;
    if (target < 0) {
        clearSelection();
        setCurrentIndex({});
    } else {
        SetCurrentCell(target, focusColumn, 0x8);
    }
    m_dialog->updateBtnState();
}

QString CFldTblNew::CellTip(long row, long column) const
{
    CCmnFieldDef *field = GetRowFieldDef(row);
    if (!field)
        return {};
    const std::int32_t schema = field->getSchema() & ~CCmnFieldDef::kSmartBit;
    const int type = schema & 0xFF;
    if (column == colFormat) {
        if (type == 1 && field->isEmail(nullptr))
            return widgoraString(text::kTipPrimaryMail);
        if (type == 2)
            return widgoraString(text::kTipName);
        if (schema == 0x0A03 || schema == 0x10A03)
            return widgoraString(text::kTipMoney);
        if (schema == 0x20B03 || schema == 0x30B03)
            return widgoraString(text::kTipPercent);
        if (type == 3 || type == 4)
            return widgoraString(text::kTipNumber);
        if (type == 6)
            return widgoraString(text::kTipDate);
        return {};
    }
    if (column == colOptions) {
        if (field->isSmart())
            return widgoraString(text::kTipSmart);
        if (field->needFormula())
            return widgoraString(text::kTipFormula);
        if (field->isMap())
            return widgoraString(text::kTipMap);
        if ((schema & 0xFFFF) == 0x0C05)
            return {};
        return widgoraString(text::kTipOptions);
    }
    return {};
}

bool CFldTblNew::event(QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && state() != EditingState) {
            const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
            if (back ? MoveFocusBackward() : MoveFocusForward())
                return true;
            // The focus leaves the table.
            if (QWidget *next = nextInFocusChain(); next && !back)
                next->setFocus(Qt::TabFocusReason);
            else if (QWidget *previous = previousInFocusChain(); previous && back)
                previous->setFocus(Qt::BacktabFocusReason);
            return true;
        }
    }
    return CZTGridWnd::event(event);
}

bool CFldTblNew::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const QModelIndex at = indexAt(viewport()->mapFromGlobal(help->globalPos()));
        const QString tip = at.isValid() ? CellTip(at.row(), at.column()) : QString();
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, this);
        return true;
    }
    return CZTGridWnd::viewportEvent(event);
}

} // namespace kvx
