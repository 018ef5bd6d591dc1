#include "Widgora/PropInfo/XPAColorRows.h"

#include "Platform/Canvas/GdiDc.h"
#include "Platform/Canvas/QtCanvas.h"
#include "Tessarin/BoxStyles/ZTBoxStyle.h"
#include "Widgora/PropInfo/FillEffectsRunner.h"
#include "Widgora/Texts/ColorRowTexts.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtGui/QPalette>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>

#include <algorithm>

namespace kvx {

namespace ct = nmColorRowText;

namespace {

QColor colourOf(std::uint32_t colour)
{
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

void drawFrame(QPainter &painter, const QRect &square)
{
    painter.setPen(QGuiApplication::palette().color(QPalette::Dark));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(square.adjusted(0, 0, -1, -1));
}

} // namespace

CXPAColorBase::CXPAColorBase(std::uint32_t *member, long flag, std::uint32_t initial, EKind kind)
    : CXPAType(member, flag, initial)
    , m_kind(kind)
{}

void CXPAColorBase::GetMoreColorsText(QString &text)
{
    switch (m_kind) {
    case ctLine:
    case ctLnColor: text = ct::colorRowString(ct::kMoreLineColors); return;
    case ctBorder: text = ct::colorRowString(ct::kMoreBorderColors); return;
    case ctText: text = ct::colorRowString(ct::kMoreTextColors); return;
    case ctShadow: text = ct::colorRowString(ct::kMoreShadowColors); return;
    case ctHilite: text = ct::colorRowString(ct::kMoreHighlightColors); return;
    case ctBase: break;
    }
    text = ct::colorRowString(ct::kMoreColors);
}

void CXPAColorBase::GetNoColorText(QString &text)
{
    switch (m_kind) {
    case ctBase: text = ct::colorRowString(ct::kTransparent); return;
    case ctLine: text = ct::colorRowString(ct::kNoLine); return;
    case ctLnColor: text = ct::colorRowString(ct::kLineColor); return;
    case ctBorder: text = ct::colorRowString(ct::kBorderColor); return;
    default: text.clear(); return;
    }
}

QRect CXPAColorBase::sampleRect(const QRect &rect)
{
    QRect square = rect;
    if (square.width() > square.height())
        square.setWidth(square.height());
    return square.adjusted(2, 2, -2, -2);
}

bool CXPAColorBase::DrawSample(QPainter &painter, QRect &rect, bool frame)
{
    const QRect square = sampleRect(rect);
    if (m_value != noColor)
        painter.fillRect(square, colourOf(m_value));
    if (frame)
        drawFrame(painter, square);
    return true;
}

CXPABoxBackground::CXPABoxBackground(CBackground *member, long flag)
    : CXPropAttr(flag)
    , m_member(member)
{
    m_value.SetType(bkTransparent);
}

void CXPABoxBackground::doExchange(bool load)
{
    if (!m_member)
        return;
    if (load)
        m_value = *m_member;
    else
        *m_member = m_value;
}

void CXPABoxBackground::releaseObjects()
{
    m_value = CBackground();
    m_value.SetType(bkTransparent);
    if (m_member) {
        *m_member = CBackground();
        m_member->SetType(bkTransparent);
    }
}

void CXPABoxBackground::GetEffectsText(QString &text)
{
    text = ct::colorRowString(ct::kFillEffects);
}

void CXPABoxBackground::GetMoreColorsText(QString &text)
{
    text = ct::colorRowString(ct::kMoreFillColors);
}

void CXPABoxBackground::GetNoColorText(QString &text)
{
    text = ct::colorRowString(ct::kTransparent);
}

void CXPABoxBackground::SetNoColor()
{
    const XPtr<kvxpu::IPUPicture> holder = m_value.m_picture;
    m_value = CBackground();
    m_value.SetType(bkTransparent);
    // The fill keeps its project's picture object, through which later pictures are made.
    m_value.m_picture = holder;
    onStoreCtl();
}

void CXPABoxBackground::SetColor(std::uint32_t color)
{
    const XPtr<kvxpu::IPUPicture> holder = m_value.m_picture;
    m_value = CBackground();
    m_value.SetType(bkSimple);
    m_value.m_color = color;
    m_value.m_picture = holder;
    onStoreCtl();
}

void CXPABoxBackground::ExchangeFill(CBackground *fill, bool set)
{
    if (!fill)
        return;
    if (!set) {
        *fill = m_value;
        return;
    }
    m_value = *fill;
    onStoreCtl();
}

void CXPABoxBackground::RunFillEffects(int showFlags, CBackground *out)
{
    // Over the application's main window (the active window where there is none).
    QWidget *parent = QApplication::activeWindow();
    for (QWidget *shown : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow *>(shown) && shown->isVisible()) {
            parent = shown;
            break;
        }
    if (!RunFillEffectsSheet(m_value, parent, showFlags, false))
        return;
    if (out)
        *out = m_value;
    onStoreCtl();
}

bool CXPABoxBackground::DrawSample(QPainter &painter, QRect &rect, bool frame)
{
    const QRect square = CXPAColorBase::sampleRect(rect);
    rect = square;
    {
        painter.save();
        painter.setClipRect(square);
        zt::gfx::QtCanvas canvas(painter);
        zt::gfx::GdiDc dc(canvas);
        const zt::platform::Rect fill{square.left(), square.top(), square.right() + 1,
                                      square.bottom() + 1};
        CZTBoxStyle::DrawBackground(dc, m_value, fill, fill, nullptr);
        painter.restore();
    }
    if (frame)
        drawFrame(painter, square);
    return true;
}

} // namespace kvx
