#include "Panovex/Panels/ZTPanelListCtrl.h"

#include "Panovex/Panels/PanelColors.h"

namespace kvx {

CZTPanelListCtrl::CZTPanelListCtrl(QWidget *parent)
    : CXOleDragListCtrl(parent)
    , m_listLines(ZT::Panel::color::gridLines)
    , m_oddRowText(ZT::Panel::color::standardRowText)
    , m_oddRowBackground(ZT::Panel::color::standardRowBkgnd)
    , m_evenRowText(ZT::Panel::color::alternatingRowText)
    , m_evenRowBackground(ZT::Panel::color::alternatingRowBkgnd)
    , m_selectionText(ZT::Panel::color::selectedRowText)
    , m_selectionBackground(ZT::Panel::color::selectedRowBkgnd)
{}

CZTPanelListCtrl::~CZTPanelListCtrl() = default;

} // namespace kvx
