// The pieces dialogs are built from: the layout standards in dialog units and their kept
// pixels, the picture control in a placeholder's place, the tool static's caption and list,
// and the edit brush that continues the parent's background behind an edit.

#include "Panovex/DialogParts/EditBrushMaker.h"
#include "Panovex/DialogParts/GdiPlusPictureControl.h"
#include "Panovex/DialogParts/SilentEdit.h"
#include "Panovex/DialogParts/ToolStatic.h"
#include "Panovex/DialogParts/ZTLayoutHelper.h"
#include "Panovex/Resources/DialogUnits.h"

#include <gtest/gtest.h>

#include <QtGui/QFontDatabase>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QWidget>

#include <optional>

namespace kvx::test::DialogPartsTest {

using nmZTUI::CZTLayoutHelper;

/// An installed font whose dialog base units are `width` x `height` pixels.
std::optional<QFont> fontWithBaseUnits(int width, int height)
{
    for (const QString &family : QFontDatabase::families())
        for (int pixels = 6; pixels <= 24; ++pixels) {
            QFont font(family);
            font.setPixelSize(pixels);
            if (dialogBaseUnits(font) == QSize(width, height))
                return font;
        }
    return std::nullopt;
}

TEST(DialogParts, LayoutStandardsOutsideTheTableAnswerMinusOne)
{
    CZTLayoutHelper layout;
    QWidget dialog;
    for (int standard : {-1, 16, 1000})
        EXPECT_EQ(layout.GetInDLUs(standard), -1) << standard;
    EXPECT_EQ(layout.GetInPixels(-1, &dialog), -1);
    EXPECT_EQ(layout.GetInPixels(16, &dialog), -1);
    EXPECT_EQ(layout.GetInDLUs(0), 14);
    EXPECT_EQ(layout.GetInDLUs(1), 50);
    EXPECT_EQ(layout.GetInDLUs(15), 2);
    EXPECT_EQ(layout.GetInPixels(3, nullptr), -1) << "nothing kept, no dialog to convert with";
}

TEST(DialogParts, AStandardKeepsThePixelsOfTheFirstDialogAsked)
{
    const std::optional<QFont> font = fontWithBaseUnits(6, 13);
    ASSERT_TRUE(font) << "no installed font has base units of 6 x 13";
    QWidget first;
    first.setFont(*font);
    CZTLayoutHelper layout;
    EXPECT_EQ(layout.GetInPixels(1, &first), 75) << "50 units of 6 / 4 pixels";
    EXPECT_EQ(layout.GetInPixels(7, &first), 11) << "7 units of 13 / 8 pixels, a height";
    EXPECT_TRUE(layout.IsVertical(7));
    EXPECT_FALSE(layout.IsVertical(1));

    QWidget later;
    QFont large(*font);
    large.setPixelSize(font->pixelSize() * 2);
    later.setFont(large);
    ASSERT_NE(dialogBaseUnits(large), QSize(6, 13));
    EXPECT_EQ(layout.GetInPixels(1, &later), 75) << "kept for every later dialog";
    EXPECT_EQ(layout.GetInPixels(1, nullptr), 75);
    EXPECT_EQ(&CZTLayoutHelper::GetInstance(), &CZTLayoutHelper::GetInstance());
}

/// A parent whose background changes colour every pixel column.
class CStripedPanel final : public QWidget
{
public:
    static QColor ColumnColour(int x) { return QColor(x % 256, 255 - x % 256, (x * 7) % 256); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        for (int x = 0; x < width(); ++x) {
            painter.setPen(ColumnColour(x));
            painter.drawLine(x, 0, x, height());
        }
    }
};

TEST(DialogParts, ThePictureControlTakesThePlaceholdersPlace)
{
    QWidget dialog;
    dialog.resize(300, 200);
    QWidget group(&dialog);
    group.setGeometry(20, 10, 200, 150);
    auto *placeholder = new QWidget(&group);
    placeholder->setGeometry(30, 40, 50, 20);
    QImage picture(80, 10, QImage::Format_ARGB32);
    picture.fill(Qt::red);

    EXPECT_FALSE(nsUI::CGdiPlusPictureControl::DoFrom(nullptr, &dialog, 7, &picture));
    EXPECT_FALSE(nsUI::CGdiPlusPictureControl::DoFrom(placeholder, nullptr, 7, &picture));
    EXPECT_FALSE(nsUI::CGdiPlusPictureControl::DoFrom(placeholder, &dialog, 7, nullptr));
    EXPECT_FALSE(placeholder->isHidden()) << "a missing argument changes nothing";

    dialog.show();
    auto control = nsUI::CGdiPlusPictureControl::DoFrom(placeholder, &dialog, 7, &picture);
    ASSERT_TRUE(control);
    EXPECT_TRUE(placeholder->isHidden());
    EXPECT_EQ(control->parentWidget(), &dialog);
    EXPECT_EQ(control->geometry(), QRect(50, 50, 50, 20)) << "the placeholder's rectangle";
    EXPECT_EQ(control->objectName(), "7");
    picture.fill(Qt::blue);
    const QImage shown = control->grab().toImage();
    ASSERT_EQ(shown.size(), QSize(50, 20));
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(Qt::red)) << "a copy of the picture, at (0, 0)";
    EXPECT_EQ(shown.pixelColor(49, 9), QColor(Qt::red)) << "cut at the control's edge";
    EXPECT_EQ(shown.pixelColor(10, 15), control->palette().color(QPalette::Window))
        << "below the picture, the control's background";

    nsUI::CGdiPlusPictureControl empty;
    empty.resize(10, 10);
    EXPECT_EQ(empty.grab().toImage().pixelColor(5, 5), empty.palette().color(QPalette::Window));
}

TEST(DialogParts, APictureControlItsParentDeletedIsNotDeletedAgain)
{
    auto dialog = std::make_unique<QWidget>();
    QWidget placeholder(dialog.get());
    placeholder.setGeometry(1, 2, 3, 4);
    QImage picture(2, 2, QImage::Format_ARGB32);
    auto control = nsUI::CGdiPlusPictureControl::DoFrom(&placeholder, dialog.get(), 1, &picture);
    ASSERT_TRUE(control);
    placeholder.setParent(nullptr);
    dialog.reset();
    control.reset(); // the sanitizer sees a second deletion here
}

/// A provider with a caption and three entries that records the choice.
class CProbeProvider final : public nmQYUI::TButton::IToolCombat
{
public:
    void GetStaticText(QString &text) override { text = caption; }
    void FillCombo(QComboBox *combo) override
    {
        combo->clear();
        combo->addItems({"one", "two", "three"});
        ++filled;
    }
    unsigned int GetComboStyle() override { return style; }
    void OnComboSelected(QComboBox *combo) override { chosen = combo->currentText(); }

    QString caption = QStringLiteral("Find in the chart:");
    unsigned int style = kDropDownList | kHasStrings;
    int filled = 0;
    QString chosen;
};

TEST(DialogParts, AToolStaticPutsItsListAfterTheCaption)
{
    QWidget bar;
    bar.resize(400, 40);
    CProbeProvider provider;
    nmQYUI::TButton::CToolStatic tool(&provider, &bar);
    tool.Create(QRect(10, 5, 300, 30));
    const int captionWidth = tool.fontMetrics().horizontalAdvance(provider.caption);
    ASSERT_NE(tool.Combo(), nullptr);
    EXPECT_EQ(tool.ComboRect(), QRect(captionWidth, 0, 300 - captionWidth, 130))
        << "after the caption, 100 pixels taller";
    EXPECT_EQ(tool.Combo()->x(), captionWidth);
    EXPECT_EQ(tool.Combo()->y(), (30 - tool.Combo()->height()) / 2) << "centred in the item";
    EXPECT_EQ(tool.Combo()->count(), 3);
    EXPECT_FALSE(tool.Combo()->isEditable());
    EXPECT_EQ(tool.Combo()->objectName(), QString::number(0xF00));
    EXPECT_EQ(tool.text(), provider.caption);

    bar.show();
    QTest::mouseClick(&tool, Qt::LeftButton, {}, QPoint(3, 15));
    EXPECT_TRUE(tool.Combo()->view()->isVisible()) << "a click drops the list down";
    tool.Combo()->hidePopup();
    tool.Combo()->setCurrentIndex(2);
    emit tool.Combo()->activated(2);
    EXPECT_EQ(provider.chosen, "three");

    CProbeProvider editable;
    editable.caption.clear();
    editable.style = CProbeProvider::kDropDown | CProbeProvider::kAutoHScroll;
    nmQYUI::TButton::CToolStatic plain(&editable, &bar);
    plain.Create(QRect(0, 0, 120, 26));
    EXPECT_EQ(plain.ComboRect(), QRect(0, 0, 120, 26)) << "no caption: the client rectangle";
    EXPECT_TRUE(plain.Combo()->isEditable());

    nmQYUI::TButton::CToolStatic alone(nullptr, &bar);
    alone.Create(QRect(0, 0, 100, 24));
    EXPECT_EQ(alone.Combo()->count(), 0);
    emit alone.Combo()->activated(0); // ignored without a provider
    EXPECT_EQ(alone.ComboRect(), QRect(0, 0, 100, 24));
}

TEST(DialogParts, TheEditBrushLinesUpWithTheParentsBackground)
{
    CStripedPanel panel;
    panel.resize(300, 60);
    QWidget edit(&panel);
    edit.setGeometry(30, 10, 80, 20);
    panel.show();
    nmZTUI::Edit::CEditBrushMaker maker;
    EXPECT_EQ(maker.GetHBRUSH().style(), Qt::NoBrush);
    maker.ReinitBrush(nullptr);
    EXPECT_EQ(maker.GetHBRUSH().style(), Qt::NoBrush);

    maker.ReinitBrush(&edit);
    ASSERT_EQ(maker.GetHBRUSH().style(), Qt::TexturePattern);
    QImage picture = maker.Picture().toImage();
    ASSERT_EQ(picture.size(), QSize(80, 20));
    for (int x : {0, 41, 79})
        EXPECT_EQ(picture.pixelColor(x, 5), CStripedPanel::ColumnColour(30 + x)) << x;

    edit.move(150, 30);
    maker.ReinitBrush(&edit);
    picture = maker.Picture().toImage();
    for (int x : {0, 41, 79})
        EXPECT_EQ(picture.pixelColor(x, 5), CStripedPanel::ColumnColour(150 + x))
            << "lined up again after the move, " << x;
    maker.ReinitBrush(nullptr);
    EXPECT_EQ(maker.Picture().toImage().pixelColor(0, 5), CStripedPanel::ColumnColour(150))
        << "no edit: the brush stays";
}

TEST(DialogParts, ASilentEditTakesItsColoursAndBackgroundFromItsParent)
{
    CStripedPanel panel;
    panel.resize(300, 60);
    QPalette colours = panel.palette();
    colours.setColor(QPalette::WindowText, QColor(10, 20, 30));
    colours.setColor(QPalette::Window, QColor(200, 210, 220));
    panel.setPalette(colours);
    nmZTUI::Edit::CSilentEdit edit(&panel);
    edit.setGeometry(40, 10, 90, 22);
    panel.show();
    EXPECT_EQ(edit.OnQueryTextColor(), QColor(10, 20, 30));
    EXPECT_EQ(edit.OnQueryBackColor(), QColor(200, 210, 220));
    EXPECT_EQ(edit.palette().color(QPalette::Text), QColor(10, 20, 30));
    const QBrush base = edit.palette().brush(QPalette::Base);
    ASSERT_EQ(base.style(), Qt::TexturePattern);
    EXPECT_EQ(base.texture().toImage().pixelColor(0, 3), CStripedPanel::ColumnColour(40));

    edit.move(100, 10);
    EXPECT_EQ(edit.palette().brush(QPalette::Base).texture().toImage().pixelColor(0, 3),
              CStripedPanel::ColumnColour(100))
        << "made again when the edit moves";
}

} // namespace kvx::test::DialogPartsTest
