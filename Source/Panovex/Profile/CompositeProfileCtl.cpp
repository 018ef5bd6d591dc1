#include "Panovex/Profile/CompositeProfileCtl.h"

#include "Corvalin/Model/XChProfile.h"
#include "Corvalin/Styles/ProfileStyles.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Panovex/Profile/ProfileCtl.h"
#include "Panovex/Profile/ProfileTabCtl.h"
#include "Panovex/Profile/StandardProfileControl.h"
#include "Panovex/ChartView/ProfileTooltip.h"
#include "Platform/Canvas/CanvasPath.h"
#include "Platform/Canvas/QtCanvas.h"
#include "Smorvale/Model/XProped.h"
#include "Tessarin/BoxStyles/ZTBoxStyle.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XVariant.h"

#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>

#include <algorithm>
#include <cstring>

namespace kvx {
namespace {

/// The names' size, in points, when the profile keeps none.
constexpr int kDefaultTitlePoints = 8;

/// The border around the tab row, in pixels.
constexpr int kCompositeBorder = 1;

} // namespace

CCompositeProfileCtl::CCompositeProfileCtl(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("CompositeProfile"));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalScrollBar()->setSingleStep(1);
}

CCompositeProfileCtl::~CCompositeProfileCtl() = default;

void CCompositeProfileCtl::SetProfile(XChProfile *profile)
{
    m_profile = profile;
    if (!profile) {
        for (CProfileCtl *cell : m_cells)
            cell->SetProfile(nullptr);
        viewport()->update();
        return;
    }
    rebuild();
}

void CCompositeProfileCtl::SetPosition(XChPosition *position)
{
    m_position = position;
    if (m_profile)
        rebuild();
}

void CCompositeProfileCtl::SetProject(XProject *project)
{
    m_project = project;
    for (CProfileCtl *cell : m_cells)
        cell->SetProject(project);
    if (m_tabRow)
        m_tabRow->SetProject(project);
}

void CCompositeProfileCtl::SetChartApp(XChartApp *app)
{
    m_app = app;
    for (CProfileCtl *cell : m_cells)
        cell->SetChartApp(app);
    if (m_tabRow)
        m_tabRow->SetChartApp(app);
}

void CCompositeProfileCtl::SetMessageSink(std::function<void(const QString &)> sink)
{
    m_sink = std::move(sink);
    for (CProfileCtl *cell : m_cells)
        cell->SetMessageSink(m_sink);
}

void CCompositeProfileCtl::Refresh()
{
    if (m_profile)
        rebuild();
}

CProfileCtl *CCompositeProfileCtl::ActiveCell() const
{
    for (CProfileCtl *cell : m_cells)
        if (cell->hasFocus() || cell->IsEditing())
            return cell;
    return m_cells.empty() ? nullptr : m_cells.front();
}

bool CCompositeProfileCtl::CanDoCommand(int command) const
{
    const CProfileCtl *cell = ActiveCell();
    return cell && cell->CanDoCommand(command);
}

bool CCompositeProfileCtl::DoCommand(int command)
{
    CProfileCtl *cell = ActiveCell();
    return cell && cell->DoCommand(command);
}

void CCompositeProfileCtl::ClearSelection()
{
    for (CProfileCtl *cell : m_cells)
        cell->ClearSelection();
}

void CCompositeProfileCtl::DropSelection()
{
    dropSelectionBut(ActiveCell());
}

void CCompositeProfileCtl::dropSelectionBut(const CProfileCtl *kept)
{
    for (CProfileCtl *cell : m_cells)
        if (cell != kept)
            cell->DropSelection();
}

bool CCompositeProfileCtl::eventFilter(QObject *watched, QEvent *event)
{
    // The cell the user goes into (a click, the focus) is the one with a selection: the
    // others drop theirs.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress) {
        for (CProfileCtl *cell : m_cells)
            if (watched == cell || watched == cell->viewport())
                dropSelectionBut(cell);
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

void CCompositeProfileCtl::rebuild()
{
    SetBulkUpdate(true);
    std::vector<XPtr<XChProfile>> members;
    XPtr<XIterator> list;
    m_profile->GetCompositeProfiles(false, &list, m_position.Get());
    if (list) {
        list->xiRestart();
        for (XPtr<XObj> each; list->Next(each);)
            if (XPtr<XChProfile> member(each.Get()); member)
                members.push_back(member);
    }
    CProfileStyle style(0);
    m_profile->GetStyle(style);
    m_stacked = (style.m_options & poMembersInRows) != 0;
    m_weighted = (style.m_options & poFixedWidths) != 0;
    m_showTitles = (style.m_options & poShowName) != 0;
    // The cells' border and title looks: the profile's box look for the box shown, its text
    // look.
    m_borderStyle = CBoxStyle(0);
    m_profile->GetBoxStyle(m_borderStyle, m_position.Get());
    XPropAuto<CTextStyleProp> title(CTextStyle::AllMembers);
    if (auto *proped = dynamic_cast<XProped *>(static_cast<XObj *>(m_profile.Get()));
        !proped || !proped->GetProp(false, &title))
        title.m_members = 0;
    m_titleStyle = title;
    // A profile that keeps no font for its names shows them in the panel's font.
    if (m_titleStyle.m_font.lfFaceName[0] == 0) {
        const QString family = font().family();
        std::size_t i = 0;
        for (; i + 1 < std::size(m_titleStyle.m_font.lfFaceName) &&
               i < std::size_t(family.size());
             ++i)
            m_titleStyle.m_font.lfFaceName[i] = char16_t(family.at(qsizetype(i)).unicode());
        m_titleStyle.m_font.lfFaceName[i] = 0;
        m_titleStyle.m_members |= CTextStyle::mFaceName;
    }
    if (m_titleStyle.m_font.lfHeight == 0) {
        m_titleStyle.m_font.lfHeight = kDefaultTitlePoints;
        m_titleStyle.m_members |= CTextStyle::mHeight;
    }
    m_weights.clear();
    if (style.m_profileData.GetKind() == xvBytes) {
        const std::uint32_t count = style.m_profileData.GetBytesLength() / sizeof(std::int32_t);
        m_weights.resize(count);
        if (count)
            std::memcpy(m_weights.data(), style.m_profileData.GetBytes(),
                        count * sizeof(std::int32_t));
    }
    XPtr<XIterator> tabbed;
    m_profile->GetCompositeProfiles(true, &tabbed, m_position.Get());
    const bool hasTabs = tabbed && tabbed->Count() > 0;
    const int count = static_cast<int>(members.size());
    if (m_stacked)
        m_layout.Resize(1, count + (hasTabs ? 1 : 0));
    else
        m_layout.Resize(std::max(count, 1), (count > 0 ? 1 : 0) + (hasTabs ? 1 : 0));
    if (hasTabs && !m_tabRow) {
        m_tabRow = new CProfileTabCtl(viewport());
        m_tabRow->SetMessageSink(m_sink);
    } else if (!hasTabs && m_tabRow) {
        delete m_tabRow;
        m_tabRow = nullptr;
    }
    if (m_tabRow) {
        m_tabRow->SetProject(m_project.Get());
        m_tabRow->SetChartApp(m_app);
        m_tabRow->SetPosition(m_position.Get());
        m_tabRow->SetProfile(m_profile.Get());
        m_tabRow->show();
        if (CCompositeLayout::SCell *row = m_layout.Cell(m_layout.Rows() - 1, 0))
            row->span = m_layout.Columns();
    }
    // Cells are reused by index; the grids past the members go.
    while (static_cast<int>(m_cells.size()) > count) {
        delete m_cells.back();
        m_cells.pop_back();
    }
    while (static_cast<int>(m_cells.size()) < count) {
        auto *cell = new CStandardProfileControl(viewport());
        cell->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        cell->SetChartApp(m_app);
        cell->SetMessageSink(m_sink);
        cell->installEventFilter(this);
        cell->viewport()->installEventFilter(this);
        cell->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(cell, &QWidget::customContextMenuRequested, this, [this, cell](QPoint at) {
            if (m_menuSink)
                m_menuSink(cell->viewport()->mapToGlobal(at));
        });
        m_cells.push_back(cell);
    }
    for (std::size_t i = 0; i < members.size(); ++i) {
        CStandardProfileControl *cell = m_cells[i];
        cell->SetBorderStyle(&m_borderStyle);
        cell->SetTitleTextStyle(m_showTitles ? &m_titleStyle : nullptr);
        cell->SetProject(m_project.Get());
        cell->SetProfile(members[i].Get());
        cell->SetPosition(m_position.Get());
        cell->show();
    }
    sizeCells();
    SetBulkUpdate(false);
    placeCells();
    updateScrollBar();
    viewport()->update();
}

void CCompositeProfileCtl::sizeCells()
{
    const int width = viewport()->width();
    const int columns = m_layout.Columns();
    const int margin = m_layout.Margin();
    if (m_cells.empty()) {
        m_layout.SetColumnWidth(0, width);
    } else if (m_weighted && !m_stacked) {
        const std::vector<int> widths =
            CCompositeLayout::WeightedWidths(m_weights, columns, width);
        for (int c = 0; c < columns; ++c)
            m_layout.SetColumnWidth(c, widths[static_cast<std::size_t>(c)]);
    } else {
        for (int c = 0; c < columns; ++c)
            m_layout.SetColumnWidth(c, CCompositeLayout::EqualWidth(width, columns, margin));
    }
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        const int row = m_stacked ? static_cast<int>(i) : 0;
        const int column = m_stacked ? 0 : static_cast<int>(i);
        if (CCompositeLayout::SCell *cell = m_layout.Cell(row, column))
            cell->height = m_cells[i]->GetCellHeight();
    }
    if (m_tabRow)
        if (CCompositeLayout::SCell *cell = m_layout.Cell(m_layout.Rows() - 1, 0))
            cell->height = m_tabRow->WantedHeight() + 2 * tabRowInset();
}

QRect CCompositeProfileCtl::cellRect(std::size_t index) const
{
    const int row = m_stacked ? static_cast<int>(index) : 0;
    const int column = m_stacked ? 0 : static_cast<int>(index);
    return m_layout.CellRect(row, column)
        .translated(0, -verticalScrollBar()->value() * kScrollUnit);
}

void CCompositeProfileCtl::placeCells()
{
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        const QRect inside = m_cells[i]->GridRect(cellRect(i));
        m_cells[i]->setGeometry(inside);
        m_cells[i]->setVisible(inside.width() > 0 && inside.height() > 0);
    }
    if (m_tabRow)
        m_tabRow->setGeometry(tabRowInside());
}

QRect CCompositeProfileCtl::tabRowRect() const
{
    return m_layout.CellRect(m_layout.Rows() - 1, 0)
        .translated(0, -verticalScrollBar()->value() * kScrollUnit);
}

int CCompositeProfileCtl::tabRowInset() const
{
    // Inside the border by twice half its width; a frame line without a border look.
    const int border = CProfileTooltip::BorderWidthPx(m_borderStyle.m_borderStyle);
    return border > 0 ? 2 * ((border + 1) / 2) : kCompositeBorder;
}

QRect CCompositeProfileCtl::tabRowInside() const
{
    const int inset = tabRowInset();
    return tabRowRect().adjusted(inset, inset, -inset, -inset);
}

void CCompositeProfileCtl::updateScrollBar()
{
    const int total = m_layout.TotalHeight();
    const int client = viewport()->height();
    QScrollBar *bar = verticalScrollBar();
    bar->setPageStep(std::max(client / kScrollUnit, 1));
    bar->setRange(0, total > client ? (total - client + kScrollUnit - 1) / kScrollUnit : 0);
}

void CCompositeProfileCtl::paintEvent(QPaintEvent *event)
{
    (void)event;
    m_painted = 0;
    if (m_suspended || m_cells.empty())
        return;
    QPainter painter(viewport());
    // The content behind the cells in the box look's background colour.
    const std::uint32_t fill = m_borderStyle.m_background.m_color;
    if (m_borderStyle.m_background.m_type != bkTransparent && fill != noColor)
        painter.fillRect(QRect(0, -verticalScrollBar()->value() * kScrollUnit,
                               m_layout.TotalWidth(), m_layout.TotalHeight()),
                         CStandardProfileControl::ColourOf(fill));
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        const QRect rect = cellRect(i);
        if (!rect.intersects(viewport()->rect()))
            continue;
        painter.save();
        painter.setClipRect(rect);
        m_cells[i]->DrawCell(painter, rect);
        painter.restore();
        ++m_painted;
    }
    const int border = CProfileTooltip::BorderWidthPx(m_borderStyle.m_borderStyle);
    if (m_tabRow && border > 0) {
        const int half = (border + 1) / 2;
        const QRect rect = tabRowRect().adjusted(half, half, -half, -half);
        zt::gfx::CanvasPath path;
        path.addRectangle({double(rect.left()), double(rect.top()), double(rect.width()),
                           double(rect.height())});
        zt::gfx::QtCanvas canvas(painter);
        CZTBoxStyle::DrawShapeBorder(canvas, m_borderStyle, path);
    }
    placeCells();
}

void CCompositeProfileCtl::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    sizeCells();
    placeCells();
    updateScrollBar();
}

void CCompositeProfileCtl::scrollContentsBy(int dx, int dy)
{
    (void)dx, (void)dy;
    placeCells();
    viewport()->update();
}

} // namespace kvx
