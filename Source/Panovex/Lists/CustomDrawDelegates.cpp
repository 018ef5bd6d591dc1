#include "Panovex/Lists/CustomDrawDelegates.h"

#include "Panovex/Lists/CustomDrawListCtrl.h"
#include "Panovex/Lists/CustomDrawTreeCtrl.h"

#include <QtGui/QPainter>
#include <QtWidgets/QTreeWidget>

namespace kvx {

namespace nsCustomDraw {

unsigned StateOf(const QStyleOptionViewItem &option)
{
    unsigned state = 0;
    if (option.state & QStyle::State_Selected)
        state |= kSelected;
    if (option.state & QStyle::State_HasFocus)
        state |= kFocus;
    return state;
}

void ApplyRecord(const CCustomDrawRecord &record, QStyleOptionViewItem &option)
{
    const auto colour = [](std::uint32_t value) {
        return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
    };
    if (record.clrText != kDefaultColor) {
        option.palette.setColor(QPalette::Text, colour(record.clrText));
        option.palette.setColor(QPalette::WindowText, colour(record.clrText));
    }
    if (record.clrTextBk != kDefaultColor)
        option.backgroundBrush = QBrush(colour(record.clrTextBk));
    if (record.font)
        option.font = *record.font;
}

} // namespace nsCustomDraw

CCustomDrawListDelegate::CCustomDrawListDelegate(CCustomDrawListCtrl &list)
    : QStyledItemDelegate(&list)
    , m_list(list)
{}

void CCustomDrawListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    using namespace nsCustomDraw;
    if (!(m_list.LastPrePaintResult() & kNotifyItemDraw)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    CCustomDrawRecord record;
    record.dc = painter;
    record.item = index.row();
    record.subItem = index.column();
    record.state = StateOf(option);
    record.itemData = m_list.GetItemData(index.row());
    record.rc = option.rect;
    record.stage = kItemPrePaint;
    unsigned result = m_list.CustomDraw(record);
    bool skip = (result & kSkipDefault) != 0;
    const bool itemPost = (result & kNotifyPostPaint) != 0;
    bool subPost = false;
    if (!skip && (result & kNotifySubItemDraw)) {
        record.stage = kSubItemPrePaint;
        const unsigned sub = m_list.CustomDraw(record);
        skip = (sub & kSkipDefault) != 0;
        subPost = (sub & kNotifyPostPaint) != 0;
    }
    if (!skip) {
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        ApplyRecord(record, cell);
        if (cell.backgroundBrush.style() != Qt::NoBrush)
            painter->fillRect(cell.rect, cell.backgroundBrush);
        QStyledItemDelegate::paint(painter, cell, index);
    }
    if (subPost) {
        record.stage = kSubItemPostPaint;
        m_list.CustomDraw(record);
    }
    if (itemPost) {
        record.stage = kItemPostPaint;
        m_list.CustomDraw(record);
    }
}

CCustomDrawTreeDelegate::CCustomDrawTreeDelegate(CCustomDrawTreeCtrl &tree)
    : QStyledItemDelegate(&tree)
    , m_tree(tree)
{}

void CCustomDrawTreeDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    using namespace nsCustomDraw;
    if (!(m_tree.LastPrePaintResult() & kNotifyItemDraw)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    CCustomDrawRecord record;
    record.dc = painter;
    record.treeItem = m_tree.ItemOfIndex(index);
    record.item = index.row();
    record.state = StateOf(option);
    record.itemData = record.treeItem
                          ? static_cast<long>(record.treeItem->data(0, Qt::UserRole).toLongLong())
                          : 0;
    record.rc = option.rect;
    record.stage = kItemPrePaint;
    const unsigned result = m_tree.CustomDraw(&record);
    if (!(result & kSkipDefault)) {
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        ApplyRecord(record, cell);
        if (cell.backgroundBrush.style() != Qt::NoBrush)
            painter->fillRect(cell.rect, cell.backgroundBrush);
        QStyledItemDelegate::paint(painter, cell, index);
    }
    if (result & kNotifyPostPaint) {
        record.stage = kItemPostPaint;
        m_tree.CustomDraw(&record);
    }
}

} // namespace kvx
