#include "Widgora/FieldMapping/SrcFieldList.h"

#include "Platform/Prompter/Prompter.h"
#include "Widgora/FieldMapping/DstFieldList.h"
#include "Widgora/FieldMapping/FieldMappingTexts.h"
#include "Widgora/FieldMapping/MapFieldDlg.h"

#include <QtWidgets/QHeaderView>

namespace kvx {

namespace srcText = nmFieldMappingText;

CSrcFieldList::CSrcFieldList(CMapFieldDlg *dialog, QWidget *parent)
    : CFieldDragList(dialog, parent)
{
    setColumnCount(1);
    setHeaderLabels({srcText::fieldAssignString(srcText::kUnmappedFields)});
    header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

int CSrcFieldList::AddField(XChFieldDef *field)
{
    if (!field)
        return -1;
    auto *item = new QTreeWidgetItem({CMapFieldDlg::NameOf(field)});
    item->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void *>(field)));
    addTopLevelItem(item);
    return indexOfTopLevelItem(item);
}

XChFieldDef *CSrcFieldList::FieldAt(int row) const
{
    QTreeWidgetItem *item = topLevelItem(row);
    return item ? static_cast<XChFieldDef *>(item->data(0, Qt::UserRole).value<void *>())
                : nullptr;
}

int CSrcFieldList::RowOf(XChFieldDef *field) const
{
    for (int row = 0; row < topLevelItemCount(); ++row)
        if (FieldAt(row) == field)
            return row;
    return -1;
}

bool CSrcFieldList::CanDropFrom(CFieldDragList *source, Qt::KeyboardModifiers)
{
    return source == Dialog()->DstList();
}

void CSrcFieldList::DropFrom(CFieldDragList *source, Qt::KeyboardModifiers keys)
{
    if (!CanDropFrom(source, keys))
        return;
    const int row = source->PressedRow();
    XChFieldDef *field = Dialog()->SourceOfRow(row);
    if (!field)
        return;
    std::set<XChFieldDef *> dependents;
    Dialog()->CollectDependentFormulas(field, dependents);
    bool heldByRow = false;
    for (XChFieldDef *formula : dependents)
        heldByRow = heldByRow || Dialog()->IsSrcMapped(formula);
    using namespace zt::platform;
    if (heldByRow &&
        numberedMessage(srcText::kRemoveDependantFormulas, Dialog(),
                        srcText::fieldAssignString(srcText::kRemoveDependantFormulas),
                        srcText::fieldAssignString(srcText::kMapFieldsQuestionCaption), MB_OKCANCEL,
                        MB_ICONWARNING) != IDOK)
        return;
    if (Dialog()->IsElementField(field) &&
        numberedMessage(srcText::kElementsUseField, Dialog(),
                        srcText::fieldAssignString(srcText::kElementsUseField),
                        srcText::fieldAssignString(srcText::kMapFieldsQuestionCaption), MB_YESNO,
                        MB_ICONWARNING) != IDYES)
        return;
    Dialog()->UnmapRow(row);
}

} // namespace kvx
