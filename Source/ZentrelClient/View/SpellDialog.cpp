#include "ZentrelClient/View/SpellDialog.h"

#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/FieldDefs/FieldValueText.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Widgora/FieldDefs/CmnFieldDefList.h"
#include "ZentrelClient/Texts/SpellTexts.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace kvx {
namespace {

using nmSpellText::kActiveSubChart;
using nmSpellText::kEntireChart;
using nmSpellText::kSelection;

QRadioButton *spellRadio(QWidget *parent, std::uint32_t text, int id)
{
    auto *radio = new QRadioButton(spellString(text), parent);
    radio->setObjectName(QString::number(id));
    return radio;
}

} // namespace

CSpellDialog::CSpellDialog(XProject *project, CZTSelection *selection, QWidget *parent)
    : CZTDialog(kTemplateId, parent)
    , m_pProject(project)
    , m_pSelection(selection)
{
    setWindowTitle(spellString(nmSpellText::kDialogCaption));
    auto *column = new QVBoxLayout(this);
    auto *label = new QLabel(spellString(nmSpellText::kFieldsLabel), this);
    column->addWidget(label);
    m_fields = new QListWidget(this);
    m_fields->setObjectName(QString::number(kIdFieldList));
    label->setBuddy(m_fields);
    column->addWidget(m_fields);
    m_textObjects = new QCheckBox(spellString(nmSpellText::kTextObjects), this);
    m_textObjects->setObjectName(QString::number(kIdTextObjects));
    column->addWidget(m_textObjects);
    auto *what = new QGroupBox(spellString(nmSpellText::kCheckWhat), this);
    auto *rows = new QVBoxLayout(what);
    m_entire = spellRadio(what, kEntireChart, kIdEntireChart);
    m_subChart = spellRadio(what, kActiveSubChart, kIdActiveSubChart);
    m_selection = spellRadio(what, kSelection, kIdSelection);
    m_scopes = new QButtonGroup(this);
    m_scopes->addButton(m_entire, ISpellInfo::kEntireChart);
    m_scopes->addButton(m_subChart, ISpellInfo::kActiveSubChart);
    m_scopes->addButton(m_selection, ISpellInfo::kSelection);
    for (QRadioButton *radio : {m_entire, m_subChart, m_selection})
        rows->addWidget(radio);
    column->addWidget(what);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &CSpellDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CSpellDialog::reject);
    column->addWidget(buttons);
    Refresh();
}

CSpellDialog::~CSpellDialog() = default;

void CSpellDialog::SetContext(XProject *project, CZTSelection *selection)
{
    m_pProject = project;
    m_pSelection = selection;
    Refresh();
}

bool CSpellDialog::IsFieldSelected(std::int32_t fieldId)
{
    return std::ranges::find(m_chosen, fieldId) != m_chosen.end();
}

bool CSpellDialog::OffersSelection(const CZTSelection *selection)
{
    if (!selection || !selection->IsShowSelection())
        return false;
    // Whether the selected free objects leave "Selection" out: none selected, or only
    // pictures among the framed ones that count.
    CZTElementList freeObjects;
    selection->GetFreeObjects(freeObjects);
    bool noTextObject = freeObjects.IsEmpty();
    for (CZTElement *element : freeObjects) {
        auto *framed = dynamic_cast<CZTFreeObjBox *>(element);
        CDrawing *drawing = framed ? framed->GetXDrawing() : nullptr;
        if (!drawing)
            continue;
        const int type = drawing->Type();
        if (type == CDrawing::typePicture) {
            noTextObject = true;
        } else if (type != CDrawing::typeNone && type != CDrawing::typeLine) {
            noTextObject = false;
            break;
        }
    }
    return !noTextObject || selection->IsPositions();
}

void CSpellDialog::Refresh()
{
    const bool offered = OffersSelection(m_pSelection);
    m_selection->setEnabled(offered);
    (offered ? m_selection : m_subChart)->setChecked(true);
    m_textObjects->setChecked(m_checkTextObjects);
    m_fields->clear();
    const CCmnFieldDefList fields(m_pProject);
    for (const auto &copy : fields.Items()) {
        const int type = copy->getSchema() & 0xff;
        if (type != CFieldValueText::ftText && type != CFieldValueText::ftName)
            continue;
        auto *item = new QListWidgetItem(copy->GetName(), m_fields);
        const auto id = std::int32_t(copy->getID());
        item->setData(Qt::UserRole, id);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(IsFieldSelected(id) ? Qt::Checked : Qt::Unchecked);
    }
    m_fields->setCurrentRow(0);
    m_fields->setFocus();
}

void CSpellDialog::OnInitDialog()
{
    CZTDialog::OnInitDialog();
    Refresh();
}

void CSpellDialog::accept()
{
    if (m_entire->isChecked())
        m_scope = ISpellInfo::kEntireChart;
    else if (m_subChart->isChecked())
        m_scope = ISpellInfo::kActiveSubChart;
    else if (m_selection->isChecked())
        m_scope = ISpellInfo::kSelection;
    m_checkTextObjects = m_textObjects->isChecked();
    m_chosen.clear();
    for (int row = 0; row < m_fields->count(); ++row) {
        QListWidgetItem *item = m_fields->item(row);
        if (item->checkState() == Qt::Checked)
            m_chosen.push_back(item->data(Qt::UserRole).toInt());
    }
    CZTDialog::accept();
}

} // namespace kvx
