#include "Panovex/Find/FindReplaceMore.h"

#include "Corvalin/Model/DataUnknown.h"
#include "Panovex/Find/CommonSettings.h"
#include "Panovex/Find/FProcReplace.h"
#include "Panovex/Find/FindCallback.h"
#include "Panovex/Find/FindHolder.h"
#include "Panovex/Find/FindInfo.h"
#include "Panovex/Find/FindSettingsContainer.h"
#include "Panovex/Find/FindTexts.h"
#include "Panovex/Find/ReplaceSettings.h"
#include "Panovex/Find/WindowDisablerTrigger.h"
#include "Panovex/Find/WindowShowerTrigger.h"
#include "Panovex/Services/ProjectCharts.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace nsFind {

namespace {

QString fieldName(kvx::XChFieldDef *field)
{
    kvx::CDataUnknown *data = field ? static_cast<kvx::XObj *>(field)->AsDataUnknown() : nullptr;
    if (!data || !data->HasName())
        return {};
    kvx::XVariant text;
    data->GetDisplayName(text);
    return text.GetKind() == kvx::xvText ? text.GetText() : QString();
}

} // namespace

CFindReplaceMore::CFindReplaceMore(IFindSettingsContainer *container, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_field(new QComboBox(this))
    , m_blank(new QCheckBox(FindTexts::Text(FindTexts::kReplaceBlank), this))
    , m_wholeWord(new QCheckBox(FindTexts::Text(FindTexts::kWholeWord), this))
    , m_matchCase(new QCheckBox(FindTexts::Text(FindTexts::kMatchCase), this))
    , m_areas{new QRadioButton(FindTexts::Text(FindTexts::kEntireChart), this),
              new QRadioButton(FindTexts::Text(FindTexts::kActiveSubChart), this),
              new QRadioButton(FindTexts::Text(FindTexts::kSelection), this)}
{
    setObjectName(QStringLiteral("replaceMorePart"));
    m_field->setObjectName(QStringLiteral("replaceIn"));
    m_blank->setObjectName(QStringLiteral("replaceBlank"));
    m_wholeWord->setObjectName(QStringLiteral("wholeWord"));
    m_matchCase->setObjectName(QStringLiteral("matchCase"));
    m_areas[0]->setObjectName(QStringLiteral("areaEntireChart"));
    m_areas[1]->setObjectName(QStringLiteral("areaSubChart"));
    m_areas[2]->setObjectName(QStringLiteral("areaSelection"));
    auto *label = new QLabel(FindTexts::Text(FindTexts::kReplaceIn), this);
    label->setBuddy(m_field);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(label, 0, 0);
    grid->addWidget(m_field, 0, 1);
    grid->addWidget(m_blank, 1, 1);
    grid->addWidget(m_wholeWord, 2, 1);
    grid->addWidget(m_matchCase, 3, 1);
    auto *areas = new QVBoxLayout;
    for (QRadioButton *radio : m_areas)
        areas->addWidget(radio);
    grid->addLayout(areas, 1, 2, 3, 1);
    FillFields(nullptr);
    if (!m_container)
        return;
    CommonSettings &common = m_container->GetCommonSettings();
    ReplaceSettings &replace = m_container->GetReplaceSettings();
    connect(m_field, &QComboBox::activated, this, [this](int index) {
        if (index >= 0)
            m_container->GetReplaceSettings().Field.Set(m_field->itemData(index).toInt());
    });
    connect(m_blank, &QCheckBox::clicked, this, [this](bool on) {
        m_container->GetReplaceSettings().ReplaceBlank.Set(on ? 1 : 0);
    });
    connect(m_wholeWord, &QCheckBox::clicked, this, [this](bool on) {
        m_container->GetCommonSettings().WholeWord.Set(on ? 1 : 0);
    });
    connect(m_matchCase, &QCheckBox::clicked, this, [this](bool on) {
        m_container->GetCommonSettings().MatchCase.Set(on ? 1 : 0);
    });
    for (int area = 0; area < 3; ++area)
        connect(m_areas[area], &QRadioButton::clicked, this,
                [this, area] { m_container->GetReplaceSettings().SearchArea.Set(area); });

    m_binders.Make<Utils::WindowShowerTrigger<bool>>(true, this, &replace.ShowMore, false);
    m_binders.React(replace.Field, [this](const int &id) { selectField(id); });
    // Blank fields are replaced in one field only.
    m_binders.Make<Utils::WindowDisablerTrigger<int>>(-1, m_blank, &replace.Field, true);
    m_binders.React(replace.ReplaceBlank, [this](const int &on) { m_blank->setChecked(on == 1); });
    m_binders.React(common.WholeWord, [this](const int &on) { m_wholeWord->setChecked(on == 1); });
    m_binders.React(common.MatchCase, [this](const int &on) { m_matchCase->setChecked(on == 1); });
    m_binders.React(replace.SearchArea, [this](const int &area) {
        for (int at = 0; at < 3; ++at)
            m_areas[at]->setChecked(at == area);
    });
    // The Selection area needs boxes selected.
    m_binders.Make<Utils::WindowDisablerTrigger<int>>(0, m_areas[2], &replace.SelectionState,
                                                      true);
}

CFindReplaceMore::~CFindReplaceMore() = default;

void CFindReplaceMore::Unbind()
{
    m_binders.Clear();
}

QRadioButton *CFindReplaceMore::AreaRadio(int area) const
{
    return area >= 0 && area < 3 ? m_areas[area] : nullptr;
}

void CFindReplaceMore::selectField(int id)
{
    const int index = m_field->findData(id);
    m_field->setCurrentIndex(index >= 0 ? index : 0);
}

void CFindReplaceMore::FillFields(kvx::XProject *project)
{
    m_field->clear();
    m_field->addItem(FindTexts::Text(FindTexts::kAnyField), -1);
    kvx::XPtr<kvx::XIterator> list;
    if (auto *chartProject = dynamic_cast<kvx::XChProject *>(project))
        chartProject->GetFieldDefs(&list);
    for (const kvx::XPtr<kvx::XObj> &object : kvx::listedObjects(list.Get())) {
        kvx::XChFieldDef *field = object->AsFieldDef();
        const QString name = fieldName(field);
        if (!name.isEmpty() && CFProcReplace::IsReplaceable(field))
            m_field->addItem(name, static_cast<int>(field->GetId()));
    }
    if (m_container) {
        // A field the chart does not have is no field to replace in.
        ReplaceSettings &replace = m_container->GetReplaceSettings();
        if (m_field->findData(replace.Field.Value()) < 0)
            replace.Field.Set(-1);
        selectField(replace.Field.Value());
    }
}

void CFindReplaceMore::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    kvx::XProject *project = nullptr;
    if (auto *holder = m_container ? dynamic_cast<FindHolder *>(m_container->GetFindHolder())
                                   : nullptr)
        if (FindInfo *info = holder->ActiveFindInfo())
            project = info->GetCallback()->GetProject();
    FillFields(project);
}

} // namespace nsFind
