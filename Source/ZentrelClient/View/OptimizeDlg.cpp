#include "ZentrelClient/View/OptimizeDlg.h"

#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XProped.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace kvx {

COptimizeDlg::COptimizeDlg(QWidget *parent)
    : CZTDialog(kTemplateId, parent)
    , m_pView(dynamic_cast<CZentrelView *>(parent))
{
    setWindowTitle(QStringLiteral("Optimize Branch Styles"));
    auto *column = new QVBoxLayout(this);
    const auto group = [this, column](const QString &title, QButtonGroup *&buttons,
                                      std::initializer_list<const char *> texts, int firstId) {
        auto *box = new QGroupBox(title, this);
        auto *rows = new QVBoxLayout(box);
        buttons = new QButtonGroup(this);
        int id = firstId;
        for (const char *text : texts) {
            auto *radio = new QRadioButton(QString::fromUtf8(text), box);
            radio->setObjectName(QString::number(id));
            buttons->addButton(radio, id - firstId);
            rows->addWidget(radio);
            ++id;
        }
        column->addWidget(box);
    };
    group(QStringLiteral("Optimization Style"), m_styles,
          {"&Auto", "&Wide", "&Stagger", "&Compact"}, kFirstStyle);
    group(QStringLiteral("Apply To"), m_scopes, {"&Entire Chart", "Ac&tive sub-chart"},
          kEntireChart);
    m_override = new QCheckBox(QStringLiteral("&Override sorting"), this);
    m_override->setObjectName(QString::number(kOverrideSorting));
    column->addWidget(m_override);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &COptimizeDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &COptimizeDlg::reject);
    column->addWidget(buttons);
    SetFlags(0);
}

COptimizeDlg::~COptimizeDlg() = default;

std::uint16_t COptimizeDlg::ChartFlags(CZentrelView *view)
{
    auto *chart = view && view->GetModel() ? dynamic_cast<XProped *>(view->GetXChart()) : nullptr;
    if (!chart)
        return 0;
    XPropAuto<CChartStyleProp> style(CChartStyle::mLayoutOptimisation);
    if (!chart->GetProp(false, &style))
        return 0;
    return std::uint16_t(style.m_layoutOptimisation);
}

void COptimizeDlg::SetFlags(std::uint16_t flags)
{
    if (QAbstractButton *style = m_styles->button(std::min(int(flags & 0xF), 3)))
        style->setChecked(true);
    m_scopes->button((flags & kActiveSubChartFlag) ? 1 : 0)->setChecked(true);
    m_override->setChecked((flags & kOverrideSortingFlag) != 0);
}

std::uint16_t COptimizeDlg::Flags() const
{
    return std::uint16_t(Style() | (Scope() == 1 ? kActiveSubChartFlag : 0) |
                         (OverrideSorting() ? kOverrideSortingFlag : 0));
}

int COptimizeDlg::Style() const
{
    return std::max(0, m_styles->checkedId());
}

int COptimizeDlg::Scope() const
{
    return std::max(0, m_scopes->checkedId());
}

bool COptimizeDlg::OverrideSorting() const
{
    return m_override->isChecked();
}

void COptimizeDlg::OnInitDialog()
{
    CZTDialog::OnInitDialog();
    SetFlags(ChartFlags(m_pView));
}

} // namespace kvx
