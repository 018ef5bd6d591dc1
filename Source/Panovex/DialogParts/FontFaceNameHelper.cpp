#include "Panovex/DialogParts/FontFaceNameHelper.h"

#include "Corvalin/Styles/TextStyle.h"
#include "Panovex/Resources/PanovexResources.h"
#include "Platform/Canvas/GdiDc.h"
#include "Platform/Canvas/QtCanvas.h"
#include "Tessarin/Drawing/TextDrawing.h"
#include "Tessarin/Services/FontEnumerator.h"

#include "ImageHelper/ResLoader.h"

#include <QtGui/QFontInfo>
#include <QtGui/QFontMetrics>
#include <QtGui/QFontMetricsF>
#include <QtGui/QIcon>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QListWidget>

#include <algorithm>
#include <cmath>

namespace kvx::nmZTUI {

namespace {

constexpr std::uint8_t kSymbolCharSet = 2;
constexpr std::uint8_t kProofQuality = 2;
/// Left and middle: the face name is centred on the entry's height.
constexpr std::uint8_t kFaceNameAlignment = 0x18;
constexpr int kFontIconHeight = 15;
/// Line heights beyond this share of the size (a face with tall ascenders) get more room.
constexpr double kTallLineShare = 19.0 / 11.0;

/// a * b / c rounded, as the system's multiply-divide rounds.
int fontFaceMulDiv(int a, int b, int c)
{
    return c == 0 ? -1 : int(std::lround(double(a) * b / c));
}

const CEnumFontInfo *fontFaceRecord(int fontIndex)
{
    const CFontEnumerator &fonts = CFontEnumerator::GetFontEnumerator();
    if (fontIndex < 0 || fontIndex >= fonts.GetFontInfoCount())
        return nullptr;
    return fonts.GetFontInfo(fontIndex);
}

/// The base font's height as a logical font holds it: minus its pixels.
int fontFaceBaseHeight(const QFont &base)
{
    return -QFontInfo(base).pixelSize();
}

const QIcon &fontFaceIcon()
{
    // Loaded once and kept until exit.
    static const QIcon icon = loadPanovexIcon(zt::ResName(CFontFaceNameHelper::kFontIcon));
    return icon;
}

int fontIndexOf(const QVariant &data)
{
    bool ok = false;
    const int index = data.toInt(&ok);
    return ok ? index : -1;
}

} // namespace

QFont CFontFaceNameHelper::BaseFont()
{
    return QApplication::font();
}

void CFontFaceNameHelper::FillListBox(QListWidget *list)
{
    if (!list)
        return;
    const CFontEnumerator &fonts = CFontEnumerator::GetFontEnumerator();
    for (int i = 0; i < fonts.GetFontInfoCount(); ++i) {
        const CEnumFontInfo *record = fonts.GetFontInfo(i);
        if (!record->IsFirstOfFace())
            continue;
        auto *entry = new QListWidgetItem(record->GetFace(), list);
        entry->setData(kFontIndexRole, i);
    }
}

void CFontFaceNameHelper::FillComboBox(QComboBox *combo)
{
    if (!combo)
        return;
    const CFontEnumerator &fonts = CFontEnumerator::GetFontEnumerator();
    for (int i = 0; i < fonts.GetFontInfoCount(); ++i) {
        const CEnumFontInfo *record = fonts.GetFontInfo(i);
        if (record->IsFirstOfFace())
            combo->addItem(record->GetFace(), i);
    }
}

bool CFontFaceNameHelper::MeasureItemListBox(const QListWidget *list, int item, QSize &size)
{
    if (!list || item < 0 || item >= list->count())
        return false;
    return MeasureItem(list, fontIndexOf(list->item(item)->data(kFontIndexRole)), size);
}

bool CFontFaceNameHelper::MeasureItemComboBox(const QComboBox *combo, int item, QSize &size)
{
    if (!combo || item < 0 || item >= combo->count())
        return false;
    return MeasureItem(combo, fontIndexOf(combo->itemData(item, kFontIndexRole)), size);
}

bool CFontFaceNameHelper::DrawItemListBox(const QListWidget *list, QPainter &painter,
                                          const QRect &rect, int item, bool selected)
{
    if (!list || item < 0 || item >= list->count())
        return false;
    return DrawItem(list, painter, rect, fontIndexOf(list->item(item)->data(kFontIndexRole)),
                    selected);
}

bool CFontFaceNameHelper::DrawItemComboBox(const QComboBox *combo, QPainter &painter,
                                           const QRect &rect, int item, bool selected)
{
    if (!combo || item < 0 || item >= combo->count())
        return false;
    return DrawItem(combo, painter, rect, fontIndexOf(combo->itemData(item, kFontIndexRole)),
                    selected);
}

bool CFontFaceNameHelper::MeasureItem(const QWidget *box, int fontIndex, QSize &size)
{
    const CEnumFontInfo *record = fontFaceRecord(fontIndex);
    if (!record)
        return false;
    const QFont base = BaseFont();
    // The face at the base height taken as points (the size the entry draws it at).
    QFont face(base);
    face.setFamily(record->GetFace().left(zt::platform::LogFontW::FaceSize));
    face.setPixelSize(std::max(1, std::abs(fontFaceMulDiv(fontFaceBaseHeight(base),
                                                          box->logicalDpiX(), 72))));
    const QString name = record->GetFace();
    const QFontMetrics inBase(base), inFace(face);
    const int width = std::max(inBase.horizontalAdvance(name), inFace.horizontalAdvance(name));
    const int height = std::max(inBase.height(), inFace.height());
    size = QSize(width + kTextIndent, std::max(height, kMinItemHeight));
    return true;
}

bool CFontFaceNameHelper::DrawItem(const QWidget *box, QPainter &painter, QRect rect,
                                   int fontIndex, bool selected)
{
    const CEnumFontInfo *record = fontFaceRecord(fontIndex);
    if (!record)
        return false;
    const QFont base = BaseFont();
    const QPalette &colours = box->palette();
    painter.save();
    painter.fillRect(rect, colours.color(selected ? QPalette::Highlight : QPalette::Base));

    const QIcon &icon = fontFaceIcon();
    if (!icon.isNull()) {
        const int top = rect.top() + std::max(0, (rect.height() - kFontIconHeight) / 2);
        icon.paint(&painter, QRect(rect.left(), top, kTextIndent - 2, kFontIconHeight));
    }
    const QColor text = colours.color(selected ? QPalette::HighlightedText : QPalette::Text);
    QRect textRect = rect.adjusted(kTextIndent, 0, 0, 0);
    const QString name = record->GetFace();
    if (record->GetCharSet() == kSymbolCharSet) {
        painter.setFont(base);
        painter.setPen(text);
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, name);
    } else {
        CTextStyle style(CTextStyle::AllMembers);
        style.m_font.lfHeight = fontFaceBaseHeight(base);
        style.m_font.lfWeight = base.bold() ? 700 : 400;
        style.m_font.lfItalic = base.italic() ? 1 : 0;
        style.SetFaceName(name.left(zt::platform::LogFontW::FaceSize));
        style.m_font.lfCharSet = record->GetCharSet();
        style.m_font.lfQuality = kProofQuality;
        style.m_alignment = kFaceNameAlignment;
        style.m_color = (std::uint32_t(text.blue()) << 16) | (std::uint32_t(text.green()) << 8) |
                        std::uint32_t(text.red());
        // A face whose lines are much taller than its size gets the excess below the entry's
        // middle, so that its letters are not cut.
        const double points = std::abs(style.m_font.lfHeight);
        QFont measured(style.FaceName());
        measured.setPointSizeF(points);
        const int dpiY = box->logicalDpiY();
        const double linePoints = QFontMetricsF(measured, box).lineSpacing() * 72.0 / dpiY;
        if (linePoints > points * kTallLineShare)
            textRect.setBottom(textRect.bottom() +
                               int((linePoints - points * kTallLineShare) * dpiY / 72) - 1);
        zt::gfx::QtCanvas canvas(painter);
        zt::gfx::GdiDc dc(canvas);
        CTextDrawing::DrawTextGdiplus(&dc, nullptr, name,
                                      {textRect.left(), textRect.top(), textRect.right() + 1,
                                       textRect.bottom() + 1},
                                      style, nullptr, false, -1, false, false);
    }
    painter.restore();
    if (selected) {
        painter.save();
        painter.setPen(QPen(text, 1, Qt::DotLine));
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
        painter.restore();
    }
    return true;
}

} // namespace kvx::nmZTUI
