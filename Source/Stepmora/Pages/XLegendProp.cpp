#include "Stepmora/Pages/XLegendProp.h"

#include "Corvalin/Drawings/DrawingLegend.h"
#include "Corvalin/Drawings/DrawingLegendItem.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Model/XChDrawingLegend.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XVariant.h"
#include "Stepmora/Sheets/ChartSheetEntries.h"
#include "Stepmora/Sheets/XNewPropSheet.h"
#include "Stepmora/Texts/ChartSheetTexts.h"
#include "Widgora/Pickers/ColorRef.h"

#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

namespace kvx {
namespace {

namespace ct = nmChartSheetText;

/// The entry's key as a small swatch of its sample box's fill and border.
QIcon keySwatch(XChDrawingLegendItem &item)
{
    CBoxStyle box(CBoxStyle::AllMembers);
    QPixmap swatch(40, 14);
    swatch.fill(Qt::transparent);
    if (item.GetBoxStyle(box)) {
        QPainter painter(&swatch);
        const bool filled = (box.m_members & CBoxStyle::mBackground) &&
                            box.m_background.m_type != bkTransparent;
        painter.setBrush(filled ? QBrush(nmZTUI::Popup::qColorOf(box.m_background.m_color)) : QBrush());
        painter.setPen(QColor(Qt::black));
        painter.drawRect(0, 0, 39, 13);
    }
    return QIcon(swatch);
}

/// The entry's own text.
QString entryText(XChDrawingLegendItem &item)
{
    XVariant shown;
    item.GetDisplayText(shown);
    return shown.GetKind() == xvText ? shown.GetText() : QString();
}

} // namespace

CXLegendProp::CXLegendProp(XChDrawingLegend *legend)
    : CXBasePropPage(kTemplateId, ct::chartSheetString(ct::kLegendPage))
    , m_legend(legend)
{
    setObjectName(QStringLiteral("legendPage"));
    SetTemplate(QSize(264, 194), ct::chartSheetString(ct::kLegendPage));
    setDirty(true);
}

CXLegendProp::~CXLegendProp() = default;

int CXLegendProp::GetItemCount() const
{
    XPtr<XIterator> items;
    if (m_legend)
        m_legend->GetItems(&items);
    return items ? int(items->Count()) : 0;
}

XPtr<XChDrawingLegendItem> CXLegendProp::GetItemAt(int row) const
{
    XPtr<XIterator> items;
    if (m_legend && row >= 0)
        m_legend->GetItems(&items);
    int index = 0;
    for (XPtr<XObj> next; items && items->Next(next); ++index)
        if (index == row)
            return XPtr<XChDrawingLegendItem>(dynamic_cast<XChDrawingLegendItem *>(next.Get()));
    return {};
}

int CXLegendProp::CurrentRow() const
{
    if (!m_table)
        return -1;
    const int row = m_table->currentRow();
    return row >= 0 && row < m_table->rowCount() ? row : -1;
}

QPushButton *CXLegendProp::Button(unsigned id) const
{
    return findChild<QPushButton *>(QString::number(id));
}

void CXLegendProp::OnInitDialog()
{
    CXBasePropPage::OnInitDialog();
    auto *grid = new QGridLayout(this);
    m_table = new QTableWidget(0, 3, this);
    m_table->setObjectName(QString::number(idTable));
    m_table->setHorizontalHeaderLabels(
        {QString(), ct::chartSheetString(ct::kKeyColumn), ct::chartSheetString(ct::kEntryColumn)});
    m_table->verticalHeader()->hide();
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setColumnWidth(colBound, 20);
    m_table->setColumnWidth(colKey, 70);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setIconSize(QSize(40, 14));
    grid->addWidget(m_table, 0, 0, 3, 4);
    const auto makeButton = [this](unsigned id, const QString &text) {
        auto *button = new QPushButton(text, this);
        button->setObjectName(QString::number(id));
        return button;
    };
    QPushButton *up = makeButton(idUp, QStringLiteral("\u25B2"));
    QPushButton *down = makeButton(idDown, QStringLiteral("\u25BC"));
    up->setToolTip(ct::chartSheetString(ct::kMoveUpTip));
    down->setToolTip(ct::chartSheetString(ct::kMoveDownTip));
    grid->addWidget(up, 0, 4);
    grid->addWidget(down, 1, 4);
    QPushButton *add = makeButton(idAdd, ct::chartSheetString(ct::kAdd));
    QPushButton *remove = makeButton(idDelete, ct::chartSheetString(ct::kDelete));
    QPushButton *formatKey = makeButton(idFormatKey, ct::chartSheetString(ct::kFormatKey));
    QPushButton *formatEntry = makeButton(idFormatEntry, ct::chartSheetString(ct::kFormatEntry));
    grid->addWidget(add, 3, 0);
    grid->addWidget(remove, 3, 1);
    grid->addWidget(formatKey, 3, 2);
    grid->addWidget(formatEntry, 3, 3);
    connect(formatKey, &QPushButton::clicked, this, [this] { FormatItem(CurrentRow(), false); });
    connect(formatEntry, &QPushButton::clicked, this, [this] { FormatItem(CurrentRow(), true); });
    connect(add, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(remove, &QPushButton::clicked, this, [this] { OnDelete(); });
    connect(up, &QPushButton::clicked, this, [this] { OnMove(true); });
    connect(down, &QPushButton::clicked, this, [this] { OnMove(false); });
    connect(m_table, &QTableWidget::itemChanged, this,
            [this](QTableWidgetItem *cell) { OnCellEdited(cell); });
    connect(m_table, &QTableWidget::currentCellChanged, this, [this] {
        EnableButtons();
        refreshSample();
    });
    RebuildKeys();
    if (m_table->rowCount() > 0)
        m_table->setCurrentCell(0, colEntry);
    EnableButtons();
}

void CXLegendProp::FillRow(int row)
{
    XPtr<XChDrawingLegendItem> item = GetItemAt(row);
    if (!item || !m_table)
        return;
    if (m_table->rowCount() < row + 1)
        m_table->setRowCount(row + 1);
    auto *own = dynamic_cast<CDrawingLegendItem *>(item.Get());
    auto *bound = new QTableWidgetItem;
    bound->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    // Entries bound to a conditional format are marked.
    if (own && own->Rule())
        bound->setText(QStringLiteral("\u2713"));
    m_table->setItem(row, colBound, bound);
    auto *key = new QTableWidgetItem(keySwatch(*item), QString());
    key->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    m_table->setItem(row, colKey, key);
    m_table->setItem(row, colEntry, new QTableWidgetItem(entryText(*item)));
}

void CXLegendProp::RebuildKeys()
{
    if (!m_table)
        return;
    m_filling = true;
    const int count = GetItemCount();
    m_table->setRowCount(count);
    for (int row = 0; row < count; ++row)
        FillRow(row);
    m_filling = false;
}

void CXLegendProp::EnableButtons()
{
    const bool any = GetItemCount() > 0;
    const int row = CurrentRow();
    const bool current = any && row >= 0;
    for (unsigned id : {idDelete, idFormatKey, idFormatEntry})
        if (QPushButton *button = Button(id))
            button->setEnabled(current);
    if (QPushButton *up = Button(idUp))
        up->setEnabled(current && row > 0);
    if (QPushButton *down = Button(idDown))
        down->setEnabled(current && row < GetItemCount() - 1);
    if (QPushButton *add = Button(idAdd))
        add->setEnabled(GetItemCount() < kMaxEntries);
    if (CXNewPropSheet *sheet = getSheet())
        if (QWidget *ok = sheet->Control(CXNewPropSheet::kOkId))
            ok->setEnabled(any);
}

int CXLegendProp::OnSetActive()
{
    EnableButtons();
    if (m_table && GetItemCount() > 0 && CurrentRow() < 0)
        m_table->setCurrentCell(0, colEntry);
    return CXBasePropPage::OnSetActive();
}

void CXLegendProp::OnAdd()
{
    if (!m_legend || GetItemCount() >= kMaxEntries)
        return;
    XPtr<XChDrawingLegendItem> last = GetItemAt(GetItemCount() - 1);
    XPtr<XChDrawingLegendItem> added;
    if (!m_legend->AddItem(&added) || !added)
        return;
    if (CDataUnknown *data = added->AsDataUnknown()) {
        XVariant text;
        text.SetText(ct::chartSheetString(ct::kNewEntry));
        data->SetValue(text);
        // The new entry's text looks like the entry that was last.
        if (last) {
            XPropAuto<CTextStyleProp> style(0);
            CShadowStyle shadow(0);
            if (last->GetTextStyle(style) && style.m_members)
                data->SetProp(&style);
            if (last->GetTextShadowStyle(shadow) && shadow.m_members) {
                XPropAuto<CTextShadowProp> textShadow(0);
                static_cast<CShadowStyle &>(textShadow) = shadow;
                data->SetProp(&textShadow);
            }
        }
    }
    RebuildKeys();
    m_table->setFocus();
    m_table->setCurrentCell(m_table->rowCount() - 1, colEntry);
    m_changed = true;
    setDirty(true);
    EnableButtons();
}

void CXLegendProp::OnDelete()
{
    const int row = CurrentRow();
    XPtr<XChDrawingLegendItem> item = GetItemAt(row);
    if (!item || !m_legend)
        return;
    if (zt::platform::prompter().Message(this, ct::chartSheetString(ct::kDeleteQuestion),
                                         window()->windowTitle(), zt::platform::MB_YESNO,
                                         zt::platform::MB_ICONQUESTION) != zt::platform::IDYES)
        return;
    m_legend->RemoveItem(item.Get());
    RebuildKeys();
    if (m_table->rowCount() > 0)
        m_table->setCurrentCell(std::min(row, m_table->rowCount() - 1), colEntry);
    m_changed = true;
    setDirty(true);
    EnableButtons();
    refreshSample();
}

void CXLegendProp::OnMove(bool up)
{
    const int row = CurrentRow();
    XPtr<XChDrawingLegendItem> item = GetItemAt(row);
    XPtr<XChDrawingLegendItem> neighbour = GetItemAt(up ? row - 1 : row + 1);
    CDataUnknown *legend = m_legend ? m_legend->AsDataUnknown() : nullptr;
    if (!item || !neighbour || !legend)
        return;
    CDataUnknown *pair[2] = {item->AsDataUnknown(), neighbour->AsDataUnknown()};
    legend->ExchAttr(up ? CDrawingLegend::tagPlaceBefore : CDrawingLegend::tagPlaceAfter, pair,
                     CDrawingLegendItem::classId);
    const int column = m_table->currentColumn();
    RebuildKeys();
    m_table->setCurrentCell(up ? row - 1 : row + 1, column < 0 ? colEntry : column);
    m_changed = true;
    setDirty(true);
    EnableButtons();
}

bool CXLegendProp::FormatItem(int row, bool text)
{
    XPtr<XChDrawingLegendItem> item = GetItemAt(row);
    if (!item)
        return false;
    if (!nmFormatSheets::FormatLegendEntry(static_cast<XObj *>(item.Get()), this, text))
        return false;
    const int column = m_table->currentColumn();
    RebuildKeys();
    m_table->setCurrentCell(row, column < 0 ? colEntry : column);
    m_changed = true;
    setDirty(true);
    refreshSample();
    return true;
}

void CXLegendProp::OnCellEdited(QTableWidgetItem *cell)
{
    if (m_filling || !cell || cell->column() != colEntry)
        return;
    XPtr<XChDrawingLegendItem> item = GetItemAt(cell->row());
    CDataUnknown *data = item ? item->AsDataUnknown() : nullptr;
    if (!data)
        return;
    XVariant text;
    text.SetText(cell->text());
    data->SetValue(text);
    m_changed = true;
    setDirty(true);
}

void CXLegendProp::drawSample(QPainter &painter, const QRect &rect)
{
    XPtr<XChDrawingLegendItem> item = GetItemAt(CurrentRow());
    if (!item)
        return;
    CBoxStyle box(CBoxStyle::AllMembers);
    CShadowStyle shadow(CShadowStyle::AllMembers);
    if (!item->GetBoxStyle(box))
        return;
    const bool shaded = item->GetBoxShadowStyle(shadow);
    DrawBoxSample(painter, rect.adjusted(2, 2, -2, -2), box, shaded ? &shadow : nullptr);
}

} // namespace kvx
