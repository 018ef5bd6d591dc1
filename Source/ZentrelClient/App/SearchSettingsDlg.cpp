#include "ZentrelClient/App/SearchSettingsDlg.h"

#include "Panovex/Panels/PanelObjects.h"
#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "ZentrelClient/Texts/SearchEditTexts.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace kvx {
namespace {

/// The field type of pictures, which a result grid does not show.
constexpr int kPictureFieldType = 5;

void addField(QListWidget &list, XChFieldDef &definition, bool ticked)
{
    auto *item = new QListWidgetItem(PanelObjectName(&definition), &list);
    item->setData(Qt::UserRole, int(definition.GetId()));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

} // namespace

CSearchSettingsDlg::CSearchSettingsDlg(XProject *project, XChIndex *index, QWidget *parent)
    : CZTDialog(0, parent)
{
    setObjectName(QStringLiteral("SearchSettings"));
    setWindowTitle(searchEditString(nmSearchEditText::kModifyCaption));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(searchEditString(nmSearchEditText::kModifyPrompt), this));
    m_fields = new QListWidget(this);
    m_fields->setObjectName(QStringLiteral("SearchSettingsFields"));
    layout->addWidget(m_fields);
    std::vector<int> shown;
    XPtr<XIterator> items;
    if (index)
        index->GetItems(&items);
    if (items)
        items->xiRestart();
    for (XPtr<XObj> each; items && items->Next(each);)
        if (XPtr<XChIndexItem> item(each.Get()); item)
            shown.push_back(item->GetId());
    for (int id : shown) {
        XPtr<XChFieldDef> definition;
        if (project && project->GetFieldDef(id, &definition) && definition)
            addField(*m_fields, *definition, true);
    }
    XPtr<XIterator> definitions;
    if (auto *chartProject = dynamic_cast<XChProject *>(project))
        chartProject->GetFieldDefs(&definitions);
    if (definitions)
        definitions->xiRestart();
    for (XPtr<XObj> each; definitions && definitions->Next(each);)
        if (XChFieldDef *definition = each ? each->AsFieldDef() : nullptr;
            definition && definition->FieldType() != kPictureFieldType &&
            std::find(shown.begin(), shown.end(), int(definition->GetId())) == shown.end())
            addField(*m_fields, *definition, false);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QObject::connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

std::vector<int> CSearchSettingsDlg::ChosenFields() const
{
    std::vector<int> chosen;
    for (int row = 0; row < m_fields->count(); ++row)
        if (m_fields->item(row)->checkState() == Qt::Checked)
            chosen.push_back(m_fields->item(row)->data(Qt::UserRole).toInt());
    return chosen;
}

void CSearchSettingsDlg::accept()
{
    if (ChosenFields().empty()) {
        zt::platform::prompter().Message(this, searchEditString(nmSearchEditText::kNoColumns),
                                         QString(), zt::platform::MB_OK,
                                         zt::platform::MB_ICONWARNING);
        return;
    }
    CZTDialog::accept();
}

} // namespace kvx
