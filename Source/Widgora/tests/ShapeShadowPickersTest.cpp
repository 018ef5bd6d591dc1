// The box shape, shadow, shadow direction and path style pickers as a dialog's owner meets
// them: opened with the mouse, a row clicked is stored and committed (close, ok, change),
// moving over the shadows tells each one without storing it, Escape restores the value the
// list opened with (close, cancel); the faces name the value (the shape library's names, the
// shadow and direction tables) and show nothing for a value outside the tables; the exchange
// functions move the value both ways.

#include "Corvalin/Styles/ShadowStyle.h"
#include "Tessarin/Shapes/ZTShape.h"
#include "Widgora/Pickers/AuxStylePicker.h"
#include "Widgora/Pickers/BoxShapePicker.h"
#include "Widgora/Pickers/PickerPictures.h"
#include "Widgora/Pickers/ShadowPickers.h"
#include "Widgora/Pickers/ShadowSamples.h"
#include "Widgora/Pickers/StyleTables.h"
#include "Widgora/Pickers/ValueListPopup.h"
#include "Widgora/Texts/WidgoraTexts.h"
#include "Widgora/tests/PickerSupport.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kvx::test::ShapeShadowPickersTest {

using nmZTUI::Popup::CValueListPopup;

/// The notices a picker sent, in order ("close:0", "ok:0", ...).
using CNotices = test::CPickerNotices;

/// How many pixels of `picker`'s face (less its frame and arrow) differ from the field colour.
int inked(QWidget &picker)
{
    const QImage face = picker.grab().toImage();
    const QColor field = picker.palette().color(QPalette::Base);
    int count = 0;
    for (int y = 5; y < face.height() - 5; ++y)
        for (int x = 5; x < face.width() - 30; ++x)
            count += QColor(face.pixel(x, y)) != field;
    return count;
}

class ShapeShadowPickers : public CValueListPickersFixture
{
protected:
    void SetUp() override
    {
        window.resize(420, 200);
        shape = new CXBoxShapePicker(&window);
        shape->setGeometry(10, 10, 180, 24);
        shadow = new CXBoxShadowPicker(xpBoxShadow, &window);
        shadow->setGeometry(10, 50, 180, 24);
        direction = new CXShdwDirPicker(&window);
        direction->setGeometry(10, 90, 180, 24);
        path = new CAuxStylePicker(&window);
        path->setGeometry(10, 130, 260, 24);
        ShowWindow();
    }

    CXBoxShapePicker *shape = nullptr;
    CXBoxShadowPicker *shadow = nullptr;
    CXShdwDirPicker *direction = nullptr;
    CAuxStylePicker *path = nullptr;
};

TEST_F(ShapeShadowPickers, TheShapeListOffersTheChartsOutlinesAndTheOneClickedIsCommitted)
{
    std::vector<std::int32_t> codes;
    CZTShape::GetShapesArray(codes);
    ASSERT_EQ(codes.size(), 9u);
    shape->setBoxShape(bsRectangle);
    CNotices notices(*shape);
    CValueListPopup *popup = Open(shape);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->RowCount(), 9);
    EXPECT_EQ(popup->HotRow(), 0) << "the rectangle's row";
    ClickRow(popup, 4); // the fifth outline
    EXPECT_EQ(shape->getBoxShape(), codes[4]);
    const std::string value = std::to_string(codes[4]);
    EXPECT_EQ(notices.seen, (std::vector<std::string>{"close:" + value, "ok:" + value, "change:" + value}));

    // Escape: the value stays, close and cancel are told.
    notices.seen.clear();
    popup = Open(shape);
    ASSERT_NE(popup, nullptr);
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(shape->getBoxShape(), codes[4]);
    EXPECT_EQ(notices.seen, (std::vector<std::string>{"close:" + value, "cancel:" + value}));
}

TEST_F(ShapeShadowPickers, FacesNameTheirValueAndShowNothingOutsideTheTables)
{
    // The shape face: the outline's icon and name; a code the library lacks shows nothing.
    QString name;
    ASSERT_TRUE(CZTShape::GetShapeName(bsCircle, name));
    EXPECT_EQ(CXBoxShapePicker::ShapeName(bsCircle), name);
    EXPECT_TRUE(CXBoxShapePicker::ShapeName(55).isEmpty());
    shape->setBoxShape(55);
    shape->repaint();
    EXPECT_EQ(inked(*shape), 0) << "a code without an outline";
    shape->setBoxShape(bsCircle);
    shape->repaint();
    EXPECT_GT(inked(*shape), 40) << "the circle's icon and name";

    // The shadow and direction faces name their table's row; -1 or 12 show nothing.
    struct Named
    {
        std::int32_t value;
        const char *shadowText;
        const char *directionText;
    };
    const Named named[] = {
        {0, "No Shadow", "Down-Right"}, {1, "Drop", "Down-Left"}, {2, "Continuous Drop", "Up-Left"},
        {3, "Diffuse Light Front Drop", "Up-Right"}, {9, "Line Shadow", ""}, {12, "", ""}, {-1, "", ""},
    };
    for (const Named &row : named) {
        SCOPED_TRACE(row.value);
        shadow->setBoxShadow(row.value);
        direction->setShdwDir(row.value);
        EXPECT_EQ(nmWidgoraText::widgoraString(shadow->GetStringID()).toStdString(),
                  shadow->GetStringID() == unsigned(-1) ? "" : row.shadowText);
        EXPECT_EQ(shadow->GetStringID() == unsigned(-1), *row.shadowText == 0);
        EXPECT_EQ(direction->GetStringID() == unsigned(-1), *row.directionText == 0);
        if (*row.directionText) {
            EXPECT_EQ(nmWidgoraText::widgoraString(direction->GetStringID()).toStdString(), row.directionText);
        }
        if (*row.shadowText == 0) {
            EXPECT_EQ(inked(*shadow), 0) << "no sample and no name";
        }
    }
    // The path face: the picture and its description; a style outside the three nothing.
    path->setPathStyle(nmAux::EPath(5));
    path->repaint();
    EXPECT_EQ(inked(*path), 0);
    path->setPathStyle(nmAux::pathUnderBoxes);
    path->repaint();
    EXPECT_GT(inked(*path), 40);
}

TEST_F(ShapeShadowPickers, AShadowIsCommittedMovesAreToldAndEscapeRestoresTheOpeningValue)
{
    shadow->setBoxShadow(ssDrop);
    CNotices notices(*shadow);
    CValueListPopup *popup = Open(shadow);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->RowCount(), 10) << "the ten box shadows";
    EXPECT_EQ(popup->HotRow(), 1);
    // Two moves down: each told, the value kept; then Escape restores the opening shadow.
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Down);
    EXPECT_EQ(shadow->getBoxShadow(), ssDrop);
    QTest::keyClick(popup, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(shadow->getBoxShadow(), ssDrop);
    EXPECT_EQ(notices.seen, (std::vector<std::string>{"change:2", "change:3", "close:1", "cancel:1"}));

    // "No Shadow" commits 0; a sunken one its value.
    notices.seen.clear();
    popup = Open(shadow);
    ASSERT_NE(popup, nullptr);
    ClickRow(popup, 0);
    EXPECT_EQ(shadow->getBoxShadow(), ssNone);
    popup = Open(shadow);
    ASSERT_NE(popup, nullptr);
    ClickRow(popup, 8);
    EXPECT_EQ(shadow->getBoxShadow(), ssSunken);
    EXPECT_EQ(notices.seen,
              (std::vector<std::string>{"close:0", "ok:0", "change:0", "close:8", "ok:8", "change:8"}));
}

TEST_F(ShapeShadowPickers, TheShadowKindPicksTheGalleryAndAnotherKindKeepsIt)
{
    struct Row
    {
        EXProperty kind;
        int gallery;
        int rows;
    };
    const Row rows[] = {
        {xpBoxShadow, 10, 10}, {xpLineShadow, 12, 5}, {xpTextShadow, 11, 5}, {xpBoxStyle, 11, 5},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(int(row.kind));
        shadow->SetShadowType(row.kind);
        EXPECT_EQ(shadow->shadowKind(), row.gallery);
        CValueListPopup *popup = Open(shadow);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->RowCount(), row.rows);
        QTest::keyClick(popup, Qt::Key_Escape);
        QCoreApplication::processEvents();
    }
    CXBoxShadowPicker line(xpLineShadow);
    EXPECT_EQ(line.shadowKind(), 12);
}

TEST_F(ShapeShadowPickers, ADirectionAndAPathAreCommittedAndEscapeRestores)
{
    direction->setShdwDir(sdAsStored);
    {
        CNotices notices(*direction);
        CValueListPopup *popup = Open(direction);
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(popup->RowCount(), 4);
        EXPECT_EQ(popup->HotRow(), 3) << "down-right is the last cell";
        ClickRow(popup, 0); // up-left
        EXPECT_EQ(direction->getShdwDir(), sdBothNegated);
        EXPECT_EQ(notices.seen, (std::vector<std::string>{"close:2", "ok:2", "change:2"}));
        notices.seen.clear();
        popup = Open(direction);
        ASSERT_NE(popup, nullptr);
        QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_EQ(direction->getShdwDir(), sdBothNegated);
        EXPECT_EQ(notices.seen, (std::vector<std::string>{"change:3", "close:2", "cancel:2"}));
    }
    CNotices notices(*path);
    CValueListPopup *popup = Open(path);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->RowCount(), 3);
    ClickRow(popup, 2);
    EXPECT_EQ(path->getPathStyle(), nmAux::pathCustom);
    EXPECT_EQ(notices.seen, (std::vector<std::string>{"close:2", "ok:2", "change:2"}));
}

TEST(ShapeShadowExchange, TheExchangeFunctionsMoveTheValueBothWays)
{
    CXBoxShapePicker shape;
    CXBoxShadowPicker shadow;
    CXShdwDirPicker direction;
    CAuxStylePicker path;
    std::int32_t value = bsTriangle;
    DDX_BoxShape(false, shape, value);
    EXPECT_EQ(shape.getBoxShape(), bsTriangle);
    shape.setBoxShape(bsRhombus);
    DDX_BoxShape(true, shape, value);
    EXPECT_EQ(value, bsRhombus);
    value = ssRaised;
    DDX_BoxShadow(false, shadow, value);
    EXPECT_EQ(shadow.getBoxShadow(), ssRaised);
    shadow.setBoxShadow(ssCont);
    DDX_BoxShadow(true, shadow, value);
    EXPECT_EQ(value, ssCont);
    value = sdVertNegated;
    DDX_ShdwDir(false, direction, value);
    EXPECT_EQ(direction.getShdwDir(), sdVertNegated);
    direction.setShdwDir(sdHorzNegated);
    DDX_ShdwDir(true, direction, value);
    EXPECT_EQ(value, sdHorzNegated);
    nmAux::EPath route = nmAux::pathCustom;
    DDX_AuxStyle(false, path, route);
    EXPECT_EQ(path.getPathStyle(), nmAux::pathCustom);
    path.setPathStyle(nmAux::pathUnderBoxes);
    DDX_AuxStyle(true, path, route);
    EXPECT_EQ(route, nmAux::pathUnderBoxes);
    // The receivers are the pickers' own interfaces; none for a null picker.
    EXPECT_EQ(CXBoxShadowPicker::getBoxShadowReceiver(&shadow), static_cast<IXShdwReceiver *>(&shadow));
    EXPECT_EQ(CXBoxShadowPicker::getBoxShadowReceiver(nullptr), nullptr);
    EXPECT_EQ(CAuxStylePicker::getAuxPathReceiver(nullptr), nullptr);
}

TEST(ShadowSamples, ABoxSampleShowsItsShadowAndAValueOutsideTheTableDrawsNothing)
{
    const QImage none = nmZTUI::Popup::CShadowSamples::Picture(ssNone, 10, 32).toImage();
    const QImage drop = nmZTUI::Popup::CShadowSamples::Picture(ssDrop, 10, 32).toImage();
    ASSERT_FALSE(none.isNull());
    ASSERT_FALSE(drop.isNull());
    // The drop shadow darkens pixels below and right of the box that the plain box leaves clear.
    int shadowed = 0;
    for (int y = 16; y < 32; ++y)
        for (int x = 16; x < 32; ++x)
            shadowed += qAlpha(none.pixel(x, y)) == 0 && qAlpha(drop.pixel(x, y)) > 0;
    EXPECT_GT(shadowed, 10);
    EXPECT_NE(none, nmZTUI::Popup::CShadowSamples::Picture(ssSunken, 10, 32).toImage());
    // A line gallery has no diffuse shadow; -1 has no sample at all.
    EXPECT_TRUE(nmZTUI::Popup::CShadowSamples::Picture(ssDiff, 12, 32).isNull());
    EXPECT_TRUE(nmZTUI::Popup::CShadowSamples::Picture(-1, 10, 32).isNull());
    EXPECT_FALSE(nmZTUI::Popup::CShadowSamples::Picture(ssRaised, 11, 32).isNull());
    // Each direction's picture casts its shadow its own way.
    std::vector<QImage> directions;
    for (unsigned icon = 5270; icon <= 5273; ++icon)
        directions.push_back(nmZTUI::Popup::CPickerPictures::Picture(icon, 16).toImage());
    for (std::size_t i = 0; i < directions.size(); ++i)
        for (std::size_t j = i + 1; j < directions.size(); ++j)
            EXPECT_NE(directions[i], directions[j]) << i << " " << j;
}

TEST(PickerPictures, EveryRowOfThePickerTablesHasAShippedPictureAndAnUnknownIdNone)
{
    using nmZTUI::Popup::CPickerPictures;
    using nmZTUI::Popup::CStyleTables;
    for (const auto &table : {CStyleTables::BorderStyles(), CStyleTables::LineStyles(),
                              CStyleTables::LineWidths(), CStyleTables::LineArrows(),
                              CStyleTables::ShadowDirs()})
        for (const auto &row : table) {
            const QImage picture = CPickerPictures::Picture(row.icon, 16).toImage();
            ASSERT_EQ(picture.size(), QSize(16, 16)) << row.icon;
            // Something is drawn, except for "No Line".
            int drawn = 0;
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x)
                    drawn += qAlpha(picture.pixel(x, y)) > 0;
            EXPECT_EQ(drawn == 0, row.icon == 5123) << row.icon;
        }
    // The directions ship a large drawing of their own: a border one pixel wide at 16 is four
    // at 64, not a scaled blur of the small one.
    const QImage large = CPickerPictures::Picture(5273, 64).toImage();
    ASSERT_EQ(large.size(), QSize(64, 64));
    EXPECT_EQ(QColor(large.pixel(12, 32)), QColor(Qt::black));
    EXPECT_EQ(QColor(large.pixel(14, 32)), QColor(Qt::black));
    EXPECT_TRUE(CPickerPictures::Picture(4999, 16).isNull());
    EXPECT_TRUE(CPickerPictures::Picture(unsigned(-1), 16).isNull());
    EXPECT_EQ(CPickerPictures::PathPicture(nmAux::pathCustom, 20).size(), QSize(50, 20));
    EXPECT_TRUE(CPickerPictures::PathPicture(3, 20).isNull());
}

} // namespace kvx::test::ShapeShadowPickersTest
