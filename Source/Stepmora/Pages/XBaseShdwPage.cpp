#include "Stepmora/Pages/XBaseShdwPage.h"

#include "Stepmora/Sheets/XNewPropSheet.h"
#include "Stepmora/Texts/SheetTexts.h"
#include "Widgora/PropList/StdPropList.h"
#include "Widgora/Pickers/ColorPicker.h"
#include "Widgora/Pickers/ColorRef.h"
#include "Widgora/Pickers/ShadowPickers.h"

#include <QtGui/QPainter>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSpinBox>

#include <cmath>

namespace kvx {
namespace {

namespace st = nmSheetText;

constexpr int kMaxOffset = 100;

/// Whole points of an offset in inches, halves going up.
int pointsOf(double inches)
{
    return int(std::floor(std::fabs(inches) * 72.0 + 0.5));
}

/// The styles a text or a line can show.
bool textCompatible(std::int32_t style)
{
    return style == ssNone || style == ssDrop || style == ssCont || style == ssRaised ||
           style == ssSunken;
}

CShadowStyle *shadowOf(XProperty *property)
{
    return dynamic_cast<CShadowStyle *>(property);
}

} // namespace

CXBaseShdwPage::CXBaseShdwPage(bool fontShadow)
    : CXBasePropPage(kTemplateId, st::sheetString(fontShadow ? st::kFontShadowPage : st::kShadowPage))
    , m_neutral(NeutralColor())
{
    setObjectName(QStringLiteral("shadowPage"));
    SetTemplate(QSize(250, 193), Title());
}

CXBaseShdwPage::~CXBaseShdwPage() = default;

int CXBaseShdwPage::SlotOf(EXProperty kind)
{
    switch (kind) {
    case xpBoxShadow: return slBox;
    case xpLineShadow: return slLine;
    case xpTextShadow: return slText;
    case xpPictureShadow: return slPicture;
    case xpProjectShadow: return slOther;
    default: return -1;
    }
}

void CXBaseShdwPage::Attach(XProperty *property)
{
    const int slot = property ? SlotOf(property->GetPropId()) : -1;
    if (slot < 0 || !shadowOf(property))
        return;
    m_held[std::size_t(slot)] = property;
}

XProperty *CXBaseShdwPage::First() const
{
    for (const XPtr<XProperty> &held : m_held)
        if (held)
            return held.Get();
    return nullptr;
}

void CXBaseShdwPage::Merge()
{
    static constexpr std::array<ESlot, 5> order{slText, slLine, slBox, slPicture, slOther};
    for (ESlot slot : order)
        if (CShadowStyle *shadow = shadowOf(m_held[slot].Get()))
            m_edit = *shadow;
    for (ESlot slot : order)
        if (const CShadowStyle *shadow = shadowOf(m_held[slot].Get()))
            m_edit.IntersectMembers(*shadow);
    // What the shadows do not agree on shows undetermined.
    if (!(m_edit.m_members & CShadowStyle::mStyle))
        m_edit.m_style = ssNone;
    if (!(m_edit.m_members & CShadowStyle::mDirection))
        m_edit.m_direction = -1;
    if (!(m_edit.m_members & CShadowStyle::mColor))
        m_edit.m_color = m_neutral;
    if (!(m_edit.m_members & CShadowStyle::mHighlight))
        m_edit.m_highlight = m_neutral;
    if (!(m_edit.m_members & CShadowStyle::mOffsetY))
        m_edit.m_offsetY = 0;
    if (!(m_edit.m_members & CShadowStyle::mOffsetX))
        m_edit.m_offsetX = 0;
}

CXBasePicker *CXBaseShdwPage::Picker(int id) const
{
    switch (id) {
    case idStyle: return m_style;
    case idDirection: return m_direction;
    case idColor: return m_color;
    case idHighlight: return m_highlight;
    default: return nullptr;
    }
}

QSpinBox *CXBaseShdwPage::OffsetEdit(int id) const
{
    return id == idOffsetX ? m_offsetX : id == idOffsetY ? m_offsetY : nullptr;
}

void CXBaseShdwPage::OnInitDialog()
{
    CXBasePropPage::OnInitDialog();
    auto *layout = new QGridLayout(this);
    const auto label = [this](std::uint32_t id, QWidget *buddy) {
        auto *text = new QLabel(st::sheetString(id), this);
        text->setBuddy(buddy);
        return text;
    };
    const auto addPicker = [this, layout, &label](int row, std::uint32_t text,
                                                  CXBasePicker *picker, int id) {
        picker->setControlId(id);
        picker->setObjectName(QString::number(id));
        layout->addWidget(label(text, picker), row, 0);
        layout->addWidget(picker, row, 1);
        connect(picker, &CXBasePicker::selEndOk, this,
                [this](std::uintptr_t, int control) { OnPicked(control); });
    };
    layout->addWidget(
        new QLabel(QStringLiteral("<b>%1</b>").arg(st::sheetString(st::kShadowGroup)), this), 0, 0,
        1, 2);
    const EXProperty sampleKind = m_held[slBox]    ? xpBoxShadow
                                  : m_held[slLine] ? xpLineShadow
                                  : (m_held[slText] || m_held[slOther]) ? xpTextShadow
                                                                        : xpBoxShadow;
    m_style = new CXBoxShadowPicker(sampleKind, this);
    addPicker(1, st::kShadowStyleLabel, m_style, idStyle);
    m_direction = new CXShdwDirPicker(this);
    addPicker(2, st::kDirectionLabel, m_direction, idDirection);
    m_color = new CColorPicker(this);
    m_color->SetNoTransparent(true);
    addPicker(3, st::kShadowColorLabel, m_color, idColor);
    m_highlight = new CColorPicker(this);
    m_highlight->SetNoTransparent(true);
    addPicker(4, st::kHighlightColorLabel, m_highlight, idHighlight);
    layout->addWidget(
        new QLabel(QStringLiteral("<b>%1</b>").arg(st::sheetString(st::kOffsetGroup)), this), 5, 0,
        1, 2);
    const auto addOffset = [this, layout, &label](int row, std::uint32_t text, int id) {
        auto *edit = new QSpinBox(this);
        edit->setObjectName(QString::number(id));
        edit->setRange(0, kMaxOffset);
        layout->addWidget(label(text, edit), row, 0);
        layout->addWidget(edit, row, 1);
        connect(edit, &QSpinBox::valueChanged, this,
                [this, id](int points) { OnOffsetEdited(id, points); });
        return edit;
    };
    m_offsetX = addOffset(6, st::kHorizontalLabel, idOffsetX);
    m_offsetY = addOffset(7, st::kVerticalLabel, idOffsetY);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(8, 1);
    LoadControls();
    ApplyEnabling();
    m_initialised = true;
}

void CXBaseShdwPage::LoadControls()
{
    if (!m_style)
        return;
    m_loading = true;
    const bool style = m_edit.m_members & CShadowStyle::mStyle;
    m_style->setBoxShadow(style ? m_edit.m_style : -1);
    m_direction->setShdwDir(m_edit.m_members & CShadowStyle::mDirection ? m_edit.m_direction : -1);
    m_color->SetColor(m_edit.m_members & CShadowStyle::mColor ? m_edit.m_color : m_neutral);
    m_highlight->SetColor(m_edit.m_members & CShadowStyle::mHighlight ? m_edit.m_highlight
                                                                       : m_neutral);
    // An undetermined offset shows an empty edit (the spin box's special text at its minimum).
    const auto load = [](QSpinBox *edit, bool set, double inches) {
        edit->setSpecialValueText(set ? QString() : QStringLiteral(" "));
        edit->setValue(set ? std::min(kMaxOffset, pointsOf(inches)) : 0);
    };
    load(m_offsetX, m_edit.m_members & CShadowStyle::mOffsetX, m_edit.m_offsetX);
    load(m_offsetY, m_edit.m_members & CShadowStyle::mOffsetY, m_edit.m_offsetY);
    m_loading = false;
    refreshSample();
}

void CXBaseShdwPage::ApplyEnabling()
{
    if (!m_style)
        return;
    XProperty *first = First();
    const std::int32_t editable = first ? first->GetApplicableMembers() : 0;
    const std::int32_t style =
        m_edit.m_members & CShadowStyle::mStyle ? m_edit.m_style : std::int32_t(-1);
    const auto rule = [editable, style](std::int32_t bit, bool isStyle, bool isHighlight) {
        if (!(editable & bit))
            return false;
        if (isStyle)
            return true;
        if (style == ssNone)
            return false;
        if (isHighlight)
            return style >= ssRLine && style <= ssSunken;
        return true;
    };
    m_style->setEnabled(rule(CShadowStyle::mStyle, true, false));
    m_direction->setEnabled(rule(CShadowStyle::mDirection, false, false));
    m_color->setEnabled(rule(CShadowStyle::mColor, false, false));
    m_highlight->setEnabled(rule(CShadowStyle::mHighlight, false, true));
    m_offsetX->setEnabled(rule(CShadowStyle::mOffsetX, false, false));
    m_offsetY->setEnabled(rule(CShadowStyle::mOffsetY, false, false));
}

void CXBaseShdwPage::ReadPickers()
{
    if (m_style->getBoxShadow() >= 0)
        m_edit.m_style = m_style->getBoxShadow();
    if (m_direction->getShdwDir() >= 0)
        m_edit.m_direction = m_direction->getShdwDir();
    m_edit.m_color = m_color->GetColor();
    m_edit.m_highlight = m_highlight->GetColor();
}

void CXBaseShdwPage::OnPicked(int id)
{
    ReadPickers();
    switch (id) {
    case idStyle: m_edit.m_members |= CShadowStyle::mStyle; break;
    case idDirection: m_edit.m_members |= CShadowStyle::mDirection; break;
    case idColor: m_edit.m_members |= CShadowStyle::mColor; break;
    case idHighlight: m_edit.m_members |= CShadowStyle::mHighlight; break;
    default: return;
    }
    setDirty(true);
    ApplyEnabling();
    refreshSample();
}

void CXBaseShdwPage::OnOffsetEdited(int id, int points)
{
    if (!m_initialised || m_loading)
        return;
    QSpinBox *edit = OffsetEdit(id);
    if (edit && !edit->specialValueText().isEmpty())
        edit->setSpecialValueText(QString());
    const double inches = double(std::min(points, kMaxOffset)) / 72.0;
    if (id == idOffsetX) {
        m_edit.m_offsetX = inches;
        m_edit.m_members |= CShadowStyle::mOffsetX;
    } else {
        m_edit.m_offsetY = inches;
        m_edit.m_members |= CShadowStyle::mOffsetY;
    }
    setDirty(true);
    refreshSample();
}

bool CXBaseShdwPage::collectProperties(CStdPropList &list)
{
    for (const XPtr<XProperty> &held : m_held)
        if (held)
            list.StoreDuplicateOf(held.Get());
    return true;
}

bool CXBaseShdwPage::doApply()
{
    if (!isDirty())
        return false;
    const bool forText = textCompatible(m_edit.m_style);
    for (int slot = 0; slot < slCount; ++slot) {
        CShadowStyle *shadow = shadowOf(m_held[std::size_t(slot)].Get());
        if (!shadow)
            continue;
        // A line or a text keeps its shadow when the style is one it cannot show.
        if ((slot == slLine || slot == slText) && !forText) {
            m_held[std::size_t(slot)] = nullptr;
            continue;
        }
        *shadow = m_edit;
    }
    if (getSheet())
        getSheet()->SetTextApplied();
    return true;
}

void CXBaseShdwPage::drawSample(QPainter &painter, const QRect &rect)
{
    const QRect inner = rect.adjusted(2, 2, -2, -2);
    if (inner.isEmpty() || !getSheet())
        return;
    if (!(m_edit.m_members & CShadowStyle::mStyle) || !(m_edit.m_members & CShadowStyle::mDirection))
        return;
    const CShadowStyle *shadow = m_edit.m_style == ssNone ? nullptr : &m_edit;
    if (!m_held[slBox] && m_held[slLine]) {
        // A line's shadow: a line through the middle, or why a line cannot show this style.
        if (!textCompatible(m_edit.m_style)) {
            painter.drawText(inner, Qt::AlignCenter | Qt::TextWordWrap,
                             st::sheetString(st::kNoLineShadow));
            return;
        }
        DrawLineSample(painter, inner, getSheet()->SampleLineStyle(), shadow);
        return;
    }
    if (!m_held[slBox])
        return;
    DrawBoxSample(painter, inner, getSheet()->SampleBoxStyle(), shadow);
}

} // namespace kvx
