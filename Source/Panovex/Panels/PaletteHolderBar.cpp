#include "Panovex/Panels/PaletteHolderBar.h"

#include "Panovex/Panels/ZTPalette.h"

#include <QtCore/QEvent>
#include <QtGui/QIcon>
#include <QtWidgets/QMainWindow>

#include <algorithm>

namespace kvx::nmZTUI {

CPaletteHolderBar::CPaletteHolderBar(unsigned controlId, QMainWindow *frame)
    : QDockWidget(frame)
    , m_controlId(controlId)
    , m_frame(frame)
{
    setObjectName(QString::number(controlId));
    setAllowedAreas(Qt::AllDockWidgetAreas);
    connect(this, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        m_activeInArea = visible;
        RefreshCaption();
    });
    connect(this, &QDockWidget::topLevelChanged, this, [this](bool floating) {
        applyFloatingMinimum(floating);
        RefreshCaption();
    });
    connect(this, &QDockWidget::dockLocationChanged, this, [this] { RefreshCaption(); });
}

CPaletteHolderBar::~CPaletteHolderBar()
{
    // The palette's window goes while this is still a holder: the palette tells its manager
    // as it goes, and the manager asks this holder to forget it. Left to the window's own
    // teardown of its children, that question would reach a half-destroyed holder.
    if (CZTPalette *palette = m_pPalette) {
        m_pPalette = nullptr;
        delete palette->GetPaletteWnd();
    }
}

void CPaletteHolderBar::AttachPalette(CZTPalette *palette)
{
    m_pPalette = palette;
    if (!palette)
        return;
    RefreshCaption();
    if (QWidget *window = palette->GetPaletteWnd(); window && window != widget())
        setWidget(window);
    palette->SetHiddenState(isHidden() ? 1 : 0);
    // The find-by-photo palette offers no entry in the main window's dock menu.
    if (palette->GetID() == 106)
        toggleViewAction()->setVisible(false);
}

void CPaletteHolderBar::DestroyPalette()
{
    CZTPalette *palette = m_pPalette;
    if (!palette)
        return;
    const bool autoDeleted = palette->IsAutoDeleted();
    QWidget *window = palette->GetPaletteWnd();
    m_pPalette = nullptr;
    if (window) {
        if (window == widget())
            setWidget(nullptr);
        if (autoDeleted)
            window->close(); // the window deletes itself as it closes
        else
            delete window;
    }
}

std::vector<QDockWidget *> CPaletteHolderBar::TabGroup() const
{
    std::vector<QDockWidget *> group;
    if (!m_frame)
        return group;
    QDockWidget *self = const_cast<CPaletteHolderBar *>(this);
    const QList<QDockWidget *> tabbed = m_frame->tabifiedDockWidgets(self);
    if (!tabbed.isEmpty()) {
        group.push_back(self);
        group.insert(group.end(), tabbed.begin(), tabbed.end());
        return group;
    }
    // A hidden dock is not reported as tabbed; its group is that of a shown member naming it.
    const QList<QDockWidget *> docks =
        m_frame->findChildren<QDockWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QDockWidget *other : docks) {
        if (other == self || other->isHidden())
            continue;
        const QList<QDockWidget *> others = m_frame->tabifiedDockWidgets(other);
        if (others.contains(self)) {
            group.push_back(other);
            group.insert(group.end(), others.begin(), others.end());
            return group;
        }
    }
    return group;
}

bool CPaletteHolderBar::SwitcherVisible(const std::vector<QDockWidget *> &group)
{
    return std::count_if(group.begin(), group.end(),
                         [](const QDockWidget *dock) { return !dock->isHidden(); })
           >= 2;
}

int CPaletteHolderBar::GetDockState() const
{
    const bool tabs = SwitcherVisible(TabGroup());
    if (isFloating())
        return tabs ? 2 : 3;
    return tabs ? 0 : 1;
}

int CPaletteHolderBar::GetDockSide() const
{
    if (isFloating())
        return 4;
    if (!m_frame)
        return -1;
    switch (m_frame->dockWidgetArea(const_cast<CPaletteHolderBar *>(this))) {
    case Qt::LeftDockWidgetArea:
        return 0;
    case Qt::TopDockWidgetArea:
        return 1;
    case Qt::RightDockWidgetArea:
        return 2;
    case Qt::BottomDockWidgetArea:
        return 3;
    default:
        return -1;
    }
}

bool CPaletteHolderBar::event(QEvent *event)
{
    const bool handled = QDockWidget::event(event);
    // Only the holder's own show and hide count, not those of the main window around it.
    if (m_pPalette) {
        if (event->type() == QEvent::ShowToParent)
            m_pPalette->NotifyHideShow(0);
        else if (event->type() == QEvent::HideToParent)
            m_pPalette->NotifyHideShow(1);
    }
    return handled;
}

void CPaletteHolderBar::RefreshCaption()
{
    if (!m_pPalette)
        return;
    const std::vector<QDockWidget *> group = TabGroup();
    const bool asTab = !isFloating() && group.size() >= 2;
    const QString caption = asTab ? m_pPalette->GetTabCaption() : m_pPalette->GetCaption();
    if (windowTitle() != caption)
        setWindowTitle(caption);
    // The panel's icon shows on its tab and its floating window.
    const QIcon icon = m_pPalette->GetIcon();
    if (!icon.isNull() && windowIcon().cacheKey() != icon.cacheKey())
        setWindowIcon(icon);
}

void CPaletteHolderBar::applyFloatingMinimum(bool floating)
{
    if (!floating || !m_pPalette) {
        setMinimumSize(0, 0);
        return;
    }
    const QSize minimum = m_pPalette->GetMinFloatingSize();
    setMinimumSize(minimum);
    resize(size().expandedTo(minimum));
}

} // namespace kvx::nmZTUI
