#include "Stepmora/Pages/XOrientationPg.h"

#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Stepmora/Sheets/XNewPropSheet.h"
#include "Stepmora/Texts/ChartSheetTexts.h"
#include "Widgora/PropList/StdPropList.h"

#include <QtGui/QPainter>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QRadioButton>

#include <algorithm>

namespace kvx {
namespace {

namespace ct = nmChartSheetText;

/// The orientation each radio stands for, in the group's order.
constexpr std::array<std::int32_t, 4> kOrientations{0, 3, 1, 2};
/// The peer alignment of each radio: vertical charts (bits 0-1), horizontal ones (bits 2-3).
constexpr std::array<std::int32_t, 3> kVerticalValues{1, 2, 3};
constexpr std::array<std::int32_t, 3> kHorizontalValues{4, 8, 12};

template <std::size_t N>
int indexOf(const std::array<std::int32_t, N> &values, std::int32_t value)
{
    const auto found = std::find(values.begin(), values.end(), value);
    return found == values.end() ? 0 : int(found - values.begin());
}

/// The text of the radio of control `id`.
std::uint32_t radioText(int id)
{
    switch (id) {
    case 4509: return ct::kTopToBottom;
    case 4510: return ct::kBottomToTop;
    case 4508: return ct::kLeftToRight;
    case 4511: return ct::kRightToLeft;
    case 4513: return ct::kAlignTop;
    case 4502: return ct::kAlignMiddle;
    case 4512: return ct::kAlignBottom;
    case 4514: return ct::kAlignLeft;
    case 4503: return ct::kAlignCenter;
    default: return ct::kAlignRight;
    }
}

} // namespace

CXOrientationPg::CXOrientationPg(XProperty *property, std::uint32_t captionId)
    : CXBasePropPage(kTemplateId, ct::chartSheetString(captionId))
    , m_property(property)
    , m_style(dynamic_cast<CChartStyle *>(property))
{
    setObjectName(QStringLiteral("orientationPage"));
    SetTemplate(QSize(261, 191), ct::chartSheetString(ct::kChartOrientation));
    if (m_style) {
        m_orientation = indexOf(kOrientations, m_style->m_orientation);
        m_vertical = indexOf(kVerticalValues, m_style->m_boxAlignment & 3);
        m_horizontal = indexOf(kHorizontalValues, m_style->m_boxAlignment & 0xC);
    }
}

CXOrientationPg::~CXOrientationPg() = default;

QAbstractButton *CXOrientationPg::Radio(int id) const
{
    return findChild<QAbstractButton *>(QString::number(id));
}

std::int32_t CXOrientationPg::OrientationValue() const
{
    return kOrientations[std::size_t(m_orientation)];
}

void CXOrientationPg::OnInitDialog()
{
    CXBasePropPage::OnInitDialog();
    auto *rows = new QVBoxLayout(this);
    const auto addGroup = [this, rows](std::uint32_t title) {
        auto *group = new QGroupBox(ct::chartSheetString(title), this);
        rows->addWidget(group);
        return new QGridLayout(group);
    };
    const auto addRadio = [this](QGridLayout *grid, QButtonGroup *set, int id, int index, int row,
                                 int column) {
        auto *radio = new QRadioButton(ct::chartSheetString(radioText(id)), this);
        radio->setObjectName(QString::number(id));
        set->addButton(radio, index);
        grid->addWidget(radio, row, column);
    };
    QGridLayout *direction = addGroup(ct::kChartOrientation);
    auto *orientations = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i)
        addRadio(direction, orientations, kOrientationIds[std::size_t(i)], i, i % 2, i / 2);
    QGridLayout *peers = addGroup(ct::kPeerAlignment);
    auto *verticals = new QButtonGroup(this);
    auto *horizontals = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        addRadio(peers, verticals, kVerticalIds[std::size_t(i)], i, i, 0);
        addRadio(peers, horizontals, kHorizontalIds[std::size_t(i)], i, i, 1);
    }
    rows->addStretch();
    orientations->button(m_orientation)->setChecked(true);
    verticals->button(m_vertical)->setChecked(true);
    horizontals->button(m_horizontal)->setChecked(true);
    connect(orientations, &QButtonGroup::idClicked, this, [this] {
        ReadControls();
        UpdateDirty();
        UpdateAlignmentButtons();
    });
    for (QButtonGroup *set : {verticals, horizontals})
        connect(set, &QButtonGroup::idClicked, this, [this] {
            ReadControls();
            UpdateDirty();
        });
    UpdateAlignmentButtons();
}

void CXOrientationPg::ReadControls()
{
    const auto checked = [this](const auto &ids, int current) {
        for (std::size_t i = 0; i < ids.size(); ++i)
            if (QAbstractButton *radio = Radio(ids[i]); radio && radio->isChecked())
                return int(i);
        return current;
    };
    m_orientation = checked(kOrientationIds, m_orientation);
    m_vertical = checked(kVerticalIds, m_vertical);
    m_horizontal = checked(kHorizontalIds, m_horizontal);
    refreshSample();
}

void CXOrientationPg::UpdateAlignmentButtons()
{
    const bool vertical = IsVertical(OrientationValue());
    for (int id : kVerticalIds)
        if (QAbstractButton *radio = Radio(id))
            radio->setEnabled(vertical);
    for (int id : kHorizontalIds)
        if (QAbstractButton *radio = Radio(id))
            radio->setEnabled(!vertical);
}

void CXOrientationPg::UpdateDirty()
{
    if (!m_style) {
        setDirty(false);
        return;
    }
    const std::int32_t orientation = OrientationValue();
    bool dirty = orientation != m_style->m_orientation;
    if (IsVertical(orientation))
        dirty = dirty || (m_style->m_boxAlignment & 3) != kVerticalValues[std::size_t(m_vertical)];
    else
        dirty = dirty ||
                (m_style->m_boxAlignment & 0xC) != kHorizontalValues[std::size_t(m_horizontal)];
    setDirty(dirty);
}

bool CXOrientationPg::doApply()
{
    if (!m_style || !isDirty())
        return false;
    const std::int32_t orientation = OrientationValue();
    const std::int32_t stored = m_style->m_boxAlignment;
    m_style->m_members = kMembers;
    m_style->m_orientation = orientation;
    m_style->m_boxAlignment =
        IsVertical(orientation) ? (stored & 0xC) | kVerticalValues[std::size_t(m_vertical)]
                                : (stored & 3) | kHorizontalValues[std::size_t(m_horizontal)];
    return true;
}

bool CXOrientationPg::collectProperties(CStdPropList &list)
{
    if (!m_property)
        return true;
    if (auto *held = dynamic_cast<CChartStyle *>(list.Find(xpChartStyle)); held && m_style) {
        held->CopyMemberValues(*m_style, kMembers);
        held->m_members |= m_style->m_members & kMembers;
        return true;
    }
    XProperty *copy = nullptr;
    if (m_property->Duplicate(&copy) && copy) {
        copy->SetMembers(copy->GetMembers() & kMembers);
        list.StoreProperty(copy);
        copy->Release();
    }
    return true;
}

void CXOrientationPg::drawSample(QPainter &painter, const QRect &rect)
{
    constexpr double gap = 40.0;
    QRectF manager(0, 0, 120, 80);
    std::array<QRectF, 3> peers{QRectF(0, 0, 120, 80), QRectF(0, 0, 80, 120),
                                QRectF(0, 0, 120, 80)};
    const std::int32_t orientation = OrientationValue();
    const bool vertical = IsVertical(orientation);
    const std::int32_t alignment = vertical ? kVerticalValues[std::size_t(m_vertical)]
                                            : kHorizontalValues[std::size_t(m_horizontal)];
    for (std::size_t i = 1; i < peers.size(); ++i) {
        if (vertical)
            peers[i].moveLeft(peers[i - 1].right() + gap);
        else
            peers[i].moveTop(peers[i - 1].bottom() + gap);
        const QRectF &first = peers[0];
        switch (alignment) {
        case 1: peers[i].moveTop(first.top()); break;
        case 2: peers[i].moveCenter({peers[i].center().x(), first.center().y()}); break;
        case 3: peers[i].moveBottom(first.bottom()); break;
        case 4: peers[i].moveLeft(first.left()); break;
        case 8: peers[i].moveCenter({first.center().x(), peers[i].center().y()}); break;
        default: peers[i].moveRight(first.right()); break;
        }
    }
    QRectF span = peers[0] | peers[1] | peers[2];
    if (vertical)
        manager.moveCenter({(peers[0].left() + peers[2].right()) / 2, manager.center().y()});
    else
        manager.moveCenter({manager.center().x(), (peers[0].top() + peers[2].bottom()) / 2});
    switch (orientation) {
    case 0: manager.moveBottom(span.top() - 2 * gap); break;
    case 1: manager.moveRight(span.left() - 2 * gap); break;
    case 2: manager.moveLeft(span.right() + 2 * gap); break;
    default: manager.moveTop(span.bottom() + 2 * gap); break;
    }
    const QRectF bounds = span | manager;
    const QRectF inner = QRectF(rect).adjusted(2, 2, -2, -2);
    if (bounds.isEmpty() || inner.isEmpty())
        return;
    const double scale = std::min(inner.width() / bounds.width(), inner.height() / bounds.height());
    const auto map = [&](const QRectF &box) {
        const auto x = [&](double v) {
            return int(inner.center().x() + (v - bounds.center().x()) * scale + 0.5);
        };
        const auto y = [&](double v) {
            return int(inner.center().y() + (v - bounds.center().y()) * scale + 0.5);
        };
        return QRect(QPoint(x(box.left()), y(box.top())), QPoint(x(box.right()), y(box.bottom())));
    };
    const QRect m = map(manager);
    std::array<QRect, 3> s{map(peers[0]), map(peers[1]), map(peers[2])};
    painter.drawRect(m);
    for (const QRect &box : s)
        painter.drawRect(box);
    const int half = int(gap * scale);
    if (vertical) {
        const bool down = orientation == 0;
        const int bus = down ? m.bottom() + half : m.top() - half;
        painter.drawLine(m.center().x(), down ? m.bottom() : m.top(), m.center().x(), bus);
        painter.drawLine(s[0].center().x(), bus, s[2].center().x(), bus);
        for (const QRect &box : s)
            painter.drawLine(box.center().x(), down ? box.top() : box.bottom(), box.center().x(),
                             bus);
    } else {
        const bool right = orientation == 1;
        const int bus = right ? m.right() + half : m.left() - half;
        painter.drawLine(right ? m.right() : m.left(), m.center().y(), bus, m.center().y());
        painter.drawLine(bus, s[0].center().y(), bus, s[2].center().y());
        for (const QRect &box : s)
            painter.drawLine(right ? box.left() : box.right(), box.center().y(), bus,
                             box.center().y());
    }
}

int CXOrientationPg::ForcedScope() const
{
    return CXNewPropSheet::amEverySubChart;
}

} // namespace kvx
