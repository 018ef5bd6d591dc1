// The pictures of the field table: the shipped strip (bitmap 5411) is fourteen 16 x 16
// images, each its own; every row of "Define Fields" shows the image of its field's type,
// category, smart mark or formula, cut from that strip.

#include "FieldDefsProject.h"

#include "Common/TestSupport/RecordingPrompter.h"
#include "Panovex/Grid/GridModel.h"
#include "Widgora/DefineFields/FieldIcons.h"
#include "Widgora/DefineFields/FldTblNew.h"
#include "Widgora/DefineFields/GridDefineLabels.h"
#include "Widgora/FieldDefs/CmnFieldDefList.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QIcon>
#include <QtGui/QImage>
#include <QtWidgets/QPushButton>

#include <memory>

namespace kvx::test {
namespace {

using nmFieldIcons::kIconCount;
using nmFieldIcons::kIconSize;

QImage piece(const QImage &strip, int index)
{
    return strip.copy(index * kIconSize, 0, kIconSize, kIconSize)
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

TEST(DefineFieldsIcons, TheShippedStripIsFourteenImagesEachItsOwn)
{
    const QImage strip(nmFieldIcons::StripPath());
    ASSERT_FALSE(strip.isNull()) << "the strip is not among the library's resources";
    EXPECT_EQ(strip.size(), QSize(kIconCount * kIconSize, kIconSize));
    ASSERT_EQ(nmFieldIcons::FieldIcons().size(), std::size_t(kIconCount));
    for (int at = 0; at < kIconCount; ++at) {
        SCOPED_TRACE(at);
        const QImage mine = piece(strip, at);
        int opaque = 0;
        for (int y = 0; y < kIconSize; ++y)
            for (int x = 0; x < kIconSize; ++x)
                opaque += qAlpha(mine.pixel(x, y)) > 128 ? 1 : 0;
        EXPECT_GT(opaque, 10) << "an image with next to nothing drawn";
        for (int other = 0; other < at; ++other)
            EXPECT_NE(mine, piece(strip, other)) << "the same as image " << other;
        const QImage cut = nmFieldIcons::FieldIcons()[std::size_t(at)]
                               .pixmap(kIconSize, kIconSize)
                               .toImage()
                               .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        EXPECT_EQ(cut, mine) << "the table's image is not the strip's piece";
    }
}

class DefineFieldsIconsTable : public FieldDefsProject
{};

TEST_F(DefineFieldsIconsTable, EveryRowShowsTheStripsImageOfItsField)
{
    MakeField(QStringLiteral("Department"), 0x101);
    MakeField(QStringLiteral("Budget"), 0x904);
    MakeField(QStringLiteral("Pay"), 0xA03);
    MakeField(QStringLiteral("Share"), 0x20B03);
    MakeField(QStringLiteral("Start"), 0x806);
    MakeField(QStringLiteral("Photo"), 0xC05);
    MakeCount(MakeField(QStringLiteral("Offices"), 0x904), MakeField(QStringLiteral("Office"), 0x101));
    zt::test::RecordingPrompter prompter;
    CCmnFieldDefList list(static_cast<XProject *>(project.Get()));
    CGridDefineLabels dialog(list, nullptr, nullptr, nullptr, nullptr);
    dialog.show();
    QCoreApplication::processEvents();
    // A smart field, added as the user adds one.
    dialog.Button(CGridDefineLabels::kAddSmartId)->click();
    QCoreApplication::processEvents();

    const QImage strip(nmFieldIcons::StripPath());
    const struct
    {
        const char *name;
        int icon;
    } rows[] = {{"Department", 5}, {"Budget", 1}, {"Pay", 12},   {"Share", 13},
                {"Start", 6},      {"Photo", 0},  {"Offices", 2}, {"Office", 5}};
    CFldTblNew &table = *dialog.Table();
    const auto shown = [&table](long row) {
        return table.Model()
            .data(table.Model().index(int(row), CFldTblNew::colIcon), Qt::DecorationRole)
            .value<QIcon>()
            .pixmap(kIconSize, kIconSize)
            .toImage()
            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    int checked = 0;
    for (long row = 0; row < table.GetRowCount(); ++row) {
        const CCmnFieldDef *field = table.GetRowFieldDef(row);
        ASSERT_NE(field, nullptr);
        SCOPED_TRACE(field->GetName().toStdString());
        int expected = -1;
        if (field->isSmart())
            expected = 10; // the new smart field is a text
        for (const auto &each : rows)
            if (field->GetName() == QLatin1String(each.name))
                expected = each.icon;
        ASSERT_GE(expected, 0) << "a row the table should not have";
        EXPECT_EQ(table.Model().data(table.Model().index(int(row), CFldTblNew::colIcon),
                                     CZTGridModel::IconIndexRole),
                  expected);
        EXPECT_EQ(shown(row), piece(strip, expected));
        ++checked;
    }
    EXPECT_EQ(checked, int(std::size(rows)) + 1);
}

} // namespace
} // namespace kvx::test
