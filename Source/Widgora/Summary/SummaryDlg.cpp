#include "Widgora/Summary/SummaryDlg.h"

#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/ConstantStyles.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/SummaryStyles.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"
#include "Widgora/Dialogs/DialogControls.h"
#include "Widgora/Pickers/ColorPicker.h"
#include "Widgora/PropInfo/XPropInfo.h"
#include "Widgora/PropList/StdPropList.h"
#include "Widgora/Summary/SummarySelGrid.h"
#include "Widgora/Texts/SummaryDlgTexts.h"

#include <QtGui/QFont>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <algorithm>

namespace kvx {

namespace st = nmSummaryDlgText;

namespace {

/// Whether `field` totals a value over the entire chart, which only a summary can show.
bool isSummaryFormula(XChFieldDef *field)
{
    XPropAuto<CFormula6Prop> formula(CFormula6::mFunction);
    if (!field || !CStdPropList::ReadFrom(static_cast<XObj *>(field), formula) ||
        !(formula.m_members & CFormula6::mFunction) ||
        formula.m_scope != ThreeLetterCode("all"))
        return false;
    for (std::int32_t aggregate :
         {ThreeLetterCode("avg"), ThreeLetterCode("cmp"), ThreeLetterCode("cnt"),
          ThreeLetterCode("max"), ThreeLetterCode("min"), ThreeLetterCode("prd"),
          ThreeLetterCode("std"), ThreeLetterCode("sum"), ThreeLetterCode("var")})
        if (formula.m_function == aggregate)
            return true;
    return false;
}

CSummaryItemStyle *rowStyleOf(XSummaryItem *item)
{
    return item ? dynamic_cast<CSummaryItemStyle *>(item->Props().Find(xpSummaryItemStyle))
                : nullptr;
}

} // namespace

CSummaryDlg::CSummaryDlg(XProject *project, XSummary *summary, QWidget *parent)
    : CZTDialog(kTemplateId, parent, QString::fromLatin1(kPlacement))
    , m_project(project)
    , m_summary(summary)
{
    setObjectName(QStringLiteral("SummaryDlg"));
    setWindowTitle(st::summaryDlgString(st::kCaption));
    setSizeGripEnabled(true);
    buildControls();
}

CSummaryDlg::~CSummaryDlg()
{
    // The grid goes before the rows it shows.
    delete m_grid;
    m_grid = nullptr;
}

void CSummaryDlg::buildControls()
{
    resize(640, 430);
    const auto place = [this](QWidget *control, int id, const QRect &at) {
        m_controls.Place(control, id, at);
    };
    auto *note = new QLabel(st::summaryDlgString(st::kNote), this);
    note->setWordWrap(true);
    place(note, kNoteId, {10, 8, 620, 34});
    auto *availableLabel = new QLabel(st::summaryDlgString(st::kAvailable), this);
    place(availableLabel, kAvailableLabelId, {10, 48, 180, 20});
    m_availableList = new QListWidget(this);
    m_availableList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    availableLabel->setBuddy(m_availableList);
    place(m_availableList, kAvailableId, {10, 70, 180, 300});
    auto button = [this](int id, std::uint32_t text, const QRect &at) {
        m_controls.AddButton(this, id, st::summaryDlgString(text), at);
    };
    button(kAddId, st::kAdd, {200, 70, 110, 26});
    button(kRemoveId, st::kRemove, {200, 100, 110, 26});
    button(kAddAllId, st::kAddAll, {200, 210, 110, 26});
    button(kRemoveAllId, st::kRemoveAll, {200, 240, 110, 26});
    button(kMoveUpId, st::kMoveUp, {200, 280, 110, 26});
    button(kMoveDownId, st::kMoveDown, {200, 310, 110, 26});
    button(kFormatId, st::kFormat, {200, 340, 110, 26});
    auto *selectedLabel = new QLabel(st::summaryDlgString(st::kSelected), this);
    place(selectedLabel, kSelectedLabelId, {320, 48, 200, 20});
    m_grid = new CSummarySelGrid(this, this);
    selectedLabel->setBuddy(m_grid);
    place(m_grid, kGridId, {320, 70, 310, 300});
    auto *properties = new QGroupBox(st::summaryDlgString(st::kFieldProperties), this);
    place(properties, kPropertiesId, {10, 374, 300, 48});
    auto *colorLabel = new QLabel(st::summaryDlgString(st::kFillColor), this);
    place(colorLabel, kColorLabelId, {20, 394, 70, 22});
    m_picker = new CColorPicker(this);
    colorLabel->setBuddy(m_picker);
    place(m_picker, kColorId, {92, 392, 60, 24});
    m_merge = new QCheckBox(st::summaryDlgString(st::kMergeCells), this);
    place(m_merge, kMergeId, {170, 394, 130, 22});
    auto *gridProperties = new QGroupBox(st::summaryDlgString(st::kFieldProperties), this);
    place(gridProperties, kGridPropertiesId, {320, 374, 140, 48});
    m_showGrid = new QCheckBox(st::summaryDlgString(st::kShowGrid), this);
    place(m_showGrid, kShowGridId, {330, 394, 120, 22});
    m_controls.AddOkCancel(this, {472, 394, 76, 28}, {554, 394, 76, 28});
    for (QWidget *box : {static_cast<QWidget *>(properties), static_cast<QWidget *>(gridProperties)})
        box->lower();

    m_controls.ConnectClicks(this, {{kAddId, &CSummaryDlg::OnAdd},
                                    {kRemoveId, &CSummaryDlg::OnRemove},
                                    {kAddAllId, &CSummaryDlg::OnAddAll},
                                    {kRemoveAllId, &CSummaryDlg::OnRemoveAll},
                                    {kMoveUpId, &CSummaryDlg::OnMoveUp},
                                    {kMoveDownId, &CSummaryDlg::OnMoveDown},
                                    {kFormatId, &CSummaryDlg::OnFormat}});
    connect(m_merge, &QCheckBox::clicked, this, [this] { OnMerge(); });
    connect(m_showGrid, &QCheckBox::clicked, this, [this] { OnShowGrid(); });
    connect(m_picker, &CColorPicker::selEndOk, this,
            [this](std::uintptr_t value, int) { OnColorSelected(std::uint32_t(value)); });
    connect(m_availableList, &QListWidget::itemSelectionChanged, this,
            [this] { UpdateControls(); });
    connect(m_availableList, &QListWidget::itemDoubleClicked, this, [this] { OnAdd(); });
}

void CSummaryDlg::DoAnchors()
{
    const auto anchor = [this](std::initializer_list<int> ids, QPointF topLeft,
                               QPointF bottomRight) {
        for (QWidget *control : m_controls.Controls(ids))
            AddAnchor(control, topLeft, bottomRight);
    };
    anchor({kGridId}, {35, 0}, {100, 100});
    anchor({kNoteId}, {0, 0}, {100, 0});
    anchor({kAvailableLabelId}, {0, 0}, {0, 0});
    anchor({kAvailableId}, {0, 0}, {35, 100});
    anchor({kAddId, kRemoveId, kSelectedLabelId}, {35, 0}, {35, 0});
    anchor({kAddAllId, kRemoveAllId, kMoveUpId, kMoveDownId, kFormatId, kPropertiesId, kGridPropertiesId,
            kShowGridId, kMergeId, kColorId, kColorLabelId},
           {35, 100}, {35, 100});
    anchor({1, 2}, {100, 100}, {100, 100});
}

QPushButton *CSummaryDlg::Button(int id) const
{
    return m_controls.Button(id);
}

QWidget *CSummaryDlg::Control(int id) const
{
    return m_controls.Control(id);
}

void CSummaryDlg::OnInitDialog()
{
    CZTDialog::OnInitDialog();
    m_grid->SetColCount(2);
    m_grid->SetHeaderText(0, st::summaryDlgString(st::kLabelHeader));
    m_grid->SetHeaderText(1, st::summaryDlgString(st::kFieldHeader));
    m_grid->FitColumns();
    m_picker->SetNoTransparent(true);
    if (!m_summary) {
        UpdateControls();
        return;
    }
    m_showGrid->setChecked(m_summary->m_bShowGrid);
    m_grid->setShowGrid(m_summary->m_bShowGrid);
    collectAvailable();
    FillAvailable();
    FillSelected();
    UpdateControls();
}

void CSummaryDlg::collectAvailable()
{
    m_available.clear();
    auto *chProject = dynamic_cast<XChProject *>(m_project);
    XPtr<XIterator> fields;
    if (chProject)
        chProject->GetFieldDefs(&fields);
    if (fields)
        fields->xiRestart();
    for (XPtr<XObj> next; fields && fields->Next(next);) {
        XPtr<XChFieldDef> field{next.Get()};
        if (!field)
            continue;
        // The summary's own row of the field, else a new one when the field totals the chart.
        XPtr<XSummaryItem> item;
        for (const XPtr<XSummaryItem> &row : m_summary->Items())
            if (row && row->FieldId() == int(field->GetId()))
                item = row;
        if (!item && isSummaryFormula(field.Get()))
            item = XPtr<XSummaryItem>(
                new XSummaryItem(field.Get(), m_project, m_summary->Items()));
        if (item)
            m_available.emplace_back(field, item);
    }
}

void CSummaryDlg::FillAvailable()
{
    const int first = m_availableList->selectedItems().isEmpty()
                          ? -1
                          : m_availableList->row(m_availableList->selectedItems().front());
    m_availableList->clear();
    if (m_summary) {
        const SummaryItemsVector &rows = m_summary->Items();
        for (const auto &[field, item] : m_available) {
            if (std::find(rows.begin(), rows.end(), item) != rows.end())
                continue;
            auto *entry = new QListWidgetItem(item->FieldName(), m_availableList);
            entry->setData(Qt::UserRole, qlonglong(field->GetId()) + 1);
        }
    }
    auto *text = new QListWidgetItem(st::summaryDlgString(st::kTextRow), m_availableList);
    text->setData(Qt::UserRole, qlonglong(kTextRowData));
    QFont bold = text->font();
    bold.setWeight(QFont::Bold);
    text->setFont(bold);
    // The row chosen before stays chosen (the last one when the list got shorter), else the
    // first.
    m_availableList->setCurrentRow(std::clamp(first, 0, m_availableList->count() - 1),
                                   QItemSelectionModel::ClearAndSelect);
}

void CSummaryDlg::FillSelected()
{
    m_grid->Refill(m_summary ? int(m_summary->Items().size()) : 0);
}

XSummaryItem *CSummaryDlg::ItemAt(int row) const
{
    if (!m_summary || row < 0 || row >= int(m_summary->Items().size()))
        return nullptr;
    return m_summary->Items()[std::size_t(row)].Get();
}

bool CSummaryDlg::IsTextItem(int row) const
{
    XSummaryItem *item = ItemAt(row);
    if (!item)
        return false;
    XChFieldDef *field = nullptr;
    if (m_project && item->FieldId() >= 0 && m_project->GetFieldDef(item->FieldId(), &field) &&
        field) {
        static_cast<XObj *>(field)->Release();
        return false;
    }
    return true;
}

bool CSummaryDlg::IsMergedItem(int row) const
{
    CSummaryItemStyle *style = rowStyleOf(ItemAt(row));
    return style && style->m_rowFlag != 0;
}

bool CSummaryDlg::CanEditCell(int row, int col) const
{
    if (!ItemAt(row))
        return false;
    if (IsTextItem(row))
        return true;
    return col == 0 && !IsMergedItem(row);
}

bool CSummaryDlg::SetItemText(int row, int col, const QString &text)
{
    XSummaryItem *item = ItemAt(row);
    if (!item)
        return false;
    // The second column, and a row merged over both, hold a text row's text.
    if (col == 1 || IsMergedItem(row)) {
        if (!IsTextItem(row))
            return false;
        item->SetText(text);
    } else {
        item->SetLabel(text);
    }
    item->SetModified();
    m_summary->SetModified();
    return true;
}

void CSummaryDlg::UpdateItemText(int row)
{
    XSummaryItem *item = ItemAt(row);
    if (!item)
        return;
    const QString value = IsTextItem(row) ? item->Text() : item->FieldName();
    // The label first: a merged row joins its cells once both exist.
    // A field row without a label of its own is labelled by its field.
    const QString label =
        item->Label().isEmpty() && !IsTextItem(row) ? item->FieldName() : item->Label();
    m_grid->SetCellText(row, 0, IsMergedItem(row) ? value : label);
    m_grid->SetCellText(row, 1, value);
}

QString CSummaryDlg::OriginalLabel(int row) const
{
    XSummaryItem *item = ItemAt(row);
    if (!item)
        return {};
    return IsTextItem(row) ? st::summaryDlgString(st::kTextRow) : item->FieldName();
}

void CSummaryDlg::ResetLabels()
{
    bool changed = false;
    for (const auto &[row, col] : m_grid->SelectedCells()) {
        if (col != 0 || IsMergedItem(row))
            continue;
        XSummaryItem *item = ItemAt(row);
        if (!item)
            continue;
        item->SetLabel(OriginalLabel(row));
        item->SetModified();
        UpdateItemText(row);
        changed = true;
    }
    if (changed)
        m_summary->SetModified();
    m_grid->Redraw();
}

void CSummaryDlg::rowsChanged()
{
    m_summary->SetModified();
    FillAvailable();
    FillSelected();
    UpdateControls();
}

void CSummaryDlg::OnAdd()
{
    if (!m_summary)
        return;
    const QList<QListWidgetItem *> chosen = m_availableList->selectedItems();
    if (chosen.isEmpty())
        return;
    const int first = m_availableList->row(chosen.front());
    std::vector<qlonglong> data;
    for (int row = 0; row < m_availableList->count(); ++row)
        if (m_availableList->item(row)->isSelected())
            data.push_back(m_availableList->item(row)->data(Qt::UserRole).toLongLong());
    for (qlonglong each : data) {
        if (each == kTextRowData) {
            m_summary->Items().emplace_back(
                new XSummaryItem(nullptr, m_project, m_summary->Items()));
            continue;
        }
        const auto found = std::find_if(m_available.begin(), m_available.end(),
                                        [each](const auto &entry) {
                                            return qlonglong(entry.first->GetId()) + 1 == each;
                                        });
        if (found == m_available.end())
            continue; // a row of no known field adds nothing; the others still go in
        m_summary->Items().push_back(found->second);
    }
    rowsChanged();
    if (m_availableList->count() > 0)
        m_availableList->setCurrentRow(std::min(first, m_availableList->count() - 1),
                                       QItemSelectionModel::ClearAndSelect);
    UpdateControls();
}

void CSummaryDlg::OnAddAll()
{
    if (!m_summary)
        return;
    SummaryItemsVector &rows = m_summary->Items();
    bool added = false;
    for (const auto &[field, item] : m_available)
        if (std::find(rows.begin(), rows.end(), item) == rows.end()) {
            rows.push_back(item);
            added = true;
        }
    if (added)
        rowsChanged();
}

void CSummaryDlg::OnRemove()
{
    if (!m_summary)
        return;
    std::vector<std::uint32_t> selected;
    m_grid->GetSelectedRows(selected);
    const int focused = focusRow();
    if (selected.empty() && focused >= 0)
        selected.push_back(std::uint32_t(focused));
    if (selected.empty())
        return;
    std::sort(selected.rbegin(), selected.rend());
    selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
    SummaryItemsVector &rows = m_summary->Items();
    for (std::uint32_t row : selected)
        if (row < rows.size())
            rows.erase(rows.begin() + std::ptrdiff_t(row));
    m_grid->clearSelection();
    rowsChanged();
}

void CSummaryDlg::OnRemoveAll()
{
    if (!m_summary)
        return;
    m_summary->Items().clear();
    rowsChanged();
}

int CSummaryDlg::focusRow() const
{
    long row = -1, col = -1;
    if (!m_grid->GetCurrentCell(row, col, false) || row < 0 || row >= m_grid->GetRowCount())
        return -1;
    return int(row);
}

void CSummaryDlg::OnMoveUp()
{
    long row = -1, col = -1;
    if (!m_summary || !m_grid->GetCurrentCell(row, col, false) || row <= 0 ||
        row >= long(m_summary->Items().size()))
        return;
    SummaryItemsVector &rows = m_summary->Items();
    std::swap(rows[std::size_t(row)], rows[std::size_t(row - 1)]);
    m_summary->SetModified();
    FillSelected();
    m_grid->SetCurrentCell(row - 1, std::max(0L, col), 0);
    UpdateControls();
}

void CSummaryDlg::OnMoveDown()
{
    long row = -1, col = -1;
    if (!m_summary || !m_grid->GetCurrentCell(row, col, false) || row < 0 ||
        row + 1 >= long(m_summary->Items().size()))
        return;
    SummaryItemsVector &rows = m_summary->Items();
    std::swap(rows[std::size_t(row)], rows[std::size_t(row + 1)]);
    m_summary->SetModified();
    FillSelected();
    m_grid->SetCurrentCell(row + 1, std::max(0L, col), 0);
    UpdateControls();
}

void CSummaryDlg::OnMerge()
{
    if (!m_summary)
        return;
    std::vector<std::uint32_t> selected;
    m_grid->GetSelectedRows(selected);
    if (selected.empty() && focusRow() >= 0)
        selected.push_back(std::uint32_t(focusRow()));
    const bool merged = m_merge->isChecked();
    for (std::uint32_t row : selected) {
        XSummaryItem *item = ItemAt(int(row));
        CSummaryItemStyle *style = rowStyleOf(item);
        if (!style)
            continue;
        style->m_rowFlag = merged ? 1 : 0;
        style->m_members |= CSummaryItemStyle::mRowFlag;
        item->SetModified();
    }
    m_summary->SetModified();
    FillSelected();
    m_grid->clearSelection();
    UpdateControls();
}

void CSummaryDlg::OnShowGrid()
{
    if (!m_summary)
        return;
    m_summary->m_bShowGrid = m_showGrid->isChecked();
    m_summary->SetModified();
    m_grid->setShowGrid(m_summary->m_bShowGrid);
    UpdateControls();
}

int CSummaryDlg::OnColorSelected(std::uint32_t colour)
{
    const std::vector<std::pair<int, int>> cells = m_grid->SelectedCells();
    if (!m_summary || cells.empty())
        return -1;
    for (const auto &[row, col] : cells) {
        XSummaryItem *item = ItemAt(row);
        CSummaryItemStyle *style = rowStyleOf(item);
        if (!style)
            continue;
        const bool value = col == 1 || IsMergedItem(row);
        CBackground &fill = value ? style->m_secondBackground : style->m_firstBackground;
        fill.SetType(bkSimple);
        fill.m_color = colour & 0xFFFFFFu;
        style->m_members |= value ? CSummaryItemStyle::mSecondBackground
                                  : CSummaryItemStyle::mFirstBackground;
        item->SetModified();
    }
    m_summary->SetModified();
    m_grid->RefreshCells();
    UpdateControls();
    return 0;
}

void CSummaryDlg::OnGridSelectionChanged()
{
    UpdateControls();
    long row = -1, col = -1;
    const bool focus = m_grid->GetCurrentCell(row, col, false) && row >= 0 &&
                       row < m_grid->GetRowCount();
    CSummaryItemStyle *style = focus ? rowStyleOf(ItemAt(int(row))) : nullptr;
    if (style) {
        const bool value = col == 1 || style->m_rowFlag != 0;
        m_merge->setChecked(style->m_rowFlag != 0);
        const CBackground &fill = value ? style->m_secondBackground : style->m_firstBackground;
        if (fill.m_color != noColor)
            m_picker->SetColor(fill.m_color);
    } else if (!focus) {
        m_merge->setChecked(false);
    }
    m_picker->setEnabled(focus);
    m_merge->setEnabled(focus);
}

void CSummaryDlg::UpdateControls()
{
    const long rows = m_grid->GetRowCount();
    const int row = focusRow();
    const bool focus = row >= 0 && rows > 0;
    if (!focus)
        m_merge->setChecked(false);
    for (QWidget *control : {static_cast<QWidget *>(m_picker), static_cast<QWidget *>(m_merge),
                             static_cast<QWidget *>(Button(kRemoveId))})
        control->setEnabled(focus);
    // Format needs the application's format sheet.
    Button(kFormatId)->setEnabled(focus && CXPropInfo::getGlobalPropSheetCallBack());
    Button(kRemoveAllId)->setEnabled(rows > 0);
    m_showGrid->setEnabled(rows > 0);
    Button(kMoveDownId)->setEnabled(focus && row < rows - 1);
    Button(kMoveUpId)->setEnabled(focus && row > 0);
    Button(kAddId)->setEnabled(m_availableList->count() > 0 &&
                               !m_availableList->selectedItems().isEmpty());
    Button(kAddAllId)->setEnabled(m_availableList->count() > 1);
}

} // namespace kvx
