#include "Panovex/Lists/CustomDrawTreeCtrl.h"

#include "Panovex/Lists/CustomDrawDelegates.h"

#include <QtGui/QPainter>

namespace kvx {

CCustomDrawTreeCtrl::CCustomDrawTreeCtrl(QWidget *parent)
    : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setItemDelegate(new CCustomDrawTreeDelegate(*this));
}

CCustomDrawTreeCtrl::~CCustomDrawTreeCtrl() = default;

unsigned CCustomDrawTreeCtrl::CustomDraw(CCustomDrawRecord *record)
{
    const unsigned result = nsCustomDraw::DispatchTree(*this, record, m_saved);
    if (record && record->stage == nsCustomDraw::kPrePaint)
        m_prePaintResult = result;
    return result;
}

void CCustomDrawTreeCtrl::paintEvent(QPaintEvent *event)
{
    CCustomDrawRecord record;
    record.stage = nsCustomDraw::kPrePaint;
    record.rc = viewport()->rect();
    unsigned result = 0;
    {
        QPainter painter(viewport());
        record.dc = &painter;
        result = CustomDraw(&record);
    }
    if (!(result & nsCustomDraw::kSkipDefault))
        QTreeWidget::paintEvent(event);
    if (result & nsCustomDraw::kNotifyPostPaint) {
        QPainter painter(viewport());
        record.stage = nsCustomDraw::kPostPaint;
        record.dc = &painter;
        CustomDraw(&record);
    }
}

} // namespace kvx
