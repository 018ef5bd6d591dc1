#include "Panovex/Find/FindAdvancedFindDlg.h"

#include "Panovex/Find/AdvancedSettings.h"
#include "Panovex/Find/CommonSettings.h"
#include "Panovex/Find/FindAdvancedExpressionDlg.h"
#include "Panovex/Find/FindHolder.h"
#include "Panovex/Find/FindInfoSettings.h"
#include "Panovex/Find/FindSettingsContainer.h"
#include "Panovex/Find/FindTexts.h"
#include "Panovex/Find/SimpleControlRenamerHandler.h"
#include "Panovex/Find/SimpleValueChangeHandler.h"
#include "Panovex/Find/WindowDisablerTrigger.h"
#include "Panovex/Find/WindowShowerTrigger.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace nsFind {

using namespace Utils;

class CFindAdvancedFindDlg::AdvancedDataSetter final
    : public BaseDelegate<std::shared_ptr<FindInfoSettings>>
{
public:
    AdvancedDataSetter(nsProp::Property<std::shared_ptr<FindInfoSettings>> *current,
                       CFindAdvancedFindDlg *page)
        : BaseDelegate<std::shared_ptr<FindInfoSettings>>(current)
        , m_page(page)
    {
        if (current)
            OnChanging(current->Value(), current->Value());
    }
    bool OnChanging(const std::shared_ptr<FindInfoSettings> &,
                    const std::shared_ptr<FindInfoSettings> &newValue) override
    {
        for (CFindAdvancedExpressionDlg *row : m_page->m_rows)
            row->SetSettings(newValue);
        return true;
    }

private:
    CFindAdvancedFindDlg *m_page;
};

namespace {

QPushButton *pageButton(const QString &name, std::uint32_t text, QWidget *parent)
{
    auto *button = new QPushButton(FindTexts::Text(text), parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

} // namespace

CFindAdvancedFindDlg::CFindAdvancedFindDlg(IFindSettingsContainer *container, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_selectAll(new QRadioButton(FindTexts::Text(FindTexts::kSelectAll), this))
    , m_goToFirst(new QRadioButton(FindTexts::Text(FindTexts::kGoToFirst), this))
    , m_matchCase(new QCheckBox(FindTexts::Text(FindTexts::kMatchCase), this))
    , m_wholeWord(new QCheckBox(FindTexts::Text(FindTexts::kWholeWordOnly), this))
    , m_areas{new QRadioButton(FindTexts::Text(FindTexts::kEntireChart), this),
              new QRadioButton(FindTexts::Text(FindTexts::kActiveSubChartBelow), this),
              new QRadioButton(FindTexts::Text(FindTexts::kSelection), this)}
    , m_ok(pageButton(QStringLiteral("advancedDefault"), FindTexts::kFindAllButton, this))
    , m_standard(pageButton(QStringLiteral("advancedStandard"), FindTexts::kStandard, this))
    , m_cancel(pageButton(QStringLiteral("advancedCancel"), FindTexts::kCancel, this))
{
    setObjectName(QStringLiteral("advancedFindPage"));
    m_selectAll->setObjectName(QStringLiteral("advancedSelectAll"));
    m_goToFirst->setObjectName(QStringLiteral("advancedGoToFirst"));
    m_matchCase->setObjectName(QStringLiteral("advancedMatchCase"));
    m_wholeWord->setObjectName(QStringLiteral("advancedWholeWord"));
    m_areas[0]->setObjectName(QStringLiteral("advancedEntireChart"));
    m_areas[1]->setObjectName(QStringLiteral("advancedSubChart"));
    m_areas[2]->setObjectName(QStringLiteral("advancedSelection"));
    nsProp::Property<QString> *findWhat =
        m_container ? &m_container->GetCommonSettings().FindWhat : nullptr;

    // Two choices of their own: how the search goes, and where.
    auto *types = new QButtonGroup(this);
    types->addButton(m_selectAll);
    types->addButton(m_goToFirst);
    auto *areas = new QButtonGroup(this);
    for (QRadioButton *radio : m_areas)
        areas->addButton(radio);
    auto *layout = new QGridLayout(this);
    auto *headings = new QHBoxLayout;
    const std::pair<std::uint32_t, int> titles[] = {{FindTexts::kAndOrHeading, 1},
                                                    {FindTexts::kFieldNameHeading, 3},
                                                    {FindTexts::kComparisonHeading, 3},
                                                    {FindTexts::kContentsHeading, 3}};
    auto *rows = new QVBoxLayout;
    for (int index = 0; index < 4; ++index) {
        m_rows[index] = new CFindAdvancedExpressionDlg(index, index == 0 ? findWhat : nullptr, this);
        rows->addWidget(m_rows[index]);
    }
    QWidget *buddies[] = {m_rows[1]->AndOrCombo(), m_rows[0]->FieldCombo(),
                          m_rows[0]->ConditionCombo(), m_rows[0]->ContentsEdit()};
    for (int at = 0; at < 4; ++at) {
        auto *label = new QLabel(FindTexts::Text(titles[at].first), this);
        label->setBuddy(buddies[at]);
        headings->addWidget(label, titles[at].second);
    }
    layout->addLayout(headings, 0, 0, 1, 3);
    layout->addLayout(rows, 1, 0, 1, 3);
    auto *type = new QVBoxLayout;
    type->addWidget(m_selectAll);
    type->addWidget(m_goToFirst);
    type->addWidget(m_matchCase);
    type->addWidget(m_wholeWord);
    layout->addLayout(type, 2, 0);
    auto *area = new QVBoxLayout;
    for (QRadioButton *radio : m_areas)
        area->addWidget(radio);
    layout->addLayout(area, 2, 1);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_ok);
    buttons->addWidget(m_standard);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons, 2, 2);

    connect(m_ok, &QPushButton::clicked, this, [this] { search(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    if (!m_container)
        return;
    CommonSettings &common = m_container->GetCommonSettings();
    AdvancedSettings &advanced = m_container->GetAdvancedSettings();
    connect(m_standard, &QPushButton::clicked, this,
            [this] { m_container->GetCommonSettings().FindMode.Set(1); });
    connect(m_selectAll, &QRadioButton::clicked, this,
            [this] { m_container->GetCommonSettings().SearchType.Set(0); });
    connect(m_goToFirst, &QRadioButton::clicked, this,
            [this] { m_container->GetCommonSettings().SearchType.Set(1); });
    connect(m_matchCase, &QCheckBox::clicked, this, [this] {
        UpdateData(true);
        m_container->GetCommonSettings().MatchCase.Set(m_matchCaseOn);
    });
    connect(m_wholeWord, &QCheckBox::clicked, this, [this] {
        UpdateData(true);
        m_container->GetCommonSettings().WholeWord.Set(m_wholeWordOn);
    });
    for (int at = 0; at < 3; ++at)
        connect(m_areas[at], &QRadioButton::clicked, this, [this] {
            UpdateData(true);
            m_container->GetAdvancedSettings().SearchArea.Set(m_area);
        });

    m_binders.Make<WindowShowerTrigger<EFindMode>>(4, this, &common.FindMode, false);
    // The entire chart only when going to the first matching box.
    m_binders.Make<WindowDisablerTrigger<ESearchType>>(1, m_areas[0], &common.SearchType, false);
    m_binders.Make<SimpleValueChangeHandler<int, ESearchType>>(this, &m_searchType,
                                                                &common.SearchType);
    using Renamer = SimpleControlRenamerHandler<ESearchType>;
    m_binders.Make<Renamer>(0, this, m_ok->objectName(), FindTexts::kFindAllButton,
                            &common.SearchType);
    m_binders.Make<Renamer>(1, this, m_ok->objectName(), FindTexts::kFindNextButton,
                            &common.SearchType);
    m_binders.Make<SimpleValueChangeHandler<int, int>>(this, &m_wholeWordOn, &common.WholeWord);
    m_binders.Make<SimpleValueChangeHandler<int, int>>(this, &m_matchCaseOn, &common.MatchCase);
    m_binders.Make<SimpleValueChangeHandler<int, ESearchArea>>(this, &m_area,
                                                                &advanced.SearchArea);
    // The page shows the rows of the chart a search runs on.
    m_binders.React(common.FindMode, [this](const int &mode) {
        if (mode != 4)
            return;
        if (auto *holder = dynamic_cast<FindHolder *>(m_container->GetFindHolder()))
            holder->MakeActiveCurrent();
        m_rows[0]->FieldCombo()->setFocus(Qt::OtherFocusReason);
    });
    m_binders.Make<AdvancedDataSetter>(&common.FindInfoSettings, this);
    UpdateData(false);
}

CFindAdvancedFindDlg::~CFindAdvancedFindDlg()
{
    Unbind();
}

void CFindAdvancedFindDlg::Unbind()
{
    m_binders.Clear();
    for (CFindAdvancedExpressionDlg *row : m_rows)
        if (row)
            row->Unbind();
}

CFindAdvancedExpressionDlg *CFindAdvancedFindDlg::Row(int index) const
{
    return index >= 0 && index < 4 ? m_rows[index] : nullptr;
}

QRadioButton *CFindAdvancedFindDlg::AreaRadio(int area) const
{
    return area >= 0 && area < 3 ? m_areas[area] : nullptr;
}

bool CFindAdvancedFindDlg::UpdateData(bool save)
{
    if (save) {
        m_searchType = m_selectAll->isChecked() ? 0 : 1;
        m_matchCaseOn = m_matchCase->isChecked() ? 1 : 0;
        m_wholeWordOn = m_wholeWord->isChecked() ? 1 : 0;
        for (int at = 0; at < 3; ++at)
            if (m_areas[at]->isChecked())
                m_area = at;
        return true;
    }
    m_selectAll->setChecked(m_searchType == 0);
    m_goToFirst->setChecked(m_searchType == 1);
    m_matchCase->setChecked(m_matchCaseOn == 1);
    m_wholeWord->setChecked(m_wholeWordOn == 1);
    for (int at = 0; at < 3; ++at)
        m_areas[at]->setChecked(at == m_area);
    return true;
}

void CFindAdvancedFindDlg::search()
{
    if (m_container)
        if (IFindHolder *holder = m_container->GetFindHolder())
            holder->DoFind(IFindHolder::eFindNext);
}

void CFindAdvancedFindDlg::OnOK()
{
    search();
    OnCancel();
}

void CFindAdvancedFindDlg::OnCancel()
{
    if (m_container)
        m_container->GetCommonSettings().ShowUI.Set(false);
}

} // namespace nsFind
