#include "ZentrelClient/App/OptionsMainPage.h"

#include "Panovex/Themes/OfficeTheme.h"
#include "Smorvale/Model/XIFHolder.h"
#include "ZentrelClient/App/OfficeAddins.h"
#include "ZentrelClient/App/ZTOptions.h"
#include "ZentrelClient/Texts/OptionsTexts.h"

#include <QtCore/QEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

namespace kvx {
namespace {

using namespace nmOptionsText;

template <class W> W *mainNamed(W *widget, unsigned id)
{
    widget->setObjectName(QString::number(id));
    return widget;
}

} // namespace

COptionsMainPropPage::COptionsMainPropPage(CZTOptions &options, XChartApp *app)
    : CExtPropertyPage(kTemplateId, optionsString(kPreferencesPage)),
      m_options(options),
      m_app(app),
      m_bOpenLast(options.IsOpenLastProjectOnStart()),
      m_bOptimize(options.GetOptimizeLayoutMode()),
      m_bLaunchAnother(options.GetLaunchAnotherProcess())
{
    SetTemplate(QSize(300, 230), optionsString(kPreferencesPage));
}

int COptionsMainPropPage::ClampRecentCount(const QString &text)
{
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    if (end < trimmed.size() && trimmed[end] == QLatin1Char('-'))
        ++end;
    while (end < trimmed.size() && trimmed[end].isDigit())
        ++end;
    bool ok = false;
    const qlonglong value = trimmed.left(end).toLongLong(&ok);
    return int(qBound<qlonglong>(1, ok ? value : 1, qlonglong(CZTOptions::kMaxRecentListCount)));
}

void COptionsMainPropPage::OnInitDialog()
{
    CExtPropertyPage::OnInitDialog();
    auto *layout = new QVBoxLayout(this);
    auto *start = new QGroupBox(optionsString(kStartGroup), this);
    auto *startLayout = new QVBoxLayout(start);
    m_openLast = mainNamed(new QCheckBox(optionsString(kOpenLastProject), start), kOpenLastId);
    startLayout->addWidget(m_openLast);
    layout->addWidget(start);

    auto *format = new QGroupBox(optionsString(kFormatGroup), this);
    auto *formatLayout = new QFormLayout(format);
    m_optimize = mainNamed(new QCheckBox(optionsString(kOptimizeLayout), format), kOptimizeId);
    formatLayout->addRow(m_optimize);
    auto *recentRow = new QHBoxLayout;
    m_recent = mainNamed(new QComboBox(format), kRecentId);
    m_recent->setEditable(true);
    m_recent->setInsertPolicy(QComboBox::NoInsert);
    recentRow->addWidget(m_recent);
    recentRow->addWidget(new QLabel(optionsString(kEntries), format));
    recentRow->addStretch(1);
    auto *recentLabel = new QLabel(optionsString(kRecentList), format);
    recentLabel->setBuddy(m_recent);
    formatLayout->addRow(recentLabel, recentRow);
    m_scheme = mainNamed(new QComboBox(format), kSchemeId);
    formatLayout->addRow(optionsString(kColorScheme), m_scheme);
    m_userName = mainNamed(new QLineEdit(format), kUserNameId);
    formatLayout->addRow(optionsString(kUserName), m_userName);
    layout->addWidget(format);

    // The office switches: hidden and disabled, filled and read back all the same.
    auto *office = new QGroupBox(optionsString(kOfficeGroup), this);
    auto *officeLayout = new QVBoxLayout(office);
    for (int app = 0; app < COfficeAddins::kApps; ++app) {
        m_office[std::size_t(app)] = mainNamed(
            new QCheckBox(optionsString(kOfficeWord + std::uint32_t(app)), office),
            kWordId + unsigned(app));
        officeLayout->addWidget(m_office[std::size_t(app)]);
    }
    m_orgChart = mainNamed(new QCheckBox(optionsString(kOrgChartTakeOver), office), kOrgChartId);
    m_fixedWidths =
        mainNamed(new QCheckBox(optionsString(kFixedWidths), office), kFixedWidthsId);
    officeLayout->addWidget(m_orgChart);
    officeLayout->addWidget(m_fixedWidths);
    officeLayout->addWidget(new QLabel(optionsString(kOfficeNote), office));
    office->setEnabled(false);
    office->hide();
    layout->addWidget(office);
    layout->addStretch(1);

    for (int count = 1; count <= CZTOptions::kMaxRecentListCount; ++count)
        m_recent->addItem(QString::number(count));
    const int count = m_options.GetRecentListCount();
    m_recent->setCurrentIndex(m_recent->findText(QString::number(count)));
    m_recent->setEditText(QString::number(count));
    m_recent->installEventFilter(this);
    if (m_recent->lineEdit())
        m_recent->lineEdit()->installEventFilter(this);

    COfficeAddins::ReadOfficeAddinSettings(m_options);
    for (int app = 0; app < COfficeAddins::kApps; ++app)
        m_office[std::size_t(app)]->setChecked(m_options.GetOfficeAddin(app));
    m_fixedWidths->setChecked(m_options.GetFixedWidths());
    m_orgChart->setChecked(m_options.GetCntrlMSOrgChart());

    for (int style = 0; style < nmZTUI::kOfficeThemeCount; ++style)
        m_scheme->addItem(nmZTUI::GetUIThemeName(style), style);
    m_scheme->setCurrentIndex(m_scheme->findData(m_options.GetUIStyle()));
    m_openLast->setChecked(m_bOpenLast);
    m_optimize->setChecked(m_bOptimize);

    QString user;
    if (XUserInfo *users = m_app ? m_app->getUserInfo() : nullptr)
        users->CurrentUser(user);
    m_userName->setMaxLength(kMaxUserName);
    m_userName->setText(user);
}

bool COptionsMainPropPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut &&
        (watched == m_recent || (m_recent && watched == m_recent->lineEdit())))
        TidyRecentCount();
    return CExtPropertyPage::eventFilter(watched, event);
}

int COptionsMainPropPage::TidyRecentCount()
{
    const int count = ClampRecentCount(m_recent->currentText());
    m_recent->setEditText(QString::number(count));
    return count;
}

int COptionsMainPropPage::OnApply()
{
    m_bOpenLast = m_openLast->isChecked();
    m_bOptimize = m_optimize->isChecked();
    m_options.HoldSaving(true);
    m_options.SetPreventOpenDocument(!m_bOpenLast);
    m_options.SetFieldDragDropInSelectMode(false);
    m_options.SetFieldDragDropInFieldsMode(false);
    m_options.SetOptimizeLayoutMode(m_bOptimize);
    m_options.SetLocalResources(true);
    m_options.HoldSaving(false);
    m_options.SetGoToSelectOnInsert(true);
    m_options.SetLaunchAnotherProcess(m_bLaunchAnother);
    for (int app = 0; app < COfficeAddins::kApps; ++app)
        m_options.SetOfficeAddin(app, m_office[std::size_t(app)]->isChecked());
    m_options.SetCntrlMSOrgChart(m_orgChart->isChecked());
    m_options.SetFixedWidths(m_fixedWidths->isChecked());
    COfficeAddins::ApplyOfficeAddinSettings(m_options);
    m_options.SetRecentListCount(TidyRecentCount());
    if (m_scheme->currentIndex() >= 0)
        m_options.SetUIStyle(m_scheme->currentData().toInt());
    if (XUserInfo *users = m_app ? m_app->getUserInfo() : nullptr)
        users->ChangeUser(m_userName->text().trimmed());
    return 0;
}

} // namespace kvx
