#include "Panovex/Sorting/AdvSortDlg.h"

#include "Corvalin/Model/DataUnknown.h"
#include "Panovex/Lists/UnicodeComboBox.h"
#include "Panovex/Resources/DialogUnits.h"
#include "Panovex/Services/ProjectCharts.h"
#include "Panovex/Sorting/AdvSortInfo.h"
#include "Panovex/Sorting/SortDlg.h"
#include "Platform/Prompter/Prompter.h"
#include "Platform/StringTable/StringTable.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

namespace kvx {

namespace {

const zt::platform::StringTableRegistration advSortDlgTexts("Panovex",
                                                            {{CAdvSortDlg::kRefreshTitle,
                                                              "Refresh Sort"}});

constexpr int advSortKeyIds[3] = {CSortDlg::kFirstKey, CSortDlg::kSecondKey, CSortDlg::kThirdKey};
constexpr int advSortAscendingIds[3] = {CSortDlg::kFirstAscending, CSortDlg::kSecondAscending,
                                        CSortDlg::kThirdAscending};
constexpr int advSortDescendingIds[3] = {CSortDlg::kFirstDescending, CSortDlg::kSecondDescending,
                                         CSortDlg::kThirdDescending};
const char *const advSortAscendingTexts[3] = {"&Ascending", "As&cending", "Ascend&ing"};
const char *const advSortDescendingTexts[3] = {"&Descending", "Desce&nding", "Descendin&g"};
const char *const advSortHeadings[3] = {"Sort by", "Then by", "Then by"};
constexpr int advSortHeadingIds[3] = {12167, 12168, 12169};
constexpr int advSortPictureField = 5;

/// The fields an order may use: (id, name) of every named definition that is no picture.
std::vector<std::pair<long, QString>> advSortFields(XProject *project)
{
    std::vector<std::pair<long, QString>> fields;
    XPtr<XIterator> list;
    if (auto *chartProject = dynamic_cast<XChProject *>(project))
        chartProject->GetFieldDefs(&list);
    for (const XPtr<XObj> &object : listedObjects(list.Get())) {
        XChFieldDef *field = object->AsFieldDef();
        CDataUnknown *data = field ? static_cast<XObj *>(field)->AsDataUnknown() : nullptr;
        if (!data || !data->HasName() || field->FieldType() == advSortPictureField)
            continue;
        XVariant text;
        data->GetDisplayName(text);
        const QString name = text.GetKind() == xvText ? text.GetText() : QString();
        if (!name.isEmpty())
            fields.emplace_back(field->GetId(), name);
    }
    return fields;
}

} // namespace

CAdvSortDlg::CAdvSortDlg(CAdvSortInfo *order, QWidget *parent, unsigned int captionId)
    : CZTDialog(kTemplateId, parent)
    , m_order(order)
    , m_captionId(captionId)
{
    setWindowTitle(QStringLiteral("Sort"));
    auto *note = new QLabel(QStringLiteral("Subordinate boxes that report to the same manager\n"
                                           "will appear in the selected order."),
                            this);
    Place(note, CSortDlg::kNote, QRect(7, 7, 172, 18));
    for (int level = 0; level < 3; ++level) {
        const int y = 30 + 40 * level;
        Place(new QLabel(QString::fromUtf8(advSortHeadings[level]), this), advSortHeadingIds[level],
              QRect(7, y, 40, 8));
        auto *line = new QFrame(this);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        line->setGeometry(mapDialogRect(QRect(50, y + 4, 129, 1), font()));
        m_keyLists[level] = new CUnicodeComboBox(this);
        Place(m_keyLists[level], advSortKeyIds[level], QRect(7, y + 12, 100, 12));
        m_directions[level] = new QButtonGroup(this);
        auto *ascending = new QRadioButton(QString::fromUtf8(advSortAscendingTexts[level]), this);
        auto *descending = new QRadioButton(QString::fromUtf8(advSortDescendingTexts[level]), this);
        Place(ascending, advSortAscendingIds[level], QRect(115, y + 10, 64, 10));
        Place(descending, advSortDescendingIds[level], QRect(115, y + 22, 64, 10));
        m_directions[level]->addButton(ascending, 0);
        m_directions[level]->addButton(descending, 1);
        connect(m_keyLists[level], &QComboBox::currentIndexChanged, this,
                [this, level] { EnableLevels(level); });
    }
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    Place(ok, zt::platform::IDOK, QRect(75, 180, 50, 14));
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    Place(cancel, zt::platform::IDCANCEL, QRect(129, 180, 50, 14));
    connect(ok, &QPushButton::clicked, this, &CAdvSortDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CAdvSortDlg::reject);
    setFixedSize(mapDialogRect(QRect(0, 0, 186, 201), font()).size());
}

CAdvSortDlg::~CAdvSortDlg() = default;

void CAdvSortDlg::Place(QWidget *control, int id, const QRect &units)
{
    control->setObjectName(QString::number(id));
    control->setGeometry(mapDialogRect(units, font()));
}

QWidget *CAdvSortDlg::Control(int id) const
{
    return findChild<QWidget *>(QString::number(id), Qt::FindDirectChildrenOnly);
}

QComboBox *CAdvSortDlg::KeyList(int level) const
{
    return level >= 0 && level < 3 ? m_keyLists[level] : nullptr;
}

int CAdvSortDlg::GetHelpID() const
{
    switch (m_order->GetPlace()) {
    case spImport:
        return 335;
    case spRefresh:
        return 26;
    default:
        return 243;
    }
}

bool CAdvSortDlg::HasField(int level) const
{
    const int chosen = m_keyLists[level]->currentIndex();
    return chosen >= 0 && m_keyLists[level]->itemData(chosen).toLongLong() != -1;
}

void CAdvSortDlg::OnInitDialog()
{
    CZTDialog::OnInitDialog();
    if (m_order->GetPlace() == spRefresh)
        setWindowTitle(zt::platform::loadString(QStringLiteral("Panovex"), kRefreshTitle));
    const auto fields = advSortFields(m_order->GetProject());
    for (int level = 0; level < 3; ++level) {
        CUnicodeComboBox *list = m_keyLists[level];
        QSignalBlocker quiet(list);
        list->clear();
        list->addItem(zt::platform::loadString(QStringLiteral("Panovex"), CSortDlg::kNoneString),
                      QVariant::fromValue<qlonglong>(-1));
        for (const auto &[id, name] : fields)
            list->addItem(name, QVariant::fromValue<qlonglong>(id));
        bool ascending = true;
        const long id = m_order->GetSortInfo(level, ascending);
        const int found = list->findData(QVariant::fromValue<qlonglong>(id));
        list->setCurrentIndex(found >= 0 ? found : 0);
        const bool descending = HasField(level) && !ascending;
        m_directions[level]->button(descending ? 1 : 0)->setChecked(true);
    }
    EnableLevels(0);
    if (m_captionId != 0)
        setWindowTitle(zt::platform::loadString(QStringLiteral("Panovex"), m_captionId));
}

void CAdvSortDlg::EnableLevels(int level)
{
    for (int at = std::max(level, 0); at < 3; ++at) {
        bool open = true;
        for (int before = 0; before < at; ++before)
            open = open && HasField(before);
        m_keyLists[at]->setEnabled(open);
        const bool directions = open && HasField(at);
        m_directions[at]->button(0)->setEnabled(directions);
        m_directions[at]->button(1)->setEnabled(directions);
    }
}

void CAdvSortDlg::accept()
{
    CAdvSortInfo chosen(*m_order);
    for (int level = 0; level < 3; ++level) {
        const int at = m_keyLists[level]->currentIndex();
        const long id = at >= 0 ? long(m_keyLists[level]->itemData(at).toLongLong()) : -1;
        chosen.SetSortInfo(level, id, m_directions[level]->checkedId() != 1);
    }
    if (chosen == *m_order) {
        reject();
        return;
    }
    *m_order = chosen;
    CZTDialog::accept();
}

} // namespace kvx
