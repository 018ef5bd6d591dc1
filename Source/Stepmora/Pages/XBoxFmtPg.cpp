#include "Stepmora/Pages/XBoxFmtPg.h"

#include "Stepmora/Sheets/XNewPropSheet.h"
#include "Stepmora/Texts/SheetTexts.h"
#include "Widgora/Pickers/BkgndPicker.h"
#include "Widgora/Pickers/BoxShapePicker.h"
#include "Widgora/Pickers/ColorPicker.h"
#include "Widgora/Pickers/ColorRef.h"
#include "Widgora/Pickers/LineStylePicker.h"

#include <QtGui/QPainter>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>

namespace kvx {
namespace {

namespace st = nmSheetText;

} // namespace

CXBoxFmtPg::CXBoxFmtPg(XProperty *property)
    : CXBasePropPage(kTemplateId, st::sheetString(st::kColorAndLinesPage))
    , m_property(property)
{
    setObjectName(QStringLiteral("boxFormatPage"));
    SetTemplate(QSize(270, 183), st::sheetString(st::kColorAndLinesPage));
    m_box = dynamic_cast<CBoxStyle *>(property);
    if (m_box)
        m_edit = *m_box;
}

CXBoxFmtPg::~CXBoxFmtPg() = default;

bool CXBoxFmtPg::Editable(std::int32_t bit) const
{
    return m_property && (m_property->GetApplicableMembers() & bit) != 0;
}

CXBasePicker *CXBoxFmtPg::Picker(int id) const
{
    switch (id) {
    case idShape: return m_shape;
    case idFill: return m_fill;
    case idBorderStyle: return m_borderStyle;
    case idBorderColor: return m_borderColor;
    case idDashed: return m_dashed;
    default: return nullptr;
    }
}

void CXBoxFmtPg::ShowUndetermined()
{
    if (!(m_edit.m_members & CBoxStyle::mShape))
        m_edit.m_shape = 0;
    if (!(m_edit.m_members & CBoxStyle::mBackground))
        m_edit.m_background.m_type = -1;
    if (!(m_edit.m_members & CBoxStyle::mBorderStyle))
        m_edit.m_borderStyle = -1;
    if (!(m_edit.m_members & CBoxStyle::mBorderColor))
        m_edit.m_borderColor = NeutralColor();
    if (!(m_edit.m_members & CBoxStyle::mBorderPattern))
        m_edit.m_borderPattern = -1;
    if (getSheet())
        getSheet()->SampleBoxStyle() = m_edit;
    if (m_shape)
        m_shape->SetUndefinedState(!(m_edit.m_members & CBoxStyle::mShape));
}

void CXBoxFmtPg::OnInitDialog()
{
    CXBasePropPage::OnInitDialog();
    auto *layout = new QGridLayout(this);
    const auto addRow = [this, layout](int row, std::uint32_t label, CXBasePicker *picker,
                                       int id) {
        auto *text = new QLabel(st::sheetString(label), this);
        text->setBuddy(picker);
        picker->setControlId(id);
        picker->setObjectName(QString::number(id));
        layout->addWidget(text, row, 0);
        layout->addWidget(picker, row, 1);
        connect(picker, &CXBasePicker::selEndOk, this,
                [this](std::uintptr_t, int control) { OnPicked(control); });
    };
    auto *fillGroup = new QLabel(QStringLiteral("<b>%1</b>").arg(st::sheetString(st::kFillGroup)), this);
    layout->addWidget(fillGroup, 0, 0, 1, 2);
    m_shape = new CXBoxShapePicker(this);
    addRow(1, st::kBoxShapeLabel, m_shape, idShape);
    m_fill = new CMyBkgndPicker(false, this);
    m_fill->setShowFlags(1);
    addRow(2, st::kFillColorLabel, m_fill, idFill);
    auto *borderGroup =
        new QLabel(QStringLiteral("<b>%1</b>").arg(st::sheetString(st::kBorderGroup)), this);
    layout->addWidget(borderGroup, 3, 0, 1, 2);
    m_borderStyle = new CXBorderStylePicker(true, this);
    addRow(4, st::kBorderStyleLabel, m_borderStyle, idBorderStyle);
    m_dashed = new CXLineStylePicker(this);
    m_dashed->setSupportNoLine(false);
    addRow(5, st::kDashedLabel, m_dashed, idDashed);
    m_borderColor = new CColorPicker(this);
    m_borderColor->SetNoTransparent(true);
    addRow(6, st::kBorderColorLabel, m_borderColor, idBorderColor);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(7, 1);

    ShowUndetermined();
    m_shape->setEnabled(m_box && Editable(CBoxStyle::mShape));
    m_fill->setEnabled(Editable(CBoxStyle::mBackground));
    m_borderColor->SetDefaultText(QString());
    m_borderStyle->SetDefaultText(QString());
    m_dashed->SetDefaultText(QString());
    LoadControls();
    EnableBorderPickers();
}

void CXBoxFmtPg::EnableBorderPickers()
{
    if (!m_borderStyle)
        return;
    m_borderStyle->setEnabled(Editable(CBoxStyle::mBorderStyle));
    // No border: nothing to colour or dash. An undetermined style (-1) keeps them.
    const bool border = m_edit.m_borderStyle != 0;
    m_borderColor->setEnabled(border && Editable(CBoxStyle::mBorderColor));
    m_dashed->setEnabled(border && Editable(CBoxStyle::mBorderPattern));
}

void CXBoxFmtPg::LoadControls()
{
    if (!m_shape)
        return;
    m_shape->setBoxShape(m_edit.m_shape);
    m_fill->setBoxBkgnd(m_edit.m_background);
    m_borderStyle->setBorderStyle(m_edit.m_borderStyle);
    m_borderColor->SetColor(m_edit.m_borderColor);
    m_dashed->setLineStyle(m_edit.m_borderPattern);
    for (QWidget *picker : {static_cast<QWidget *>(m_shape), static_cast<QWidget *>(m_fill),
                            static_cast<QWidget *>(m_borderStyle),
                            static_cast<QWidget *>(m_borderColor), static_cast<QWidget *>(m_dashed)})
        picker->update();
    refreshSample();
}

void CXBoxFmtPg::ReadControls()
{
    m_edit.m_shape = m_shape->getBoxShape();
    m_edit.m_background = m_fill->getBoxBkgnd();
    m_edit.m_borderStyle = m_borderStyle->getBorderStyle();
    m_edit.m_borderColor = m_borderColor->GetColor();
    m_edit.m_borderPattern = m_dashed->getLineStyle();
}

void CXBoxFmtPg::OnPicked(int id)
{
    const auto drawsInteriorLines = [](std::int32_t shape) { return shape >= 6 && shape <= 9; };
    const std::int32_t oldShape =
        id == idShape && (m_edit.m_members & CBoxStyle::mShape) ? m_edit.m_shape : -1;
    ReadControls();
    switch (id) {
    case idFill: m_edit.m_members |= CBoxStyle::mBackground; break;
    case idBorderStyle:
        m_edit.m_members |= CBoxStyle::mBorderStyle;
        EnableBorderPickers();
        break;
    case idBorderColor: m_edit.m_members |= CBoxStyle::mBorderColor; break;
    case idDashed: m_edit.m_members |= CBoxStyle::mBorderPattern; break;
    case idShape:
        m_shape->SetUndefinedState(false);
        m_edit.m_members |= CBoxStyle::mShape;
        // Into a shape with interior lines: they start not overlapping.
        if (drawsInteriorLines(m_edit.m_shape) && !drawsInteriorLines(oldShape)) {
            m_edit.m_members |= CBoxStyle::mOuterFigure;
            m_edit.m_outerFigure = 0;
        }
        break;
    default: return;
    }
    if (getSheet())
        getSheet()->SampleBoxStyle() = m_edit;
    setDirty(true);
    refreshSample();
}

bool CXBoxFmtPg::doApply()
{
    if (!isDirty() || !m_box)
        return false;
    *m_box = m_edit;
    return true;
}

void CXBoxFmtPg::drawSample(QPainter &painter, const QRect &rect)
{
    const QRect inner = rect.adjusted(2, 2, -2, -2);
    if (inner.isEmpty() || !m_box)
        return;
    DrawBoxSample(painter, inner, m_edit, nullptr);
}

} // namespace kvx
