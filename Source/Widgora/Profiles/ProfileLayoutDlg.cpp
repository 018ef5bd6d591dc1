#include "Widgora/Profiles/ProfileLayoutDlg.h"

#include "Corvalin/Model/XChProfile.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"
#include "Widgora/Profiles/LayoutListCtrl.h"
#include "Widgora/Profiles/ProfileLayout.h"
#include "Widgora/Texts/ProfileLayoutTexts.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include <limits>
#include <vector>

namespace kvx {

using nmProfileLayoutText::profileLayoutString;
using namespace nsListView;

namespace {

QString shareText(int share)
{
    return profileLayoutString(nmProfileLayoutText::kWidthFormat).arg(share);
}

QString nameOf(XChProfile *profile)
{
    auto *named = dynamic_cast<XObject *>(profile);
    XVariant name;
    if (named)
        named->GetDisplayName(name);
    return name.GetKind() == xvText ? name.GetText() : QString();
}

} // namespace

CProfileLayoutDlg::CProfileLayoutDlg(IProfileLayout *profile, XChProject *project,
                                     QWidget *parent)
    : CZTDialog(kTemplateId, parent)
    , m_profile(profile)
    , m_project(project)
{
    setWindowTitle(profileLayoutString(nmProfileLayoutText::kCaption));
    auto *layout = new QVBoxLayout(this);
    m_rows = new QRadioButton(profileLayoutString(nmProfileLayoutText::kRows), this);
    m_rows->setObjectName(QString::number(kRowsId));
    m_columns = new QRadioButton(profileLayoutString(nmProfileLayoutText::kColumns), this);
    m_columns->setObjectName(QString::number(kColumnsId));
    auto *arrangement = new QHBoxLayout;
    arrangement->addWidget(m_rows);
    arrangement->addWidget(m_columns);
    arrangement->addStretch();
    layout->addLayout(arrangement);
    auto *section = new QHBoxLayout;
    section->addWidget(new QLabel(profileLayoutString(nmProfileLayoutText::kEditColumns), this));
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    section->addWidget(line, 1);
    layout->addLayout(section);
    m_fixed = new QCheckBox(profileLayoutString(nmProfileLayoutText::kFixedWidth), this);
    m_fixed->setObjectName(QString::number(kFixedId));
    layout->addWidget(m_fixed);
    m_list = new CLayoutListCtrl(this);
    m_list->setObjectName(QString::number(kListId));
    m_list->PostSubclassWindow(kSingleSelection | kEditLabels | kShowSelectionAlways);
    layout->addWidget(m_list, 1);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    // 207 x 254 dialog units, fixed.
    setFixedSize(311, 413);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_rows, &QRadioButton::clicked, this, [this] { UpdateUI(); });
    connect(m_columns, &QRadioButton::clicked, this, [this] { UpdateUI(); });
    connect(m_fixed, &QCheckBox::clicked, this, [this] { UpdateUI(); });
    connect(m_list, &CZTExtListCtrl::notify, this,
            [this](const CListNotify &notice, bool *stop) { OnListNotify(notice, stop); });
}

CProfileLayoutDlg::~CProfileLayoutDlg()
{
    // The rows go before the records they refer to.
    if (m_list)
        m_list->DeleteAllItems();
}

int CProfileLayoutDlg::GetHelpID() const
{
    const int global = CZTDialog::GetHelpID();
    return global != -1 ? global : kHelpId;
}

void CProfileLayoutDlg::OnInitDialog()
{
    CZTDialog::OnInitDialog();
    m_list->SetExtendedStyle((m_list->GetExtendedStyle() & ~kExCheckBoxes) | kExGridLines |
                             kExFullRowSelect);
    LoadData();
    UpdateUI();
}

void CProfileLayoutDlg::LoadData()
{
    if (!m_profile || !m_project)
        return;
    const int type = m_profile->GetCompViewType();
    m_rows->setChecked((type & IProfileLayout::kRows) != 0);
    m_columns->setChecked((type & IProfileLayout::kRows) == 0);
    m_fixed->setChecked((type & IProfileLayout::kFixedWidths) != 0);
    m_list->DeleteAllItems();
    while (m_list->GetColumnCount() > 0)
        m_list->DeleteColumn(0);
    const int half = std::max(1, m_list->viewport()->width() / 2);
    m_list->InsertColumn(0, profileLayoutString(nmProfileLayoutText::kNameColumn), 0, half);
    m_list->InsertColumn(1, profileLayoutString(nmProfileLayoutText::kWidthColumn), 0, half);
    std::vector<int> ids;
    m_profile->GetCompositeProfiles(ids, false);
    for (const int id : ids) {
        XPtr<XChProfile> member;
        if (!m_project->GetProfile(id, &member) || !member)
            continue;
        const int share = m_profile->GetCompViewWidth(id);
        const int row = m_list->InsertItem(m_list->GetItemCount(), nameOf(member.Get()));
        if (row < 0)
            continue;
        m_list->SetItemText(row, 1, shareText(share));
        m_shares[id] = share;
        m_list->SetItemData(row, id);
    }
}

void CProfileLayoutDlg::UpdateUI()
{
    // The template has no control of its own for the column settings: the box and the list
    // follow the arrangement themselves.
    const bool rows = m_rows->isChecked();
    m_fixed->setEnabled(!rows);
    m_list->setEnabled(!rows && m_fixed->isChecked());
}

void CProfileLayoutDlg::SaveData()
{
    if (!m_profile || !m_project)
        return;
    if (m_rows->isChecked())
        m_profile->AddCompViewType(IProfileLayout::kRows);
    else
        m_profile->RemCompViewType(IProfileLayout::kRows);
    if (m_fixed->isChecked())
        m_profile->AddCompViewType(IProfileLayout::kFixedWidths);
    else
        m_profile->RemCompViewType(IProfileLayout::kFixedWidths);
    for (int row = 0; row < m_list->GetItemCount(); ++row) {
        const auto record = m_shares.find(m_list->GetItemData(row));
        if (record != m_shares.end())
            m_profile->SetCompViewWidth(int(record->first), record->second);
    }
}

void CProfileLayoutDlg::accept()
{
    SaveData();
    CZTDialog::accept();
}

void CProfileLayoutDlg::OnListNotify(const CListNotify &notice, bool *stop)
{
    if (notice.code == kEndLabelEdit)
        OnLvnEndlabeleditListWidth(notice, stop);
    else if (notice.code == kDeleteItem)
        OnLvnDeleteitemListWidth(notice);
}

int CProfileLayoutDlg::LeadingNumber(const QString &text)
{
    qsizetype at = 0;
    while (at < text.size() && text[at].isSpace())
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == u'-' || text[at] == u'+'))
        negative = text[at++] == u'-';
    long long value = 0;
    for (; at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++at) {
        value = value * 10 + (text[at].unicode() - u'0');
        if (value > std::numeric_limits<int>::max())
            value = std::numeric_limits<int>::max();
    }
    return int(negative ? -value : value);
}

void CProfileLayoutDlg::OnLvnEndlabeleditListWidth(const CListNotify &notice, bool *stop)
{
    auto *editor = qobject_cast<QLineEdit *>(m_list->GetEditControl());
    if (notice.iItem < 0 || notice.iItem >= m_list->GetItemCount())
        return;
    const auto record = m_shares.find(m_list->GetItemData(notice.iItem));
    if (record == m_shares.end())
        return;
    const QString typed = (editor ? editor->text() : notice.text).left(260);
    record->second = std::max(0, LeadingNumber(typed));
    m_list->SetItemText(notice.iItem, 1, shareText(record->second));
    // The list keeps the text written here, not the typed one.
    if (stop)
        *stop = true;
}

void CProfileLayoutDlg::OnLvnDeleteitemListWidth(const CListNotify &notice)
{
    m_shares.erase(notice.lParam);
}

} // namespace kvx
