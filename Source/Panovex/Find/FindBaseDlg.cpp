#include "Panovex/Find/FindBaseDlg.h"

#include "Panovex/Find/CommonSettings.h"
#include "Panovex/Find/FindPage.h"
#include "Panovex/Find/FindProcessor.h"
#include "Panovex/Find/FindSettingsContainer.h"
#include "Panovex/Find/FindTexts.h"
#include "Panovex/Find/HeightChangerTrigger.h"
#include "Panovex/Find/ReplaceSettings.h"
#include "Panovex/Find/TabSwitcherByModeHandler.h"
#include "Panovex/Find/WindowRenameByPropHandler.h"
#include "Panovex/Resources/DialogUnits.h"

#include <QtCore/QSignalBlocker>
#include <QtCore/QRect>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace nsFind {

CFindBaseDlg::CFindBaseDlg(IFindSettingsContainer *container, QWidget *parent)
    : CZTDialog(kTemplateId, parent)
    , m_container(container)
    , m_tabs(new QTabBar(this))
    , m_pages(new QVBoxLayout)
{
    setObjectName(QStringLiteral("findWindow"));
    setModal(false);
    setSizeGripEnabled(false);
    m_tabs->setObjectName(QStringLiteral("findTabs"));
    m_tabs->setExpanding(false);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addLayout(m_pages);
    layout->addStretch(1);
    // The settings give the window its size: the layout places the controls within it.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    resize(kvx::mapDialogRect(QRect(0, 0, kWidth, kFindHeight), font()).size());
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        if (index >= 0 && m_container)
            m_container->GetCommonSettings().FindMode.Set(m_tabs->tabData(index).toInt());
    });
    if (!m_container)
        return;
    CommonSettings &common = m_container->GetCommonSettings();
    m_binders.Make<Utils::WindowRenameByPropHandler>(&common.Title, this);
    // The tab strip hides on the Advanced Find page; the tab of the mode is selected.
    m_binders.Make<Utils::TabSwitcherByModeHandler>(&common.FindMode, m_tabs);
    m_binders.React(common.FindMode, [this](const int &mode) { m_tabs->setVisible(mode != 4); });
    // The height of each page, and of the Replace page's More part open and closed.
    using ModeHeight = Utils::HeightChangerTrigger<EFindMode>;
    using MoreHeight = Utils::HeightChangerTrigger<bool>;
    nsProp::Property<bool> &more = m_container->GetReplaceSettings().ShowMore;
    m_binders.Make<ModeHeight>(2, kFindHeight, &common.FindMode, this);
    m_binders.Make<MoreHeight>(true, kMoreHeight, &more, this);
    m_binders.Make<MoreHeight>(false, kFindHeight, &more, this);
    m_binders.Make<ModeHeight>(4, kAdvancedHeight, &common.FindMode, this);
    m_binders.Make<ModeHeight>(1, kFindHeight, &common.FindMode, this);
}

IFindHolder *CFindBaseDlg::GetFindHolder()
{
    return m_container ? m_container->GetFindHolder() : nullptr;
}

CommonSettings &CFindBaseDlg::GetCommonSettings()
{
    return m_container->GetCommonSettings();
}

ReplaceSettings &CFindBaseDlg::GetReplaceSettings()
{
    return m_container->GetReplaceSettings();
}

AdvancedSettings &CFindBaseDlg::GetAdvancedSettings()
{
    return m_container->GetAdvancedSettings();
}

void CFindBaseDlg::SetHeight(int dialogUnits)
{
    m_outerHeight = kvx::mapDialogRect(QRect(0, 0, 0, dialogUnits), font()).height();
    applyHeight();
}

void CFindBaseDlg::applyHeight()
{
    // The caption and borders, where the window has them, are part of the outer height.
    const int decoration = isWindow() && isVisible() ? frameGeometry().height() - height() : 0;
    resize(width(), std::max(m_outerHeight - decoration, 1));
}

void CFindBaseDlg::showEvent(QShowEvent *event)
{
    CZTDialog::showEvent(event);
    applyHeight(); // its borders known now
}

CFindBaseDlg::~CFindBaseDlg()
{
    Unbind();
}

void CFindBaseDlg::Unbind()
{
    m_layoutBinders.Clear();
    m_binders.Clear();
    for (const auto &[mode, page] : m_pageActions)
        if (m_pageWidgets[mode])
            page->Unbind();
}

void CFindBaseDlg::selectTabOf(int mode)
{
    const int shown = mode == 4 ? 1 : mode;
    for (int index = 0; index < m_tabs->count(); ++index)
        if (m_tabs->tabData(index).toInt() == shown) {
            const QSignalBlocker quiet(m_tabs);
            m_tabs->setCurrentIndex(index);
            return;
        }
}

QWidget *CFindBaseDlg::GetPageParent(int mode)
{
    return mode == 1 || mode == 2 || mode == 4 ? this : nullptr;
}

void CFindBaseDlg::AddTab(int mode)
{
    if (mode == 1 || mode == 2) {
        const QSignalBlocker quiet(m_tabs);
        const int at = mode == 1 ? 0 : m_tabs->count();
        const int index = m_tabs->insertTab(
            at, FindTexts::Text(mode == 1 ? FindTexts::kFind : FindTexts::kReplace));
        m_tabs->setTabData(index, mode);
    }
    if (m_container)
        selectTabOf(m_container->GetCommonSettings().FindMode.Value());
}

void CFindBaseDlg::AddPage(int mode, const IFindProcessor *processor)
{
    QWidget *parent = GetPageParent(mode);
    if (!m_container || !parent || !processor)
        return;
    // The processor makes the page of its mode.
    IFindPage *actions = processor->CreateDialog(parent);
    QWidget *page = actions ? actions->Window() : nullptr;
    if (!page)
        return;
    if (QWidget *earlier = m_pageWidgets[mode]) {
        m_pageActions[mode]->Unbind();
        delete earlier;
    }
    m_pageWidgets[mode] = page;
    m_pageActions[mode] = actions;
    // A check box or radio button is as wide as its mark and text, so that the wide window
    // gives no room beside them that clicks would miss.
    for (QAbstractButton *option : page->findChildren<QAbstractButton *>())
        if (qobject_cast<QCheckBox *>(option) || qobject_cast<QRadioButton *>(option))
            option->setSizePolicy(QSizePolicy::Maximum, option->sizePolicy().verticalPolicy());
    m_pages->addWidget(page);
    // The Advanced Find page has no tab: it shows in place of the Find page.
    if (mode != 4)
        AddTab(mode);
    // After the pages have shown and hidden their parts, the controls are placed at once (the
    // reactions made after every page's, so made anew with each page).
    m_layoutBinders.Clear();
    const auto place = [this] {
        if (layout())
            layout()->activate();
    };
    m_layoutBinders.React(m_container->GetCommonSettings().FindMode, [this, place](const int &mode) {
        place();
        // The page shown gives the focus back, now that the page it replaces has hidden.
        const auto at = m_pageActions.find(mode == 4 && !Page(4) ? 1 : mode);
        if (at != m_pageActions.end() && Page(at->first))
            at->second->RestoreFocus();
    });
    m_layoutBinders.React(m_container->GetReplaceSettings().ShowMore,
                          [place](const bool &) { place(); });
}

QWidget *CFindBaseDlg::Page(int mode) const
{
    const auto at = m_pageWidgets.find(mode);
    return at == m_pageWidgets.end() ? nullptr : at->second.data();
}

IFindPage *CFindBaseDlg::CurrentPage() const
{
    if (!m_container)
        return nullptr;
    const int mode = m_container->GetCommonSettings().FindMode.Value();
    auto at = m_pageActions.find(mode);
    if ((at == m_pageActions.end() || !Page(mode)) && mode == 4)
        at = m_pageActions.find(1); // no Advanced Find page: the Find page stands for it
    return at != m_pageActions.end() && Page(at->first) ? at->second : nullptr;
}

void CFindBaseDlg::keyPressEvent(QKeyEvent *event)
{
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            if (IFindPage *page = CurrentPage())
                page->OnOK();
            event->accept();
            return;
        }
    }
    CZTDialog::keyPressEvent(event); // Escape: reject
}

void CFindBaseDlg::reject()
{
    if (IFindPage *page = CurrentPage())
        page->OnCancel();
    else if (m_container)
        m_container->GetCommonSettings().ShowUI.Set(false);
}

void CFindBaseDlg::closeEvent(QCloseEvent *event)
{
    event->ignore(); // the settings close the window
    reject();
}

} // namespace nsFind
