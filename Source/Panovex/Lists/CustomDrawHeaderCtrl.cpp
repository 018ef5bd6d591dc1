#include "Panovex/Lists/CustomDrawHeaderCtrl.h"

#include <QtGui/QPainter>
#include <QtWidgets/QStyleOptionHeader>

namespace kvx {

namespace {

QColor customDrawHeaderColour(std::uint32_t value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

} // namespace

CCustomDrawHeaderCtrl::CCustomDrawHeaderCtrl(QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
}

CCustomDrawHeaderCtrl::~CCustomDrawHeaderCtrl() = default;

unsigned CCustomDrawHeaderCtrl::CustomDraw(CCustomDrawRecord &record)
{
    const unsigned result = nsCustomDraw::DispatchHeader(*this, record, m_saved);
    if (record.stage == nsCustomDraw::kPrePaint)
        m_prePaintResult = result;
    return result;
}

const QFont *CCustomDrawHeaderCtrl::SectionFont(int logicalIndex)
{
    CCustomDrawRecord record;
    record.stage = nsCustomDraw::kItemPrePaint;
    record.item = logicalIndex;
    CustomDraw(record);
    const QFont *font = record.font;
    record.stage = nsCustomDraw::kItemPostPaint;
    CustomDraw(record);
    return font;
}

void CCustomDrawHeaderCtrl::paintEvent(QPaintEvent *event)
{
    CCustomDrawRecord record;
    record.stage = nsCustomDraw::kPrePaint;
    record.rc = viewport()->rect();
    unsigned result = 0;
    {
        QPainter painter(viewport());
        record.dc = &painter;
        result = CustomDraw(record);
    }
    if (!(result & nsCustomDraw::kSkipDefault))
        QHeaderView::paintEvent(event);
    if (result & nsCustomDraw::kNotifyPostPaint) {
        QPainter painter(viewport());
        record.stage = nsCustomDraw::kPostPaint;
        record.dc = &painter;
        CustomDraw(record);
    }
}

void CCustomDrawHeaderCtrl::paintSection(QPainter *painter, const QRect &rect,
                                         int logicalIndex) const
{
    using namespace nsCustomDraw;
    auto &self = const_cast<CCustomDrawHeaderCtrl &>(*this);
    if (!(m_prePaintResult & kNotifyItemDraw)) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    CCustomDrawRecord record;
    record.stage = kItemPrePaint;
    record.dc = painter;
    record.item = logicalIndex;
    record.rc = rect;
    const QColor text = palette().color(QPalette::ButtonText);
    record.clrText = std::uint32_t(text.red()) | (std::uint32_t(text.green()) << 8) |
                     (std::uint32_t(text.blue()) << 16);
    record.clrTextBk = kDefaultColor;
    const unsigned result = self.CustomDraw(record);
    if (!(result & kSkipDefault)) {
        QStyleOptionHeader option;
        initStyleOption(&option);
        initStyleOptionForIndex(&option, logicalIndex);
        option.rect = rect;
        if (record.clrText != kDefaultColor)
            option.palette.setColor(QPalette::ButtonText, customDrawHeaderColour(record.clrText));
        if (record.clrTextBk != kDefaultColor)
            option.palette.setColor(QPalette::Button, customDrawHeaderColour(record.clrTextBk));
        painter->save();
        if (record.font)
            painter->setFont(*record.font);
        style()->drawControl(QStyle::CE_Header, &option, painter, this);
        painter->restore();
    }
    record.stage = kItemPostPaint;
    self.CustomDraw(record);
}

} // namespace kvx
