#include "Stepmora/Pages/AdvancedChartProp.h"

#include "Platform/Prompter/Prompter.h"
#include "Stepmora/Sheets/XNewPropSheet.h"
#include "Stepmora/Texts/ChartSheetTexts.h"
#include "Stepmora/Texts/SheetTexts.h"
#include "Widgora/PropList/StdPropList.h"

#include <QtCore/QLocale>
#include <QtGui/QDoubleValidator>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace kvx {
namespace {

namespace ct = nmChartSheetText;

constexpr double kAdvancedMmPerInch = 25.4;

} // namespace

CAdvancedChartProp::CAdvancedChartProp(XProperty *property)
    : CXBasePropPage(kTemplateId, ct::chartSheetString(ct::kAdvancedPage))
    , m_inches(QLocale::system().measurementSystem() == QLocale::ImperialUSSystem)
{
    setObjectName(QStringLiteral("advancedChartPage"));
    SetTemplate(QSize(261, 191), ct::chartSheetString(ct::kAdvancedPage));
    if (auto *style = dynamic_cast<CChartStyle *>(property)) {
        m_stored = *style;
        m_edit = *style;
    }
    m_edit.m_members = 0;
}

CAdvancedChartProp::~CAdvancedChartProp() = default;

QWidget *CAdvancedChartProp::Control(int id) const
{
    return findChild<QWidget *>(QString::number(id));
}

void CAdvancedChartProp::OnInitDialog()
{
    CXBasePropPage::OnInitDialog();
    auto *grid = new QGridLayout(this);
    const auto check = [this](int id, std::uint32_t text) {
        auto *box = new QCheckBox(ct::chartSheetString(text), this);
        box->setObjectName(QString::number(id));
        return box;
    };
    m_collapse = check(idCollapse, ct::kEnableCollapse);
    m_uniform = check(idUniform, ct::kUniformSizing);
    m_maxWidth = check(idMaxWidth, ct::kMaxWidth);
    m_merge = check(idMerge, ct::kMergeCells);
    m_width = new QLineEdit(this);
    m_width->setObjectName(QString::number(idWidth));
    m_width->setValidator(new QDoubleValidator(-1e6, 1e6, 4, m_width));
    auto *unit = new QLabel(m_inches ? ct::chartSheetString(ct::kInchUnit)
                                     : nmSheetText::sheetString(nmSheetText::kMm),
                            this);
    unit->setObjectName(QString::number(idUnit));
    grid->addWidget(m_collapse, 0, 0, 1, 3);
    grid->addWidget(m_uniform, 1, 0, 1, 3);
    grid->addWidget(m_maxWidth, 2, 0);
    grid->addWidget(m_width, 2, 1);
    grid->addWidget(unit, 2, 2);
    grid->addWidget(m_merge, 3, 0, 1, 3);
    grid->setRowStretch(4, 1);

    m_collapse->setChecked(m_stored.m_collapseBranches != 0);
    m_uniform->setChecked(m_stored.m_uniformBoxSize != 0);
    if (!m_uniform->isChecked())
        m_edit.m_uniformMaxWidthOn = 0;
    m_maxWidth->setChecked(m_uniform->isChecked() && m_stored.m_uniformMaxWidthOn != 0);
    m_maxWidth->setEnabled(m_uniform->isChecked());
    m_width->setEnabled(m_maxWidth->isChecked());
    m_merge->setChecked(m_stored.m_mergeFields != 0);
    m_lastWidth = m_inches ? m_stored.m_uniformMaxWidth : m_stored.m_uniformMaxWidth * kAdvancedMmPerInch;
    m_width->setText(QLocale().toString(m_lastWidth, 'g', 6));

    connect(m_collapse, &QCheckBox::clicked, this, [this](bool on) {
        setDirty(true);
        m_edit.m_members |= CChartStyle::mCollapseBranches;
        m_edit.m_collapseBranches = on ? 1 : 0;
    });
    connect(m_uniform, &QCheckBox::clicked, this, [this] { OnUniform(); });
    connect(m_maxWidth, &QCheckBox::clicked, this, [this] { OnMaxWidth(); });
    connect(m_merge, &QCheckBox::clicked, this, [this](bool on) {
        setDirty(true);
        m_edit.m_members |= CChartStyle::mMergeFields;
        m_edit.m_mergeFields = on ? 1 : 0;
    });
    connect(m_width, &QLineEdit::textEdited, this, [this](const QString &text) {
        setDirty(true);
        m_edit.m_members |= CChartStyle::mUniformSize;
        const double shown = QLocale().toDouble(text);
        m_edit.m_uniformMaxWidth = m_inches ? shown : shown / kAdvancedMmPerInch;
    });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        if (old == m_width && isVisible() && !WidthAccepted(now))
            m_width->setFocus();
    });
}

bool CAdvancedChartProp::WidthAccepted(QWidget *next)
{
    CXNewPropSheet *sheet = getSheet();
    if (sheet && next == sheet->Control(CXNewPropSheet::kCancelId))
        return true;
    const double shown = QLocale().toDouble(m_width->text());
    if (shown > 0.0) {
        m_lastWidth = shown;
        return true;
    }
    if (next == m_maxWidth || next == m_uniform) {
        // Switching the width off: the last good width comes back.
        m_width->setText(QLocale().toString(m_lastWidth, 'g', 6));
        m_edit.m_uniformMaxWidth = m_inches ? m_lastWidth : m_lastWidth / kAdvancedMmPerInch;
        return true;
    }
    zt::platform::prompter().Message(this, ct::chartSheetString(ct::kWidthRefused),
                                     window()->windowTitle(), zt::platform::MB_OK,
                                     zt::platform::MB_ICONERROR);
    return false;
}

void CAdvancedChartProp::OnUniform()
{
    setDirty(true);
    const bool on = m_uniform->isChecked();
    m_edit.m_members |= CChartStyle::mUniformSize;
    m_edit.m_uniformBoxSize = on ? 1 : 0;
    if (on)
        zt::platform::prompter().Message(this, ct::chartSheetString(ct::kUniformWarning),
                                         window()->windowTitle(), zt::platform::MB_OK,
                                         zt::platform::MB_ICONWARNING);
    m_maxWidth->setEnabled(on);
    m_maxWidth->setChecked(false);
    m_edit.m_uniformMaxWidthOn = 0;
    m_width->setEnabled(false);
}

void CAdvancedChartProp::OnMaxWidth()
{
    setDirty(true);
    const bool on = m_maxWidth->isChecked();
    m_edit.m_members |= CChartStyle::mUniformSize;
    m_edit.m_uniformMaxWidthOn = on ? 1 : 0;
    m_width->setEnabled(on);
}

bool CAdvancedChartProp::collectProperties(CStdPropList &list)
{
    const std::int32_t members = m_edit.m_members & kMembers;
    if (!members)
        return true;
    if (auto *held = dynamic_cast<CChartStyle *>(list.Find(xpChartStyle))) {
        held->CopyMemberValues(m_edit, members);
        held->m_members |= members;
        return true;
    }
    XPropAuto<CChartStyleProp> style(0);
    static_cast<CChartStyle &>(style) = m_edit;
    style.m_members = members;
    list.StoreDuplicateOf(&style);
    return true;
}

int CAdvancedChartProp::ForcedScope() const
{
    return CXNewPropSheet::amEverySubChart;
}

} // namespace kvx
