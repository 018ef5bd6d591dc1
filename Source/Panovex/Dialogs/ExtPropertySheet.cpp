#include "Panovex/Dialogs/ExtPropertySheet.h"

#include "Panovex/DialogParts/ZTLayoutHelper.h"
#include "Panovex/Dialogs/ExtPropertyPage.h"
#include "Panovex/Dialogs/PropertySheetTabControl.h"
#include "Panovex/Resources/DialogUnits.h"
#include "Platform/Registry/AppProfile.h"

#include <QtCore/QMetaObject>
#include <QtGui/QIcon>
#include <QtGui/QKeySequence>
#include <QtGui/QResizeEvent>
#include <QtGui/QShortcut>
#include <QtWidgets/QFrame>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <utility>

namespace kvx {

namespace {

/// The sheet's own layout in dialog units: the whole, the tabs' and pages' placeholder, the
/// separator above the buttons, OK and Cancel.
const QRect kSheetUnits(0, 0, 128, 87);
const QRect kPlaceholderUnits(7, 7, 114, 55);
const QRect kSeparatorUnits(7, 62, 114, 1);
const QRect kOkUnits(17, 66, 50, 14);
const QRect kCancelUnits(71, 66, 50, 14);
/// What a button is wider than its text.
constexpr int kButtonTextMargin = 15;

QString withoutAccessKeys(QString text)
{
    return text.remove(QLatin1Char('&'));
}

} // namespace

/// The sheet's strip: asks the sheet before it leaves a page and tells it the page chosen.
class CExtPropertySheet::CInnerTabCtrl final : public CZTPropertySheetTabControl
{
public:
    explicit CInnerTabCtrl(CExtPropertySheet *sheet)
        : CZTPropertySheetTabControl(sheet)
        , m_sheet(sheet)
    {
        connect(this, &QTabBar::currentChanged, this, [this](int index) { Changed(index); });
    }

    /// Selects the tab at `index`; the selected tab's page when no page is shown yet.
    void Select(int index)
    {
        if (index == currentIndex())
            Changed(index);
        else
            setCurrentIndex(index);
    }

private:
    void Changed(int index)
    {
        if (m_reverting)
            return;
        if (!m_sheet->AllowPageChange(m_shown, index)) {
            m_reverting = true;
            setCurrentIndex(m_shown);
            m_reverting = false;
            return;
        }
        m_shown = index;
        m_sheet->OnPageSelected(index);
    }

    CExtPropertySheet *m_sheet;
    int m_shown = -1;
    bool m_reverting = false;
};

CExtPropertySheet::CExtPropertySheet(const QString &caption, QWidget *parent,
                                     unsigned int selectPage, bool resizable,
                                     const QString &placementKey)
    : CHelpDlg(kTemplateId, parent)
    , m_resizable(resizable)
    , m_selectPage(selectPage)
    , m_placementKey(placementKey)
    , m_caption(caption)
{
    ResetState();
    m_placeholder = new QWidget(this);
    m_placeholder->setObjectName(QString::number(kPlaceholderId));
    m_placeholder->hide();
    auto *separator = new QFrame(this);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    separator->setObjectName(QString::number(kSeparatorId));
    m_separator = separator;
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QString::number(kOkId));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QString::number(kCancelId));
    connect(ok, &QPushButton::clicked, this, &CExtPropertySheet::accept);
    connect(cancel, &QPushButton::clicked, this, &CExtPropertySheet::reject);
    // Ctrl+Tab and Ctrl+Page Down turn to the next page, with Shift or Page Up to the one
    // before, from wherever the keys are in the sheet.
    const auto turn = [this](int step) {
        // A disabled page is passed over, as the arrows on the strip pass it.
        const int count = GetPageCount();
        for (int index = GetActiveIndex(), tried = 1; tried < count; ++tried) {
            index = (index + step + count) % count;
            if (!m_pages[std::size_t(index)].second && SetActivePage(index))
                return;
        }
    };
    for (const auto &[keys, step] : {std::pair{QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
                                     std::pair{QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
                                     std::pair{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
                                     std::pair{QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1}}) {
        auto *shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        // A plain copy: a lambda takes no structured binding on every compiler we build with.
        const int by = step;
        connect(shortcut, &QShortcut::activated, this, [turn, by] { turn(by); });
    }
}

CExtPropertySheet::~CExtPropertySheet()
{
    // The pages are the caller's: none goes with the sheet.
    for (auto &[page, disabled] : m_pages)
        if (page)
            page->DestroyWindow();
}

CZTPropertySheetTabControl *CExtPropertySheet::TabControl() const
{
    return m_tabs;
}

void CExtPropertySheet::ResetState()
{
    m_startPage = m_selectPage;
    m_activeIndex = -1;
    m_tabHeight = 0;
    m_initialising = true;
    m_modeless = false;
}

void CExtPropertySheet::AddPage(CExtPropertyPage *page, bool disabled)
{
    if (page)
        m_pages.emplace_back(page, disabled);
}

void CExtPropertySheet::RemovePage(CExtPropertyPage *page)
{
    RemovePage(GetPageIndex(page));
}

void CExtPropertySheet::RemovePage(int index)
{
    if (index < 0 || index >= GetPageCount())
        return;
    m_pages.erase(m_pages.begin() + index);
}

CExtPropertyPage *CExtPropertySheet::GetPage(int index) const
{
    if (index < 0 || index >= GetPageCount())
        return nullptr;
    return m_pages[std::size_t(index)].first;
}

int CExtPropertySheet::GetPageIndex(const CExtPropertyPage *page) const
{
    for (std::size_t i = 0; i < m_pages.size(); ++i)
        if (page && m_pages[i].first == page)
            return int(i);
    return -1;
}

CExtPropertyPage *CExtPropertySheet::GetActivePage() const
{
    return m_activeIndex == -1 ? nullptr : GetPage(m_activeIndex);
}

bool CExtPropertySheet::SetActivePage(int index)
{
    if (m_tabs)
        m_tabs->Select(index);
    else
        m_startPage = unsigned(std::max(index, 0));
    return true;
}

bool CExtPropertySheet::SetActivePage(CExtPropertyPage *page)
{
    const int index = GetPageIndex(page);
    return index != -1 && SetActivePage(index);
}

void CExtPropertySheet::DisablePage(int index, bool disable)
{
    if (!m_tabs || index < 0 || index >= m_tabs->count())
        return;
    if (disable && index == m_activeIndex) {
        for (int i = 0; i < m_tabs->count(); ++i)
            if (i != index && m_tabs->isTabEnabled(i)) {
                m_tabs->Select(i);
                break;
            }
    }
    m_tabs->setTabEnabled(index, !disable);
    m_tabs->repaint();
}

QRect CExtPropertySheet::GetPageRect() const
{
    if (!m_placeholder)
        return {};
    return m_placeholder->geometry().adjusted(0, m_tabHeight, 0, 0);
}

QWidget *CExtPropertySheet::Control(unsigned int id) const
{
    return findChild<QWidget *>(QString::number(id), Qt::FindDirectChildrenOnly);
}

bool CExtPropertySheet::CreateModeless(QWidget *parent, bool show)
{
    setParent(parent, windowFlags() | Qt::Dialog);
    setModal(false);
    m_modeless = true;
    if (show)
        this->show();
    return true;
}

void CExtPropertySheet::EnableSaveRestore(bool load)
{
    if (!m_resizable || m_placementKey.isEmpty())
        return;
    m_saveRestore = true;
    QByteArray placement;
    if (load && zt::platform::getProfileBinary(QString::fromLatin1(kPlacementSection),
                                               m_placementKey, placement))
        restoreGeometry(placement);
}

void CExtPropertySheet::SavePlacement()
{
    if (!m_saveRestore)
        return;
    zt::platform::writeProfileBinary(QString::fromLatin1(kPlacementSection), m_placementKey,
                                     saveGeometry());
}

void CExtPropertySheet::GetButtons(std::vector<ButtonInfo> &buttons)
{
    buttons.push_back({QString(), kOkId, kRightGroup});
    buttons.push_back({QString(), kCancelId, kRightGroup});
}

QPushButton *CExtPropertySheet::CreateButton(const ButtonInfo &info)
{
    if (info.id == 0)
        return nullptr;
    auto *button = new QPushButton(info.text, this);
    button->setObjectName(QString::number(info.id));
    button->setFont(font());
    button->setFocusPolicy(Qt::StrongFocus);
    m_createdButtons.emplace_back(button);
    return button;
}

int CExtPropertySheet::Standard(int index) const
{
    return nmZTUI::CZTLayoutHelper::GetInstance().GetInPixels(index, this);
}

bool CExtPropertySheet::AllowPageChange(int from, int to)
{
    if (from == to || !GetActivePage())
        return true;
    return GetActivePage()->OnKillActive() == 0;
}

void CExtPropertySheet::OnPageSelected(int index)
{
    if (!m_tabs || m_tabs->currentIndex() != index || index == m_activeIndex)
        return;
    CExtPropertyPage *page = GetPage(index);
    if (!page)
        return;
    if (!page->IsCreated()) {
        page->CreateWindow(this);
        page->setGeometry(GetPageRect());
    }
    page->show();
    if (CExtPropertyPage *previous = GetActivePage(); previous && previous != page) {
        previous->hide();
        previous->lower();
    }
    m_activeIndex = index;
    page->OnSetActive();

    QWidget *chosen = nullptr;
    const bool answered = page->GetInitialFocusHwnd(chosen) && chosen;
    if (!m_tabs->IsKeyboardNavigation()) {
        if (answered) {
            chosen->setFocus(Qt::OtherFocusReason);
        } else {
            const auto children = page->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
            for (QWidget *child : children)
                if (!child->isHidden() && (child->focusPolicy() & Qt::TabFocus)) {
                    child->setFocus(Qt::OtherFocusReason);
                    break;
                }
        }
    }
    if (m_initialising && answered && !m_tabs->IsKeyboardNavigation()) {
        // Once the sheet has shown: the focus set now is lost to the window's activation.
        QPointer<QWidget> control(chosen);
        QPointer<CExtPropertyPage> target(page);
        QMetaObject::invokeMethod(
            page,
            [target, control] {
                if (target)
                    target->OnUmSetInitialFocus(control);
            },
            Qt::QueuedConnection);
    } else {
        page->raise();
    }
}

void CExtPropertySheet::accept()
{
    if (CExtPropertyPage *active = GetActivePage(); active && active->OnKillActive() != 0)
        return;
    for (auto &[page, disabled] : m_pages)
        if (page && page->IsCreated() &&
            page->OnApply() == CExtPropertyPage::kInvalidNoChangePage)
            return;
    CHelpDlg::accept();
}

void CExtPropertySheet::reject()
{
    if (CExtPropertyPage *active = GetActivePage(); active && active->OnQueryCancel() != 0)
        return;
    for (auto &[page, disabled] : m_pages)
        if (page && page->IsCreated())
            page->OnReset();
    CHelpDlg::reject();
}

void CExtPropertySheet::OnInitDialog()
{
    const QFont sheetFont = font();
    resize(mapDialogRect(kSheetUnits, sheetFont).size());
    m_placeholder->setGeometry(mapDialogRect(kPlaceholderUnits, sheetFont));
    m_separator->setGeometry(mapDialogRect(kSeparatorUnits, sheetFont));
    QWidget *ok = Control(kOkId);
    QWidget *cancel = Control(kCancelId);
    ok->setGeometry(mapDialogRect(kOkUnits, sheetFont));
    cancel->setGeometry(mapDialogRect(kCancelUnits, sheetFont));
    ok->hide();
    cancel->hide();

    if (!m_modeless) {
        std::vector<ButtonInfo> buttons;
        GetButtons(buttons);
        for (const ButtonInfo &info : buttons) {
            QWidget *button = Control(info.id);
            if (button) {
                if (auto *push = qobject_cast<QPushButton *>(button); push && !info.text.isEmpty())
                    push->setText(info.text);
            } else {
                button = CreateButton(info);
            }
            if (button)
                m_buttonRow.emplace_back(button, info.alignment);
        }
    }

    m_leftPanel = CreateLeftPanel();
    const QSize leftSize = m_leftPanel ? m_leftPanel->size() : QSize();

    int maxWidth = 0, maxHeight = 0;
    for (const auto &[page, disabled] : m_pages) {
        if (!page || disabled || !page->HasTemplate())
            continue;
        const QSize size = mapDialogRect(QRect(QPoint(0, 0), page->TemplateSize()), sheetFont).size();
        maxWidth = std::max(maxWidth, size.width());
        maxHeight = std::max(maxHeight, size.height());
    }

    CHelpDlg::SubclassExtControls(this, nullptr);

    QRect place = m_placeholder->geometry();
    m_placeholder->hide();
    m_tabs = new CInnerTabCtrl(this);
    m_tabs->setGeometry(place);
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        const CExtPropertyPage *page = m_pages[i].first;
        QString text = page ? page->Title() : QString();
        if (text.isEmpty() && page)
            text = page->TemplateCaption();
        if (text.isEmpty())
            text = QString::asprintf("Page%d", int(i) + 1);
        // Filled without selecting: the start page is chosen below.
        const QSignalBlocker quiet(m_tabs);
        m_tabs->addTab(text);
        if (m_pages[i].second)
            m_tabs->setTabEnabled(int(i), false);
    }
    m_tabHeight = m_tabs->TabHeight();

    const int dx = maxWidth - place.width();
    const int dy = maxHeight - place.height() + m_tabHeight;
    QSize sheet = size() + QSize(dx, dy);
    place.adjust(0, 0, dx, dy);
    m_placeholder->setGeometry(place);
    m_tabs->setGeometry(place);
    int grownWidth = dx, grownHeight = dy;

    if (m_leftPanel) {
        const QRect pages = GetPageRect();
        const int gap = Standard(nmZTUI::CZTLayoutHelper::kPanelGap);
        m_leftPanel->setGeometry(place.right() + 1 + gap, m_tabHeight, leftSize.width(),
                                 pages.bottom() + 1 - m_tabHeight);
        sheet.rwidth() += leftSize.width() + gap;
        grownWidth += leftSize.width() + gap;
        if (leftSize.height() > sheet.height()) {
            grownHeight += leftSize.height() - sheet.height();
            sheet.setHeight(leftSize.height());
        }
        m_leftPanel->stackUnder(m_placeholder);
        m_leftPanel->show();
    }

    m_bottomPanel = CreateBottomPanel();
    if (m_bottomPanel) {
        const int margin = Standard(nmZTUI::CZTLayoutHelper::kSideMargin);
        const int below = Standard(nmZTUI::CZTLayoutHelper::kBottomMargin);
        const int height = m_bottomPanel->height();
        m_bottomPanel->setGeometry(margin, GetPageRect().bottom() + 1, sheet.width() - 2 * margin,
                                   height);
        sheet.rheight() += height + below;
        grownHeight += height + below;
        m_bottomPanel->show();
    }
    resize(sheet);
    setMinimumSize(sheet);

    if (!m_modeless) {
        LayOutButtons(grownWidth, grownHeight);
    } else {
        setMinimumSize(0, 0);
        resize(width(), place.bottom() + 1 + Standard(nmZTUI::CZTLayoutHelper::kBottomMargin));
        setMinimumSize(size());
        if (QWidget *owner = parentWidget())
            move(owner->geometry().center() - rect().center());
        ok->hide();
        cancel->hide();
        m_separator->hide();
    }
    m_tabs->setGeometry(place.left(), place.top(), place.width(), m_tabHeight);
    m_tabs->show();

    const double left = 100.0 - GetLeftPanelRatio();
    const double bottom = 100.0 - GetBottomPanelRatio();
    if (m_resizable) {
        AddAnchor(cancel, {100, 100}, {100, 100});
        AddAnchor(ok, {100, 100}, {100, 100});
        AddAnchor(m_separator, {0, 100}, {100, 100});
        AddAnchor(m_placeholder, {0, 0}, {left, bottom});
        AddAnchor(m_tabs, {0, 0}, {left, 0});
        if (m_leftPanel)
            AddAnchor(m_leftPanel, {left, 0}, {100, 100});
        if (m_bottomPanel)
            AddAnchor(m_bottomPanel, {0, bottom}, {100, 100});
        for (const auto &[button, alignment] : m_buttonRow) {
            if (!button || button == ok || button == cancel)
                continue;
            if (alignment == kLeftGroup)
                AddAnchor(button, {0, 100}, {0, 100});
            else if (alignment == kRightGroup)
                AddAnchor(button, {100, 100}, {100, 100});
        }
    } else {
        setFixedSize(size());
    }

    setWindowTitle(m_caption);
    setWindowFlag(Qt::WindowContextHelpButtonHint, true);
    setWindowIcon(QIcon());

    // The dialog base starts the anchors from the size reached here.
    CHelpDlg::OnInitDialog();
    SetActivePage(int(m_startPage));
    m_initialising = false;
    EnableSaveRestore(true);
}

void CExtPropertySheet::LayOutButtons(int grownWidth, int grownHeight)
{
    QRect line = m_separator->geometry();
    line.translate(0, grownHeight);
    line.setWidth(line.width() + grownWidth);
    m_separator->setGeometry(line);
    const int top = line.bottom() + 1 + Standard(nmZTUI::CZTLayoutHelper::kRowGap);
    const int gap = Standard(nmZTUI::CZTLayoutHelper::kButtonGap);
    const int least = Standard(nmZTUI::CZTLayoutHelper::kButtonMinWidth);
    QWidget *cancel = Control(kCancelId);
    const int height = cancel ? cancel->height() : 0;
    auto widthOf = [&](QWidget *button) {
        auto *push = qobject_cast<QPushButton *>(button);
        const QString text = withoutAccessKeys(push ? push->text() : button->windowTitle());
        return std::max(button->fontMetrics().horizontalAdvance(text) + kButtonTextMargin, least);
    };
    int x = line.left();
    for (const auto &[button, alignment] : m_buttonRow) {
        if (!button || alignment != kLeftGroup)
            continue;
        const int width = widthOf(button);
        button->setGeometry(x, top, width, height);
        button->show();
        x += width + gap;
    }
    x = line.right() + 1;
    for (auto it = m_buttonRow.rbegin(); it != m_buttonRow.rend(); ++it) {
        if (!it->first || it->second != kRightGroup)
            continue;
        const int width = widthOf(it->first);
        x -= width;
        it->first->setGeometry(x, top, width, height);
        it->first->show();
        x -= gap;
    }
}

void CExtPropertySheet::resizeEvent(QResizeEvent *event)
{
    CHelpDlg::resizeEvent(event);
    // The pages keep to the page area, which the anchors move.
    if (!m_resizable || !m_tabs)
        return;
    const QRect pages = GetPageRect();
    for (const auto &[page, disabled] : m_pages)
        if (page && page->IsCreated())
            page->setGeometry(pages);
}

void CExtPropertySheet::hideEvent(QHideEvent *event)
{
    CHelpDlg::hideEvent(event);
    if (event->spontaneous() || !IsInitialised() || !m_tabs)
        return;
    SavePlacement();
    OnDestroy();
}

void CExtPropertySheet::OnDestroy()
{
    ResetState();
    delete m_tabs;
    m_tabs = nullptr;
    for (auto &button : m_createdButtons)
        delete button.data();
    m_createdButtons.clear();
    m_buttonRow.clear();
    for (auto &[page, disabled] : m_pages)
        if (page)
            page->DestroyWindow();
    m_saveRestore = false;
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    ResetInitialisation();
}

} // namespace kvx
