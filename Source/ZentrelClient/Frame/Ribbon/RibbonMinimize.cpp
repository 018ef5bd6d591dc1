#include "ZentrelClient/Frame/Ribbon/RibbonMinimize.h"

#include "Platform/Registry/AppProfile.h"
#include "Sharvel/Frame/MainFrameBase.h"
#include "Sharvel/Ribbon/RibbonBar.h"
#include "Sharvel/Ribbon/RibbonHolder.h"
#include "ZentrelClient/Texts/RibbonFrameTexts.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTabBar>

namespace kvx {
namespace {

/// The section of the application options in the profile.
constexpr const char *kOptionsSection = "Options";
/// What a missing entry reads as.
constexpr int kNoEntry = -1;

QString optionsSection()
{
    return QString::fromLatin1(kOptionsSection);
}

} // namespace

CRibbonMinimize::CRibbonMinimize(CMainFrameBase &frame)
    : QObject(&frame)
    , m_frame(frame)
    , m_pAction(new QAction(ribbonFrameString(nmRibbonFrameText::kMinimizeRibbon), &frame))
{
    m_pAction->setObjectName(QStringLiteral("ribbonMinimize"));
    m_pAction->setCheckable(true);
    m_pAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F1));
    m_pAction->setShortcutContext(Qt::WindowShortcut);
    m_pAction->setEnabled(false);
    frame.addAction(m_pAction);
    connect(m_pAction, &QAction::triggered, this, [this] { Toggle(); });
}

CRibbonMinimize::~CRibbonMinimize() = default;

nmZTUI::Ribbons::CRibbonBar *CRibbonMinimize::Bar() const
{
    auto *holder = dynamic_cast<nmZTUI::Ribbons::CRibbonHolder *>(m_frame.RibbonHolder());
    return holder && holder->RibbonWindow() ? holder->Bar() : nullptr;
}

void CRibbonMinimize::Attach()
{
    nmZTUI::Ribbons::CRibbonBar *bar = Bar();
    m_pAction->setEnabled(bar != nullptr);
    // The entry goes whether a ribbon takes it or not: it is for one start.
    const bool stored = TakeStored();
    if (!bar)
        return;
    QTabBar *tabs = bar->Tabs();
    tabs->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tabs, &QWidget::customContextMenuRequested, this,
            [this, tabs](const QPoint &at) { showTabRowMenu(tabs->mapToGlobal(at)); });
    // The bar's own double click on a tab: the command's check follows.
    connect(tabs, &QTabBar::tabBarDoubleClicked, this,
            [this] { m_pAction->setChecked(IsMinimized()); }, Qt::QueuedConnection);
    SetMinimized(stored);
}

bool CRibbonMinimize::IsMinimized() const
{
    nmZTUI::Ribbons::CRibbonBar *bar = Bar();
    return bar && bar->IsMinimized();
}

void CRibbonMinimize::SetMinimized(bool minimized)
{
    if (nmZTUI::Ribbons::CRibbonBar *bar = Bar())
        bar->SetMinimized(minimized);
    m_pAction->setChecked(IsMinimized());
}

void CRibbonMinimize::Toggle()
{
    SetMinimized(!IsMinimized());
}

bool CRibbonMinimize::Store() const
{
    const QString entry = QString::fromLatin1(kStoredEntry);
    if (IsMinimized())
        return zt::platform::writeProfileInt(optionsSection(), entry, 1);
    return zt::platform::deleteProfileEntry(optionsSection(), entry);
}

bool CRibbonMinimize::TakeStored()
{
    const QString entry = QString::fromLatin1(kStoredEntry);
    const bool found = zt::platform::getProfileInt(optionsSection(), entry, kNoEntry) != kNoEntry ||
                       !zt::platform::getProfileString(optionsSection(), entry).isEmpty();
    if (found)
        zt::platform::deleteProfileEntry(optionsSection(), entry);
    return found;
}

void CRibbonMinimize::showTabRowMenu(const QPoint &at)
{
    QMenu menu(&m_frame);
    m_pAction->setChecked(IsMinimized());
    menu.addAction(m_pAction);
    menu.exec(at);
}

} // namespace kvx
