#include "Widgora/Manage/ManageDialog.h"

#include "Panovex/Lists/ExtListCtrl.h"
#include "Panovex/Grid/GridCell.h"
#include "Smorvale/Model/XObj.h"
#include "Platform/Prompter/Prompter.h"
#include "Widgora/Holders/IApplyer.h"
#include "Widgora/Holders/IXItemsHolder.h"
#include "Widgora/Manage/PredefinedReportsDlg.h"
#include "Widgora/Texts/EditCopyTexts.h"
#include "Widgora/Texts/GroupDialogTexts.h"

#include <QtCore/QMetaObject>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <cstdint>

namespace kvx {

using namespace nsListView;
using namespace nmGroupDialogText;

namespace {

/// The dimmed text of an entry that cannot be checked.
constexpr std::uint32_t kDimmed = 0x808080;

long itemData(XObj *item)
{
    return static_cast<long>(reinterpret_cast<std::intptr_t>(item));
}

} // namespace

unsigned CManageDialog::TemplateOf(EDialogType type)
{
    switch (type) {
    case dtProfiles:
        return 5415;
    case dtReports:
        return 5413;
    case dtGroups:
        return 5414;
    default:
        return 5412;
    }
}

QString CManageDialog::TitleOf(EDialogType type)
{
    switch (type) {
    case dtProfiles:
        return groupDialogString(kManageProfiles);
    case dtReports:
        return groupDialogString(kManageReports);
    case dtGroups:
        return groupDialogString(kManageGroups);
    default:
        return groupDialogString(kManageDirectories);
    }
}

QString CManageDialog::LabelOf(EDialogType type)
{
    switch (type) {
    case dtProfiles:
        return groupDialogString(kExistingProfiles);
    case dtReports:
        return groupDialogString(kExistingReports);
    case dtGroups:
        return groupDialogString(kExistingGroups);
    default:
        return groupDialogString(kExistingDirectories);
    }
}

QString CManageDialog::QuestionOf(EDialogType type)
{
    namespace ect = nmEditCopyText;
    switch (type) {
    case dtProfiles:
        return ect::editCopyString(ect::kDeleteProfile);
    case dtReports:
        return ect::editCopyString(ect::kDeleteReport);
    case dtGroups:
        return ect::editCopyString(ect::kDeleteGroup);
    default:
        return ect::editCopyString(ect::kDeleteDirectory);
    }
}

int CManageDialog::HelpIdOf(EDialogType type)
{
    switch (type) {
    case dtProfiles:
        return 115;
    case dtDirectories:
        return 114;
    case dtReports:
        return 116;
    case dtGroups:
        return 262;
    default:
        return -1;
    }
}

CManageDialog::CManageDialog(EDialogType type, IXItemsHolder *holder, IApplyer *applyer,
                             XProject *project, bool allowDelete, IConstantEdit *constants,
                             QWidget *parent)
    : CZTDialog(TemplateOf(type), parent, QString::fromLatin1(kPlacement))
    , m_constants(constants)
    , m_holder(holder)
    , m_applyer(applyer)
    , m_type(type)
    , m_project(project)
    , m_allowDelete(allowDelete)
{
    setObjectName(QString::fromLatin1(kPlacement));
    setWindowTitle(TitleOf(type));
    setSizeGripEnabled(true);
    auto *row = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    m_label = new QLabel(LabelOf(type), this);
    m_label->setObjectName(QString::number(kLabelId));
    m_list = new CZTExtListCtrl(this);
    m_list->setObjectName(QString::number(kListId));
    m_list->PostSubclassWindow(kSingleSelection | kShowSelectionAlways | kEditLabels |
                               kNoColumnHeader);
    m_label->setBuddy(m_list);
    left->addWidget(m_label);
    left->addWidget(m_list, 1);
    row->addLayout(left, 1);

    auto *right = new QVBoxLayout;
    auto button = [this, right](std::uint32_t text, unsigned id, void (CManageDialog::*slot)()) {
        auto *made = new QPushButton(groupDialogString(text), this);
        made->setObjectName(QString::number(id));
        made->setAutoDefault(false);
        connect(made, &QPushButton::clicked, this, slot);
        right->addWidget(made);
        m_buttons.emplace_back(made);
        return made;
    };
    button(kAdd, kAddId, &CManageDialog::OnAdd);
    button(kEdit, kEditId, &CManageDialog::OnEdit);
    button(kCopy, kCopyId, &CManageDialog::OnCopy);
    button(kDelete, kDeleteId, &CManageDialog::OnDelete);
    button(kMoveUp, kUpId, &CManageDialog::OnUp);
    button(kMoveDown, kDownId, &CManageDialog::OnDown);
    if (type == dtReports)
        button(kPredefined, kPredefinedId, &CManageDialog::OnPredefined);
    right->addStretch(1);
    QPushButton *close = button(kClose, kCloseId, nullptr);
    disconnect(close, &QPushButton::clicked, this, nullptr);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    close->setDefault(true);
    row->addLayout(right);

    connect(m_list, &CZTExtListCtrl::notify, this,
            [this](const CListNotify &notice, bool *stop) { onNotify(notice, stop); });
}

CManageDialog::~CManageDialog()
{
    // The list's notices of its own end (its rows and selection going) reach no dialog that
    // is half gone, and the holder keeps the current item the user left.
    if (m_list)
        disconnect(m_list, nullptr, this, nullptr);
}

QPushButton *CManageDialog::Button(unsigned id) const
{
    for (const QPointer<QPushButton> &button : m_buttons)
        if (button && button->objectName() == QString::number(id))
            return button;
    return nullptr;
}

void CManageDialog::OnInitDialog()
{
    CZTDialog::OnInitDialog();
    m_list->InsertColumn(0, QString(""));
    unsigned extended = kExFullRowSelect;
    if (m_holder && m_holder->IsCheckList())
        extended |= kExCheckBoxes;
    m_list->SetExtendedStyle(extended);
    Refill();
    UpdateButtons();
}

int CManageDialog::Selected() const
{
    return m_list ? m_list->GetNextItem(-1, kNextSelected) : -1;
}

int CManageDialog::selectedItem() const
{
    const int s = Selected();
    return s >= 0 && m_list->GetItemData(s) != 0 ? s : -1;
}

bool CManageDialog::locked(int index) const
{
    return index >= 0 && m_holder && (m_holder->GetButtonStateByItem(index) & 1) != 0;
}

void CManageDialog::selectRow(int row)
{
    if (row < 0 || row >= m_list->GetItemCount())
        return;
    m_list->SetItemState(row, kStateSelected, kStateSelected);
    m_list->EnsureVisible(row, false);
}

void CManageDialog::fitColumn()
{
    m_list->SetColumnWidth(0, std::max(m_list->viewport()->width(), 40));
}

void CManageDialog::Refill()
{
    if (!m_holder || !m_list)
        return;
    m_refilling = true;
    const int current = m_holder->GetCurrent();
    XObj *remembered = nullptr;
    int rememberedRow = -1;
    if (current >= 0 && current < m_holder->GetSize())
        remembered = m_holder->At(current);
    else
        rememberedRow = Selected();
    m_list->DeleteAllItems();
    m_listed.clear();
    int select = rememberedRow;
    const bool checkList = m_holder->IsCheckList();
    for (int i = 0; i < m_holder->GetSize(); ++i) {
        const int row = m_list->InsertItem(i, m_holder->NameAt(i));
        if (row < 0)
            continue;
        XObj *item = m_holder->At(i);
        m_list->SetItemData(row, itemData(item));
        m_listed.emplace_back(item);
        if (checkList) {
            if (m_holder->IsCanChecked(i)) {
                m_list->SetCheck(row, m_holder->IsIncluded(i));
            } else {
                m_list->SetItemState(row, kStateCut, kStateCut);
                if (CZTGridCell *cell = m_list->GetCell(row))
                    cell->Format().textColor = kDimmed;
            }
        }
        if (remembered && item == remembered)
            select = row;
    }
    selectRow(select);
    fitColumn();
    UpdateButtons();
    m_refilling = false;
}

void CManageDialog::UpdateButtons()
{
    if (!m_list)
        return;
    const int s = Selected();
    const bool isLocked = locked(s);
    const int last = m_list->GetItemCount() - 1;
    auto enable = [this](unsigned id, bool on) {
        if (QPushButton *button = Button(id))
            button->setEnabled(on);
    };
    enable(kDeleteId, s >= 0 && m_allowDelete && !isLocked);
    enable(kEditId, s >= 0 && !isLocked);
    enable(kCopyId, s >= 0);
    enable(kUpId, s > 0);
    enable(kDownId, s >= 0 && s < last);
}

void CManageDialog::beginChange()
{
    if (m_applyer)
        m_applyer->BeginStep();
}

void CManageDialog::endChange()
{
    if (!m_applyer)
        return;
    m_applyer->Apply();
    m_applyer->EndStep();
}

void CManageDialog::cancelChange()
{
    if (m_applyer)
        m_applyer->CancelStep();
}

void CManageDialog::takeKeys()
{
    // A design dialog of the holder has just closed: the keys come back to this dialog's list
    // (not the window behind it).
    if (!isVisible())
        return;
    activateWindow();
    if (m_list)
        m_list->setFocus(Qt::OtherFocusReason);
}

void CManageDialog::OnAdd()
{
    const bool added = m_holder && m_holder->AddItem(this, m_project, m_applyer, m_constants);
    takeKeys();
    if (!added)
        return;
    Refill();
    m_list->clearSelection();
    selectRow(m_list->GetItemCount() - 1);
    UpdateButtons();
}

void CManageDialog::OnEdit()
{
    const int s = selectedItem();
    if (s < 0 || locked(s))
        return;
    const bool modified = m_holder->ModifyAt(s, this, m_project, m_applyer, m_constants);
    takeKeys();
    if (modified)
        Refill();
}

void CManageDialog::OnCopy()
{
    const int s = selectedItem();
    if (s < 0)
        return;
    beginChange();
    if (!m_holder->Copy(s)) {
        cancelChange();
        return;
    }
    endChange();
    Refill();
    m_list->clearSelection();
    selectRow(m_list->GetItemCount() - 1);
    UpdateButtons();
}

void CManageDialog::OnDelete()
{
    const int s = selectedItem();
    if (s < 0 || !m_allowDelete || locked(s))
        return;
    SConfirmData ask;
    ask.m_nDontAsk = 0;
    ask.m_strQuestion = QuestionOf(m_type);
    ask.m_nIndex = s;
    ask.m_pParent = this;
    if (m_holder->ShowConfirmDialog(&ask) != SConfirmData::cmYes)
        return;
    beginChange();
    m_holder->Delete(s);
    endChange();
    Refill();
}

void CManageDialog::OnUp()
{
    const int s = selectedItem();
    if (s <= 0)
        return;
    beginChange();
    m_holder->Up(s);
    endChange();
    m_holder->SetCurrent(s - 1);
    Refill();
}

void CManageDialog::OnDown()
{
    const int s = selectedItem();
    if (s < 0 || s >= m_holder->GetSize() - 1)
        return;
    beginChange();
    m_holder->Down(s);
    endChange();
    m_holder->SetCurrent(s + 1);
    Refill();
}

void CManageDialog::OnPredefined()
{
    if (m_type != dtReports || !m_holder)
        return;
    CPredefinedReportsDlg dialog(m_project, m_applyer, m_holder, this);
    const bool ok = zt::platform::prompter().RunModal(&dialog) == 1;
    takeKeys();
    if (!ok)
        return;
    m_holder->CheckForNew(m_project);
    Refill();
}

void CManageDialog::onNotify(const CListNotify &notice, bool *stop)
{
    if (!m_holder)
        return;
    switch (notice.code) {
    case kBeginLabelEdit:
        if (stop && locked(Selected()))
            *stop = true;
        return;
    case kEndLabelEdit: {
        const int s = selectedItem();
        const QString text = notice.text.left(259);
        if (s < 0 || text.trimmed().isEmpty() || locked(s)) {
            if (stop)
                *stop = true; // the old label stays
            return;
        }
        m_holder->SetNameAt(s, text);
        beginChange();
        endChange();
        fitColumn();
        return;
    }
    case kItemChanged:
        break;
    default:
        return;
    }
    if (m_refilling)
        return;
    m_holder->SetCurrent(Selected());
    if ((notice.uChanged & kItemState) && (notice.uOldState & kStateCheckBits) &&
        (notice.uNewState & kStateCheckBits) && notice.iItem >= 0) {
        // A click tells before its box toggles: the change is read once it is made.
        const int row = notice.iItem;
        QMetaObject::invokeMethod(this, [this, row] { onCheckChanged(row); },
                                  Qt::QueuedConnection);
    }
    UpdateButtons();
}

void CManageDialog::onCheckChanged(int row)
{
    if (!m_holder || !m_list || m_refilling || row < 0 || row >= m_list->GetItemCount() ||
        row >= m_holder->GetSize())
        return;
    const bool checked = m_list->GetCheck(row);
    if (checked == m_holder->IsIncluded(row))
        return;
    if (checked && !m_holder->IsCanChecked(row)) {
        m_refilling = true;
        m_list->SetCheck(row, false);
        m_refilling = false;
        return;
    }
    m_holder->SetIncluded(row, checked);
    if (checked) {
        m_list->clearSelection();
        selectRow(row);
    }
    UpdateButtons();
}

} // namespace kvx
