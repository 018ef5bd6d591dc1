#include "Panovex/Dialogs/DateFormatDlg.h"

#include "Panovex/Resources/PanovexResources.h"
#include "Platform/Prompter/Prompter.h"
#include "Platform/StringTable/StringTable.h"
#include "Tessarin/AutoText/ZTDateTimeFormats.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>

namespace kvx {

namespace {

const zt::platform::StringTableRegistration dateFormatDlgTexts("Panovex",
                                                                {{3106, "Format Date"}});

constexpr unsigned short kDateIdBits = 0x7F;
constexpr int kTimeShift = 7;

template <typename T> T *dateFormatDlgControl(QWidget *parent, int id)
{
    auto *control = new T(parent);
    control->setObjectName(QString::number(id));
    return control;
}

} // namespace

CDateFormatDlg::CDateFormatDlg(unsigned short flags, QWidget *parent)
    : CZTDialog(kTemplateId, parent)
    , m_flags(flags)
{
    setWindowTitle(panovexString(kTemplateId));
    m_dateList = dateFormatDlgControl<QListWidget>(this, kDateList);
    m_timeList = dateFormatDlgControl<QListWidget>(this, kTimeList);
    m_includeTime = dateFormatDlgControl<QCheckBox>(this, kIncludeTimeBox);
    m_includeTime->setText(QStringLiteral("&Include time"));
    m_includePrefix = dateFormatDlgControl<QCheckBox>(this, kIncludePrefixBox);
    m_includePrefix->setText(QStringLiteral("Include &prefix"));
    auto *dateLabel = new QLabel(QStringLiteral("&Date Format:"), this);
    dateLabel->setBuddy(m_dateList);
    auto *timeLabel = new QLabel(QStringLiteral("&Time Format:"), this);
    timeLabel->setBuddy(m_timeList);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDateFormatDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDateFormatDlg::reject);
    connect(m_includeTime, &QCheckBox::toggled, m_timeList, &QWidget::setEnabled);

    auto *grid = new QGridLayout(this);
    grid->addWidget(dateLabel, 0, 0);
    grid->addWidget(timeLabel, 0, 1);
    grid->addWidget(m_dateList, 1, 0);
    grid->addWidget(m_timeList, 1, 1);
    grid->addWidget(m_includeTime, 2, 0);
    grid->addWidget(m_includePrefix, 3, 0);
    grid->addWidget(buttons, 4, 0, 1, 2);
}

CDateFormatDlg::~CDateFormatDlg() = default;

void CDateFormatDlg::OnInitDialog()
{
    CZTDialog::OnInitDialog();
    const CZTDateTimeFormats &formats = CZTDateTimeFormats::GetDateTimeFormats();
    m_dateList->clear();
    m_dateList->addItems(formats.DateFormatSamples());
    m_timeList->clear();
    m_timeList->addItems(formats.TimeFormatSamples());

    int dateId = m_flags & kDateIdBits;
    if (dateId >= formats.GetDateFormatsCount())
        dateId = 0;
    int timeIndex = (m_flags >> kTimeShift) & kDateIdBits;
    if (timeIndex >= formats.GetTimeFormatsCount())
        timeIndex = 0;
    m_dateList->setCurrentRow(formats.GetDateOrderNumberByID(dateId));
    m_timeList->setCurrentRow(timeIndex);
    m_includePrefix->setChecked((m_flags & kIncludePrefix) != 0);
    const bool withTime = (m_flags & kIncludeTime) != 0;
    m_includeTime->setChecked(withTime);
    m_timeList->setEnabled(withTime);
}

void CDateFormatDlg::accept()
{
    const CZTDateTimeFormats &formats = CZTDateTimeFormats::GetDateTimeFormats();
    const int dateId = formats.GetDateIDByOrderNumber(std::max(0, m_dateList->currentRow()));
    const int timeIndex = std::max(0, m_timeList->currentRow());
    unsigned int flags = (unsigned(timeIndex) << kTimeShift) | unsigned(dateId);
    if (m_includeTime->isChecked())
        flags |= kIncludeTime;
    if (m_includePrefix->isChecked())
        flags |= kIncludePrefix;
    m_flags = static_cast<unsigned short>(flags);
    CZTDialog::accept();
}

bool ShowDateFormatDialog(unsigned short &flags)
{
    CDateFormatDlg dialog(flags);
    if (zt::platform::prompter().RunModal(&dialog) != QDialog::Accepted)
        return false;
    flags = dialog.Flags();
    return true;
}

} // namespace kvx
