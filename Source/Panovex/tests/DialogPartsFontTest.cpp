// Font face lists: one entry per installed face with its index in the font enumerator, each
// entry measured against the base font and the face, and drawn in the face's own typeface.

#include "Panovex/DialogParts/FontFaceItemDelegate.h"
#include "Panovex/DialogParts/FontFaceNameHelper.h"
#include "Tessarin/Services/FontEnumerator.h"

#include <gtest/gtest.h>

#include <QtGui/QFontInfo>
#include <QtGui/QFontMetrics>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QListWidget>

#include <algorithm>
#include <set>

namespace kvx::test::DialogPartsFontTest {

using nmZTUI::CFontFaceNameHelper;

/// The enumerator index of the first record of `face`; -1 when none.
int recordOf(const QString &face)
{
    const CFontEnumerator &fonts = CFontEnumerator::GetFontEnumerator();
    for (int i = 0; i < fonts.GetFontInfoCount(); ++i)
        if (fonts.GetFontInfo(i)->IsFirstOfFace() && fonts.GetFontInfo(i)->GetFace() == face)
            return i;
    return -1;
}

TEST(DialogPartsFont, TheListNamesEachFaceOnceWithItsEnumeratorIndex)
{
    const CFontEnumerator &fonts = CFontEnumerator::GetFontEnumerator();
    int firsts = 0;
    for (int i = 0; i < fonts.GetFontInfoCount(); ++i)
        firsts += fonts.GetFontInfo(i)->IsFirstOfFace() ? 1 : 0;
    ASSERT_GT(firsts, 1);
    ASSERT_GT(fonts.GetFontInfoCount(), firsts) << "some faces come in several character sets";

    QListWidget list;
    list.addItem(QStringLiteral("kept"));
    CFontFaceNameHelper::FillListBox(&list);
    ASSERT_EQ(list.count(), firsts + 1) << "added to what the list held";
    EXPECT_EQ(list.item(0)->text(), "kept");
    std::set<QString> names;
    bool indexDiffersFromRow = false;
    for (int row = 1; row < list.count(); ++row) {
        const QString name = list.item(row)->text();
        EXPECT_TRUE(names.insert(name).second) << "listed twice: " << name.toStdString();
        const int index = list.item(row)->data(CFontFaceNameHelper::kFontIndexRole).toInt();
        ASSERT_GE(index, 0);
        ASSERT_LT(index, fonts.GetFontInfoCount());
        EXPECT_EQ(fonts.GetFontInfo(index)->GetFace(), name);
        EXPECT_TRUE(fonts.GetFontInfo(index)->IsFirstOfFace());
        indexDiffersFromRow = indexDiffersFromRow || index != row - 1;
    }
    EXPECT_TRUE(indexDiffersFromRow) << "the data is the enumerator's index, not the row";

    QComboBox combo;
    CFontFaceNameHelper::FillComboBox(&combo);
    ASSERT_EQ(combo.count(), firsts);
    for (int row = 0; row < combo.count(); ++row)
        EXPECT_EQ(combo.itemData(row).toInt(),
                  list.item(row + 1)->data(CFontFaceNameHelper::kFontIndexRole).toInt());
}

TEST(DialogPartsFont, EntriesAreAtLeast20HighAnd18WiderThanTheWiderName)
{
    QListWidget list;
    CFontFaceNameHelper::FillListBox(&list);
    ASSERT_GT(list.count(), 0);
    const QFont base = CFontFaceNameHelper::BaseFont();
    for (int row = 0; row < list.count(); ++row) {
        QSize size;
        ASSERT_TRUE(CFontFaceNameHelper::MeasureItemListBox(&list, row, size));
        const QString name = list.item(row)->text();
        QFont face(base);
        face.setFamily(name);
        face.setPixelSize(
            std::max(1, int(std::lround(QFontInfo(base).pixelSize() * list.logicalDpiX() / 72.0))));
        const int wider = std::max(QFontMetrics(base).horizontalAdvance(name),
                                   QFontMetrics(face).horizontalAdvance(name));
        EXPECT_EQ(size.width(), wider + 18) << name.toStdString();
        EXPECT_GE(size.height(), 20) << name.toStdString();
        EXPECT_GE(size.height(), QFontMetrics(face).height()) << name.toStdString();
    }
    QSize size;
    EXPECT_FALSE(CFontFaceNameHelper::MeasureItemListBox(&list, -1, size));
    EXPECT_FALSE(CFontFaceNameHelper::MeasureItemListBox(&list, list.count(), size));
    QImage image(10, 10, QImage::Format_ARGB32);
    QPainter painter(&image);
    EXPECT_FALSE(CFontFaceNameHelper::DrawItemListBox(&list, painter, image.rect(), list.count(), false));

    nmZTUI::CFontFaceItemDelegate delegate(&list);
    EXPECT_EQ(list.itemDelegate(), &delegate);
    QStyleOptionViewItem option;
    ASSERT_TRUE(CFontFaceNameHelper::MeasureItemListBox(&list, 0, size));
    EXPECT_EQ(delegate.sizeHint(option, list.model()->index(0, 0)), size);
}

/// The columns and rows holding ink (pixels other than white) right of the icon.
QRect inkOf(const QImage &image)
{
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = CFontFaceNameHelper::kTextIndent; x < image.width(); ++x)
            if (image.pixelColor(x, y) != QColor(Qt::white))
                ink |= QRect(x, y, 1, 1);
    return ink;
}

QImage whiteImage(QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.setDotsPerMeterX(3780); // 96 pixels an inch
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    return image;
}

/// The entry of `face` drawn by the list, and the face name drawn in that face alone.
void drawBoth(const QString &face, QImage &entry, QImage &own)
{
    QListWidget list;
    QPalette colours = list.palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Text, Qt::black);
    list.setPalette(colours);
    auto *item = new QListWidgetItem(face, &list);
    item->setData(CFontFaceNameHelper::kFontIndexRole, recordOf(face));
    const QSize size(400, 40);
    entry = whiteImage(size);
    {
        QPainter painter(&entry);
        ASSERT_TRUE(CFontFaceNameHelper::DrawItemListBox(&list, painter, entry.rect(), 0, false));
    }
    own = whiteImage(size);
    QPainter painter(&own);
    QFont font(face);
    // The entry shows the face at the base font's height taken as points.
    font.setPointSizeF(QFontInfo(CFontFaceNameHelper::BaseFont()).pixelSize());
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(CFontFaceNameHelper::kTextIndent, 0, size.width(), size.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, face);
}

TEST(DialogPartsFont, AFaceIsDrawnInItsOwnTypeface)
{
    const QString faces[] = {QStringLiteral("DejaVu Sans Mono"), QStringLiteral("DejaVu Serif")};
    QRect inks[2];
    for (int i = 0; i < 2; ++i) {
        if (recordOf(faces[i]) == -1)
            GTEST_SKIP() << faces[i].toStdString() << " is not installed";
        QImage entry, own;
        drawBoth(faces[i], entry, own);
        inks[i] = inkOf(entry);
        const QRect expected = inkOf(own);
        ASSERT_FALSE(inks[i].isEmpty()) << faces[i].toStdString();
        EXPECT_LE(std::abs(inks[i].width() - expected.width()), 2) << faces[i].toStdString();
        EXPECT_LE(std::abs(inks[i].height() - expected.height()), 2) << faces[i].toStdString();
        EXPECT_LE(std::abs(inks[i].center().y() - expected.center().y()), 2)
            << "centred on the entry: " << faces[i].toStdString();
    }
    EXPECT_GT(std::abs(inks[0].width() - inks[1].width()), 4)
        << "the two faces are drawn each in its own shapes";
}

TEST(DialogPartsFont, ASelectedEntryIsDrawnInTheHighlight)
{
    QListWidget list;
    CFontFaceNameHelper::FillListBox(&list);
    ASSERT_GT(list.count(), 0);
    QImage entry = whiteImage(QSize(300, 30));
    QPainter painter(&entry);
    ASSERT_TRUE(CFontFaceNameHelper::DrawItemListBox(&list, painter, entry.rect(), 0, true));
    painter.end();
    EXPECT_EQ(entry.pixelColor(entry.width() - 3, entry.height() / 2),
              list.palette().color(QPalette::Highlight));
    const QImage icon = entry.copy(0, 0, CFontFaceNameHelper::kTextIndent, entry.height());
    bool iconInk = false;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 2; x < icon.width() - 2; ++x)
            iconInk = iconInk || icon.pixelColor(x, y) != list.palette().color(QPalette::Highlight);
    EXPECT_TRUE(iconInk) << "the font icon left of the name";
}

} // namespace kvx::test::DialogPartsFontTest
