#include "ZentrelClient/Document/SplitDialog.h"

#include "Corvalin/SubCharts/SubChart.h"
#include "Panovex/Find/ProviderFieldDefs.h"
#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XProject.h"
#include "ZentrelClient/Document/ChartSplit.h"
#include "ZentrelClient/Document/SplitConditionDlg.h"
#include "ZentrelClient/Document/SplitInfo.h"
#include "ZentrelClient/Texts/ClientStrings.h"
#include "ZentrelClient/Texts/SplitTexts.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

namespace kvx {
namespace {

constexpr int kSplitDialogPictureType = 5;
constexpr int kSplitDialogFormulaKind = 3;
/// The type word of a title field.
constexpr int kSplitDialogTitleType = 0x601;

template <class T> T *splitNamed(T *widget, int id)
{
    widget->setObjectName(QString::number(id));
    return widget;
}

} // namespace

CSplitDialog::CSplitDialog(CSplitInfo *info, IConstantEdit *constants, QWidget *parent)
    : CZTDialog(kTemplateId, parent)
    , m_info(info)
    , m_constants(constants)
{
    setWindowTitle(splitString(nmSplitText::kCaption));
    auto *column = new QVBoxLayout(this);

    auto *rules = new QGroupBox(splitString(nmSplitText::kCreateLabel), this);
    auto *grid = new QGridLayout(rules);
    m_types = new QButtonGroup(this);
    const auto radio = [&](std::uint32_t text, int id, int type, int row) {
        auto *button = splitNamed(new QRadioButton(splitString(text), rules), id);
        m_types->addButton(button, type);
        grid->addWidget(button, row, 0);
    };
    radio(nmSplitText::kEvery, kEvery, CSplitInfo::stEveryLevels, 0);
    m_levels = splitNamed(new QComboBox(rules), kLevelCombo);
    grid->addWidget(m_levels, 0, 1);
    radio(nmSplitText::kUsingField, kUsingField, CSplitInfo::stFieldChanges, 1);
    m_splitFields = splitNamed(new QComboBox(rules), kSplitFieldCombo);
    grid->addWidget(m_splitFields, 1, 1);
    radio(nmSplitText::kAtLevel, kAtLevel, CSplitInfo::stListedLevels, 2);
    m_levelText = splitNamed(new QLineEdit(rules), kLevelEdit);
    grid->addWidget(m_levelText, 2, 1);
    m_levelHint = new QLabel(splitString(nmSplitText::kLevelHint), rules);
    grid->addWidget(m_levelHint, 3, 1);
    radio(nmSplitText::kCondition, kCondition, CSplitInfo::stLevelCondition, 4);
    m_defineCondition = splitNamed(new QPushButton(splitString(nmSplitText::kDefineCondition), rules),
                              kDefineCondition);
    grid->addWidget(m_defineCondition, 4, 1);
    m_branchCheck = splitNamed(new QCheckBox(splitString(nmSplitText::kBranchAtLeast), rules), kBranchCheck);
    grid->addWidget(m_branchCheck, 5, 0);
    auto *branchRow = new QHBoxLayout;
    m_branchEdit = splitNamed(new QSpinBox(rules), kBranchEdit);
    m_branchEdit->setRange(CSplitInfo::kLeastBranch, CSplitInfo::kMostBranch);
    branchRow->addWidget(m_branchEdit);
    branchRow->addWidget(new QLabel(splitString(nmSplitText::kOrMoreBoxes), rules));
    grid->addLayout(branchRow, 5, 1);
    column->addWidget(rules);

    auto *naming = new QGroupBox(splitString(nmSplitText::kNameLabel), this);
    auto *nameRow = new QHBoxLayout(naming);
    nameRow->addWidget(new QLabel(splitString(nmSplitText::kFromField), naming));
    m_names = splitNamed(new QComboBox(naming), kNameCombo);
    nameRow->addWidget(m_names, 1);
    column->addWidget(naming);

    auto *applying = new QGroupBox(splitString(nmSplitText::kApplyTo), this);
    auto *applyRow = new QHBoxLayout(applying);
    m_applies = new QButtonGroup(this);
    const auto apply = [&](std::uint32_t text, int id, int applyTo) {
        auto *button = splitNamed(new QRadioButton(splitString(text), applying), id);
        m_applies->addButton(button, applyTo);
        applyRow->addWidget(button);
    };
    apply(nmSplitText::kEntireChart, kEntireChart, CSplitInfo::atWholeChart);
    apply(nmSplitText::kActiveSubChart, kActiveSubChart, CSplitInfo::atSubChart);
    apply(nmSplitText::kSelection, kSelection, CSplitInfo::atSelection);
    column->addWidget(applying);

    m_showPanelCheck = splitNamed(new QCheckBox(splitString(nmSplitText::kShowPanel), this), kShowPanel);
    m_showPanelCheck->hide();
    column->addWidget(m_showPanelCheck);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &CSplitDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CSplitDialog::reject);
    column->addWidget(buttons);

    connect(m_types, &QButtonGroup::idClicked, this, [this](int type) {
        if (type == CSplitInfo::stFieldChanges)
            ArrangeComboFieldForTitle();
        EnDisAllElements();
    });
    connect(m_applies, &QButtonGroup::idClicked, this, [this](int id) { OnApplyToClicked(id); });
    connect(m_branchCheck, &QCheckBox::toggled, m_branchEdit, &QSpinBox::setEnabled);
    connect(m_defineCondition, &QPushButton::clicked, this, [this] { OnDefineCondition(); });
    connect(m_levelText, &QLineEdit::editingFinished, this, [this] { OnLevelEditDone(); });
    connect(m_splitFields, qOverload<int>(&QComboBox::activated), this,
            [this](int) { ArrangeComboFieldForTitle(); });

    // The settings' choices; a part that cannot be split falls back to the entire chart.
    int type = CSplitInfo::stEveryLevels;
    int applyTo = CSplitInfo::atWholeChart;
    if (m_info) {
        type = m_info->m_type;
        applyTo = m_info->m_applyTo;
        if ((applyTo == CSplitInfo::atSelection && !m_info->m_selectionExists) ||
            (applyTo == CSplitInfo::atSubChart && !m_info->m_activeSubChartExists)) {
            applyTo = CSplitInfo::atWholeChart;
            if (type == CSplitInfo::stNone)
                type = CSplitInfo::stEveryLevels;
        }
        m_condition = m_info->m_condition;
        m_levelText->setText(m_info->m_levelNumbers);
    }
    SetSplitType(type);
    SetApplyTo(applyTo);
    m_lastApplyTo = applyTo;
}

CSplitDialog::~CSplitDialog() = default;

XProject *CSplitDialog::Project() const
{
    auto *element =
        m_info ? dynamic_cast<XObject *>(static_cast<XObj *>(m_info->m_subChart.Get())) : nullptr;
    return element ? element->GetProject() : nullptr;
}

int CSplitDialog::SplitType() const
{
    return m_types->checkedId(); // none checked: -1, the selection's own rule
}

void CSplitDialog::SetSplitType(int type)
{
    if (QAbstractButton *button = m_types->button(type)) {
        button->setChecked(true);
        return;
    }
    // The selection's own rule checks none of the rules.
    m_types->setExclusive(false);
    for (QAbstractButton *button : m_types->buttons())
        button->setChecked(false);
    m_types->setExclusive(true);
}

int CSplitDialog::ApplyTo() const
{
    return std::max(0, m_applies->checkedId());
}

void CSplitDialog::SetApplyTo(int applyTo)
{
    if (QAbstractButton *button = m_applies->button(applyTo))
        button->setChecked(true);
}

void CSplitDialog::OnInitDialog()
{
    CZTDialog::OnInitDialog();
    if (XProject *project = Project()) {
        ReadPageData(project, m_info, m_names, m_splitFields);
        FillLevels();
    }
    EnDisAllElements();
    if (m_showPanelMode != 0) {
        m_showPanelCheck->show();
        m_showPanelCheck->setChecked(true);
        m_showPanelCheck->setEnabled(m_showPanelMode != 2);
    }
    m_branchEdit->setValue(m_info ? m_info->m_branchMinimum : CSplitInfo::kDefaultBranch);
    m_branchCheck->setChecked(m_info && m_info->m_branchMinimumEnabled);
    m_branchEdit->setEnabled(m_branchCheck->isChecked());
}

void CSplitDialog::ReadPageData(XProject *project, const CSplitInfo *info, QComboBox *names,
                                QComboBox *splits)
{
    if (!project || !names || !splits)
        return;
    int title = -1;
    XPtr<XIterator> definitions;
    if (auto *chartProject = dynamic_cast<XChProject *>(project))
        chartProject->GetFieldDefs(&definitions);
    for (XPtr<XObj> object; definitions && definitions->Next(object);) {
        XChFieldDef *field = object ? object->AsFieldDef() : nullptr;
        if (!field || field->GetKind() == kSplitDialogFormulaKind ||
            field->FieldType() == kSplitDialogPictureType)
            continue;
        const QString name = nsFind::CProviderFieldDefs::NameOf(field);
        if (name.isEmpty())
            continue;
        names->addItem(name);
        splits->addItem(name);
        if (field->TypeWord() == kSplitDialogTitleType)
            title = splits->count() - 1;
    }
    names->addItem(splitString(nmSplitText::kNumbered));
    if (splits->count() > 0) {
        int chosen = info ? splits->findText(info->m_fieldToSplit, Qt::MatchExactly) : -1;
        if (chosen < 0)
            chosen = title >= 0 ? title : 0;
        splits->setCurrentIndex(chosen);
    }
    int name = -1;
    if (!info || info->m_nameType != 0)
        name = info ? names->findText(info->m_nameFieldName, Qt::MatchExactly) : -1;
    else
        name = names->count() - 1;
    if (name < 0 && info && info->m_type == CSplitInfo::stFieldChanges)
        name = splits->currentIndex();
    names->setCurrentIndex(name < 0 ? 0 : name);
}

void CSplitDialog::ArrangeComboFieldForTitle()
{
    if (m_splitFields->currentIndex() >= 0)
        m_names->setCurrentIndex(m_splitFields->currentIndex());
}

void CSplitDialog::FillLevels()
{
    if (m_info && m_info->m_subChart) {
        const int remembered = m_levels->currentIndex();
        m_levels->clear();
        XChSubChart *counted = m_info->m_subChart.Get();
        if (ApplyTo() == CSplitInfo::atWholeChart) {
            CSubChart *own = CSubChart::Of(static_cast<XObj *>(counted));
            XPtr<XChSubChart> main;
            if (CChart *chart = own ? own->OwnerChart() : nullptr;
                chart && chart->GetChartSubChart(&main) && main)
                counted = main.Get();
        }
        const int levels = CChartSplit::LevelCount(counted);
        for (int level = 2; level < levels; ++level)
            m_levels->addItem(QString::number(level));
        const int every = m_info->m_everyLevels > 0 ? m_info->m_everyLevels : 2;
        int chosen = m_levels->findText(QString::number(every), Qt::MatchExactly);
        if (chosen < 0)
            chosen = m_levels->count() > 0 ? 0 : -1;
        if (remembered >= 0 && remembered != chosen && remembered < m_levels->count())
            chosen = remembered;
        m_levels->setCurrentIndex(chosen);
    }
    CheckLevelString(true);
}

bool CSplitDialog::CheckLevelString(bool correct)
{
    const QString text = m_levelText->text();
    std::vector<int> levels;
    CSplitInfo::GetLevels(levels, text);
    std::vector<int> offered;
    for (int level : levels)
        if (m_levels->findText(QString::number(level), Qt::MatchExactly) >= 0)
            offered.push_back(level);
    QString corrected = CSplitInfo::SetLevels(offered);
    if (corrected.isEmpty() && m_levels->count() > 0)
        corrected = m_levels->itemText(0);
    QString typed = text;
    typed.replace(QLatin1Char(','), QLatin1Char(';'));
    if (corrected == typed)
        return true;
    if (correct)
        m_levelText->setText(corrected);
    return false;
}

void CSplitDialog::OnLevelEditDone()
{
    QString text = m_levelText->text();
    const auto trimmable = [](QChar c) { return c.isSpace() || c == QLatin1Char(';'); };
    while (!text.isEmpty() && trimmable(text.front()))
        text.remove(0, 1);
    while (!text.isEmpty() && trimmable(text.back()))
        text.chop(1);
    m_levelText->setText(text);
    if (SplitType() == CSplitInfo::stListedLevels && !CheckLevelString(false))
        zt::platform::numberedMessage(nmSplitText::kInvalidLevels, this, splitString(nmSplitText::kInvalidLevels),
                                      clientString(nmClientText::kAppTitle),
                                      zt::platform::MB_OK, zt::platform::MB_ICONERROR);
}

void CSplitDialog::OnApplyToClicked(int applyTo)
{
    if (m_lastApplyTo != applyTo && applyTo != CSplitInfo::atSelection)
        FillLevels();
    m_lastApplyTo = applyTo;
    EnDisAllElements();
}

void CSplitDialog::EnDisAllElements()
{
    const bool selection = m_info && m_info->m_selectionExists;
    const bool subChart = !m_info || m_info->m_activeSubChartExists;
    m_applies->button(CSplitInfo::atSelection)->setEnabled(selection);
    m_applies->button(CSplitInfo::atSubChart)->setEnabled(subChart);
    int applyTo = ApplyTo();
    if ((applyTo == CSplitInfo::atSelection && !selection) ||
        (applyTo == CSplitInfo::atSubChart && !subChart)) {
        applyTo = CSplitInfo::atWholeChart;
        SetApplyTo(applyTo);
    }
    int type = SplitType();
    if (applyTo != CSplitInfo::atSelection && type == CSplitInfo::stNone)
        type = CSplitInfo::stEveryLevels;
    if (type == CSplitInfo::stEveryLevels && m_levels->count() == 0)
        type = CSplitInfo::stLevelCondition;
    if (type == CSplitInfo::stFieldChanges && m_splitFields->count() == 0)
        type = CSplitInfo::stEveryLevels;
    if (type == CSplitInfo::stEveryLevels && m_levels->count() == 0)
        type = CSplitInfo::stLevelCondition;
    SetSplitType(type);
    const bool rules = applyTo != CSplitInfo::atSelection;
    m_types->button(CSplitInfo::stEveryLevels)->setEnabled(rules && m_levels->count() > 0);
    m_levels->setEnabled(rules && type == CSplitInfo::stEveryLevels);
    m_types->button(CSplitInfo::stFieldChanges)->setEnabled(rules && m_splitFields->count() > 0);
    m_splitFields->setEnabled(rules && type == CSplitInfo::stFieldChanges);
    m_types->button(CSplitInfo::stListedLevels)->setEnabled(rules);
    m_levelText->setEnabled(rules && type == CSplitInfo::stListedLevels);
    m_levelHint->setEnabled(rules && type == CSplitInfo::stListedLevels);
    m_types->button(CSplitInfo::stLevelCondition)->setEnabled(rules);
    m_defineCondition->setEnabled(rules && type == CSplitInfo::stLevelCondition);
    m_ok->setEnabled(!(type == CSplitInfo::stLevelCondition && rules && !m_condition));
}

void CSplitDialog::OnDefineCondition()
{
    CSplitConditionDlg dialog(Project(), m_condition, m_constants, this);
    if (zt::platform::prompter().RunModal(&dialog) == QDialog::Accepted)
        EnDisAllElements();
}

void CSplitDialog::accept()
{
    if (!m_info) {
        CZTDialog::accept();
        return;
    }
    const int namingIndex = m_names->currentIndex();
    if (namingIndex < 0 || namingIndex == m_names->count() - 1) {
        m_info->m_nameType = 0;
        m_info->m_nameFieldName.clear();
    } else {
        m_info->m_nameType = 1;
        m_info->m_nameFieldName = m_names->itemText(namingIndex);
    }
    const int applyTo = ApplyTo();
    m_info->m_applyTo = applyTo;
    if (applyTo == CSplitInfo::atSelection) {
        m_info->m_type = CSplitInfo::stNone;
    } else {
        const int type = SplitType();
        if (type == CSplitInfo::stListedLevels && !CheckLevelString(true)) {
            m_levelText->setFocus();
            return;
        }
        m_info->m_type = type;
        m_info->m_condition = m_condition;
        m_info->m_levelNumbers = m_levelText->text();
        if (type == CSplitInfo::stFieldChanges && m_splitFields->currentIndex() >= 0)
            m_info->m_fieldToSplit = m_splitFields->currentText();
        if (type == CSplitInfo::stEveryLevels && m_levels->currentIndex() >= 0)
            m_info->m_everyLevels = m_levels->currentText().toInt();
        CSubChart *own = CSubChart::Of(static_cast<XObj *>(m_info->m_subChart.Get()));
        CChart *chart = own ? own->OwnerChart() : nullptr;
        if (chart && applyTo == CSplitInfo::atWholeChart) {
            XPtr<XChSubChart> main;
            if (chart->GetChartSubChart(&main) && main)
                m_info->m_subChart = main;
        } else if (chart && applyTo == CSplitInfo::atSubChart) {
            m_info->m_everyLevels =
                std::min(m_info->m_everyLevels, CChartSplit::LevelCount(m_info->m_subChart.Get()));
        }
    }
    m_info->m_branchMinimum = m_branchEdit->value();
    m_info->m_branchMinimumEnabled = m_branchCheck->isChecked();
    m_info->ResolveFields(Project());
    m_info->SaveCoreSettings();
    m_showPanel = m_showPanelCheck->isChecked();
    CZTDialog::accept();
}

} // namespace kvx
