// CTreeView's rows: the columns from the person index, the walk over the sub-chart's boxes and
// the levels. The selection, the expansion and the cell entries are in TreeViewSelection.cpp,
// the rows dragged and dropped in TreeViewDrag.cpp.

#include "Panovex/Tree/TreeView.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Persons/Index.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Platform/Gdi/Geometry.h"
#include "Panovex/Tree/TreeCellDelegate.h"
#include "Panovex/Tree/TreeFrame.h"
#include "Panovex/Tree/TreeHeaderView.h"
#include "Panovex/Tree/TreeTexts.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/SysData/SysData.h"
#include "Tessarin/Services/Comparer.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "TessarinEdit/View/ZTView.h"

#include <QtWidgets/QHeaderView>

#include <algorithm>

namespace kvx {
namespace {

/// Field types: pictures get no column; money and amounts are read by the face.
constexpr int kPictureFieldType = 5;
/// A formula's field definitions are computed, not typed.
constexpr int kFormulaKind = 3;
constexpr std::int32_t kSmartSchemaBit = 0x40000;

/// Boxes of these kinds get a row; kind 1 gathers co-managers.
bool hasRow(XChPosition *position)
{
    const int kind = position ? position->GetKind() : -1;
    return kind >= 2 && kind <= 4;
}

QString flat(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

bool isLive(XChPosition *position)
{
    auto *object = position ? dynamic_cast<XObject *>(static_cast<XObj *>(position)) : nullptr;
    return object && !object->IsDeleted();
}

} // namespace

CTreeView::CTreeView(XChartApp *app, CTreeFrame *frame, QWidget *parent)
    : TLockedGrid<CPrintableGridT<CZTTreeGridWnd>>(parent)
    , m_app(app)
    , m_frame(frame)
{
    setObjectName(QStringLiteral("TreeView"));
    setWindowTitle(nmTreeText::treeString(nmTreeText::kCaption));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::SelectedClicked);
    setDragEnabled(true);
    // A row pressed and moved starts a drag of the selected rows.
    Model().SetRowsDraggable(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    {
        // The header keeps the grid's settings.
        auto *header = new CTreeHeaderView(this);
        header->setStretchLastSection(this->header()->stretchLastSection());
        header->setDefaultSectionSize(this->header()->defaultSectionSize());
        header->setVisible(!this->header()->isHidden());
        setHeader(header);
    }
    setUniformRowHeights(true);
    measureRowHeights();
    setItemDelegate(new CTreeCellDelegate(this));
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { onSelectionChanged(); });
    connect(this, &QTreeView::expanded, this,
            [this](const QModelIndex &index) { onExpansion(index, true); });
    connect(this, &QTreeView::collapsed, this,
            [this](const QModelIndex &index) { onExpansion(index, false); });
}

CTreeView::~CTreeView() = default;

bool CTreeView::isEditableXChart() const
{
    return m_chart && m_chart->IsEditable() && m_edit;
}

void CTreeView::doUpdateChart(XChart *chart, bool force)
{
    CUpdateLocker lock(this);
    if (chart != m_chart.Get() || force) {
        m_chart = XPtr<XChart>(chart);
        m_editPending = false;
        doUpdateTree();
    }
}

void CTreeView::clearTree()
{
    m_building = true;
    DeleteAllItems();
    m_rows.clear();
    m_rowOfId.clear();
    m_columns.clear();
    measureRowHeights();
    m_subChart.Release();
    Model().RemoveAllColumns();
    m_maxLevel = -1;
    m_exportCurrent = false;
    m_building = false;
}

void CTreeView::doUpdateTree()
{
    if (m_editPending) {
        m_editPending = false;
        return;
    }
    if (m_synchronizing)
        return;
    CUpdateLocker lock(this);
    clearTree();
    if (m_chart) {
        buildColumns();
        XChSubChart *subChart = nullptr;
        if (CZTView *view = activeView())
            subChart = view->GetXSubChart();
        XPtr<XChSubChart> own;
        if (!subChart && m_chart->GetChartSubChart(&own))
            subChart = own.Get();
        m_subChart = XPtr<XChSubChart>(subChart);
        XPtr<XChPosition> top;
        m_building = true;
        if (subChart && subChart->GetTopPosition(&top) && top)
            enumeratePosition(top.Get(), TVI_ROOT);
        m_building = false;
    }
    if (m_frame)
        m_frame->ResetMaxLevel(m_maxLevel);
    applyExpansion();
    if (CZTView *view = activeView()) {
        CZTSelection *selection = view->GetSelection();
        auto *box = selection ? dynamic_cast<CZTGroupBox *>(selection->GetActiveElement())
                              : nullptr;
        XChPosition *position = box ? box->GetXPosition() : nullptr;
        if (m_pending)
            synchronizeSelection(0);
        else if (HTREEITEM row = RowOfPosition(position))
            synchronizeSelection(row);
    }
    for (int column = 0; column < Model().columnCount(); ++column)
        resizeColumnToContents(column);
    if (m_frame)
        m_frame->SetCurrentLevel(m_currentLevel);
    OnSwDoRedraw();
}

namespace {

/// A text style's alignment byte as the grid aligns a cell.
Qt::Alignment alignmentOf(std::uint8_t code)
{
    static constexpr Qt::Alignment horizontal[4] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignLeft,
                                                    Qt::AlignHCenter};
    static constexpr Qt::Alignment vertical[4] = {Qt::AlignTop, Qt::AlignBottom, Qt::AlignVCenter,
                                                  Qt::AlignVCenter};
    return horizontal[(code / 2) % 4] | vertical[(code / 8) % 4];
}

/// The look of `definition`'s text style of kind `Prop`, its height in points made pixels of
/// the screen; unstyled when the definition has no such style.
template <class Prop>
void readLook(CDataUnknown *item, CFieldDef &definition, QFont font, bool &styled, QFont &out,
              QColor &colour, Qt::Alignment &alignment)
{
    // The style the directory's item was given (Modify Tree Settings' Format), else the one
    // the definition resolves to.
    XPropAuto<Prop> given(CTextStyle::AllMembers);
    XPropAuto<Prop> resolved(CTextStyle::AllMembers);
    const Prop *found = nullptr;
    if (item && item->GetProp(&given, false) && (given.m_members & CTextStyle::mFaceName))
        found = &given;
    else if (definition.GetProp(&resolved, true) && (resolved.m_members & CTextStyle::mFaceName))
        found = &resolved;
    if (!found)
        return;
    const Prop &text = *found;
    const zt::platform::LogFontW &logFont = text.m_font;
    font.setFamily(QString::fromUtf16(
        logFont.lfFaceName,
        static_cast<qsizetype>(std::char_traits<char16_t>::length(logFont.lfFaceName))));
    const int dpi = sm::TSysData::GetSigletonSysData().m_pixelsPerInchY;
    if ((text.m_members & CTextStyle::mHeight) && logFont.lfHeight != 0)
        font.setPixelSize(std::max(std::abs(zt::platform::mulDiv(logFont.lfHeight, dpi, 72)), 1));
    if ((text.m_members & CTextStyle::mWeight) && logFont.lfWeight > 0)
        font.setWeight(static_cast<QFont::Weight>(std::clamp(int(logFont.lfWeight), 1, 1000)));
    font.setItalic((text.m_members & CTextStyle::mItalic) && logFont.lfItalic != 0);
    font.setUnderline((text.m_members & CTextStyle::mUnderline) && logFont.lfUnderline != 0);
    font.setStrikeOut((text.m_members & CTextStyle::mStrikeOut) && logFont.lfStrikeOut != 0);
    out = font;
    const std::uint32_t rgb = (text.m_members & CTextStyle::mColor) ? text.m_color : 0;
    colour = QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
    if (text.m_members & CTextStyle::mAlignment)
        alignment = alignmentOf(text.m_alignment);
    styled = true;
}

/// The height a cell in `font` asks for.
int bestFitHeight(const QFont &font)
{
    return QFontMetrics(font).height() + 4;
}

} // namespace

void CTreeView::readColumnLook(CDataUnknown *item, CFieldDef &definition, SColumn &column)
{
    const QFont base = QFont();
    readLook<CTextStyleProp>(item, definition, base, column.cell.styled, column.cell.font,
                             column.cell.colour, column.cell.alignment);
    readLook<CTextStyle2Prop>(item, definition, base, column.header.styled, column.header.font,
                              column.header.colour, column.header.alignment);
}

bool CTreeView::ColumnLook(int column, QFont &font, QColor &colour) const
{
    if (column < 0 || column >= static_cast<int>(m_columns.size()))
        return false;
    const SColumn &own = m_columns[static_cast<std::size_t>(column)];
    if (!own.cell.styled && !own.link)
        return false;
    font = own.cell.styled ? own.cell.font : this->font();
    colour = own.cell.styled ? own.cell.colour : QColor(Qt::black);
    if (own.link) {
        font.setItalic(true);
        font.setUnderline(true);
        colour = QColor(0, 0, 0xFF);
    }
    return true;
}

bool CTreeView::HeaderLook(int column, QFont &font, QColor &colour) const
{
    if (column < 0 || column >= static_cast<int>(m_columns.size()))
        return false;
    const SLook &look = m_columns[static_cast<std::size_t>(column)].header;
    if (!look.styled)
        return false;
    font = look.font;
    colour = look.colour;
    return true;
}

Qt::Alignment CTreeView::ColumnAlignment(int column, bool header) const
{
    if (column < 0 || column >= static_cast<int>(m_columns.size()))
        return Qt::AlignLeft | Qt::AlignVCenter;
    const SColumn &own = m_columns[static_cast<std::size_t>(column)];
    return header ? own.header.alignment : own.cell.alignment;
}

void CTreeView::measureRowHeights()
{
    // Both from the default row height, each raised by the tallest font of its styles.
    m_dataRowHeight = std::max(bestFitHeight(font()), 16);
    m_headerRowHeight = m_dataRowHeight;
    for (int column = 0; column < static_cast<int>(m_columns.size()); ++column) {
        QFont font;
        QColor colour;
        if (ColumnLook(column, font, colour))
            m_dataRowHeight = std::max(m_dataRowHeight, bestFitHeight(font));
        if (HeaderLook(column, font, colour))
            m_headerRowHeight = std::max(m_headerRowHeight, bestFitHeight(font));
    }
}

void CTreeView::buildColumns()
{
    XChProject *project = model_services::ChartProjectOf(static_cast<XObj *>(m_chart.Get()));
    // The tree's own built-in directory; while it shows no field, the staging area's (both are
    // refilled when they lose their last column, so one of them has a field). The Search
    // panel's directory is never shown here.
    XPtr<XChIndex> index;
    for (int id : {CIndex::treeIndexId, CIndex::stagingIndexId}) {
        if (project && project->GetIndex(id, &index) && index && index->GetItemCount())
            break;
        index.Release();
    }
    if (!index)
        return;
    XPtr<XIterator> items;
    index->GetItems(&items);
    XPtr<XObj> element;
    while (items && items->Next(element)) {
        auto *item = element ? dynamic_cast<XChIndexItem *>(element.Get()) : nullptr;
        XChFieldDef *definition = nullptr;
        if (!item || !project->GetFieldDef(item->GetId(), &definition) || !definition)
            continue;
        XPtr<XChFieldDef> held;
        held.Attach(definition);
        if (definition->FieldType() == kPictureFieldType)
            continue;
        SColumn column;
        column.fieldDefId = definition->GetId();
        CFieldDef *own = CFieldDef::Of(definition);
        column.title = own ? own->NameText() : QString();
        column.link = own && (own->Flags() & CFieldVal::linkFlag) != 0;
        if (own)
            readColumnLook(element->AsDataUnknown(), *own, column);
        m_columns.push_back(column);
    }
    measureRowHeights();
    for (std::size_t at = 0; at < m_columns.size(); ++at)
        InsertColumn(static_cast<int>(at), m_columns[at].title);
}

HTREEITEM CTreeView::insertRow(XChPosition *position, HTREEITEM parent)
{
    std::vector<QString> texts(m_columns.size());
    std::vector<bool> editable(m_columns.size(), false);
    // A chart that takes no changes, or a host without the tree-edit face, opens no cell.
    const bool chartEditable = isEditableXChart();
    for (std::size_t at = 0; at < m_columns.size(); ++at) {
        XChField *field = nullptr;
        if (!CComparer::GetFieldByIds(&field, position, {m_columns[at].fieldDefId}) || !field)
            continue;
        XPtr<XChField> held;
        held.Attach(field);
        QString text;
        CComparer::GetFieldText(text, field);
        texts[at] = flat(text);
        XPtr<XChFieldDef> definition;
        if (field->GetFieldDef(&definition) && definition)
            editable[at] = chartEditable && definition->GetKind() != kFormulaKind &&
                           (definition->TypeWord() & kSmartSchemaBit) == 0;
    }
    const HTREEITEM row = InsertItem(texts.empty() ? QString() : texts[0], parent);
    if (!row)
        return 0;
    for (std::size_t at = 0; at < texts.size(); ++at) {
        if (at > 0)
            SetItemText(row, static_cast<int>(at), texts[at]);
        Model().SetEditable(row, static_cast<int>(at), editable[at]);
    }
    SRow entry;
    entry.position = XPtr<XChPosition>(position);
    const auto above = m_rows.find(parent);
    if (above != m_rows.end())
        entry.level = above->second.position ? above->second.level + 1 : above->second.level;
    m_maxLevel = std::max(m_maxLevel, entry.level);
    m_rows[row] = entry;
    m_rowOfId[position->GetID()] = row;
    return row;
}

HTREEITEM CTreeView::insertCoManagersRow(HTREEITEM parent)
{
    const HTREEITEM row = InsertItem(nmTreeText::treeString(nmTreeText::kCoManagers), parent);
    if (!row)
        return 0;
    for (std::size_t at = 1; at < m_columns.size(); ++at)
        SetItemText(row, static_cast<int>(at), QString());
    SRow entry;
    const auto above = m_rows.find(parent);
    if (above != m_rows.end())
        entry.level = above->second.level + 1;
    m_maxLevel = std::max(m_maxLevel, entry.level);
    m_rows[row] = entry;
    return row;
}

HTREEITEM CTreeView::enumeratePosition(XChPosition *position, HTREEITEM parent)
{
    CPosition *own = CPosition::Of(position);
    if (!own)
        return parent;
    HTREEITEM current = 0;
    if (hasRow(position) && !m_columns.empty())
        current = insertRow(position, parent);
    const HTREEITEM under = current ? current : parent;
    int assistants = 0;
    const int subordinates = own->GetSubordinateCount(&assistants);
    for (int at = 0; at < assistants; ++at) {
        XPtr<XChPosition> assistant;
        if (own->GetAssistant(at, &assistant) != -1 && assistant)
            enumeratePosition(assistant.Get(), under);
    }
    for (int at = 0; at < subordinates; ++at) {
        XPtr<XChPosition> subordinate;
        if (own->GetSubordinate(at, &subordinate) == -1 || !subordinate)
            continue;
        if (subordinate->GetKind() != 1) {
            enumeratePosition(subordinate.Get(), under);
            continue;
        }
        // A co-manager group: the position's other subordinates are its co-managers, listed
        // under one "Co-Managers" row; the group's own boxes follow the last of them.
        const HTREEITEM coManagers = insertCoManagersRow(under);
        HTREEITEM last = 0;
        for (int other = 0; other < subordinates; ++other) {
            XPtr<XChPosition> coManager;
            if (own->GetSubordinate(other, &coManager) == -1 || !coManager ||
                coManager->GetKind() == 1)
                continue;
            last = enumeratePosition(coManager.Get(), coManagers ? coManagers : under);
        }
        enumeratePosition(subordinate.Get(), last ? last : under);
        break;
    }
    return current ? current : parent;
}

void CTreeView::LoadXlsExportString()
{
    m_exportText.clear();
    if (m_rows.empty())
        return;
    QStringList levels;
    for (int level = 1; level <= m_maxLevel + 1; ++level)
        levels << QStringLiteral("LEVEL %1").arg(level);
    m_exportText = levels.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
    if (const std::vector<HTREEITEM> *top = Model().Children(TVI_ROOT))
        for (HTREEITEM row : *top)
            exportRow(row, m_exportText);
}

void CTreeView::exportRow(HTREEITEM row, QString &out) const
{
    // A "Co-Managers" row writes nothing; the boxes under it do.
    if (GetTreeItemPosition(row)) {
        out += QString(GetItemLevel(row), QLatin1Char('\t'));
        QStringList cells;
        for (int column = 0; column < Model().columnCount(); ++column) {
            QString text;
            GetItemText(row, column, text);
            cells << flat(text).replace(QLatin1Char('\t'), QChar(0x00A0));
        }
        out += cells.join(QStringLiteral(", ")) + QStringLiteral("\r\n");
    }
    if (const std::vector<HTREEITEM> *children = Model().Children(row))
        for (HTREEITEM child : *children)
            exportRow(child, out);
}

XChPosition *CTreeView::GetPositionByID(long id) const
{
    const auto found = m_rowOfId.find(id);
    return found == m_rowOfId.end() ? nullptr : GetTreeItemPosition(found->second);
}

XChPosition *CTreeView::GetTreeItemPosition(HTREEITEM row) const
{
    const auto found = m_rows.find(row);
    if (found == m_rows.end() || !isLive(found->second.position.Get()))
        return nullptr;
    return found->second.position.Get();
}

HTREEITEM CTreeView::RowOfPosition(XChPosition *position) const
{
    if (!position)
        return 0;
    const auto found = m_rowOfId.find(position->GetID());
    return found == m_rowOfId.end() || GetTreeItemPosition(found->second) != position
               ? 0
               : found->second;
}

int CTreeView::GetItemLevel(HTREEITEM row) const
{
    if (row == TVI_ROOT)
        return 0;
    const auto found = m_rows.find(row);
    return found == m_rows.end() ? -1 : found->second.level;
}

bool CTreeView::IsCoManagersRow(HTREEITEM row) const
{
    const auto found = m_rows.find(row);
    return found != m_rows.end() && !found->second.position;
}

bool CTreeView::IsLinkColumn(int column) const
{
    return column >= 0 && static_cast<std::size_t>(column) < m_columns.size() &&
           m_columns[static_cast<std::size_t>(column)].link;
}

CZTView *CTreeView::activeView() const
{
    auto *view = m_app ? static_cast<CZTView *>(m_app->getActiveZTView()) : nullptr;
    return view && m_chart && view->GetXChart() == m_chart.Get() ? view : nullptr;
}

std::map<int, bool> *CTreeView::expansionMap() const
{
    std::map<int, bool> *map = nullptr;
    if (CZTView *view = activeView())
        view->getTreeData(map);
    return map;
}

} // namespace kvx
