#include "Widgora/ValueMaps/MappedFieldsDlg.h"

#include "Corvalin/Styles/FormulaStyles.h"
#include "Platform/Prompter/Prompter.h"
#include "Widgora/FieldDefs/CmnFieldDefList.h"
#include "Widgora/ValueMaps/MappingDlg.h"
#include "Widgora/ValueMaps/ValueMapTexts.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace kvx {

namespace vt = nmValueMapText;

CMappedFieldsDlg::CMappedFieldsDlg(CCmnFieldDefList &list, QWidget *parent)
    : CZTDialog(kTemplateId, parent)
    , m_list(list)
{
    setWindowTitle(vt::valueMapString(vt::kDefineFieldsCaption));
    setObjectName(QStringLiteral("DefineFieldsDlg"));
    resize(420, 380);
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(vt::valueMapString(vt::kFieldsLabel), this);
    m_fields = new QListWidget(this);
    m_fields->setObjectName(QStringLiteral("fieldList"));
    label->setBuddy(m_fields);
    layout->addWidget(label);
    layout->addWidget(m_fields, 1);
    auto *row = new QHBoxLayout;
    m_addMapped = new QPushButton(vt::valueMapString(vt::kAddMappedField), this);
    m_addMapped->setObjectName(QStringLiteral("addMappedField"));
    m_mapping = new QPushButton(vt::valueMapString(vt::kMappingButton), this);
    m_mapping->setObjectName(QStringLiteral("mapping"));
    for (QPushButton *button : {m_addMapped, m_mapping}) {
        button->setAutoDefault(false);
        row->addWidget(button);
    }
    row->addStretch(1);
    layout->addLayout(row);
    auto *buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_addMapped, &QPushButton::clicked, this, [this] { OnAddMappedField(); });
    connect(m_mapping, &QPushButton::clicked, this, [this] { OnMapping(); });
    connect(m_fields, &QListWidget::currentRowChanged, this, [this] { followSelection(); });
    connect(m_fields, &QListWidget::itemDoubleClicked, this, [this] {
        if (m_mapping->isEnabled())
            OnMapping();
    });
}

CMappedFieldsDlg::~CMappedFieldsDlg() = default;

void CMappedFieldsDlg::OnInitDialog()
{
    CZTDialog::OnInitDialog();
    refill(nullptr);
}

void CMappedFieldsDlg::refill(const CCmnFieldDef *select)
{
    m_fields->clear();
    for (const auto &copy : m_list.Items()) {
        if (copy->GetState() == CCmnFieldDef::EState::Deleted)
            continue;
        const QString shown = copy->isMap()
                                  ? vt::valueMapString(vt::kMappedMark).arg(copy->GetName())
                                  : copy->GetName();
        auto *item = new QListWidgetItem(shown, m_fields);
        item->setData(Qt::UserRole, qlonglong(copy->getID()));
        if (copy.get() == select)
            m_fields->setCurrentItem(item);
    }
    followSelection();
}

void CMappedFieldsDlg::followSelection()
{
    const CCmnFieldDef *selected = getSelectedFieldDef();
    m_mapping->setEnabled(selected && selected->isMap());
}

CCmnFieldDef *CMappedFieldsDlg::getSelectedFieldDef()
{
    const QListWidgetItem *item = m_fields ? m_fields->currentItem() : nullptr;
    return item ? m_list.getFieldDefByID(long(item->data(Qt::UserRole).toLongLong())) : nullptr;
}

bool CMappedFieldsDlg::SelectField(const QString &name)
{
    for (int at = 0; at < m_fields->count(); ++at) {
        const long id = long(m_fields->item(at)->data(Qt::UserRole).toLongLong());
        const CCmnFieldDef *copy = m_list.getFieldDefByID(id);
        if (copy && copy->GetName() == name) {
            m_fields->setCurrentRow(at);
            return true;
        }
    }
    return false;
}

void CMappedFieldsDlg::OnAddMappedField()
{
    CCmnFieldDef &made =
        m_list.addNewField(kMappedSchema, vt::valueMapString(vt::kMappedFieldName), true, false);
    CCmnFieldDef::SFormula formula;
    formula.function = ThreeLetterCode("map");
    formula.range = ThreeLetterCode("slf");
    made.SetFormula(formula);
    refill(&made);
    if (OnMapping())
        return;
    // Without its map the new field is no mapped field: it goes again.
    const long id = made.getID();
    auto &items = m_list.Items();
    items.erase(std::remove_if(items.begin(), items.end(),
                               [id](const auto &copy) { return copy->getID() == id; }),
                items.end());
    refill(nullptr);
}

bool CMappedFieldsDlg::OnMapping()
{
    CCmnFieldDef *selected = getSelectedFieldDef();
    if (!selected || !selected->isMap())
        return false;
    CMappingDlg dialog(*selected, *this, this);
    const bool done = zt::platform::prompter().RunModal(&dialog) == QDialog::Accepted;
    refill(selected);
    return done;
}

} // namespace kvx
