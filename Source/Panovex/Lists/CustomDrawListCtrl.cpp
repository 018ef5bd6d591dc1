#include "Panovex/Lists/CustomDrawListCtrl.h"

#include "Panovex/Lists/CustomDrawDelegates.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHeaderView>

namespace kvx {

namespace {

std::uint32_t customDrawListColorRef(const QColor &colour)
{
    return std::uint32_t(colour.red()) | (std::uint32_t(colour.green()) << 8) |
           (std::uint32_t(colour.blue()) << 16);
}

} // namespace

CCustomDrawListCtrl::CCustomDrawListCtrl(QWidget *parent)
    : CCorrectCutOffListCtrl(parent)
{
    setColumnCount(0);
    setItemDelegate(new CCustomDrawListDelegate(*this));
}

CCustomDrawListCtrl::~CCustomDrawListCtrl() = default;

unsigned CCustomDrawListCtrl::CustomDraw(CCustomDrawRecord &record)
{
    const unsigned result = nsCustomDraw::DispatchList(*this, record, m_saved);
    if (record.stage == nsCustomDraw::kPrePaint)
        m_prePaintResult = result;
    return result;
}

void CCustomDrawListCtrl::paintEvent(QPaintEvent *event)
{
    CCustomDrawRecord record;
    record.stage = nsCustomDraw::kPrePaint;
    record.rc = viewport()->rect();
    unsigned result = 0;
    {
        QPainter painter(viewport());
        record.dc = &painter;
        result = CustomDraw(record);
    }
    if (!(result & nsCustomDraw::kSkipDefault))
        CCorrectCutOffListCtrl::paintEvent(event);
    if (result & nsCustomDraw::kNotifyPostPaint) {
        QPainter painter(viewport());
        record.stage = nsCustomDraw::kPostPaint;
        record.dc = &painter;
        CustomDraw(record);
    }
}

int CCustomDrawListCtrl::InsertColumn(int column, const QString &caption)
{
    if (column < 0)
        return -1;
    const int count = columnCount();
    const int at = std::min(column, count);
    QTreeWidgetItem *head = headerItem();
    QStringList captions;
    for (int c = 0; c < count; ++c)
        captions << head->text(c);
    captions.insert(at, caption);
    // Rows keep their cells in their columns: the cells right of the new column move over.
    for (int row = 0; row < topLevelItemCount(); ++row) {
        QTreeWidgetItem *line = topLevelItem(row);
        for (int c = count; c > at; --c)
            line->setText(c, line->text(c - 1));
        line->setText(at, QString());
    }
    setColumnCount(count + 1);
    setHeaderLabels(captions);
    return at;
}

bool CCustomDrawListCtrl::SetColumnCaption(int column, const QString &caption)
{
    if (column < 0 || column >= columnCount())
        return false;
    headerItem()->setText(column, caption);
    return true;
}

bool CCustomDrawListCtrl::DeleteColumn(int column)
{
    const int count = columnCount();
    if (column < 0 || column >= count)
        return false;
    QTreeWidgetItem *head = headerItem();
    QStringList captions;
    for (int c = 0; c < count; ++c) {
        if (c != column)
            captions << head->text(c);
    }
    for (int row = 0; row < topLevelItemCount(); ++row) {
        QTreeWidgetItem *line = topLevelItem(row);
        for (int c = column; c + 1 < count; ++c)
            line->setText(c, line->text(c + 1));
    }
    setColumnCount(count - 1);
    setHeaderLabels(captions);
    return true;
}

int CCustomDrawListCtrl::InsertItem(int index, const QString &text)
{
    if (index < 0)
        return -1;
    const int at = std::min(index, topLevelItemCount());
    auto *line = new QTreeWidgetItem();
    line->setText(0, text);
    insertTopLevelItem(at, line);
    return at;
}

bool CCustomDrawListCtrl::SetItemText(int item, int subItem, const QString &text)
{
    QTreeWidgetItem *line = topLevelItem(item);
    if (!line || subItem < 0 || subItem >= std::max(columnCount(), 1))
        return false;
    line->setText(subItem, text);
    return true;
}

QString CCustomDrawListCtrl::GetItemText(int item, int subItem) const
{
    const QTreeWidgetItem *line = topLevelItem(item);
    return line ? line->text(subItem) : QString();
}

bool CCustomDrawListCtrl::SetItemData(int item, long data)
{
    QTreeWidgetItem *line = topLevelItem(item);
    if (!line)
        return false;
    line->setData(0, ItemDataRole, QVariant::fromValue<qlonglong>(data));
    return true;
}

long CCustomDrawListCtrl::GetItemData(int item) const
{
    const QTreeWidgetItem *line = topLevelItem(item);
    return line ? static_cast<long>(line->data(0, ItemDataRole).toLongLong()) : 0;
}

bool CCustomDrawListCtrl::DeleteItem(int item)
{
    QTreeWidgetItem *line = takeTopLevelItem(item);
    delete line;
    return line != nullptr;
}

std::uint32_t CCustomDrawListCtrl::GetTextColor() const
{
    return customDrawListColorRef(palette().color(QPalette::Text));
}

std::uint32_t CCustomDrawListCtrl::GetTextBkColor() const
{
    return customDrawListColorRef(palette().color(QPalette::Base));
}

} // namespace kvx
