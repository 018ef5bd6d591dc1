#include "Panovex/Mail/SelectEmail.h"

#include "Panovex/Lists/ExtListCtrl.h"
#include "Panovex/Mail/AddressEditCtrl.h"
#include "Panovex/Mail/FltrComboBox.h"
#include "Panovex/Mail/SelMailOptionsDlg.h"
#include "Panovex/Resources/PanovexResources.h"
#include "Platform/Prompter/Prompter.h"
#include "Platform/StringTable/StringTable.h"
#include "Smorvale/Model/IMailAddress.h"
#include "Smorvale/Model/IMailSelector.h"

#include <QtGui/QResizeEvent>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <algorithm>

namespace kvx::MailAddress {

namespace {

const zt::platform::StringTableRegistration selectEmailTexts("Panovex",
                                                              {{13060, "Select E-mail"}});

// The dialog's template, in pixels of its first size (418 x 497).
constexpr int selectEmailMargin = 10;
constexpr int selectEmailButtonWidth = 60;
constexpr int selectEmailRowHeight = 24;
constexpr int selectEmailRowGap = 6;
constexpr int selectEmailFirstRowTop = 334;

} // namespace

CSelectEmail::CSelectEmail(QWidget *parent, IMailAddress *mailAddress, IAddrCreator *creator)
    : CZTDialog(kTemplateId, parent), m_mailAddress(mailAddress)
{
    setWindowTitle(panovexString(kTemplateId));
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    resize(kMinimumWidth, kMinimumHeight);
    const int right = kMinimumWidth - selectEmailMargin;

    auto *sourceLabel = new QLabel(QStringLiteral("&Show names from:"), this);
    sourceLabel->setObjectName(QString::number(kSourceLabel));
    sourceLabel->setGeometry(selectEmailMargin, 12, 150, 20);
    m_sourceCombo = new CFltrComboBox(this);
    m_sourceCombo->setObjectName(QString::number(kSourceCombo));
    m_sourceCombo->setGeometry(170, 10, right - 170, 24);
    sourceLabel->setBuddy(m_sourceCombo);

    auto *nameLabel = new QLabel(QStringLiteral("Type &Name or Select from List:"), this);
    nameLabel->setGeometry(selectEmailMargin, 42, right - selectEmailMargin, 20);
    m_nameEdit = new QLineEdit(this);
    m_nameEdit->setObjectName(QString::number(kNameEdit));
    m_nameEdit->setGeometry(selectEmailMargin, 62, right - selectEmailMargin, 22);
    nameLabel->setBuddy(m_nameEdit);

    m_list = new CZTExtListCtrl(this);
    m_list->setObjectName(QString::number(kList));
    m_list->PostSubclassWindow(nsListView::kShowSelectionAlways);
    m_list->setGeometry(selectEmailMargin, 92, right - selectEmailMargin,
                        selectEmailFirstRowTop - kListGap - 92);

    const char *const buttonTexts[] = {"&To...", "&Cc...", "&Bcc..."};
    for (int kind = 0; kind < 3; ++kind) {
        const int top = selectEmailFirstRowTop + kind * (selectEmailRowHeight + selectEmailRowGap);
        auto *button = new QPushButton(QString::fromLatin1(buttonTexts[kind]), this);
        button->setObjectName(QString::number(kAddressButtons[std::size_t(kind)]));
        button->setAutoDefault(false);
        button->setGeometry(selectEmailMargin, top, selectEmailButtonWidth, selectEmailRowHeight);
        auto *field = new CAddressEditCtrl(this, creator, this);
        field->setObjectName(QString::number(kAddressCtrls[std::size_t(kind)]));
        const int left = selectEmailMargin + selectEmailButtonWidth + 6;
        field->setGeometry(left, top, right - left, selectEmailRowHeight);
        m_addressButtons[std::size_t(kind)] = button;
        m_addressCtrls[std::size_t(kind)] = field;
        connect(button, &QPushButton::clicked, this, [this, kind] {
            m_currentCtrl = kind;
            pickNames();
        });
    }
    const int bccBottom = selectEmailFirstRowTop + 3 * selectEmailRowHeight + 2 * selectEmailRowGap;
    m_bottomGap = kMinimumHeight - bccBottom;
    m_rowGap = selectEmailRowGap;

    const int buttonsTop = kMinimumHeight - selectEmailMargin - selectEmailRowHeight;
    m_fieldsButton = new QPushButton(QStringLiteral("Select &Fields..."), this);
    m_fieldsButton->setObjectName(QString::number(kFieldsButton));
    m_fieldsButton->setAutoDefault(false);
    m_fieldsButton->setGeometry(selectEmailMargin, buttonsTop, 110, selectEmailRowHeight);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    ok->setGeometry(right - 160, buttonsTop, 75, selectEmailRowHeight);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("2"));
    cancel->setGeometry(right - 75, buttonsTop, 75, selectEmailRowHeight);
    connect(ok, &QPushButton::clicked, this, &CSelectEmail::accept);
    connect(cancel, &QPushButton::clicked, this, &CSelectEmail::reject);

    connect(m_fieldsButton, &QPushButton::clicked, this, [this] { runFieldOptions(); });
    connect(m_nameEdit, &QLineEdit::textChanged, this,
            [this](const QString &text) { onNameTyped(text); });
    connect(m_list, &QAbstractItemView::doubleClicked, this, [this] { pickNames(); });
}

CSelectEmail::~CSelectEmail()
{
    for (CAddressEditCtrl *field : m_addressCtrls)
        field->SetSizeSink(nullptr);
    for (IMailSelector *selector : m_selectors)
        selector->Release();
}

void CSelectEmail::SetCurrentCtrl(int kind)
{
    if (kind >= 0 && kind < 3)
        m_currentCtrl = kind;
}

void CSelectEmail::DoAnchors()
{
    AddAnchor(findChild<QLabel *>(QString::number(kSourceLabel)), {0, 0}, {0, 0});
    AddAnchor(m_sourceCombo, {100, 0}, {100, 0});
    AddAnchor(m_nameEdit, {0, 0}, {100, 0});
    AddAnchor(m_fieldsButton, {0, 100}, {0, 100});
    for (const char *id : {"1", "2"})
        AddAnchor(findChild<QPushButton *>(QString::fromLatin1(id)), {100, 100}, {100, 100});
    // The list and the address rows are placed by layoutAddressRows.
}

void CSelectEmail::OnInitDialog()
{
    CZTDialog::OnInitDialog();
    if (!m_mailAddress) {
        layoutAddressRows();
        return;
    }
    for (int kind = 0; kind < 3; ++kind) {
        AddrBitList bits;
        m_mailAddress->getAddrs(&bits, kind);
        m_addressCtrls[std::size_t(kind)]->FillAddresses(bits);
        DeleteAddrBits(bits);
    }
    m_list->setUpdatesEnabled(false);
    m_list->SetExtendedStyle(nsListView::kExGridLines | nsListView::kExFullRowSelect);
    {
        const QSignalBlocker quiet(m_sourceCombo);
        m_mailAddress->RefillSelector(this);
        IMailSelector *current = m_mailAddress->GetCurSelected();
        for (int index = 0; index < m_sourceCombo->count(); ++index)
            if (m_sourceCombo->SelectorAt(index) == current)
                m_sourceCombo->setCurrentIndex(index);
    }
    connect(m_sourceCombo, &QComboBox::currentIndexChanged, this,
            [this](int index) { onSourceChanged(index); });
    m_mailAddress->RefillData(this);
    fitColumns();
    m_list->setUpdatesEnabled(true);
    layoutAddressRows();
    m_addressCtrls[std::size_t(m_currentCtrl)]->setFocus();
}

bool CSelectEmail::AddColumn(int place, const QString &name)
{
    return m_list->InsertColumn(place, name) >= 0;
}

bool CSelectEmail::SetItem(int column, int row, const QString &text, long data)
{
    if (row < 0 || column < 0)
        return false;
    if (row >= m_list->GetItemCount()) {
        const int made = m_list->InsertItem(row, QStringLiteral(""));
        if (made < 0)
            return false;
        m_list->SetItemData(made, data);
        row = made;
    }
    return m_list->SetItemText(row, column, text);
}

bool CSelectEmail::AddSelector(const QString &name, IMailSelector *selector)
{
    if (name.isEmpty() || !selector)
        return false;
    m_sourceCombo->SetDoubleHeight(selector->GetSelectorKind() == IMailSelector::skChart);
    if (m_sourceCombo->AddSelectorItem(name, selector->GetSelectorKind(), selector) < 0)
        return false;
    selector->AddRef();
    m_selectors.push_back(selector);
    return true;
}

void CSelectEmail::pickNames()
{
    if (!m_mailAddress)
        return;
    CAddressEditCtrl *field = m_addressCtrls[std::size_t(m_currentCtrl)];
    for (int row = m_list->GetNextItem(-1, nsListView::kNextSelected); row >= 0;
         row = m_list->GetNextItem(row, nsListView::kNextSelected)) {
        IAddrBit *bit = nullptr;
        if (!m_mailAddress->GetMailByData(m_list->GetItemData(row), &bit) || !bit)
            break;
        field->InsertAddress(bit);
        delete bit;
    }
}

void CSelectEmail::onNameTyped(const QString &text)
{
    if (text.isEmpty())
        return;
    m_list->setUpdatesEnabled(false);
    m_list->clearSelection();
    const QString typed = text.toLower();
    int first = -1;
    for (int row = 0; row < m_list->GetItemCount(); ++row) {
        if (!m_list->GetItemText(row, 0).toLower().startsWith(typed))
            continue;
        m_list->SetItemState(row, nsListView::kStateSelected, nsListView::kStateSelected);
        if (first < 0)
            first = row;
    }
    m_list->setUpdatesEnabled(true);
    if (first < 0)
        return;
    const QRect client = m_list->viewport()->rect();
    for (int row = first; row >= 0; row = m_list->GetNextItem(row, nsListView::kNextSelected)) {
        QRect area;
        if (m_list->GetItemRect(row, &area, 0) && area.intersects(client))
            return;
    }
    m_list->EnsureVisible(first, false);
}

void CSelectEmail::refillList()
{
    m_list->setUpdatesEnabled(false);
    m_list->DeleteAllItems();
    while (m_list->GetColumnCount() > 0)
        if (!m_list->DeleteColumn(0))
            break;
    m_mailAddress->RefillData(this);
    fitColumns();
    m_list->setUpdatesEnabled(true);
}

void CSelectEmail::onSourceChanged(int index)
{
    if (!m_mailAddress || index < 0)
        return;
    m_mailAddress->SetSelector(m_sourceCombo->SelectorAt(index));
    refillList();
}

void CSelectEmail::runFieldOptions()
{
    if (!m_mailAddress)
        return;
    CSelMailOptionsDlg options(m_mailAddress, this);
    if (zt::platform::prompter().RunModal(&options) == QDialog::Accepted)
        refillList();
}

void CSelectEmail::fitColumns()
{
    for (int column = m_list->GetColumnCount() - 1; column >= 0; --column)
        m_list->FitColumn(column);
}

bool CSelectEmail::OnAddressSizeChanged()
{
    layoutAddressRows();
    return true;
}

void CSelectEmail::resizeEvent(QResizeEvent *event)
{
    CZTDialog::resizeEvent(event);
    layoutAddressRows();
}

void CSelectEmail::layoutAddressRows()
{
    if (!m_list)
        return;
    const int right = width() - selectEmailMargin;
    int bottom = height() - m_bottomGap;
    int toTop = bottom;
    for (int kind = 2; kind >= 0; --kind) {
        CAddressEditCtrl *field = m_addressCtrls[std::size_t(kind)];
        QPushButton *button = m_addressButtons[std::size_t(kind)];
        const int rowHeight =
            std::max(field->RequestedHeight() + kRowExtra, button->height());
        const int top = bottom - rowHeight;
        const QRect fieldArea(field->x(), top, right - field->x(), rowHeight);
        if (field->geometry() != fieldArea)
            field->setGeometry(fieldArea);
        const QRect buttonArea(button->x(), top, button->width(), button->height());
        if (button->geometry() != buttonArea)
            button->setGeometry(buttonArea);
        toTop = top;
        bottom = top - m_rowGap;
    }
    const QRect listArea(m_list->x(), m_list->y(), right - m_list->x(),
                         std::max(0, toTop - kListGap - m_list->y()));
    if (m_list->geometry() != listArea)
        m_list->setGeometry(listArea);
}

bool CSelectEmail::eventFilter(QObject *watched, QEvent *event)
{
    // The dialog watches the application's events (for its help key); a field taking the
    // focus becomes the one picked names go to.
    if (event->type() == QEvent::FocusIn)
        for (int kind = 0; kind < 3; ++kind)
            if (watched == m_addressCtrls[std::size_t(kind)])
                m_currentCtrl = kind;
    return CZTDialog::eventFilter(watched, event);
}

void CSelectEmail::accept()
{
    if (m_mailAddress) {
        for (int kind = 0; kind < 3; ++kind) {
            AddrBitList bits;
            m_addressCtrls[std::size_t(kind)]->CollectAddresses(&bits);
            m_mailAddress->setAddr(bits, kind);
            DeleteAddrBits(bits);
        }
    }
    CZTDialog::accept();
}

} // namespace kvx::MailAddress
