#include "Panovex/Expressions/IdentifyFieldsDlg.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Panovex/Expressions/IdentifyFieldsGrid.h"
#include "Panovex/Grid/GridComboCell.h"
#include "Platform/StringTable/StringTable.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <set>

namespace kvx {

using namespace nmIdentifyFields;

namespace {

constexpr std::int32_t kFormulaBit = 0x10000;
const QString kBlank = QStringLiteral(" ");

QString text(std::uint32_t id)
{
    return zt::platform::loadString(QStringLiteral("Panovex"), id);
}

struct SField
{
    long id;
    QString name;
    std::int32_t schema;
};

std::vector<SField> fieldsOf(XProject *project, const std::vector<long> *excluded)
{
    std::vector<SField> out;
    auto *typed = dynamic_cast<XChProject *>(project);
    XPtr<XIterator> fields;
    if (typed)
        typed->GetFieldDefs(&fields);
    if (!fields)
        return out;
    fields->Reset();
    XPtr<XObj> each;
    while (fields->Next(each)) {
        auto *field = dynamic_cast<CFieldDef *>(each.Get());
        if (!field || (field->TypeWord() & kFormulaBit))
            continue;
        if (excluded && std::find(excluded->begin(), excluded->end(), field->GetId()) !=
                            excluded->end())
            continue;
        out.push_back({field->GetId(), field->NameText(), field->TypeWord()});
    }
    return out;
}

} // namespace

CIdentifyFieldsDlg::CIdentifyFieldsDlg(XProject *project, QWidget *parent)
    : CZTDialog(kTemplateId, parent)
    , m_project(project)
{
    setWindowTitle(text(kDialogCaptionText));
    setObjectName(QStringLiteral("IdentifyFieldsDlg"));
    auto *layout = new QVBoxLayout(this);
    auto *intro = new QLabel(text(kDialogIntroText), this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    m_grid = new CIdentifyFieldsGrid(this);
    m_grid->setObjectName(QStringLiteral("grid%1").arg(kGridId));
    m_grid->setMinimumSize(420, 360);
    layout->addWidget(m_grid, 1);
    auto *buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { OnOK(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

CIdentifyFieldsDlg::~CIdentifyFieldsDlg() = default;

void CIdentifyFieldsDlg::OnInitDialog()
{
    CZTDialog::OnInitDialog();
    LoadGridInfo(*m_grid, m_project, m_items, text(kRoleHeaderText), text(kFieldHeaderText),
                 nullptr, -1);
    m_grid->SetCurrentCell(0, 0, 0);
    m_grid->setFocus();
}

void CIdentifyFieldsDlg::OnOK()
{
    SaveData(m_result, *m_grid, m_items);
    accept();
}

void CIdentifyFieldsDlg::LoadGridInfo(CIdentifyFieldsGrid &grid, XProject *project,
                                      CItemMap &items, const QString &roleHeader,
                                      const QString &fieldHeader,
                                      const std::vector<long> *excluded, long keyField)
{
    CRoleMap map;
    GetIdentifyFieldMap(project, map, excluded, keyField);
    const std::vector<SField> fields = fieldsOf(project, excluded);
    const QString unmapped = text(kUnmappedText);
    items.clear();
    std::map<long, QString> names;
    for (const SField &field : fields) {
        items.emplace(field.name, field.id);
        names[field.id] = field.name;
    }
    items[kBlank] = kNoField;
    items[unmapped] = kUnmapped;

    std::vector<std::pair<QString, IdentifyField>> roles;
    for (IdentifyField role = 1; role <= kRoleCount; ++role)
        if (const QString name = GetIdentifyFieldName(role); !name.isEmpty())
            roles.emplace_back(name, role);
    std::sort(roles.begin(), roles.end());

    grid.SetColCount(2);
    grid.SetRowCount(long(roles.size()));
    grid.SetHeaderText(0, roleHeader);
    grid.SetHeaderText(1, fieldHeader);
    const int half = std::max(80, grid.viewport()->width() / 2 - 20);
    grid.SetColWidth(0, 1, half);
    for (std::size_t row = 0; row < roles.size(); ++row) {
        const auto &[name, role] = roles[row];
        grid.SetInnerText(0, long(row), name);
        std::vector<QString> suited;
        for (const SField &field : fields)
            if (IdentifyFieldAccepts(role, field.schema))
                suited.push_back(field.name);
        std::sort(suited.begin(), suited.end());
        std::vector<CGridComboDelegate::SItem> list{{kBlank, std::int32_t(kNoField), true},
                                                    {unmapped, std::int32_t(kUnmapped), true}};
        int selected = -1;
        const auto mapped = map.find(role);
        if (mapped != map.end() && mapped->second == kUnmapped)
            selected = 1;
        for (const QString &field : suited) {
            if (mapped != map.end() && names[mapped->second] == field)
                selected = int(list.size());
            list.push_back({field, std::int32_t(items[field]), true});
        }
        grid.SetInnerText(1, long(row), selected >= 0 ? list[std::size_t(selected)].text : QString());
        grid.Combo().SetComboCell(long(row), 1, std::move(list), selected);
    }
    RefillCombo(grid);
}

void CIdentifyFieldsDlg::SaveData(CRolePairs &result, CIdentifyFieldsGrid &grid,
                                  const CItemMap &items)
{
    result.clear();
    for (long row = 0; row < grid.GetRowCount(); ++row) {
        QString role, chosen;
        grid.GetInnerText(0, row, role);
        grid.GetInnerText(1, row, chosen);
        const auto item = items.find(chosen);
        if (chosen.isEmpty() || item == items.end())
            continue;
        result.emplace_back(GetIdentifyFieldID(role, 0), std::int32_t(item->second));
    }
    if (result.empty())
        result.emplace_back(0, std::int32_t(kNoField));
}

void CIdentifyFieldsDlg::RefillCombo(CIdentifyFieldsGrid &grid)
{
    const QString unmapped = text(kUnmappedText);
    std::multiset<QString> chosen;
    for (long row = 0; row < grid.GetRowCount(); ++row) {
        QString choice;
        grid.GetInnerText(1, row, choice);
        if (!choice.isEmpty() && choice != unmapped && choice != kBlank)
            chosen.insert(choice);
    }
    for (long row = 0; row < grid.GetRowCount(); ++row) {
        QString own;
        grid.GetInnerText(1, row, own);
        const auto *list = grid.Combo().Items(row, 1);
        if (!list)
            continue;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const QString &item = (*list)[i].text;
            const bool taken =
                item != unmapped && item != kBlank && item != own && chosen.count(item);
            grid.Combo().EnableItem(row, 1, int(i), !taken);
        }
    }
}

} // namespace kvx
