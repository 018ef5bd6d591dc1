#include "Panovex/Sorting/SortDlg.h"

#include "Panovex/Lists/UnicodeComboBox.h"
#include "Panovex/Resources/DialogUnits.h"
#include "Panovex/Sorting/SortInfo.h"
#include "Platform/Prompter/Prompter.h"
#include "Platform/StringTable/StringTable.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

namespace kvx {

namespace {

const zt::platform::StringTableRegistration sortDlgTexts("Panovex", {{12166, "<none>"}});

constexpr int sortDlgKeyIds[3] = {CSortDlg::kFirstKey, CSortDlg::kSecondKey, CSortDlg::kThirdKey};
constexpr int sortDlgAscendingIds[3] = {CSortDlg::kFirstAscending, CSortDlg::kSecondAscending,
                                        CSortDlg::kThirdAscending};
constexpr int sortDlgDescendingIds[3] = {CSortDlg::kFirstDescending, CSortDlg::kSecondDescending,
                                         CSortDlg::kThirdDescending};
const char *const sortDlgAscendingTexts[3] = {"&Ascending", "As&cending", "Ascend&ing"};
const char *const sortDlgDescendingTexts[3] = {"&Descending", "Desce&nding", "Descendin&g"};
const char *const sortDlgHeadings[3] = {"Sort by", "Then by", "Then by"};
constexpr int sortDlgHeadingIds[3] = {12167, 12168, 12169};

} // namespace

CSortDlg::CSortDlg(CSortInfo *settings, unsigned int templateId, QWidget *parent,
                   unsigned int captionId)
    : CZTDialog(templateId, parent)
    , m_settings(settings)
    , m_captionId(captionId)
{
    setWindowTitle(QStringLiteral("Sort"));
    auto *note = new QLabel(QStringLiteral("Subordinate boxes that report to the same manager\n"
                                           "will appear in the selected order."),
                            this);
    Place(note, kNote, QRect(7, 7, 172, 18));
    for (int slot = 0; slot < 3; ++slot) {
        m_keyLists[slot] = new CUnicodeComboBox(this);
        m_directions[slot] = new QButtonGroup(this);
        auto *ascending = new QRadioButton(QString::fromUtf8(sortDlgAscendingTexts[slot]), this);
        auto *descending = new QRadioButton(QString::fromUtf8(sortDlgDescendingTexts[slot]), this);
        m_directions[slot]->addButton(ascending, 0);
        m_directions[slot]->addButton(descending, 1);
        connect(m_keyLists[slot], &QComboBox::currentIndexChanged, this,
                [this] { UpdateControls(); });
    }
    PlaceKeyRows(30);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    Place(ok, zt::platform::IDOK, QRect(75, 180, 50, 14));
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    Place(cancel, zt::platform::IDCANCEL, QRect(129, 180, 50, 14));
    connect(ok, &QPushButton::clicked, this, &CSortDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CSortDlg::reject);
    setFixedSize(mapDialogRect(QRect(0, 0, 186, 201), font()).size());
}

CSortDlg::~CSortDlg() = default;

void CSortDlg::Place(QWidget *control, int id, const QRect &units)
{
    control->setObjectName(QString::number(id));
    control->setGeometry(mapDialogRect(units, font()));
}

void CSortDlg::PlaceKeyRows(int top)
{
    for (int slot = 0; slot < 3; ++slot) {
        const int y = top + 40 * slot;
        auto *heading = findChild<QLabel *>(QString::number(sortDlgHeadingIds[slot]));
        if (!heading)
            heading = new QLabel(QString::fromUtf8(sortDlgHeadings[slot]), this);
        Place(heading, sortDlgHeadingIds[slot], QRect(7, y, 40, 8));
        auto *line = findChild<QFrame *>(QStringLiteral("line%1").arg(slot));
        if (!line) {
            line = new QFrame(this);
            line->setFrameShape(QFrame::HLine);
            line->setFrameShadow(QFrame::Sunken);
        }
        line->setGeometry(mapDialogRect(QRect(50, y + 4, 129, 1), font()));
        line->setObjectName(QStringLiteral("line%1").arg(slot));
        Place(m_keyLists[slot], sortDlgKeyIds[slot], QRect(7, y + 12, 100, 12));
        Place(m_directions[slot]->button(0), sortDlgAscendingIds[slot], QRect(115, y + 10, 64, 10));
        Place(m_directions[slot]->button(1), sortDlgDescendingIds[slot], QRect(115, y + 22, 64, 10));
    }
}

QWidget *CSortDlg::Control(int id) const
{
    return findChild<QWidget *>(QString::number(id), Qt::FindDirectChildrenOnly);
}

QComboBox *CSortDlg::KeyList(int slot) const
{
    return slot >= 0 && slot < 3 ? m_keyLists[slot] : nullptr;
}

int CSortDlg::GetHelpID() const
{
    return m_settings->GetProject() ? 72 : 197;
}

void CSortDlg::FillKeyList(CUnicodeComboBox *list)
{
    QSignalBlocker quiet(list);
    list->clear();
    list->addItem(zt::platform::loadString(QStringLiteral("Panovex"), kNoneString));
    list->addItems(m_settings->GetProject() ? m_settings->m_sortableFields : m_settings->m_allFields);
    list->addItems(m_settings->m_keyChoices);
}

void CSortDlg::OnInitDialog()
{
    CZTDialog::OnInitDialog();
    for (int slot = 0; slot < 3; ++slot) {
        FillKeyList(m_keyLists[slot]);
        QSignalBlocker quiet(m_keyLists[slot]);
        m_keyLists[slot]->setCurrentIndex(slot == 0 && m_keyLists[slot]->count() > 1 ? 1 : 0);
    }
    // A stored key is shown only when every key before it was found.
    for (int slot = 0; slot < 3; ++slot) {
        const QString &key = m_settings->m_sortKeys[slot];
        if (key.isEmpty())
            break;
        const int found = m_keyLists[slot]->findText(key, Qt::MatchFixedString);
        if (found < 0)
            break;
        QSignalBlocker quiet(m_keyLists[slot]);
        m_keyLists[slot]->setCurrentIndex(found);
        m_direction[slot] = m_settings->m_ascending[slot] ? 0 : 1;
    }
    if (m_captionId != 0)
        setWindowTitle(zt::platform::loadString(QStringLiteral("Panovex"), m_captionId));
    WriteControls();
    UpdateControls();
}

void CSortDlg::ReadControls()
{
    for (int slot = 0; slot < 3; ++slot)
        m_direction[slot] = m_directions[slot]->checkedId();
}

void CSortDlg::WriteControls()
{
    for (int slot = 0; slot < 3; ++slot)
        for (int index : {0, 1})
            m_directions[slot]->button(index)->setChecked(m_direction[slot] == index);
}

void CSortDlg::UpdateControls()
{
    ReadControls();
    bool keysBefore = true;
    for (int slot = 0; slot < 3; ++slot) {
        if (slot > 0)
            m_keyLists[slot]->setEnabled(keysBefore);
        keysBefore = keysBefore && m_keyLists[slot]->currentIndex() > 0;
        m_directions[slot]->button(0)->setEnabled(keysBefore);
        m_directions[slot]->button(1)->setEnabled(keysBefore);
    }
}

void CSortDlg::accept()
{
    ReadControls();
    for (int slot = 0; slot < 3; ++slot)
        m_settings->setStrInfo(slot, QString(), true);
    for (int slot = 0; slot < 3; ++slot) {
        if (m_keyLists[slot]->currentIndex() <= 0)
            break;
        m_settings->setStrInfo(slot, m_keyLists[slot]->currentText(), m_direction[slot] == 0);
    }
    CZTDialog::accept();
}

} // namespace kvx
