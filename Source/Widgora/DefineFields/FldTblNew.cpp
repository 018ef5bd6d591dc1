#include "Widgora/DefineFields/FieldDefStyleOf.h"
#include "Widgora/DefineFields/FldTblNew.h"

#include "Corvalin/Boundary/ItemNames.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/FormulaStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Panovex/Grid/GridComboCell.h"
#include "Panovex/Grid/GridModel.h"
#include "Platform/Prompter/Prompter.h"
#include "Widgora/DefineFields/FieldIcons.h"
#include "Widgora/DefineFields/GridDefineLabels.h"
#include "Widgora/FieldDefs/CmnFieldDefList.h"
#include "Widgora/FieldDefs/CmnPropFormulaFmt.h"
#include "Widgora/Texts/DefineFieldsTexts.h"
#include "Widgora/Texts/WidgoraTexts.h"

#include <QtCore/QTimer>
#include <QtGui/QHelpEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QToolTip>

namespace kvx {

namespace text = nmDefineFieldsText;
using nmWidgoraText::widgoraString;
using EState = CCmnFieldDef::EState;
using SItem = CGridComboDelegate::SItem;

namespace {

int selectedOf(const std::vector<SItem> &items, std::int32_t data)
{
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].data == data)
            return int(i);
    return -1;
}

} // namespace

CFldTblNew::CFldTblNew(QWidget *parent)
    : CZTGridWnd(parent)
    , m_combo(new CGridComboDelegate(*this))
{
    setItemDelegate(m_combo);
    SetInputCompleteType(false);
    m_combo->SetOnChosen([this](long row, long column, int index) { onChosen(row, column, index); });
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::SelectedClicked | QAbstractItemView::AnyKeyPressed);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(&Model(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &at, const QModelIndex &, const QList<int> &roles) {
                if (!m_filling && roles.contains(Qt::CheckStateRole))
                    onCheckChanged(at);
            });
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &at) { onClicked(at); });
}

CFldTblNew::~CFldTblNew() = default;

void CFldTblNew::Setup(CGridDefineLabels *dialog, CCmnFieldDefList *list)
{
    m_dialog = dialog;
    m_list = list;
    SetColCount(colCount);
    const std::uint32_t titles[] = {0, text::kNameColumn, text::kTypeColumn,
                                    text::kCategoryColumn, text::kHyperlinkColumn,
                                    text::kFormatColumn, text::kOptionsColumn};
    for (long column = 0; column < colCount; ++column)
        SetHeaderText(column, titles[column] ? widgoraString(titles[column]) : QString());
    SetImageList(nmFieldIcons::FieldIcons(), 0);
    SetColWidth(colIcon, colIcon, 20);
    SetColWidth(colName, colName, 200);
    const int rest = std::max(60, (viewport()->width() - 220) / int(colCount - 2));
    SetColWidth(colType, colOptions - 1, rest);
    SetColWidth(colOptions, colOptions, rest);
    horizontalHeader()->setSectionResizeMode(int(colIcon), QHeaderView::Fixed);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (m_dialog)
            m_dialog->updateBtnState();
    });
    RefreshRows();
    Redraw();
}

int CFldTblNew::GridType(const CCmnFieldDef &field)
{
    const std::int32_t schema = field.getSchema();
    if ((schema & CCmnFieldDef::kFormulaBit) && !field.isMap())
        return ftFormula;
    const int type = schema & 0xFF;
    if (type == 2)
        return ftText;
    if (type == 3)
        return ftNumber;
    return type;
}

long CFldTblNew::RefreshRows()
{
    if (!m_list)
        return 0;
    const long count = long(m_list->Items().size());
    if (GetRowCount() > count)
        SetRowCount(count);
    for (long row = 0; row < count; ++row)
        RefreshRow(row);
    return count;
}

void CFldTblNew::RefreshRow(long row)
{
    if (!m_list || row < 0 || row >= long(m_list->Items().size()))
        return;
    if (row >= GetRowCount())
        SetRowCount(row + 1);
    CCmnFieldDef &field = *m_list->Items()[std::size_t(row)];
    m_filling = true;
    const int type = GridType(field);
    // The field's icon.
    int icon = -1;
    if (field.getOwner() == CCmnFieldDef::kFormulaOwner)
        icon = field.isMap() ? 7 : 2;
    else if (type == ftText)
        icon = field.isSmart() ? 10 : 5;
    else if (type == ftNumber) {
        const std::int32_t plain = field.getSchema() & 0x2FFFF;
        icon = field.isSmart() ? 9 : plain == 0xA03 ? 12 : plain == 0x20B03 ? 13 : 1;
    } else if (type == ftPicture)
        icon = field.isSmart() ? 11 : 0;
    else if (type == ftDate)
        icon = 6;
    SetInnerText(colIcon, row, QString());
    SetRowData(row, row); // kept in the row's first cell
    SetCellIcon(row, colIcon, icon);
    SetCellEditable(colIcon, row, false);
    SetInnerText(colName, row, field.GetName());
    SetCellEditable(colName, row, true);
    fillTypeCell(row, field);
    fillCategoryCell(row, field);
    // The hyperlink mark: a check box for text and picture fields.
    SetInnerText(colHyperlink, row, QString());
    if (CZTGridCell *cell = Model().Cell(int(colHyperlink), int(row)))
        cell->checkState = (type == ftText || type == ftPicture)
                               ? (field.isLink() ? Qt::Checked : Qt::Unchecked)
                               : -1;
    SetCellEditable(colHyperlink, row, false);
    SetInnerText(colFormat, row, QString());
    SetCellIcon(row, colFormat, field.needFormat() ? 3 : -1);
    SetCellEditable(colFormat, row, false);
    int options = -1;
    if (field.needFormula())
        options = 2;
    else if (field.isMap())
        options = 7;
    else if (field.isSmart())
        options = 8;
    else if ((field.getSchema() & 0xFFFF) != 0x0C05) {
        const CFieldDefStyleProp *held = nmDefineFields::StyleOf(field);
        options = held && (held->m_flags & nmDefineFields::kOptionsFlag) ? 4 : -1;
    }
    SetInnerText(colOptions, row, QString());
    SetCellIcon(row, colOptions, options);
    SetCellEditable(colOptions, row, false);
    HideRows(row, row, field.GetState() == EState::Deleted ? 1 : 0);
    m_filling = false;
    if (!IsLocked())
        Redraw();
}

void CFldTblNew::fillTypeCell(long row, CCmnFieldDef &field)
{
    std::vector<SItem> items{{nmDefineFields::SchemaName(0x0101, true), ftText, true}};
    if (field.isMap() || field.isSmart()) {
        items.push_back({nmDefineFields::SchemaName(0x0C05, false), ftPicture, true});
        items.push_back({nmDefineFields::SchemaName(0x0904, false), ftNumber, true});
    } else {
        items.push_back({nmDefineFields::SchemaName(0x0806, false), ftDate, true});
        items.push_back({nmDefineFields::SchemaName(0x0C05, false), ftPicture, true});
        items.push_back({nmDefineFields::SchemaName(0x0904, false), ftNumber, true});
        items.push_back({widgoraString(text::kFormulaType), ftFormula, true});
    }
    const int selected = selectedOf(items, GridType(field));
    SetInnerText(colType, row, selected >= 0 ? items[std::size_t(selected)].text : QString());
    m_combo->SetComboCell(row, colType, std::move(items), selected);
}

void CFldTblNew::fillCategoryCell(long row, CCmnFieldDef &field)
{
    const int type = GridType(field);
    const std::int32_t plain = field.getSchema() & 0x2FFFF;
    std::vector<std::int32_t> schemas;
    std::int32_t chosen = plain & ~CCmnFieldDef::kFormulaBit;
    if (type == ftText) {
        schemas = {0x0D01, 0x0101, 0x0702, 0x0401, 0x0501, 0x0601, 0x0201, 0x0301};
        chosen = field.getTextSchema() & 0x2FFFF;
        if (chosen != plain)
            chosen = plain;
    } else if (type == ftNumber) {
        schemas = {0x0904, 0x0A03, 0x20B03};
    } else if (type == ftFormula) {
        const CCmnPropFormulaFmt *formula = field.FormulaProp();
        const std::int32_t function = formula ? formula->m_function : 0;
        static const char *numberOnly[] = {"alc", "cmp", "cnt", "day", "fot", "len", "mon",
                                           "ocr", "prd", "slv", "std", "ulv", "var", "yer"};
        static const char *anyNumber[] = {"avg", "max", "min", "sum"};
        static const char *general[] = {"lwr", "slt", "smd", "srt", "trm", "upr"};
        auto among = [function](const auto &names) {
            for (const char *name : names)
                if (function == ((std::int32_t(name[0]) << 16) | (std::int32_t(name[1]) << 8) |
                                 std::int32_t(name[2])))
                    return true;
            return false;
        };
        if (among(numberOnly)) {
            schemas = {0x0904};
            chosen = 0x0904;
        } else if (among(anyNumber)) {
            schemas = {0x0904, 0x0A03, 0x20B03};
        } else if (function == ThreeLetterCode("eqs")) {
            schemas = field.isDateResult() ? std::vector<std::int32_t>{0x0806}
                                           : std::vector<std::int32_t>{0x0904, 0x0A03, 0x20B03};
        } else if (among(general)) {
            schemas = {0x0101};
        } else if (function == ThreeLetterCode("ref")) {
            schemas = {chosen};
        }
    }
    if (schemas.empty()) {
        // Pictures and dates have no category to choose.
        m_combo->SetComboCell(row, colCategory, {}, -1);
        SetInnerText(colCategory, row,
                     type == ftPicture || type == ftDate ? nmDefineFields::SchemaName(plain & 0xFFFF, false)
                                                         : QString());
        SetCellEditable(colCategory, row, false);
        return;
    }
    std::vector<SItem> items;
    for (const std::int32_t schema : schemas)
        items.push_back({nmDefineFields::SchemaName(schema, false), schema, true});
    const int selected = selectedOf(items, chosen);
    SetInnerText(colCategory, row, selected >= 0 ? items[std::size_t(selected)].text : QString());
    SetCellEditable(colCategory, row, true);
    m_combo->SetComboCell(row, colCategory, std::move(items), selected);
}

CCmnFieldDef *CFldTblNew::GetRowFieldDef(long row) const
{
    if (!m_list || row < 0 || row >= GetRowCount())
        return nullptr;
    const long data = GetRowData(row);
    if (data < 0 || data >= long(m_list->Items().size()))
        return nullptr;
    return m_list->Items()[std::size_t(data)].get();
}

CCmnFieldDef *CFldTblNew::GetCurrentFieldDef(long *row)
{
    long at = -1, column = -1;
    if (!GetCurrentCell(at, column, false))
        return nullptr;
    if (row)
        *row = at;
    return GetRowFieldDef(at);
}

bool CFldTblNew::IsRowVisible(long row) const
{
    const CCmnFieldDef *field = GetRowFieldDef(row);
    return field && field->GetState() != EState::Deleted;
}

bool CFldTblNew::IsRowSelected(const CCmnFieldDef *field) const
{
    if (!field)
        return false;
    std::vector<std::uint32_t> rows;
    const_cast<CFldTblNew *>(this)->GetSelectedRows(rows);
    for (const std::uint32_t row : rows)
        if (const CCmnFieldDef *held = GetRowFieldDef(long(row)); held && held->getID() == field->getID())
            return true;
    return false;
}

bool CFldTblNew::ValidateNames()
{
    if (!m_list)
        return true;
    for (long index = long(m_list->Items().size()) - 1; index >= 0; --index) {
        CCmnFieldDef &field = *m_list->Items()[std::size_t(index)];
        if (field.GetState() == EState::Deleted || field.GetState() == EState::Waiting)
            continue;
        QString name = field.GetName();
        const bool empty = name.trimmed().isEmpty();
        if (!empty && m_list->checkUnique(CCmnFieldDefList::ECheckName::Typed, name, &field, false))
            continue;
        // The row of the copy: rows keep their list position.
        long row = index;
        for (long each = 0; each < GetRowCount(); ++each)
            if (GetRowData(each) == index)
                row = each;
        QTimer::singleShot(0, this, [this, row, empty] { tellBadName(row, empty); });
        return false;
    }
    return true;
}

void CFldTblNew::tellBadName(long row, bool empty)
{
    zt::platform::prompter().Message(
        this, widgoraString(empty ? text::kNameEmpty : text::kNameNotUnique), QString(),
        zt::platform::MB_OK, zt::platform::MB_ICONWARNING);
    focusCell(row, colName);
    edit(Model().index(int(row), int(colName)));
}

void CFldTblNew::focusCell(long row, long column)
{
    SetCurrentCell(row, column, 0x8);
    setFocus();
}

void CFldTblNew::MarkDeleted(const CCmnFieldDef *field)
{
    if (!field)
        return;
    for (long row = 0; row < GetRowCount(); ++row) {
        CCmnFieldDef *held = GetRowFieldDef(row);
        if (held && held->getID() == field->getID()) {
            held->SetState(EState::Deleted);
            RefreshRow(row);
            return;
        }
    }
}

void CFldTblNew::OnCellInputComplete(CTextChanges *changes)
{
    if (!changes || changes->column != colName) {
        CZTGridWnd::OnCellInputComplete(changes);
        return;
    }
    CCmnFieldDef *field = GetRowFieldDef(changes->row);
    if (!field)
        return;
    QString name = changes->newText;
    name.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    name.replace(QLatin1Char('\n'), QLatin1Char(' '));
    name.replace(QLatin1Char('\r'), QLatin1Char(' '));
    if (name != field->GetName())
        field->SetName(name);
    CZTGridWnd::OnCellInputComplete(changes);
    SetInnerText(colName, changes->row, field->GetName());
}

void CFldTblNew::onChosen(long row, long column, int /*index*/)
{
    if (m_filling)
        return;
    // The change runs once the grid has finished its own handling of the choice.
    if (column == colType)
        QTimer::singleShot(0, this, [this, row] { onTypeChosen(row); });
    else if (column == colCategory)
        QTimer::singleShot(0, this, [this, row] { onCategoryChosen(row); });
}

void CFldTblNew::onTypeChosen(long row)
{
    CCmnFieldDef *field = GetRowFieldDef(row);
    const auto *items = m_combo->Items(row, colType);
    const int selected = m_combo->Selected(row, colType);
    if (!field || !m_dialog || !items || selected < 0 || selected >= int(items->size()))
        return;
    if (m_dialog->ChangeFieldType(field, (*items)[std::size_t(selected)].data)) {
        field->SetChangedFlag();
        m_dialog->doUpdateAddMapBtnState();
    }
    // Refused, the row shows the field's type again.
    RefreshRow(row);
}

void CFldTblNew::onCategoryChosen(long row)
{
    CCmnFieldDef *field = GetRowFieldDef(row);
    const auto *items = m_combo->Items(row, colCategory);
    const int selected = m_combo->Selected(row, colCategory);
    if (!field || !m_dialog || !items || selected < 0 || selected >= int(items->size()))
        return;
    const int type = GridType(*field);
    std::int32_t schema = (*items)[std::size_t(selected)].data;
    if (type == ftFormula)
        schema |= CCmnFieldDef::kFormulaBit;
    else if (type != ftText && type != ftNumber)
        schema = 0x20101;
    if (field->isMap())
        schema |= CCmnFieldDef::kFormulaBit;
    if (field->isSmart())
        schema |= CCmnFieldDef::kSmartBit;
    if (m_dialog->ChangeFieldCategory(field, schema))
        field->SetChangedFlag();
    RefreshRow(row);
}

void CFldTblNew::onCheckChanged(const QModelIndex &at)
{
    if (at.column() != colHyperlink)
        return;
    CCmnFieldDef *field = GetRowFieldDef(at.row());
    CFieldDefStyleProp *held = field ? nmDefineFields::StyleOf(*field) : nullptr;
    if (!held)
        return;
    const bool on = at.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    held->m_flags = on ? (held->m_flags | nmDefineFields::kLinkFlag) : (held->m_flags & ~nmDefineFields::kLinkFlag);
    held->m_members |= CFieldDefStyle::mLink;
    field->SetChangedFlag();
}

void CFldTblNew::onClicked(const QModelIndex &at)
{
    CCmnFieldDef *field = GetRowFieldDef(at.row());
    if (!field || !m_dialog || (at.column() != colFormat && at.column() != colOptions))
        return;
    if (at.column() == colFormat) {
        if (m_dialog->doFormat(field))
            RefreshRow(at.row());
        return;
    }
    if (!ValidateNames())
        return;
    bool changed = false;
    if (field->isMap())
        changed = m_dialog->doMappedField(field, true, true);
    else if (field->getSchema() & CCmnFieldDef::kFormulaBit)
        changed = m_dialog->doFormula(field);
    else if (field->isSmart())
        changed = m_dialog->doSmartField(field);
    else if ((field->getSchema() & 0xFFFF) != 0x0C05)
        changed = m_dialog->doFieldOptions(field);
    if (changed)
        RefreshRow(at.row());
}
} // namespace kvx
