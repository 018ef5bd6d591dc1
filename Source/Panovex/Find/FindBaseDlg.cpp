#include "Panovex/Find/FindBaseDlg.h"

#include "Panovex/Find/CommonSettings.h"
#include "Panovex/Find/FindAdvancedFindDlg.h"
#include "Panovex/Find/FindFindDlg.h"
#include "Panovex/Find/FindPage.h"
#include "Panovex/Find/FindReplaceDlg.h"
#include "Panovex/Find/FindSettingsContainer.h"
#include "Panovex/Find/FindTexts.h"
#include "Panovex/Find/ReplaceSettings.h"
#include "Panovex/Find/TabSwitcherByModeHandler.h"
#include "Panovex/Find/WindowRenameByPropHandler.h"

#include <QtCore/QSignalBlocker>
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QVBoxLayout>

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
    layout->setSizeConstraint(QLayout::SetFixedSize);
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
    m_binders.React(common.FindMode, [this](const int &mode) {
        m_tabs->setVisible(mode != 4 && m_tabs->count() > 1);
    });
    m_binders.React(m_container->GetReplaceSettings().ShowMore, [this](const bool &) {
        QTimer::singleShot(0, this, [this] { adjustSize(); });
    });
}

CFindBaseDlg::~CFindBaseDlg()
{
    Unbind();
}

void CFindBaseDlg::Unbind()
{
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

void CFindBaseDlg::AddPage(int mode)
{
    if (!m_container || (mode != 1 && mode != 2 && mode != 4))
        return;
    if (QWidget *earlier = m_pageWidgets[mode]) {
        m_pageActions[mode]->Unbind();
        delete earlier;
    }
    QWidget *page = nullptr;
    IFindPage *actions = nullptr;
    if (mode == 1) {
        auto *find = new CFindFindDlg(m_container, this);
        page = find;
        actions = find;
    } else if (mode == 4) {
        auto *advanced = new CFindAdvancedFindDlg(m_container, this);
        page = advanced;
        actions = advanced;
    } else {
        auto *replace = new CFindReplaceDlg(m_container, this);
        page = replace;
        actions = replace;
    }
    m_pageWidgets[mode] = page;
    m_pageActions[mode] = actions;
    m_pages->addWidget(page);
    if (mode == 4) {
        // The Advanced Find page has no tab: it shows in place of the Find page.
        const int current = m_container->GetCommonSettings().FindMode.Value();
        m_tabs->setVisible(current != 4 && m_tabs->count() > 1);
        return;
    }
    {
        const QSignalBlocker quiet(m_tabs);
        const int at = mode == 1 ? 0 : m_tabs->count();
        const int index = m_tabs->insertTab(
            at, FindTexts::Text(mode == 1 ? FindTexts::kFind : FindTexts::kReplace));
        m_tabs->setTabData(index, mode);
    }
    const int current = m_container->GetCommonSettings().FindMode.Value();
    m_tabs->setVisible(current != 4 && m_tabs->count() > 1);
    selectTabOf(current);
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
