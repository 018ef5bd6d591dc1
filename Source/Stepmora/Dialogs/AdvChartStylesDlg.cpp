#include "Stepmora/Dialogs/AdvChartStylesDlg.h"

#include "Panovex/Dialogs/DrawStatusString.h"
#include "Platform/Prompter/Prompter.h"
#include "Stepmora/Dialogs/ImageRadioButton.h"
#include "Stepmora/Texts/AdvChartStyleTexts.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QVBoxLayout>

namespace kvx {
namespace {

namespace act = nmAdvChartStyleText;

constexpr std::int32_t kLineFamily = 8;
constexpr std::int32_t kTreeFamily = 9;
constexpr std::int32_t kAdvancedFamily = 22;
constexpr std::int32_t kCenterBit = 0x20;
constexpr std::int32_t kRightBit = 0x40;
constexpr std::int32_t kTreeBit = 0x100;
constexpr std::int32_t kBandingBit = 0x200;

/// The pictogram of a choice: a manager over a column of boxes, drawn as the choice lays them.
QIcon pictogram(int id)
{
    QPixmap picture(28, 20);
    picture.fill(Qt::transparent);
    QPainter paint(&picture);
    paint.setPen(QPen(Qt::darkGray, 1));
    paint.setBrush(QColor(0xDD, 0xE6, 0xF4));
    paint.drawRect(10, 1, 8, 4); // the manager
    const int columns = 2;
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < columns; ++column) {
            int x = 4 + column * 12;
            if (id == CAdvChartStylesDlg::idCenter && row == 1)
                x += 6;
            if (id == CAdvChartStylesDlg::idRight && row == 1)
                x += 12;
            if (id == CAdvChartStylesDlg::idRight || id == CAdvChartStylesDlg::idCenter ||
                id == CAdvChartStylesDlg::idLeft) {
                if (row == 1 && column == 1)
                    continue; // a short last row shows the alignment
            }
            paint.drawRect(x, 8 + row * 6, 8, 4);
        }
    paint.drawLine(14, 5, 14, 7);
    if (id == CAdvChartStylesDlg::idTree)
        paint.drawLine(2, 7, 2, 18);
    return QIcon(picture);
}

} // namespace

CAdvChartStylesDlg::SChoices CAdvChartStylesDlg::DecodeStyle(std::int32_t style)
{
    SChoices choices;
    switch (style & 0x1F) {
    case kLineFamily:
        choices.maximum = 4;
        break;
    case kTreeFamily:
        choices.maximum = 4;
        choices.tree = true;
        break;
    case kAdvancedFamily: {
        const std::int32_t alignment = style & 0x60;
        choices.alignment = alignment == kCenterBit  ? Center
                            : alignment == kRightBit ? Right
                                                     : Left;
        const std::int32_t form = style & 0xFF16;
        if (form == 0x016 || form == 0x116 || form == 0x216 || form == 0x316) {
            choices.maximum = (style >> 15) & ~1;
            choices.tree = (form & kTreeBit) != 0;
            choices.banding = (form & kBandingBit) != 0;
        }
        break;
    }
    default:
        break;
    }
    return choices;
}

std::int32_t CAdvChartStylesDlg::EncodeStyle(const SChoices &choices)
{
    if (choices.maximum == 4 && choices.alignment == Left && !choices.banding)
        return choices.tree ? kTreeFamily : kLineFamily;
    std::int32_t style = kAdvancedFamily;
    if (choices.tree)
        style |= kTreeBit;
    if (choices.banding)
        style |= kBandingBit;
    style += (choices.maximum >> 1) << 16;
    if (choices.alignment == Center)
        style += kCenterBit;
    else if (choices.alignment == Right)
        style += kRightBit;
    return style;
}

CAdvChartStylesDlg::CAdvChartStylesDlg(std::int32_t style, IDrawStatusString *sink,
                                       QWidget *parent)
    : CZTDialog(kTemplateId, parent)
    , m_choices(DecodeStyle(style))
    , m_sink(sink)
{
    setObjectName(QStringLiteral("advChartStylesDialog"));
    setWindowTitle(act::advChartStyleString(act::kCaption));
    setMouseTracking(true);
    const auto radio = [this](int id, std::uint32_t text, std::uint32_t status) {
        auto *button = new CImageRadioButton(m_sink, int(status), act::advChartStyleString(text),
                                             this);
        button->setObjectName(QString::number(id));
        button->setIcon(pictogram(id));
        button->setIconSize(QSize(28, 20));
        return button;
    };
    const auto section = [this](std::uint32_t text) {
        auto *row = new QHBoxLayout;
        row->addWidget(new QLabel(act::advChartStyleString(text), this));
        auto *line = new QFrame(this);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        row->addWidget(line, 1);
        return row;
    };
    auto *column = new QVBoxLayout(this);
    column->addLayout(section(act::kStylesSection));
    m_line = radio(idLine, act::kLineForm, act::kLineStatus);
    m_tree = radio(idTree, act::kTreeForm, act::kTreeStatus);
    auto *forms = new QButtonGroup(this);
    forms->addButton(m_line);
    forms->addButton(m_tree);
    (m_choices.tree ? m_tree : m_line)->setChecked(true);
    column->addWidget(m_line);
    column->addWidget(m_tree);

    column->addLayout(section(act::kMaximumSection));
    m_maxima = new QListWidget(this);
    m_maxima->setObjectName(QString::number(idMaxima));
    m_maxima->setMaximumHeight(90);
    const auto addMaximum = [this](int n) {
        auto *item = new QListWidgetItem(QString::number(n), m_maxima);
        item->setData(Qt::UserRole, n);
        if (n == m_choices.maximum)
            m_maxima->setCurrentItem(item);
    };
    for (int n = 4; n <= 16; n += 2)
        addMaximum(n);
    if (m_choices.maximum > 16)
        addMaximum(m_choices.maximum);
    if (!m_maxima->currentItem() && m_maxima->count() > 0)
        m_maxima->setCurrentRow(0);
    column->addWidget(m_maxima);

    column->addLayout(section(act::kAlignmentSection));
    auto *alignments = new QButtonGroup(this);
    auto *alignRow = new QHBoxLayout;
    m_align[Left] = radio(idLeft, act::kLeft, act::kLeftStatus);
    m_align[Center] = radio(idCenter, act::kCenter, act::kCenterStatus);
    m_align[Right] = radio(idRight, act::kRight, act::kRightStatus);
    for (QRadioButton *button : m_align) {
        alignments->addButton(button);
        alignRow->addWidget(button);
    }
    m_align[m_choices.alignment]->setChecked(true);
    column->addLayout(alignRow);

    m_banding = new QCheckBox(act::advChartStyleString(act::kBanding), this);
    m_banding->setObjectName(QString::number(idBanding));
    m_banding->setChecked(m_choices.banding);
    column->addWidget(m_banding);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CAdvChartStylesDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CAdvChartStylesDlg::reject);
    column->addWidget(buttons);
    m_line->setFocus();
}

CAdvChartStylesDlg::~CAdvChartStylesDlg() = default;

QWidget *CAdvChartStylesDlg::Control(int id) const
{
    switch (id) {
    case idMaxima:
        return m_maxima;
    case idBanding:
        return m_banding;
    case idLeft:
        return m_align[Left];
    case idCenter:
        return m_align[Center];
    case idRight:
        return m_align[Right];
    case idTree:
        return m_tree;
    case idLine:
        return m_line;
    default:
        return nullptr;
    }
}

void CAdvChartStylesDlg::accept()
{
    if (QListWidgetItem *item = m_maxima->currentItem())
        m_choices.maximum = item->data(Qt::UserRole).toInt();
    m_choices.tree = m_tree->isChecked();
    m_choices.alignment = m_align[Center]->isChecked()  ? Center
                          : m_align[Right]->isChecked() ? Right
                                                        : Left;
    m_choices.banding = m_banding->isChecked();
    CZTDialog::accept();
}

void CAdvChartStylesDlg::mouseMoveEvent(QMouseEvent *event)
{
    // Over the dialog itself, not one of its buttons: the status bar is cleared.
    if (m_sink)
        m_sink->DrawStatusString(QString());
    CZTDialog::mouseMoveEvent(event);
}

int ChooseAdvChartStl(std::int32_t style, IDrawStatusString *sink, QWidget *parent)
{
    CAdvChartStylesDlg dialog(style, sink, parent);
    if (zt::platform::prompter().RunModal(&dialog) != QDialog::Accepted)
        return -1;
    return dialog.Style();
}

} // namespace kvx
