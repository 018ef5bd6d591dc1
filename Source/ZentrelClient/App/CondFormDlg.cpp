#include "ZentrelClient/App/CondFormDlg.h"

#include "Corvalin/Clampings/ClampingItem.h"
#include "Platform/Prompter/Prompter.h"
#include "Stepmora/Sheets/PropSheetEntries.h"
#include "Widgora/EditCopies/XGroup.h"
#include "Widgora/Groups/GroupDialog.h"
#include "Widgora/Holders/ItemsHolderRules.h"
#include "Widgora/PropList/StdPropList.h"
#include "ZentrelClient/App/CFClearDlg.h"
#include "ZentrelClient/App/CFPreview.h"
#include "ZentrelClient/App/CFPropHelper.h"
#include "ZentrelClient/Model/CFItemFormats.h"
#include "ZentrelClient/Model/CFListItem.h"
#include "ZentrelClient/Texts/CondFormatTexts.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace kvx {

namespace {

namespace cft = nmCondFormatText;
namespace zp = zt::platform;

constexpr int kItemRole = Qt::UserRole + 1;
constexpr unsigned kTemplateId = 5300;

struct SButtonText
{
    CCondFormDlg::EButton button;
    const char *name; ///< the control's number, by which the window report names it
    std::uint32_t text;
    std::uint32_t tip;
};
constexpr SButtonText kButtons[] = {
    {CCondFormDlg::EButton::Add, "5377", cft::kAdd, cft::kTipAdd},
    {CCondFormDlg::EButton::Edit, "5374", cft::kEdit, cft::kTipEdit},
    {CCondFormDlg::EButton::Copy, "1241", cft::kCopy, cft::kTipCopy},
    {CCondFormDlg::EButton::Delete, "5235", cft::kDelete, cft::kTipDelete},
    {CCondFormDlg::EButton::Up, "5364", cft::kUp, cft::kTipUp},
    {CCondFormDlg::EButton::Down, "5365", cft::kDown, cft::kTipDown},
    {CCondFormDlg::EButton::FormatBox, "5344", cft::kFormatBox, cft::kTipFormatBox},
    {CCondFormDlg::EButton::FormatFields, "5372", cft::kFormatFields,
     cft::kTipFormatFields},
    {CCondFormDlg::EButton::ClearFormat, "5373", cft::kClearFormat, cft::kTipClear},
    {CCondFormDlg::EButton::FormatConnector, "1068", cft::kFormatConnector,
     cft::kTipConnector},
};

/// The name of a new format: the pattern with the smallest number from 1 that no name
/// carrying the pattern's word ends in.
QString newName(const QStringList &names)
{
    const QString pattern = condFormatString(cft::kNamePattern);
    const QString word = QString(pattern).remove(QStringLiteral("%d"));
    std::vector<int> taken;
    for (const QString &name : names) {
        if (!name.contains(word))
            continue;
        bool ok = false;
        const int number = name.right(name.size() - word.size()).toInt(&ok);
        if (ok)
            taken.push_back(number);
    }
    int n = 1;
    while (std::find(taken.begin(), taken.end(), n) != taken.end())
        ++n;
    return QString(pattern).replace(QStringLiteral("%d"), QString::number(n));
}

} // namespace

CCondFormDlg::CCondFormDlg(QWidget *parent, CZentrelView *view, ICondCatcher *catcher)
    : CZTDialog(kTemplateId, parent, QStringLiteral("CondFormat"))
    , m_view(view)
    , m_catcher(catcher)
{
    setWindowTitle(condFormatString(cft::kCaption));
    setObjectName(QStringLiteral("conditionalFormatting"));
    m_conditions = new QListWidget(this);
    m_conditions->setObjectName(QStringLiteral("conditions"));
    m_conditions->setSelectionMode(QAbstractItemView::SingleSelection);
    for (const SButtonText &entry : kButtons) {
        auto *button = new QPushButton(condFormatString(entry.text), this);
        button->setObjectName(QLatin1String(entry.name));
        button->setToolTip(condFormatString(entry.tip));
        button->setAutoDefault(false);
        m_buttons.push_back(button);
    }
    Button(EButton::Up)->setText(QString());
    Button(EButton::Up)->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    Button(EButton::Down)->setText(QString());
    Button(EButton::Down)->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    m_previewLabel = new QLabel(condFormatString(cft::kPreviewLabel), this);
    m_preview = new CCFPreview(this);
    m_preview->setObjectName(QStringLiteral("sample"));

    auto *left = new QVBoxLayout;
    left->addWidget(m_conditions, 1);
    auto *rowButtons = new QHBoxLayout;
    for (EButton button : {EButton::Add, EButton::Edit, EButton::Copy, EButton::Delete})
        rowButtons->addWidget(Button(button));
    left->addLayout(rowButtons);
    auto *arrows = new QVBoxLayout;
    arrows->addWidget(Button(EButton::Up));
    arrows->addWidget(Button(EButton::Down));
    arrows->addStretch();
    auto *right = new QVBoxLayout;
    right->addWidget(m_previewLabel);
    right->addWidget(m_preview, 1);
    auto *formats = new QGridLayout;
    formats->addWidget(Button(EButton::FormatBox), 0, 0);
    formats->addWidget(Button(EButton::FormatFields), 0, 1);
    formats->addWidget(Button(EButton::ClearFormat), 1, 0);
    formats->addWidget(Button(EButton::FormatConnector), 1, 1);
    right->addLayout(formats);
    auto *ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("1")); // the window report names controls by number
    ok->setDefault(true);
    auto *cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("2"));
    auto *closing = new QHBoxLayout;
    closing->addWidget(ok);
    closing->addWidget(cancel);
    right->addLayout(closing);
    auto *columns = new QHBoxLayout(this);
    columns->addLayout(left, 1);
    columns->addLayout(arrows);
    columns->addLayout(right, 1);

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button(EButton::Add), &QPushButton::clicked, this, [this] { addOrCopy(false); });
    connect(Button(EButton::Copy), &QPushButton::clicked, this, [this] { addOrCopy(true); });
    connect(Button(EButton::Edit), &QPushButton::clicked, this, [this] { edit(); });
    connect(Button(EButton::Delete), &QPushButton::clicked, this, [this] { remove(); });
    connect(Button(EButton::Up), &QPushButton::clicked, this, [this] { move(-1); });
    connect(Button(EButton::Down), &QPushButton::clicked, this, [this] { move(1); });
    connect(Button(EButton::FormatBox), &QPushButton::clicked, this, [this] { formatBox(); });
    connect(Button(EButton::FormatConnector), &QPushButton::clicked, this,
            [this] { formatConnector(); });
    connect(Button(EButton::ClearFormat), &QPushButton::clicked, this, [this] { clearFormat(); });
    connect(m_conditions, &QListWidget::itemChanged, this, [this](QListWidgetItem *row) {
        m_conditions->setCurrentItem(row); // ticking a box selects its row
        updateControls();
    });
    connect(m_conditions, &QListWidget::currentRowChanged, this, [this] { updateControls(); });
    connect(m_conditions, &QListWidget::itemDoubleClicked, this, [this] { edit(); });

    // The rows are there from the start, so that the dialog can be driven before it shows.
    if (m_catcher) {
        QString caption;
        if (m_catcher->GetCaption(caption) && !caption.isEmpty())
            setWindowTitle(caption);
        m_catcher->FillItems(m_items);
        refillConditions();
    }
    if (m_conditions->count() > 0)
        m_conditions->setCurrentRow(0);
    updateControls();
}

CCondFormDlg::~CCondFormDlg() = default;

void CCondFormDlg::OnInitDialog()
{
    CZTDialog::OnInitDialog();
    updateControls();
}

int CCondFormDlg::GetHelpID() const
{
    return m_catcher && m_catcher->GetMode() != ICondCatcher::kChart ? 115 : 35;
}

int CCondFormDlg::mode() const
{
    return m_catcher ? m_catcher->GetMode() : -1;
}

QPushButton *CCondFormDlg::Button(EButton button) const
{
    return m_buttons[static_cast<std::size_t>(button)];
}

CCFListItem *CCondFormDlg::itemOf(const QListWidgetItem *row) const
{
    return row ? reinterpret_cast<CCFListItem *>(row->data(kItemRole).value<quintptr>())
               : nullptr;
}

QListWidgetItem *CCondFormDlg::rowOf(const CCFListItem *item) const
{
    for (int row = 0; row < m_conditions->count(); ++row)
        if (itemOf(m_conditions->item(row)) == item)
            return m_conditions->item(row);
    return nullptr;
}

CCFListItem *CCondFormDlg::Selected() const
{
    return itemOf(m_conditions->currentItem());
}

QStringList CCondFormDlg::rowTexts() const
{
    QStringList texts;
    for (int row = 0; row < m_conditions->count(); ++row)
        texts.push_back(m_conditions->item(row)->text());
    return texts;
}

QListWidgetItem *CCondFormDlg::appendRow(CCFListItem &item, bool on)
{
    const QSignalBlocker quiet(m_conditions);
    auto *row = new QListWidgetItem(item.GetName(), m_conditions);
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    row->setData(kItemRole, QVariant::fromValue(reinterpret_cast<quintptr>(&item)));
    row->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    return row;
}

void CCondFormDlg::refillConditions()
{
    if (m_items.empty())
        return;
    CClamping *rules = mode() == ICondCatcher::kChart ? m_catcher->GetRuleList(0) : nullptr;
    std::vector<CCFListItem *> gone;
    for (const auto &item : m_items) {
        QListWidgetItem *row = rowOf(item.get());
        // A rule the chart no longer holds (its condition was deleted meanwhile) is gone too.
        const bool vanished = rules && item->Rule() && item->Rule()->IsDeleted();
        if (item->IsRemoved() || vanished) {
            if (vanished)
                gone.push_back(item.get());
            delete row;
            continue;
        }
        if (!row)
            appendRow(*item, item->IsEnabled());
        else {
            const QSignalBlocker quiet(m_conditions);
            row->setText(item->GetName());
        }
    }
    for (CCFListItem *item : gone)
        m_items.erase(std::find_if(m_items.begin(), m_items.end(),
                                   [item](const auto &owned) { return owned.get() == item; }));
}

void CCondFormDlg::updateControls()
{
    if (!m_catcher)
        return;
    CCFListItem *item = Selected();
    m_preview->SetItem(item);
    const bool any = item != nullptr;
    for (EButton button : {EButton::Copy, EButton::Edit, EButton::Delete, EButton::Up,
                           EButton::Down, EButton::FormatBox, EButton::ClearFormat,
                           EButton::FormatConnector})
        Button(button)->setEnabled(any);
    if (mode() == ICondCatcher::kProfile) {
        Button(EButton::FormatConnector)->setEnabled(false);
        Button(EButton::FormatBox)->setEnabled(false);
    } else if (mode() == ICondCatcher::kCompositeProfile) {
        Button(EButton::FormatConnector)->setEnabled(false);
    }
    // The field format sheet is not part of this program yet: fields are formatted through
    // the box's own designs, so the button stays off rather than opening nothing.
    Button(EButton::FormatFields)->setEnabled(false);
}

bool CCondFormDlg::editCondition(CCFListItem &item, const QStringList &taken)
{
    if (!item.Formats() || !m_catcher)
        return false;
    XGroup &group = item.Formats()->Group();
    // Cancel takes the whole edit back, also what an OK with a refused name had written.
    const XPtr<XGroup> before(new XGroup(group));
    CGroupDialog sheet(m_catcher->GetProject(), &group, false, this,
                       m_view ? m_view->getCnstHelper() : nullptr, false,
                       CGroupDialog::hmCondFormat);
    for (;;) {
        const QString kept = group.Name();
        if (zp::prompter().RunModal(&sheet) != 1) {
            group = *before;
            return false;
        }
        const QString name = group.Name();
        if (name.isEmpty()) {
            zp::prompter().Message(this, CGroupDialog::GetStrEmptyCondFormName(), windowTitle(),
                                   zp::MB_OK, zp::MB_ICONERROR);
            continue;
        }
        if (taken.contains(name)) {
            QString text = CGroupDialog::GetStrCondFormNameExists();
            zp::prompter().Message(this, text.replace(QStringLiteral("%s"), name), windowTitle(),
                                   zp::MB_OK, zp::MB_ICONERROR);
            group.SetName(kept);
            continue;
        }
        return true;
    }
}

void CCondFormDlg::addOrCopy(bool copy)
{
    if (!m_catcher)
        return;
    const QStringList names = rowTexts();
    QListWidgetItem *selectedRow = m_conditions->currentItem();
    CCFListItem *source = itemOf(selectedRow);
    if (copy && !source)
        return;
    const QString name = copy ? nmItemsHolder::CopyNameOf(selectedRow->text(), names)
                              : newName(names);
    std::unique_ptr<CCFListItem> item = m_catcher->NewItem(name, -1);
    if (!item)
        return;
    bool on = true;
    if (copy) {
        item->CopyFormatsFrom(*source, true);
        on = selectedRow->checkState() == Qt::Checked;
    } else if (!editCondition(*item, names)) {
        return; // the new item goes with the editor's Cancel
    }
    m_items.push_back(std::move(item));
    m_conditions->setCurrentItem(appendRow(*m_items.back(), on));
    updateControls();
}

void CCondFormDlg::edit()
{
    QListWidgetItem *row = m_conditions->currentItem();
    CCFListItem *item = itemOf(row);
    if (!item)
        return;
    QStringList names = rowTexts();
    names.removeOne(row->text());
    if (!editCondition(*item, names))
        return;
    const QSignalBlocker quiet(m_conditions);
    row->setText(item->GetName());
    updateControls();
}

void CCondFormDlg::remove()
{
    QListWidgetItem *row = m_conditions->currentItem();
    CCFListItem *item = itemOf(row);
    if (!item || zp::prompter().Message(this, condFormatString(cft::kAskDelete), windowTitle(),
                                        zp::MB_YESNO, zp::MB_ICONQUESTION) != zp::IDYES)
        return;
    m_preview->SetItem(nullptr);
    delete m_conditions->takeItem(m_conditions->row(row));
    if (item->IsNew()) {
        m_items.erase(std::find_if(m_items.begin(), m_items.end(),
                                   [item](const auto &owned) { return owned.get() == item; }));
    } else {
        item->MarkRemoved(); // its rule goes when the caller applies the dialog
    }
    updateControls();
}

void CCondFormDlg::move(int by)
{
    const int from = m_conditions->currentRow();
    const int to = from + by;
    if (from < 0 || to < 0 || to >= m_conditions->count())
        return;
    const QSignalBlocker quiet(m_conditions);
    QListWidgetItem *row = m_conditions->takeItem(from);
    m_conditions->insertItem(to, row);
    m_conditions->setCurrentRow(to);
    updateControls();
}

void CCondFormDlg::formatBox()
{
    CCFListItem *item = Selected();
    if (!item)
        return;
    CCFPropHelper helper(*item, {xpBoxStyle, xpBoxShadow, xpPosLayout, xpL6PosStyle});
    nmFormatSheets::DoXBoxPropSheetModal(&helper.List(), this, 0, 0, true);
    if (!helper.Applied())
        return;
    item->AddChangedParts(CCFListItem::kBoxPart);
    m_preview->update();
    m_catcher->FillItems(m_items);
    refillConditions();
    updateControls();
}

void CCondFormDlg::formatConnector()
{
    CCFListItem *item = Selected();
    if (!item)
        return;
    CCFPropHelper helper(*item, {xpLineStyle, xpLineShadow});
    nmFormatSheets::DoXLinePropSheetModal(&helper.List(), this, 0, 0, true, false);
    if (!helper.Applied())
        return;
    item->AddChangedParts(CCFListItem::kConnectorPart);
    m_preview->update();
}

void CCondFormDlg::clearFormat()
{
    CCFListItem *item = Selected();
    if (!item || !m_catcher)
        return;
    int parts = CCFListItem::kFieldPart;
    if (mode() != ICondCatcher::kProfile) {
        parts = item->ChangedParts();
        CCFClearDlg dialog(parts, this);
        if (zp::prompter().RunModal(&dialog) != 1)
            return;
    }
    if (item->ClearFormat(parts))
        m_preview->update();
}

void CCondFormDlg::accept()
{
    if (m_catcher) {
        CondItemList ordered;
        // The rows' order is the rules' order; each takes its enabled flag from its box.
        for (int row = 0; row < m_conditions->count(); ++row) {
            QListWidgetItem *entry = m_conditions->item(row);
            CCFListItem *item = itemOf(entry);
            item->SetEnabled(entry->checkState() == Qt::Checked);
            ordered.push_back(item->Clone());
        }
        for (const auto &item : m_items)
            if (!rowOf(item.get()))
                ordered.push_back(item->Clone()); // the removed ones, whose rules go
        m_catcher->SetItems(ordered);
    }
    CZTDialog::accept();
}

} // namespace kvx
