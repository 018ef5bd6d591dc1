#include "Widgora/ReportWizard/RepRangePg.h"

#include "Panovex/PageSetup/PageSetupSpin.h"
#include "Platform/Prompter/Prompter.h"
#include "Tessarin/Services/ReportWrap.h"
#include "Widgora/Texts/ReportPagesTexts.h"
#include "Widgora/Texts/ReportWizardTexts.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace kvx {

using namespace nmReportPagesText;

namespace {

int clampCount(int count)
{
    return std::clamp(count, CRepRangePg::kMinCount, CRepRangePg::kMaxCount);
}

int upOf(std::int32_t word)
{
    return std::int16_t(std::uint32_t(word) >> 16);
}

int downOf(std::int32_t word)
{
    return std::int16_t(std::uint32_t(word) & 0xFFFFu);
}

QString caption()
{
    return nmReportWizardText::reportWizardString(nmReportWizardText::kCaption);
}

} // namespace

CRepRangePg::CRepRangePg(CReportWrap &report, XProject *project)
    : CExtPropertyPage(kTemplateId,
                       nmReportWizardText::reportWizardString(nmReportWizardText::kRangeTab))
    , m_report(report)
    , m_project(project)
{
    SetTemplate(QSize(320, 200),
                nmReportWizardText::reportWizardString(nmReportWizardText::kRangeTab));
}

CRepRangePg::~CRepRangePg() = default;

const std::array<CRepRangePg::SOption, 8> &CRepRangePg::Options()
{
    static const std::array<SOption, 8> options{{
        {kTopOfChartId, true, kTopOfChart, -1},
        {kTopSelfId, true, kSelf, -1},
        {kTopUpId, true, kLevelsUp, kTopUp},
        {kTopDownId, true, kLevelsDown, kTopDown},
        {kBottomOfChartId, false, kBottomOfChart, -1},
        {kBottomSelfId, false, kSelf, -1},
        {kBottomUpId, false, kLevelsUp, kBottomUp},
        {kBottomDownId, false, kLevelsDown, kBottomDown},
    }};
    return options;
}

void CRepRangePg::BuildControls()
{
    // The texts' names are qualified: the page's own kinds bear two of them.
    namespace T = nmReportPagesText;
    const std::uint32_t texts[8] = {T::kTopOfChart,     T::kTopSelf,    T::kTopLevelUp,
                                    T::kTopLevelDown,   T::kBottomOfChart, T::kBottomSelf,
                                    T::kBottomLevelUp,  T::kBottomLevelDown};
    const unsigned editIds[4] = {kTopUpEditId, kTopDownEditId, kBottomUpEditId, kBottomDownEditId};
    const unsigned spinIds[4] = {kTopUpSpinId, kTopDownSpinId, kBottomUpSpinId, kBottomDownSpinId};
    auto *column = new QVBoxLayout(this);
    column->addWidget(new QLabel(reportPagesString(kRangeNarrative), this));
    auto *sides = new QHBoxLayout;
    column->addLayout(sides);
    QGroupBox *boxes[2] = {new QGroupBox(reportPagesString(kRangeTop), this),
                           new QGroupBox(reportPagesString(kRangeBottom), this)};
    QGridLayout *grids[2] = {new QGridLayout(boxes[0]), new QGridLayout(boxes[1])};
    int rows[2] = {0, 0};
    const auto *digits = new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]*")), this);
    for (std::size_t i = 0; i < Options().size(); ++i) {
        const SOption &option = Options()[i];
        const int side = option.top ? 0 : 1;
        auto *radio = new QRadioButton(reportPagesString(texts[i]), boxes[side]);
        radio->setObjectName(QString::number(option.id));
        m_radios[i] = radio;
        grids[side]->addWidget(radio, rows[side], 0);
        if (option.count >= 0) {
            auto *edit = new QLineEdit(boxes[side]);
            edit->setObjectName(QString::number(editIds[option.count]));
            edit->setValidator(digits);
            edit->setMaxLength(5);
            edit->setMaximumWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 6);
            auto *spin = new CPageSetupSpin(boxes[side]);
            spin->setObjectName(QString::number(spinIds[option.count]));
            const int count = option.count;
            spin->SetOnDelta([this, count](int delta) { Step(count, -delta); });
            m_edits[std::size_t(option.count)] = edit;
            m_spins[std::size_t(option.count)] = spin;
            grids[side]->addWidget(edit, rows[side], 1);
            grids[side]->addWidget(spin, rows[side], 2);
        }
        ++rows[side];
        connect(radio, &QRadioButton::clicked, this,
                [this, id = option.id, top = option.top] { ApplyRangeChoice(id, top); });
    }
    for (int side = 0; side < 2; ++side) {
        grids[side]->setColumnStretch(3, 1);
        grids[side]->setRowStretch(rows[side], 1);
        sides->addWidget(boxes[side]);
    }
    m_peers = new QCheckBox(reportPagesString(kIncludePeers), this);
    m_peers->setObjectName(QString::number(kIncludePeersId));
    column->addWidget(m_peers);
    column->addStretch(1);
}

void CRepRangePg::OnInitDialog()
{
    CExtPropertyPage::OnInitDialog();
    BuildControls();
    const auto topRadio = [](std::int32_t kind) {
        switch (kind) {
        case kTopOfChart: return kTopOfChartId;
        case kLevelsUp: return kTopUpId;
        case kLevelsDown: return kTopDownId;
        default: return kTopSelfId;
        }
    };
    const auto bottomRadio = [](std::int32_t kind) {
        switch (kind) {
        case kLevelsUp: return kBottomUpId;
        case kLevelsDown: return kBottomDownId;
        case kBottomOfChart: return kBottomOfChartId;
        default: return kBottomSelfId;
        }
    };
    ApplyRangeChoice(topRadio(m_report.m_highRange), true);
    m_counts[kTopUp] = clampCount(upOf(m_report.m_highLevel));
    m_counts[kTopDown] = clampCount(downOf(m_report.m_highLevel));
    m_counts[kBottomUp] = clampCount(upOf(m_report.m_lowLevel));
    m_counts[kBottomDown] = clampCount(downOf(m_report.m_lowLevel));
    m_includePeers = m_report.m_includePeers != 0;
    WriteControls();
    ApplyRangeChoice(bottomRadio(m_report.m_lowRange), false);
}

bool CRepRangePg::ReadControls(bool validate)
{
    if (!m_peers)
        return true;
    std::array<int, 4> counts = m_counts;
    for (std::size_t i = 0; i < m_edits.size(); ++i) {
        bool number = false;
        const int value = m_edits[i]->text().toInt(&number);
        if (number && value >= kMinCount && value <= kMaxCount) {
            counts[i] = value;
            continue;
        }
        if (!validate) {
            if (number)
                counts[i] = value;
            continue;
        }
        zt::platform::prompter().Message(
            this, reportPagesString(kCountOutOfRange).arg(kMinCount).arg(kMaxCount), caption(),
            zt::platform::MB_OK, zt::platform::MB_ICONWARNING);
        m_edits[i]->setFocus(Qt::OtherFocusReason);
        m_edits[i]->selectAll();
        return false;
    }
    m_counts = counts;
    for (std::size_t i = 0; i < Options().size(); ++i)
        if (m_radios[i]->isChecked())
            (Options()[i].top ? m_topKind : m_bottomKind) = Options()[i].kind;
    m_includePeers = m_peers->isChecked();
    return true;
}

void CRepRangePg::WriteControls()
{
    if (!m_peers)
        return;
    for (std::size_t i = 0; i < m_edits.size(); ++i)
        m_edits[i]->setText(QString::number(m_counts[i]));
    for (std::size_t i = 0; i < Options().size(); ++i) {
        const SOption &option = Options()[i];
        m_radios[i]->setChecked((option.top ? m_topKind : m_bottomKind) == option.kind);
    }
    m_peers->setChecked(m_includePeers);
}

void CRepRangePg::ApplyRangeChoice(unsigned id, bool top)
{
    if (!m_peers)
        return;
    ReadControls(false);
    for (const SOption &option : Options())
        if (option.id == id)
            (top ? m_topKind : m_bottomKind) = option.kind;
    for (const SOption &option : Options()) {
        if (option.count < 0)
            continue;
        QLineEdit *edit = m_edits[std::size_t(option.count)];
        CPageSetupSpin *spin = m_spins[std::size_t(option.count)];
        if (option.id == id) {
            edit->setEnabled(true);
            spin->setEnabled(true);
        } else if (option.top == top && edit->isEnabled()) {
            m_counts[std::size_t(option.count)] = clampCount(m_counts[std::size_t(option.count)]);
            WriteControls();
            edit->setEnabled(false);
            spin->setEnabled(false);
        }
    }
    WriteControls();
}

void CRepRangePg::Step(int count, int delta)
{
    QLineEdit *edit = m_edits[std::size_t(count)];
    bool number = false;
    const int value = edit->text().toInt(&number);
    edit->setText(QString::number(clampCount((number ? value : kMinCount) + delta)));
}

std::int32_t CRepRangePg::Packed(int up, int down)
{
    return std::int32_t(std::uint32_t(std::uint16_t(up)) << 16 | std::uint16_t(down));
}

bool CRepRangePg::IsValidRange(const CReportWrap &report)
{
    const std::int32_t top = report.m_highRange;
    const std::int32_t bottom = report.m_lowRange;
    if (bottom == kSelf && top == kLevelsDown)
        return false;
    if (bottom == kLevelsUp &&
        !(top == kTopOfChart ||
          (top == kLevelsUp && upOf(report.m_highLevel) > upOf(report.m_lowLevel))))
        return false;
    if (bottom == kLevelsDown && top == kLevelsDown &&
        !(downOf(report.m_highLevel) < downOf(report.m_lowLevel)))
        return false;
    return true;
}

bool CRepRangePg::StoreToReport()
{
    if (!m_peers)
        return true;
    if (!ReadControls(true))
        return false;
    if (std::uint8_t(m_includePeers) != m_report.m_includePeers) {
        m_report.m_includePeers = m_includePeers ? 1 : 0;
        m_report.m_members |= CReportStyle::mTotals;
    }
    const std::int32_t top = Packed(m_counts[kTopUp], m_counts[kTopDown]);
    if (m_topKind != m_report.m_highRange || top != m_report.m_highLevel) {
        m_report.m_highRange = m_topKind;
        m_report.m_highLevel = top;
        m_report.m_members |= CReportStyle::mHighBound;
    }
    const std::int32_t bottom = Packed(m_counts[kBottomUp], m_counts[kBottomDown]);
    if (m_bottomKind != m_report.m_lowRange || bottom != m_report.m_lowLevel) {
        m_report.m_lowRange = m_bottomKind;
        m_report.m_lowLevel = bottom;
        m_report.m_members |= CReportStyle::mLowBound;
    }
    if (IsValidRange(m_report))
        return true;
    zt::platform::numberedMessage(kRangeRefused, this, reportPagesString(kRangeRefused),
                                  caption(), zt::platform::MB_OK, zt::platform::MB_ICONNONE);
    return false;
}

int CRepRangePg::OnKillActive()
{
    return StoreToReport() ? CExtPropertyPage::OnKillActive() : 1;
}

} // namespace kvx
