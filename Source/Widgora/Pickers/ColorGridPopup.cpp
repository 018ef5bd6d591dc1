#include "Widgora/Pickers/ColorGridPopup.h"

#include "Corvalin/Styles/BoxStyle.h"
#include "Panovex/WindowUtils/ColorNames.h"
#include "Widgora/Pickers/ColorRef.h"
#include "Widgora/Pickers/RecentCustomColors.h"
#include "Widgora/Texts/PickerTexts.h"

#include <QtCore/QPointer>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

#include <algorithm>

namespace kvx::nmZTUI::Popup {
namespace {

constexpr int kMargin = 4;
constexpr int kEntryHeight = 22;
constexpr int kGridWidth = CColorGridPopup::kColumns * CColorGridPopup::kCell +
                           (CColorGridPopup::kColumns - 1) * CColorGridPopup::kSpace;

QString entryText(IColorSink *sink, EFillColorInit entry)
{
    QString text;
    if (sink && sink->GetName(entry, text) && !text.isEmpty())
        return text;
    switch (entry) {
    case fciDefault: return nmPickerText::pickerString(nmPickerText::kNoColor);
    case fciCustom: return nmPickerText::pickerString(nmPickerText::kMoreColors);
    case fciFillEffects: return nmPickerText::pickerString(nmPickerText::kFillEffects);
    }
    return text;
}

} // namespace

CColorGridPopup::CColorGridPopup(IColorSink *sink, unsigned flags, QWidget *owner)
    : CPopupBase(owner)
    , m_sink(sink)
    , m_flags(flags)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

CColorGridPopup::~CColorGridPopup() = default;

void CColorGridPopup::TakeSink(std::unique_ptr<IColorSink> sink)
{
    m_ownedSink = std::move(sink);
    m_sink = m_ownedSink.get();
}

void CColorGridPopup::layoutItems()
{
    m_items.clear();
    int y = kMargin;
    const int width = kGridWidth;
    if (m_flags & fciDefault) {
        m_items.push_back({itDefault, 0, noColor, QRect(kMargin, y, width, kEntryHeight)});
        y += kEntryHeight + kMargin;
    }
    const auto named = namedColors();
    int index = 0;
    for (const NamedColor &color : named) {
        const std::uint32_t ref = colorRefOf(QColor(color.red, color.green, color.blue));
        const bool repeated = std::any_of(m_items.begin(), m_items.end(), [ref](const SItem &item) {
            return item.kind == itColor && item.color == ref;
        });
        if (repeated)
            continue; // a colour with a second name shows once
        const int row = index / kColumns;
        const int column = index % kColumns;
        m_items.push_back({itColor, index, ref,
                           QRect(kMargin + column * (kCell + kSpace), y + row * (kCell + kSpace),
                                 kCell, kCell)});
        ++index;
    }
    y += ((index + kColumns - 1) / kColumns) * (kCell + kSpace) + kMargin;
    const std::vector<std::uint32_t> &recent = CRecentCustomColors::Shared().Colors();
    m_recentLabel = QRect();
    if (!recent.empty()) {
        m_recentLabel = QRect(kMargin, y, width, fontMetrics().height());
        y += m_recentLabel.height() + 2;
        for (int i = 0; i < int(recent.size()); ++i)
            m_items.push_back({itRecent, i, recent[std::size_t(i)],
                               QRect(kMargin + i * (kCell + kSpace), y, kCell, kCell)});
        y += kCell + kMargin;
    }
    if (m_flags & fciCustom) {
        m_items.push_back({itCustom, 0, noColor, QRect(kMargin, y, width, kEntryHeight)});
        y += kEntryHeight + kMargin;
    }
    if (m_flags & fciFillEffects) {
        m_items.push_back({itFillEffects, 0, noColor, QRect(kMargin, y, width, kEntryHeight)});
        y += kEntryHeight + kMargin;
    }
    resize(width + 2 * kMargin, y);

    // The current colour is framed: a named cell first, else a recent colour.
    m_selected = -1;
    const CBackground *current = m_sink ? m_sink->GetCurrentBkg() : nullptr;
    if (current && current->m_type == bkSimple) {
        for (EItem kind : {itColor, itRecent}) {
            for (int i = 0; i < int(m_items.size()) && m_selected < 0; ++i)
                if (m_items[std::size_t(i)].kind == kind &&
                    m_items[std::size_t(i)].color == (current->m_color & 0xffffffu))
                    m_selected = i;
        }
    } else if (current && current->m_type == bkTransparent) {
        for (int i = 0; i < int(m_items.size()); ++i)
            if (m_items[std::size_t(i)].kind == itDefault)
                m_selected = i;
    }
    m_hot = m_selected;
}

void CColorGridPopup::Popup(const QPoint &at)
{
    layoutItems();
    QRect rect(at, size());
    ClipWindowRect(rect);
    move(rect.topLeft());
    show();
    setFocus(Qt::PopupFocusReason);
}

QRect CColorGridPopup::ItemRect(EItem item, int index) const
{
    for (const SItem &each : m_items)
        if (each.kind == item && each.index == index)
            return each.rect;
    return {};
}

std::uint32_t CColorGridPopup::ItemColor(EItem item, int index) const
{
    for (const SItem &each : m_items)
        if (each.kind == item && each.index == index)
            return each.color;
    return noColor;
}

int CColorGridPopup::itemAt(const QPoint &point) const
{
    for (int i = 0; i < int(m_items.size()); ++i)
        if (m_items[std::size_t(i)].rect.contains(point))
            return i;
    return -1;
}

void CColorGridPopup::choose(int item)
{
    if (m_done)
        return;
    m_done = true;
    hide();
    // The sink may run a modal dialog: the popup and its sink stay until it returns.
    const std::unique_ptr<IColorSink> owned = std::move(m_ownedSink);
    IColorSink *sink = m_sink;
    m_sink = nullptr;
    const QPointer<CColorGridPopup> self(this);
    const bool valid = item >= 0 && item < int(m_items.size());
    const SItem chosen = valid ? m_items[std::size_t(item)] : SItem{itDefault, -1, noColor, {}};
    if (sink && !valid)
        sink->OnColorPopupCancelled();
    else if (sink) {
        switch (chosen.kind) {
        case itDefault: sink->OnTransparentSelected(); break;
        case itColor:
        case itRecent: sink->OnColorSelected(chosen.color); break;
        case itCustom: sink->OnSelectCustomColor(); break;
        case itFillEffects: sink->OnSelectFillEffects(); break;
        }
    }
    if (self)
        self->deleteLater();
}

void CColorGridPopup::DisposePopup()
{
    choose(-1);
}

void CColorGridPopup::hideEvent(QHideEvent *event)
{
    CPopupBase::hideEvent(event);
    // Closed by Qt (a click outside): no choice.
    if (!m_done)
        choose(-1);
}

void CColorGridPopup::mouseMoveEvent(QMouseEvent *event)
{
    const int item = itemAt(event->position().toPoint());
    if (item >= 0 && item != m_hot) {
        m_hot = item;
        update();
    }
}

void CColorGridPopup::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = event->position().toPoint();
    if (!rect().contains(point)) {
        choose(-1);
        return;
    }
    const int item = itemAt(point);
    if (item >= 0)
        choose(item); // a click between items chooses nothing and keeps the popup
}

void CColorGridPopup::moveHot(int key)
{
    const int count = int(m_items.size());
    if (count == 0)
        return;
    if (m_hot < 0) {
        m_hot = 0;
        update();
        return;
    }
    const SItem &hot = m_items[std::size_t(m_hot)];
    const bool inGrid = hot.kind == itColor || hot.kind == itRecent;
    int next = m_hot;
    switch (key) {
    case Qt::Key_Left: next = m_hot - 1; break;
    case Qt::Key_Right: next = m_hot + 1; break;
    case Qt::Key_Up: {
        next = m_hot - 1;
        if (inGrid && hot.index >= kColumns)
            next = m_hot - kColumns;
        break;
    }
    case Qt::Key_Down: {
        next = m_hot + 1;
        if (inGrid) {
            const int step = m_hot + kColumns;
            if (step < count && m_items[std::size_t(step)].kind == hot.kind)
                next = step;
        }
        break;
    }
    default: return;
    }
    m_hot = (next % count + count) % count;
    update();
}

void CColorGridPopup::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape: choose(-1); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: choose(m_hot); break;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: moveHot(event->key()); break;
    default: CPopupBase::keyPressEvent(event); return;
    }
    event->accept();
}

void CColorGridPopup::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPalette &pal = palette();
    painter.fillRect(rect(), pal.color(QPalette::Window));
    painter.setPen(pal.color(QPalette::Mid));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (!m_recentLabel.isEmpty()) {
        painter.setPen(pal.color(QPalette::WindowText));
        painter.drawText(m_recentLabel, Qt::AlignLeft | Qt::AlignVCenter,
                         nmPickerText::pickerString(nmPickerText::kRecentColors));
    }
    for (int i = 0; i < int(m_items.size()); ++i) {
        const SItem &item = m_items[std::size_t(i)];
        const bool hot = i == m_hot;
        const bool selected = i == m_selected;
        if (item.kind == itColor || item.kind == itRecent) {
            if (selected || hot) {
                painter.fillRect(item.rect, pal.color(hot ? QPalette::Highlight : QPalette::Dark));
                painter.fillRect(item.rect.adjusted(2, 2, -2, -2), qColorOf(item.color));
            } else {
                painter.fillRect(item.rect, qColorOf(item.color));
                painter.setPen(pal.color(QPalette::Mid));
                painter.drawRect(item.rect.adjusted(0, 0, -1, -1));
            }
            continue;
        }
        const EFillColorInit entry = item.kind == itDefault ? fciDefault
                                     : item.kind == itCustom ? fciCustom
                                                             : fciFillEffects;
        if (hot || selected)
            painter.fillRect(item.rect, pal.color(hot ? QPalette::Highlight : QPalette::Midlight));
        painter.setPen(pal.color(QPalette::Mid));
        painter.drawRect(item.rect.adjusted(0, 0, -1, -1));
        painter.setPen(pal.color(hot ? QPalette::HighlightedText : QPalette::ButtonText));
        painter.drawText(item.rect, Qt::AlignCenter, entryText(m_sink, entry));
    }
}

} // namespace kvx::nmZTUI::Popup
