#include "Stepmora/Pages/XLineFmtPg.h"

#include "Stepmora/Sheets/XNewPropSheet.h"
#include "Stepmora/Texts/SheetTexts.h"
#include "Widgora/Pickers/ColorPicker.h"
#include "Widgora/Pickers/ColorRef.h"
#include "Widgora/Pickers/LineArrowPicker.h"
#include "Widgora/Pickers/LineStylePicker.h"
#include "Widgora/Pickers/LineWidthPicker.h"
#include "Widgora/PropInfo/XPALineRows.h"

#include <QtGui/QPainter>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>

#include <cmath>

namespace kvx {
namespace {

namespace st = nmSheetText;

constexpr std::int32_t kArrowBits = CLineStyle::mStartArrow | CLineStyle::mEndArrow;

} // namespace

CXLineFmtPg::CXLineFmtPg(XProperty *property)
    : CXBasePropPage(kTemplateId, st::sheetString(st::kColorAndLinesPage))
    , m_property(property)
{
    setObjectName(QStringLiteral("lineFormatPage"));
    SetTemplate(QSize(246, 202), st::sheetString(st::kColorAndLinesPage));
    m_line = dynamic_cast<CLineStyle *>(property);
    if (m_line)
        m_edit = *m_line;
    ShowUndetermined();
}

CXLineFmtPg::~CXLineFmtPg() = default;

bool CXLineFmtPg::Editable(std::int32_t bits) const
{
    return m_property && (m_property->GetApplicableMembers() & bits) != 0;
}

CXBasePicker *CXLineFmtPg::Picker(int id) const
{
    switch (id) {
    case idDashed: return m_dashed;
    case idColor: return m_color;
    case idWeight: return m_weight;
    case idArrows: return m_arrows;
    default: return nullptr;
    }
}

void CXLineFmtPg::ShowUndetermined()
{
    const bool pattern = m_edit.m_members & CLineStyle::mPattern;
    const bool width = m_edit.m_members & CLineStyle::mWidth;
    const bool arrows = (m_edit.m_members & kArrowBits) == kArrowBits;
    if (!pattern)
        m_edit.m_pattern = -1;
    if (!(m_edit.m_members & CLineStyle::mColor))
        m_edit.m_color = NeutralColor();
    if (!width)
        m_edit.m_width = 0.0;
    if (!arrows) {
        m_edit.m_startArrow.m_kind = -1;
        m_edit.m_endArrow.m_kind = -1;
    }
    if (m_dashed) {
        m_dashed->SetUndefinedState(!pattern);
        m_weight->SetUndefinedState(!width);
        m_arrows->SetUndefinedState(!arrows);
    }
}

void CXLineFmtPg::OnInitDialog()
{
    CXBasePropPage::OnInitDialog();
    auto *layout = new QGridLayout(this);
    const auto addRow = [this, layout](int row, std::uint32_t label, CXBasePicker *picker,
                                       int id) {
        auto *text = new QLabel(st::sheetString(label), this);
        text->setObjectName(QString::number(id + 1));
        text->setBuddy(picker);
        picker->setControlId(id);
        picker->setObjectName(QString::number(id));
        layout->addWidget(text, row, 0);
        layout->addWidget(picker, row, 1);
        connect(picker, &CXBasePicker::selEndOk, this,
                [this](std::uintptr_t, int control) { OnPicked(control); });
        return text;
    };
    layout->addWidget(
        new QLabel(QStringLiteral("<b>%1</b>").arg(st::sheetString(st::kLineGroup)), this), 0, 0, 1, 2);
    m_dashed = new CXLineStylePicker(this);
    m_dashed->setSupportNoLine(false);
    addRow(1, st::kDashedLabel, m_dashed, idDashed);
    m_weight = new CXLineWidthPicker(this);
    addRow(2, st::kLineWeightLabel, m_weight, idWeight);
    m_color = new CColorPicker(this);
    m_color->SetNoTransparent(true);
    addRow(3, st::kBorderColorLabel, m_color, idColor);
    layout->addWidget(
        new QLabel(QStringLiteral("<b>%1</b>").arg(st::sheetString(st::kArrowsGroup)), this), 4, 0, 1, 2);
    m_arrows = new CXLineArrowPicker(false, this);
    QLabel *arrowLabel = addRow(5, st::kArrowStyleLabel, m_arrows, idArrows);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(6, 1);

    const bool arrows = Editable(kArrowBits);
    m_arrows->setEnabled(arrows);
    arrowLabel->setEnabled(arrows);
    m_weight->setEnabled(Editable(CLineStyle::mWidth));
    m_color->setEnabled(Editable(CLineStyle::mColor));
    m_dashed->setEnabled(Editable(CLineStyle::mPattern));
    ShowUndetermined();
    LoadControls();
}

void CXLineFmtPg::LoadControls()
{
    if (!m_dashed)
        return;
    m_dashed->setLineStyle(m_edit.m_pattern);
    m_weight->setLineWidth(m_edit.m_width);
    m_color->SetColor(m_edit.m_color);
    m_arrows->setLineArrow(
        CXPALnArrow::valueOf(m_edit.m_startArrow.m_kind, m_edit.m_endArrow.m_kind));
    for (QWidget *picker : {static_cast<QWidget *>(m_dashed), static_cast<QWidget *>(m_weight),
                            static_cast<QWidget *>(m_color), static_cast<QWidget *>(m_arrows)})
        picker->update();
    refreshSample();
}

void CXLineFmtPg::ReadControls()
{
    if (m_edit.m_members & CLineStyle::mPattern)
        m_edit.m_pattern = m_dashed->getLineStyle();
    if (m_edit.m_members & CLineStyle::mWidth)
        m_edit.m_width = m_weight->getLineWidth();
    if (m_edit.m_members & CLineStyle::mColor)
        m_edit.m_color = m_color->GetColor();
    if ((m_edit.m_members & kArrowBits) == kArrowBits) {
        std::int32_t begin = 0;
        std::int32_t end = 0;
        CXPALnArrow::pairOf(m_arrows->getLineArrow(), begin, end);
        m_edit.m_startArrow.m_kind = begin;
        m_edit.m_endArrow.m_kind = end;
    }
}

void CXLineFmtPg::OnPicked(int id)
{
    switch (id) {
    case idDashed: m_edit.m_members |= CLineStyle::mPattern; break;
    case idWeight: m_edit.m_members |= CLineStyle::mWidth; break;
    case idColor: m_edit.m_members |= CLineStyle::mColor; break;
    case idArrows: m_edit.m_members |= kArrowBits; break;
    default: return;
    }
    if (CXBasePicker *picker = Picker(id))
        picker->SetUndefinedState(false);
    ReadControls();
    if (getSheet())
        getSheet()->SampleLineStyle() = m_edit;
    setDirty(true);
    refreshSample();
}

bool CXLineFmtPg::doApply()
{
    if (!isDirty() || !m_line)
        return false;
    *m_line = m_edit;
    return true;
}

void CXLineFmtPg::drawSample(QPainter &painter, const QRect &rect)
{
    if ((m_edit.m_members & kArrowBits) != kArrowBits)
        return;
    const QRect inner = rect.adjusted(2, 2, -2, -2);
    if (inner.width() < 10)
        return;
    DrawLineSample(painter, inner, m_edit, nullptr);
}

} // namespace kvx
