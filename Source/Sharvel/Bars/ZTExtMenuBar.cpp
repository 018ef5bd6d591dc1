#include "Sharvel/Bars/ZTExtMenuBar.h"

#include <QtCore/QEvent>
#include <QtWidgets/QMainWindow>

#include <algorithm>

namespace kvx::nmZTUI::ToolBar {

namespace {

constexpr int kMenuBarButtonLength = 22;
constexpr int kMenuBarButtonBreadth = 19;

} // namespace

CZTExtMenuBar::CMdiRightButtonsInfo &CZTExtMenuBar::MdiMenuBarRightButtonsInfo()
{
    static CMdiRightButtonsInfo info;
    return info;
}

CZTExtMenuBar::CZTExtMenuBar(QWidget *parent)
    : QMenuBar(parent)
{}

CZTExtMenuBar::~CZTExtMenuBar() = default;

QSize CZTExtMenuBar::_GetDefButtonSize(bool horizontal) const
{
    const CMdiRightButtonsInfo &info = MdiMenuBarRightButtonsInfo();
    if (horizontal)
        return {kMenuBarButtonLength, std::max(kMenuBarButtonBreadth, info.m_nIconHeight + 2)};
    return {std::max(kMenuBarButtonBreadth, info.m_nIconWidth + 2), kMenuBarButtonLength};
}

void CZTExtMenuBar::CreateWindowOn(QMainWindow *frame)
{
    if (!frame || m_bWindowCreated)
        return;
    frame->setMenuBar(this);
    m_bWindowCreated = true;
}

bool CZTExtMenuBar::TranslateMainFrameMessage(QEvent *event)
{
    if (!m_bWindowCreated || !event)
        return false;
    // The bar takes the frame's keys through its own shortcuts; nothing is taken here.
    return false;
}

QSize CZTExtMenuBar::sizeHint() const
{
    QSize size = QMenuBar::sizeHint();
    size.setHeight(std::max(size.height(), _GetDefButtonSize(true).height()));
    return size;
}

QSize CZTExtMenuBar::minimumSizeHint() const
{
    QSize size = QMenuBar::minimumSizeHint();
    size.setHeight(std::max(size.height(), _GetDefButtonSize(true).height()));
    return size;
}

} // namespace kvx::nmZTUI::ToolBar
