#include "Widgora/ValueMaps/MapChartImport.h"

#include "Corvalin/FieldDefs/ValueMap.h"
#include "Corvalin/FieldDefs/ValueMapPair.h"
#include "Panovex/Grid/GridWnd.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XLocaleInfo.h"
#include "Smorvale/Model/XProject.h"
#include "Widgora/FieldDefs/CmnFieldDefList.h"
#include "Widgora/ValueMaps/ChartFieldValues.h"
#include "Widgora/ValueMaps/MappingDlg.h"
#include "Widgora/ValueMaps/MappingOwner.h"
#include "Widgora/ValueMaps/ValueMapTexts.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <set>

namespace kvx {

namespace vt = nmValueMapText;

namespace {

using EState = CCmnFieldDef::EState;

XProperty *chartImportFormat(CCmnFieldDef &field, const XVariant &value)
{
    return value.GetKind() == xvMoney    ? field.Props().Find(xpMoneyStyle)
           : value.GetKind() == xvAmount ? field.Props().Find(xpAmountStyle)
                                         : nullptr;
}

} // namespace

CMapChartImport::CMapChartImport(XProject *project, bool keepExisting, CMappingDlg &dialog)
    : CZTDialog(kTemplateId, &dialog)
    , m_project(project)
    , m_keepExisting(keepExisting)
    , m_dialog(dialog)
{
    setWindowTitle(vt::valueMapString(vt::kChartImportCaption));
    setObjectName(QStringLiteral("MapChartImport"));
    resize(492, 444);
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(vt::valueMapString(vt::kChooseMappedField), this);
    m_fields = new QComboBox(this);
    m_fields->setObjectName(QString::number(kFieldComboId));
    label->setBuddy(m_fields);
    layout->addWidget(label);
    layout->addWidget(m_fields);
    layout->addWidget(new QLabel(vt::valueMapString(vt::kPreview), this));
    m_preview = new CZTGridWnd(this);
    m_preview->setObjectName(QString::number(kPreviewId));
    m_preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(m_preview, 1);
    auto *buttons = new QDialogButtonBox(Qt::Horizontal, this);
    m_importButton = buttons->addButton(vt::valueMapString(vt::kImportDefault),
                                        QDialogButtonBox::AcceptRole);
    m_importButton->setObjectName(QStringLiteral("1"));
    m_importButton->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { OnOK(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

CMapChartImport::~CMapChartImport() = default;

void CMapChartImport::OnInitDialog()
{
    CZTDialog::OnInitDialog();
    const CCmnFieldDef *keyField = m_dialog.KeyField();
    const CCmnFieldDef &mapped = m_dialog.Field();
    CCmnFieldDefList *list = m_dialog.Owner().getFieldDefList();
    int selected = -1;
    if (list)
        for (const auto &copy : list->Items()) {
            const int type = copy->getSchema() & 0xff;
            if (type == 5 || type == 6 || copy->getID() == mapped.getID() ||
                copy->GetState() == EState::Deleted || copy->GetState() == EState::Waiting)
                continue;
            m_fields->addItem(copy->GetName(),
                              QVariant::fromValue(reinterpret_cast<quintptr>(copy.get())));
            if (keyField && copy->getID() == keyField->getID())
                selected = m_fields->count() - 1;
        }
    m_fields->setCurrentIndex(selected >= 0 ? selected : (m_fields->count() > 0 ? 0 : -1));
    m_preview->SetColCount(1);
    m_preview->SetHeaderText(0, m_fields->count() > 0 ? m_fields->itemText(0) : QString());
    m_preview->SetColWidth(0, 0, m_preview->viewport()->width());
    connect(m_fields, &QComboBox::currentIndexChanged, this, [this] { FillPreview(); });
    FillPreview();
}

CCmnFieldDef *CMapChartImport::selectedField() const
{
    if (m_fields->currentIndex() < 0)
        return nullptr;
    return reinterpret_cast<CCmnFieldDef *>(m_fields->currentData().value<quintptr>());
}

void CMapChartImport::FillPreview()
{
    m_preview->SetRowCount(0);
    CCmnFieldDef *field = selectedField();
    std::vector<QString> texts;
    XIFHolder *holder = m_project ? m_project->GetHolder() : nullptr;
    XLocaleInfo *locale = holder ? holder->getLocaleInfo() : nullptr;
    if (field && field->GetState() != EState::Waiting) {
        if (field->GetState() != EState::New && field->GetField()) {
            std::set<QString> distinct;
            nmChartFieldValues::ForEachValue(m_project, field->getID(), [&](const XVariant &value) {
                QString text = CCmnFieldDef::getVarText(value, locale,
                                                        chartImportFormat(*field, value),
                                                        field->getSchema());
                text.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
                if (!text.isEmpty())
                    distinct.insert(text);
            });
            texts.assign(distinct.begin(), distinct.end());
        } else if (field->isMap() && field->getMapsTo()) {
            for (CMapsTo6Pair pair(field->getMapsTo()); pair; ++pair)
                texts.push_back(CCmnFieldDef::getVarText(pair.Val(), locale,
                                                         chartImportFormat(*field, pair.Val()),
                                                         field->getSchema()));
        }
        m_preview->SetHeaderText(0, field->GetName());
    }
    m_preview->SetRowCount(long(texts.size()));
    bool any = false;
    for (std::size_t row = 0; row < texts.size(); ++row) {
        m_preview->SetInnerText(0, long(row), texts[row]);
        any = any || !texts[row].isEmpty();
    }
    m_importButton->setEnabled(any);
    m_preview->SetColWidth(0, 0, m_preview->viewport()->width());
}

void CMapChartImport::OnOK()
{
    if (!m_importButton->isEnabled())
        return;
    if (CCmnFieldDef *field = selectedField(); field && m_dialog.MapUsing()) {
        QComboBox *mapUsing = m_dialog.MapUsing();
        int found = -1;
        for (int at = 0; at < mapUsing->count(); ++at) {
            auto *each = reinterpret_cast<CCmnFieldDef *>(mapUsing->itemData(at).value<quintptr>());
            if (each && each->getID() == field->getID())
                found = at;
        }
        const QSignalBlocker quiet(mapUsing);
        mapUsing->setCurrentIndex(found);
        m_dialog.RefreshKeyValues(true);
        m_dialog.RefillGrid();
    }
    CMappingDlg::EMergeMode mode = CMappingDlg::EMergeMode::Chart;
    if (m_keepExisting) {
        m_dialog.BuildKeyIndex();
    } else {
        m_dialog.ClearAllRows();
        mode = CMappingDlg::EMergeMode::Replacing;
    }
    for (long row = 0; row < m_preview->GetRowCount(); ++row) {
        QString text;
        m_preview->GetInnerText(0, row, text);
        m_dialog.MergeImportedRow(text, QString(), false, mode, true);
    }
    accept();
}

} // namespace kvx
