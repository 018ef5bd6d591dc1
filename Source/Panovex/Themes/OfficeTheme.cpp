#include "Panovex/Themes/OfficeTheme.h"

#include "Panovex/Resources/PanovexResources.h"
#include "Platform/StringTable/StringTable.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace kvx::nmZTUI {

namespace {

const zt::platform::StringTableRegistration officeThemeTexts(
    "Panovex", {{12459, "Office 2007 Silver"},
                {12460, "Office 2007 Black"},
                {12461, "Office 2007 Blue"},
                {12467, "Office 2010 Silver"},
                {12468, "Office 2010 Black"},
                {12469, "Office 2010 Blue"}});

/// The colours a theme is made of.
struct OfficeThemeColours
{
    std::uint32_t nameId;
    QRgb frame;     ///< window and bar background
    QRgb frameText; ///< text on it
    QRgb base;      ///< fields and lists
    QRgb text;      ///< text in fields
    QRgb button;
    QRgb highlight;
    QRgb highlightText;
    QRgb border;   ///< bar and dock borders
    QRgb chartArea; ///< the chart frames' background
};

constexpr OfficeThemeColours kOfficeThemes[kOfficeThemeCount] = {
    {12467, 0xFFE9ECEE, 0xFF3B3B3B, 0xFFFFFFFF, 0xFF000000, 0xFFF4F5F7, 0xFFFCE29B, 0xFF000000,
     0xFFB9BFC7, 0xFFC9CED5},
    {12469, 0xFFDFE9F5, 0xFF1E395B, 0xFFFFFFFF, 0xFF000000, 0xFFEAF1FA, 0xFFFCE29B, 0xFF000000,
     0xFF9AB2D0, 0xFFB6CAE3},
    {12468, 0xFF4B4B4B, 0xFFF0F0F0, 0xFF3A3A3A, 0xFFF0F0F0, 0xFF5C5C5C, 0xFFF7C65A, 0xFF000000,
     0xFF2E2E2E, 0xFF6A6A6A},
    {12459, 0xFFD0D4DD, 0xFF3C3C3C, 0xFFFFFFFF, 0xFF000000, 0xFFE4E7ED, 0xFFFFD67D, 0xFF000000,
     0xFFA5ACB5, 0xFFB7BCC6},
    {12461, 0xFFC4D9F1, 0xFF15428B, 0xFFFFFFFF, 0xFF000000, 0xFFD8E6F7, 0xFFFFD67D, 0xFF000000,
     0xFF8DB2E3, 0xFFA3C3EC},
    {12460, 0xFF535353, 0xFFFFFFFF, 0xFF404040, 0xFFFFFFFF, 0xFF646464, 0xFFFFD67D, 0xFF000000,
     0xFF2F2F2F, 0xFF767676},
};

const OfficeThemeColours &officeThemeColours(int style)
{
    return kOfficeThemes[style >= 0 && style < kOfficeThemeCount ? style : 0];
}

QString officeThemeColourName(QRgb colour)
{
    return QColor::fromRgb(colour).name();
}

} // namespace

std::uint32_t GetUIThemeNameId(int style)
{
    return style >= 0 && style < kOfficeThemeCount ? kOfficeThemes[style].nameId : 0;
}

QString GetUIThemeName(int style)
{
    const std::uint32_t id = GetUIThemeNameId(style);
    return id ? panovexString(id) : QString();
}

QPalette GetThemePalette(int style)
{
    const OfficeThemeColours &c = officeThemeColours(style);
    QPalette palette;
    palette.setColor(QPalette::Window, QColor::fromRgb(c.frame));
    palette.setColor(QPalette::WindowText, QColor::fromRgb(c.frameText));
    palette.setColor(QPalette::Base, QColor::fromRgb(c.base));
    palette.setColor(QPalette::AlternateBase, QColor::fromRgb(c.button));
    palette.setColor(QPalette::Text, QColor::fromRgb(c.text));
    palette.setColor(QPalette::Button, QColor::fromRgb(c.button));
    palette.setColor(QPalette::ButtonText, QColor::fromRgb(c.frameText));
    palette.setColor(QPalette::Highlight, QColor::fromRgb(c.highlight));
    palette.setColor(QPalette::HighlightedText, QColor::fromRgb(c.highlightText));
    palette.setColor(QPalette::Mid, QColor::fromRgb(c.border));
    palette.setColor(QPalette::ToolTipBase, QColor::fromRgb(c.base));
    palette.setColor(QPalette::ToolTipText, QColor::fromRgb(c.text));
    return palette;
}

QColor GetThemeChartAreaColour(int style)
{
    return QColor::fromRgb(officeThemeColours(style).chartArea);
}

QString GetThemeStyleSheet(int style)
{
    const OfficeThemeColours &c = officeThemeColours(style);
    const QString frame = officeThemeColourName(c.frame);
    const QString frameText = officeThemeColourName(c.frameText);
    const QString border = officeThemeColourName(c.border);
    const QString highlight = officeThemeColourName(c.highlight);
    return QStringLiteral(
               "QMainWindow { background: %1; }\n"
               "QMainWindow::separator { background: %3; width: 4px; height: 4px; }\n"
               "QStatusBar { background: %1; color: %2; border-top: 1px solid %3; }\n"
               "QToolBar { background: %1; border: 1px solid %3; }\n"
               "QDockWidget { color: %2; }\n"
               "QDockWidget::title { background: %1; border: 1px solid %3; padding: 2px; }\n"
               "QMdiArea { background: %4; }\n"
               "QMenuBar { background: %1; color: %2; }\n"
               "QMenuBar::item:selected { background: %5; color: black; }\n")
        .arg(frame, frameText, border, officeThemeColourName(c.chartArea), highlight);
}

bool InstallUITheme(QWidget *frame, int style)
{
    if (!frame)
        return false;
    const QPalette palette = GetThemePalette(style);
    QApplication::setPalette(palette);
    frame->setPalette(palette);
    frame->setStyleSheet(GetThemeStyleSheet(style));
    return true;
}

void SetUIDefaultFlags()
{
    QApplication::setEffectEnabled(Qt::UI_AnimateMenu, false);
    QApplication::setEffectEnabled(Qt::UI_FadeMenu, false);
    QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false);
    QApplication::setEffectEnabled(Qt::UI_AnimateTooltip, false);
    QApplication::setEffectEnabled(Qt::UI_FadeTooltip, false);
}

} // namespace kvx::nmZTUI
