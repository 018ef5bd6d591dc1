#include "Widgora/FieldMapping/DstFieldList.h"

#include "Platform/Prompter/Prompter.h"
#include "Widgora/FieldMapping/FieldMappingTexts.h"
#include "Widgora/FieldMapping/MapFieldDlg.h"
#include "Widgora/FieldMapping/SrcFieldList.h"

#include <QtWidgets/QHeaderView>

namespace kvx {

namespace dstText = nmFieldMappingText;

CDstFieldList::CDstFieldList(CMapFieldDlg *dialog, QWidget *parent)
    : CFieldDragList(dialog, parent)
{
    setColumnCount(2);
    setHeaderLabels({dstText::fieldAssignString(dstText::kMapsTo),
                     dstText::fieldAssignString(dstText::kProjectField)});
    header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // "Project Field" stands first.
    header()->moveSection(1, 0);

}

int CDstFieldList::AddRow(XChFieldDef *dst, XChFieldDef *src)
{
    auto *item = new QTreeWidgetItem(
        {src ? CMapFieldDlg::NameOf(src) : QString(), dst ? CMapFieldDlg::NameOf(dst) : QString()});
    item->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void *>(dst)));
    if (dst && !src) {
        QFont bold = font();
        bold.setWeight(QFont::ExtraBold);
        item->setFont(1, bold);
    }
    addTopLevelItem(item);
    return indexOfTopLevelItem(item);
}

void CDstFieldList::updateGeometries()
{
    // A strip below the rows stays free however many rows there are: a drop there makes a
    // new field. (The view keeps its header in the top margin.)
    QTreeWidget::updateGeometries();
    const QMargins margins = viewportMargins();
    const int strip = 2 * fontMetrics().height();
    if (margins.bottom() != strip)
        setViewportMargins(margins.left(), margins.top(), margins.right(), strip);
}

bool CDstFieldList::IsEmphasised(int row) const
{
    QTreeWidgetItem *item = topLevelItem(row);
    return item && item->font(1).weight() >= QFont::ExtraBold;
}

bool CDstFieldList::CanDrag()
{
    const int row = PressedRow();
    if (row < 0 || row >= topLevelItemCount())
        return false;
    return Dialog()->SourceOfRow(row) != nullptr;
}

bool CDstFieldList::CanDropFrom(CFieldDragList *source, Qt::KeyboardModifiers)
{
    const int target = source->HoverRow();
    XChFieldDef *dst = Dialog()->DstOfRow(target);
    XChFieldDef *src = nullptr;
    if (source == this) {
        if (target >= 0 && target == PressedRow())
            return true;
        src = Dialog()->SourceOfRow(PressedRow());
    } else if (source == Dialog()->SrcList()) {
        src = Dialog()->SrcList()->FieldAt(source->PressedRow());
    } else {
        return false;
    }
    return src && Dialog()->CanMapField(dst, src);
}

void CDstFieldList::DropFrom(CFieldDragList *source, Qt::KeyboardModifiers keys)
{
    if (!CanDropFrom(source, keys))
        return;
    const int from = source->PressedRow();
    int to = source->HoverRow();
    XChFieldDef *src = nullptr;
    if (source == this) {
        const int existing = Dialog()->DstRowCount();
        if (to < 0 || to >= existing) {
            if (from >= existing)
                return; // a new field stays a new field
            to = -1;
        }
        if (to == from)
            return;
        src = Dialog()->SourceOfRow(from);
    } else {
        src = Dialog()->SrcList()->FieldAt(from);
    }
    if (!src)
        return;
    if (to < 0) {
        using namespace zt::platform;
        for (XChFieldDef *basic : Dialog()->BasicFieldsOf(src)) {
            if (Dialog()->IsSrcMapped(basic))
                continue;
            if (numberedMessage(dstText::kCopyDependantFields, Dialog(),
                                dstText::fieldAssignString(dstText::kCopyDependantFields),
                                dstText::fieldAssignString(dstText::kMapFieldsQuestionCaption),
                                MB_OKCANCEL, MB_ICONWARNING) != IDOK)
                return;
            break;
        }
    }
    Dialog()->MapField(to, src);
}

void CDstFieldList::SetDropHilite(int row, bool on)
{
    QTreeWidgetItem *item = topLevelItem(row);
    if (!item)
        return;
    const QBrush brush = on ? palette().brush(QPalette::Highlight) : QBrush();
    const QBrush text = on ? palette().brush(QPalette::HighlightedText) : QBrush();
    for (int column = 0; column < columnCount(); ++column) {
        item->setBackground(column, brush);
        item->setForeground(column, text);
    }
    m_hilite = on ? row : (m_hilite == row ? -1 : m_hilite);
}

} // namespace kvx
