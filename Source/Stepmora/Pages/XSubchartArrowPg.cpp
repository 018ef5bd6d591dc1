#include "Stepmora/Pages/XSubchartArrowPg.h"

#include "Corvalin/Styles/StyleKinds.h"
#include "Platform/Prompter/Prompter.h"
#include "Stepmora/Dialogs/AdvancedDrillDlg.h"
#include "Stepmora/Sheets/PropSheetEntries.h"
#include "Stepmora/Sheets/XNewPropSheet.h"
#include "Stepmora/Texts/ArrowPageTexts.h"
#include "Widgora/Pickers/ColorPicker.h"
#include "Widgora/PropList/StdPropList.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPixmap>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

namespace kvx {
namespace {

namespace at = nmArrowPageText;

constexpr std::uint32_t kNoColor = 0xFF000000u;
constexpr std::uint32_t kWhite = 0xFFFFFFu;
constexpr int kIconSize = 32;

QIcon kindIcon(int kind)
{
    QPixmap picture(kIconSize, kIconSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    CXSubchartArrowPg::DrawArrowKind(painter, QRectF(0, 0, kIconSize, kIconSize), kind);
    return QIcon(picture);
}

} // namespace

CXSubchartArrowPg::CXSubchartArrowPg(XProperty *property)
    : CXBasePropPage(kTemplateId, at::arrowPageString(at::kArrowsPage))
    , m_property(property)
{
    setObjectName(QStringLiteral("subchartArrowPage"));
    SetTemplate(QSize(261, 191), at::arrowPageString(at::kArrowsPage));
    if (auto *style = dynamic_cast<CChartStyle *>(property))
        m_working = *style;
    m_working.m_members = 0;
    if (m_working.m_arrowFillColor == kNoColor)
        m_working.m_arrowFillColor = kWhite;
    if (m_working.m_arrowBorderColor == kNoColor)
        m_working.m_arrowBorderColor = 0;
    // The font sub-sheet's apply comes back to the page.
    m_ownList = std::make_unique<CStdPropList>(this);
}

CXSubchartArrowPg::~CXSubchartArrowPg() = default;

void CXSubchartArrowPg::LinkLabelText(XProperty *text)
{
    m_labelText = text;
    m_ownList->Clear();
    if (text)
        m_ownList->StoreDuplicateOf(text);
}

QWidget *CXSubchartArrowPg::Control(int id) const
{
    return findChild<QWidget *>(QString::number(id));
}

void CXSubchartArrowPg::OnInitDialog()
{
    CXBasePropPage::OnInitDialog();
    auto *grid = new QGridLayout(this);
    auto *title = new QLabel(at::arrowPageString(at::kArrowsPage), this);
    auto *rule = new QFrame(this);
    rule->setObjectName(QStringLiteral("4494"));
    rule->setFrameShape(QFrame::HLine);
    grid->addWidget(title, 0, 0);
    grid->addWidget(rule, 0, 1, 1, 3);
    auto *kinds = new QButtonGroup(this);
    auto *row = new QHBoxLayout;
    for (int kind = 0; kind < kKinds; ++kind) {
        auto *radio = new QRadioButton(this);
        radio->setObjectName(QString::number(kKindIds[std::size_t(kind)]));
        radio->setIcon(kindIcon(kind));
        radio->setIconSize(QSize(kIconSize, kIconSize));
        radio->setToolTip(at::arrowPageString(at::kArrowKindTip).arg(kind + 1));
        kinds->addButton(radio, kind);
        row->addWidget(radio);
        m_kinds[std::size_t(kind)] = radio;
    }
    grid->addLayout(row, 1, 0, 1, 4);
    const auto check = [this](int id, std::uint32_t text) {
        auto *box = new QCheckBox(at::arrowPageString(text), this);
        box->setObjectName(QString::number(id));
        return box;
    };
    const auto picker = [this](int id) {
        auto *colour = new CColorPicker(this);
        colour->setObjectName(QString::number(id));
        colour->SetNoTransparent(true);
        colour->SetDefaultText(QString());
        return colour;
    };
    m_useBoxColors = check(idUseBoxColors, at::kUseBoxColors);
    grid->addWidget(m_useBoxColors, 2, 0, 1, 4);
    m_fill = picker(idFill);
    m_border = picker(idBorder);
    grid->addWidget(new QLabel(at::arrowPageString(at::kFillColor), this), 3, 0);
    grid->addWidget(m_fill, 3, 1);
    grid->addWidget(new QLabel(at::arrowPageString(at::kBorderColor), this), 3, 2);
    grid->addWidget(m_border, 3, 3);
    m_showLabel = check(idShowLabel, at::kShowLabel);
    m_labelList = new QComboBox(this);
    m_labelList->setObjectName(QString::number(idLabelList));
    for (std::uint32_t text : {at::kLabelName, at::kLabelNumber, at::kLabelNameNumber,
                               at::kLabelNumberName})
        m_labelList->addItem(at::arrowPageString(text));
    m_font = new QPushButton(at::arrowPageString(at::kFont), this);
    m_font->setObjectName(QString::number(idFont));
    grid->addWidget(m_showLabel, 4, 0);
    grid->addWidget(m_labelList, 4, 1, 1, 2);
    grid->addWidget(m_font, 4, 3);
    auto *places = new QButtonGroup(this);
    const auto place = [this, places, grid](int id, std::uint32_t text, int column) {
        auto *radio = new QRadioButton(at::arrowPageString(text), this);
        radio->setObjectName(QString::number(id));
        places->addButton(radio);
        grid->addWidget(radio, 5, column, 1, 2);
        return radio;
    };
    m_left = place(idLeft, at::kPositionLeft, 0);
    m_right = place(idRight, at::kPositionRight, 2);
    auto *advanced = new QPushButton(at::arrowPageString(at::kAdvanced), this);
    advanced->setObjectName(QString::number(idAdvanced));
    grid->addWidget(advanced, 6, 3);
    grid->setRowStretch(7, 1);

    if (m_working.m_arrowStyle >= 0 && m_working.m_arrowStyle < kKinds)
        m_kinds[std::size_t(m_working.m_arrowStyle)]->setChecked(true);
    m_useBoxColors->setChecked(m_working.m_useBoxColors != 0);
    m_fill->SetColor(m_working.m_arrowFillColor);
    m_border->SetColor(m_working.m_arrowBorderColor);
    EnablePickers();
    m_showLabel->setChecked(m_working.m_drillLabelType != CChartStyle::dltNone);
    m_labelIndex = m_working.m_drillLabelType;
    m_base = m_working.m_numberBase;
    m_increment = m_working.m_numberStep;
    (m_working.m_drillLabelPlacement ? m_right : m_left)->setChecked(true);
    if (m_labelIndex >= 0 && m_labelIndex < m_labelList->count())
        m_labelList->setCurrentIndex(m_labelIndex);
    else
        m_labelList->setCurrentIndex(-1);
    EnableLabelControls();

    connect(kinds, &QButtonGroup::idClicked, this, [this] {
        Mark(CChartStyle::mArrowStyle);
        refreshSample();
    });
    connect(m_useBoxColors, &QCheckBox::clicked, this, [this](bool on) {
        Mark(CChartStyle::mArrowColors);
        m_working.m_useBoxColors = on ? 1 : 0;
        EnablePickers();
    });
    for (CColorPicker *colour : {m_fill, m_border})
        connect(colour, &CXBasePicker::selEndOk, this, [this, colour](std::uintptr_t, int) {
            (colour == m_fill ? m_working.m_arrowFillColor : m_working.m_arrowBorderColor) =
                colour->GetColor();
            Mark(CChartStyle::mArrowColors);
        });
    connect(m_showLabel, &QCheckBox::clicked, this, [this] { OnShowLabel(); });
    connect(m_labelList, &QComboBox::activated, this, [this](int index) {
        m_labelIndex = index;
        MarkLabel();
        EnableLabelControls();
        refreshSample();
    });
    connect(places, &QButtonGroup::buttonClicked, this, [this] {
        MarkLabel();
        refreshSample();
    });
    connect(m_font, &QPushButton::clicked, this, [this] { OnFont(); });
    connect(advanced, &QPushButton::clicked, this, [this] { OnAdvanced(); });
}

void CXSubchartArrowPg::Mark(std::int32_t bits)
{
    setDirty(true);
    m_working.m_members |= bits;
}

void CXSubchartArrowPg::MarkLabel()
{
    Mark(CChartStyle::mDrillLabelType | CChartStyle::mDrillLabelPlacement);
}

void CXSubchartArrowPg::EnablePickers()
{
    const bool own = !m_useBoxColors->isChecked();
    m_fill->setEnabled(own);
    m_border->setEnabled(own);
}

void CXSubchartArrowPg::EnableLabelControls()
{
    const bool shown = m_showLabel->isChecked();
    m_labelList->setEnabled(shown);
    // Without the chart's text style there is no font to edit.
    m_font->setEnabled(shown && m_labelText);
    const bool onePart = shown && m_labelIndex < 2;
    m_left->setEnabled(onePart);
    m_right->setEnabled(onePart);
}

void CXSubchartArrowPg::OnShowLabel()
{
    EnableLabelControls();
    MarkLabel();
    if (m_showLabel->isChecked() && m_labelIndex < 0) {
        m_labelIndex = 0;
        m_labelList->setCurrentIndex(0);
        EnableLabelControls();
    }
    refreshSample();
}

void CXSubchartArrowPg::OnFont()
{
    if (nmFormatSheets::DoXPropSheetModal(m_ownList.get(), this, 0, at::kFontSheetCaption) ==
        nmFormatSheets::kOk)
        setDirty(true);
}

bool CXSubchartArrowPg::ApplyPropList(CStdPropList *list)
{
    XProperty *text = list ? list->Find(xpTextStyle) : nullptr;
    if (!text)
        return false;
    XProperty *copy = nullptr;
    if (!text->Duplicate(&copy) || !copy)
        return false;
    m_labelText = copy;
    copy->Release();
    m_fontChanged = true;
    return true;
}

void CXSubchartArrowPg::OnAdvanced()
{
    CAdvancedDrillDlg dialog(m_base, m_increment, this);
    if (zt::platform::prompter().RunModal(&dialog) != QDialog::Accepted)
        return;
    m_base = dialog.Base();
    m_increment = dialog.Increment();
    Mark(CChartStyle::mNumbering);
}

int CXSubchartArrowPg::CheckedKind() const
{
    for (int kind = 0; kind < kKinds; ++kind)
        if (m_kinds[std::size_t(kind)] && m_kinds[std::size_t(kind)]->isChecked())
            return kind;
    return -1;
}

bool CXSubchartArrowPg::doApply()
{
    const int kind = CheckedKind();
    m_working.m_drillLabelType = m_showLabel->isChecked() ? m_labelIndex : CChartStyle::dltNone;
    m_working.m_drillLabelPlacement = m_right->isChecked() ? 1 : 0;
    m_working.m_numberBase = std::int16_t(m_base);
    m_working.m_numberStep = std::int16_t(m_increment);
    if (kind < 0)
        return true;
    m_working.m_arrowStyle = kind;
    return true;
}

bool CXSubchartArrowPg::collectProperties(CStdPropList &list)
{
    const std::int32_t members = m_working.m_members & kMembers;
    if (members) {
        if (auto *held = dynamic_cast<CChartStyle *>(list.Find(xpChartStyle))) {
            held->CopyMemberValues(m_working, members);
            held->m_members |= members;
        } else {
            XPropAuto<CChartStyleProp> style(0);
            static_cast<CChartStyle &>(style) = m_working;
            style.m_members = members;
            list.StoreDuplicateOf(&style);
        }
    }
    if (m_fontChanged && m_labelText && !list.Find(xpTextStyle)) {
        XProperty *copy = nullptr;
        if (m_labelText->Duplicate(&copy) && copy) {
            copy->SetMembers(copy->GetMembers() & kTextMembers);
            if (copy->GetMembers())
                list.StoreProperty(copy);
            copy->Release();
        }
    }
    m_working.m_members = 0;
    m_fontChanged = false;
    return true;
}

void CXSubchartArrowPg::DrawArrowKind(QPainter &painter, const QRectF &rect, int kind)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = rect.width();
    const double h = rect.height();
    const auto at = [&](double x, double y) { return QPointF(rect.left() + x * w, rect.top() + y * h); };
    // The box the arrow belongs to.
    const QRectF box(at(0.15, 0.08), at(0.85, 0.5));
    painter.setPen(QPen(Qt::black, std::max(1.0, w / 60)));
    painter.setBrush(QColor(0xFF, 0xFF, 0xFF));
    painter.drawRect(box);
    painter.setBrush(Qt::black);
    switch (kind) {
    case 0:
    case 1: {
        QPainterPath arrow;
        arrow.moveTo(at(0.44, 0.52));
        arrow.lineTo(at(0.56, 0.52));
        arrow.lineTo(at(0.56, 0.66));
        arrow.lineTo(at(0.64, 0.66));
        arrow.lineTo(at(0.5, 0.78));
        arrow.lineTo(at(0.36, 0.66));
        arrow.lineTo(at(0.44, 0.66));
        arrow.closeSubpath();
        painter.setBrush(kind == 0 ? QBrush(Qt::white) : QBrush(Qt::black));
        painter.drawPath(arrow);
        painter.setBrush(Qt::white);
        painter.drawRect(QRectF(at(0.4, 0.8), at(0.6, 0.94)));
        break;
    }
    case 2:
        painter.setBrush(Qt::white);
        painter.drawRect(QRectF(at(0.4, 0.5), at(0.6, 0.62)));
        painter.setBrush(Qt::black);
        painter.drawEllipse(QRectF(at(0.47, 0.53), at(0.53, 0.59)));
        break;
    case 3:
        painter.drawRect(QRectF(at(0.18, 0.38), at(0.28, 0.47)));
        break;
    default:
        painter.drawRect(QRectF(at(0.72, 0.38), at(0.82, 0.47)));
        break;
    }
    painter.restore();
}

void CXSubchartArrowPg::drawSample(QPainter &painter, const QRect &rect)
{
    if (const int kind = CheckedKind(); kind >= 0)
        DrawArrowKind(painter, QRectF(rect), kind);
    if (!m_showLabel || !m_showLabel->isChecked())
        return;
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(9);
    painter.save();
    painter.setFont(font);
    painter.setPen(Qt::black);
    const int textHeight = painter.fontMetrics().height();
    const int top = rect.bottom() - textHeight - 14;
    const int left = rect.left() + 6;
    const int right = rect.center().x() + 12;
    const QString name = at::arrowPageString(at::kSampleName);
    const QString number = at::arrowPageString(at::kSampleNumber);
    const auto draw = [&](int x, const QString &text) {
        painter.drawText(QRect(x, top, rect.right() - x, textHeight), Qt::AlignLeft, text);
    };
    const int place = m_right && m_right->isChecked() ? right : left;
    switch (m_labelIndex) {
    case 0: draw(place, name); break;
    case 1: draw(place, number); break;
    case 2: draw(left, name); draw(right, number); break;
    case 3: draw(left, number); draw(right, name); break;
    default: break;
    }
    painter.restore();
}

int CXSubchartArrowPg::ForcedScope() const
{
    return CXNewPropSheet::amEverySubChart;
}

} // namespace kvx
