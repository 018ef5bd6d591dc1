// The picture-field tool on a chart window of a designed organisation (some boxes show a
// picture beside their fields), as a user meets it: a second click into a selected box's
// picture enters the tool with that picture field selected; a handle of the picture dragged
// with the mouse resizes it in one step "Change properties", never under 1/18 chart unit, and
// a second picture added with Ctrl+click follows in the same step; a plain click on a picture
// not selected returns to the select tool with its box selected; the select-fields tool keeps
// the picture fields selected. Select/Replace Picture, in the tool and in the select tool, is
// named after whether the picture is there (a vacant box's picture field shows none), is not
// offered for a box without a picture field, and chooses a file as the picture in one step
// that Undo takes back (Cancel: nothing). The resize rule itself: scale factors for a picture that
// scales (a side handle changing one, the aspect kept changing both), else the size.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Common/TestSupport/TestSupport.h"
#include "ModelChangeSupport.h"
#include "PictureFieldToolSupport.h"
#include "SelectToolTestSupport.h"
#include "EditingToolsSupport.h"

#include "Corvalin/Model/PropEvent.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/PUPicture.h"
#include "ImageHelper/ZtImage.h"
#include "Panovex/FileDialogs/OpenPictureDialog.h"
#include "Panovex/FileDialogs/ZTFileDialogFactory.h"
#include "Panovex/Panels/CommandWindow.h"
#include "Panovex/Resources/CommandIds.h"
#include "Platform/Registry/AppProfile.h"
#include "Smorvale/Model/XProped.h"
#include "Widgora/PropList/StdPropList.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Boxes/ZTBoxFields.h"
#include "Corvalin/Styles/TextStyle.h"
#include "ZentrelClient/Clipboard/FieldValueData.h"
#include "ZentrelClient/Controllers/FieldsController.h"
#include "ZentrelClient/Controllers/PictureFieldController.h"
#include "ZentrelClient/Controllers/PictureFieldResize.h"
#include "ZentrelClient/View/IChartFormatSheets.h"
#include "ZentrelClient/App/ChartFormatSheets.h"
#include "Stepmora/Sheets/XNewPropSheet.h"
#include "Widgora/PropInfo/XPropInfo.h"

#include <QtCore/QBuffer>
#include <QtCore/QScopeGuard>
#include <QtCore/QDir>
#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollBar>

#include <gtest/gtest.h>

#include <cmath>

namespace kvx::test::PictureFieldToolTest {

using picturetool::PictureFieldChoice;
using picturetool::PictureFieldTool;

using modelchanges::NewestUndoName;

TEST(PictureFieldResize, ScaleFactorsFollowTheHandleAndSizesNeverGoUnderTheLeast)
{
    struct Case
    {
        const char *name;
        int mode;
        bool keepAspect;
        CDRect after;
        CDSize scale;
        CDSize size;
    };
    // The picture is drawn 1 by 2 chart units, scaled 50 % by 80 %.
    const CDRect before(0, 0, 1, 2);
    const double least = CPictureFieldResize::kMinSize;
    const Case cases[] = {
        {"side handle, width", ismAutoFrame, false, {0, 0, 2, 2}, {100, 80}, {0, 0}},
        {"side handle, height", ismAutoFrame, false, {0, 0, 1, 1}, {50, 40}, {0, 0}},
        {"corner, aspect kept", ismAutoFrame, true, {0, 0, 1.5, 3}, {75, 120}, {0, 0}},
        {"a size", ismAutoScale, false, {0, 0, 3, 0.5}, {50, 80}, {3, 0.5}},
        {"below the least", ismManual, false, {0, 0, 0.01, 0}, {50, 80}, {least, least}},
    };
    for (const Case &c : cases) {
        CZtImageStyle old(CZtImageStyle::AllMembers);
        old.m_sizeMode = c.mode;
        old.m_keepAspect = c.keepAspect ? 1 : 0;
        old.m_scale = CDSize(50, 80);
        const CZtImageStyle made = CPictureFieldResize::NewStyle(old, before, c.after, true);
        EXPECT_EQ(made.m_sizeMode, c.mode) << c.name;
        EXPECT_NEAR(made.m_scale.cx, c.scale.cx, 1e-9) << c.name;
        EXPECT_NEAR(made.m_scale.cy, c.scale.cy, 1e-9) << c.name;
        EXPECT_NEAR(made.m_rect.right - made.m_rect.left, c.size.cx, 1e-9) << c.name;
        EXPECT_NEAR(made.m_rect.bottom - made.m_rect.top, c.size.cy, 1e-9) << c.name;
        EXPECT_EQ(made.m_keepAspect, old.m_keepAspect) << c.name;
    }
}


TEST_F(PictureFieldTool, ASecondClickIntoAPictureEntersTheToolWithThePictureSelected)
{
    EnterOn(pictured[0]);
    EXPECT_EQ(view->GetSelection()->GetActiveElement(), Picture(pictured[0]));
    EXPECT_EQ(view->GetSelection()->GetSelectionType(), CZTSelection::stPictureFields);
    EXPECT_EQ(Tool()->GetSheetTitle(), QStringLiteral("Picture Field Properties"));
    // The select-fields tool keeps the picture selected.
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kSelectFields));
    QApplication::processEvents();
    ASSERT_EQ(view->GetCurrentTool(), int(CT_FIELDS));
    EXPECT_EQ(view->GetSelection()->GetSelectionList().GetCount(), 1);
    EXPECT_EQ(view->GetSelection()->GetActiveElement(), Picture(pictured[0]));
}

TEST_F(PictureFieldTool, AHandleDraggedResizesThePictureInOneStepNeverUnderTheLeast)
{
    EnterOn(pictured[0]);
    const CDSize before = PictureSize(pictured[0]);
    const long steps = org.UndoCount();
    ASSERT_TRUE(DragCorner(pictured[0], QPoint(16, 12)));
    QApplication::processEvents();
    EXPECT_EQ(org.UndoCount(), steps + 1) << "one step";
    EXPECT_EQ(NewestUndoName(*org.project), QStringLiteral("Change properties"));
    const CDSize grown = PictureSize(pictured[0]);
    EXPECT_GT(grown.cx, before.cx + 1e-6);
    // Dragged far past its other corner: the least size, not less.
    ASSERT_NE(Tool(), nullptr);
    ASSERT_TRUE(DragCorner(pictured[0], -PictureRect(pictured[0]).size().width() * QPoint(1, 1) -
                                            QPoint(200, 200)));
    QApplication::processEvents();
    const CDSize least = PictureSize(pictured[0]);
    EXPECT_GE(least.cx, CPictureFieldResize::kMinSize - 0.01) << "a pixel of rounding";
    EXPECT_GE(least.cy, CPictureFieldResize::kMinSize - 0.01);
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kEditUndo));
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kEditUndo));
    QApplication::processEvents();
    EXPECT_NEAR(PictureSize(pictured[0]).cx, before.cx, 1e-6) << "each resize one Undo";
}

TEST_F(PictureFieldTool, TheHandlesOfASelectedPictureShowTheirResizeArrows)
{
    EnterOn(pictured[0]);
    const QRect own = PictureRect(pictured[0]);
    struct Row
    {
        const char *name;
        QPoint at;
        bool sets;
        Qt::CursorShape shape;
    };
    const Row rows[] = {
        {"the bottom-right corner", own.bottomRight() - QPoint(1, 1), true, Qt::SizeFDiagCursor},
        {"the top-left corner", own.topLeft(), true, Qt::SizeFDiagCursor},
        {"the bottom-left corner", own.bottomLeft() + QPoint(0, -1), true, Qt::SizeBDiagCursor},
        {"the middle", own.center(), false, Qt::ArrowCursor},
        {"a picture not selected", PictureRect(pictured[1]).bottomRight() - QPoint(1, 1), false,
         Qt::ArrowCursor},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        view->viewport()->setCursor(Qt::ArrowCursor);
        EXPECT_EQ(Tool()->UpdateCursor(row.at), row.sets);
        EXPECT_EQ(view->viewport()->cursor().shape(), row.shape);
    }
}

TEST_F(PictureFieldTool, ASecondPictureAddedWithCtrlFollowsInTheSameStep)
{
    EnterOn(pictured[0]);
    const QPoint second = PictureRect(pictured[1]).center();
    ASSERT_EQ(Tool()->FieldAt(second), Picture(pictured[1])) << "the picture is under its centre";
    selectClick(*view, second, Qt::ControlModifier);
    ASSERT_EQ(view->GetCurrentTool(), int(CT_PICTURE_FIELD)) << "Ctrl+click stays in the tool";
    ASSERT_EQ(view->GetSelection()->GetSelectionList().GetCount(), 2);
    const CDSize firstBefore = PictureSize(pictured[0]), secondBefore = PictureSize(pictured[1]);
    const long steps = org.UndoCount();
    ASSERT_TRUE(DragCorner(pictured[0], QPoint(20, 20)));
    QApplication::processEvents();
    EXPECT_EQ(org.UndoCount(), steps + 1) << "both in one step";
    EXPECT_GT(PictureSize(pictured[0]).cx, firstBefore.cx + 1e-6);
    EXPECT_GT(PictureSize(pictured[1]).cx, secondBefore.cx + 1e-6) << "the second follows";
}

TEST_F(PictureFieldTool, SelectFromTheFieldsToolWithOnlyPicturesSelectedGivesThePictureTool)
{
    struct Row
    {
        const char *name;
        bool secondPicture; ///< the second box's picture added with Ctrl+click
        bool textField;     ///< the first box's first text field added with Ctrl+click
        bool nothing;       ///< the picture taken out again with Ctrl+click
        int tool;
    };
    const Row rows[] = {
        {"one picture", false, false, false, CT_PICTURE_FIELD},
        {"two pictures", true, false, false, CT_PICTURE_FIELD},
        {"a picture and a text field", false, true, false, CT_SELECT},
        {"nothing selected", false, false, true, CT_SELECT},
    };
    const QPoint beside = EmptySpace();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The picture tool, then the select-fields tool, which keeps the picture selected.
        EnterOn(pictured[0]);
        ASSERT_TRUE(runViewCommand(*view, nmCommand::kSelectFields));
        QApplication::processEvents();
        ASSERT_EQ(view->GetCurrentTool(), int(CT_FIELDS));
        std::set<CZTElement *> kept{Picture(pictured[0])};
        if (row.secondPicture) {
            selectClick(*view, PictureRect(pictured[1]).center(), Qt::ControlModifier);
            kept.insert(Picture(pictured[1]));
        }
        if (row.textField) {
            CZTElement *text = CSelectControllerBoxes::FirstTextField(Shown(pictured[0]));
            ASSERT_NE(text, nullptr);
            const std::optional<QPoint> at = selectPointOn(*view, Shown(pictured[0]), htText);
            ASSERT_TRUE(at.has_value()) << "the box shows a text";
            selectClick(*view, *at, Qt::ControlModifier);
        }
        if (row.nothing)
            selectClick(*view, PictureRect(pictured[0]).center(), Qt::ControlModifier);
        ASSERT_EQ(view->GetCurrentTool(), int(CT_FIELDS));
        const int count = view->GetSelection()->GetSelectionList().GetCount();
        ASSERT_EQ(count, row.nothing ? 0 : int(kept.size()) + (row.textField ? 1 : 0));

        ASSERT_TRUE(runViewCommand(*view, nmCommand::kSelectTool));
        QApplication::processEvents();
        EXPECT_EQ(view->GetCurrentTool(), row.tool);
        if (row.tool == CT_PICTURE_FIELD) {
            std::set<CZTElement *> selected;
            for (CZTElement *element : view->GetSelection()->GetSelectionList())
                selected.insert(element);
            EXPECT_EQ(selected, kept) << "the pictures stay selected";
            EXPECT_EQ(view->GetSelection()->GetSelectionType(), CZTSelection::stPictureFields);
        }
        // Back to the select tool for the next row.
        if (view->GetCurrentTool() != CT_SELECT) {
            ASSERT_TRUE(runViewCommand(*view, nmCommand::kSelectTool));
            QApplication::processEvents();
        }
        ASSERT_EQ(view->GetCurrentTool(), int(CT_SELECT));
        selectClick(*view, beside);
    }
}

TEST_F(PictureFieldTool, APlainClickOnAPictureNotSelectedSelectsItsBoxWithTheSelectTool)
{
    EnterOn(pictured[0]);
    selectClick(*view, PictureRect(pictured[1]).center());
    QApplication::processEvents();
    EXPECT_EQ(view->GetCurrentTool(), int(CT_SELECT));
    EXPECT_EQ(selectedBoxes(*view), Boxes({pictured[1]}));
}

TEST_F(PictureFieldTool, TheTravelKeysEditTheTextFieldTheyReachAndCtrlEnterDoesNothing)
{
    EnterOn(pictured[0]);
    CZTField *picture = Picture(pictured[0]);
    CZTElement *expected = nullptr;
    ASSERT_TRUE(CFieldsController::TravelFromField(Qt::Key_Right, {}, picture, expected));
    ASSERT_NE(expected, nullptr) << "the next box's first field";
    selectKey(*view, Qt::Key_Return, {}, Qt::ControlModifier);
    EXPECT_FALSE(view->Viewport().EditorInfo().HasTarget()) << "Ctrl+Enter edits nothing";
    EXPECT_EQ(view->GetCurrentTool(), int(CT_PICTURE_FIELD));
    selectKey(*view, Qt::Key_Right);
    ASSERT_TRUE(view->Viewport().EditorInfo().HasTarget()) << "the text field is edited";
    EXPECT_EQ(view->Viewport().EditorInfo().Object(), expected->GetXObj());
}

TEST_F(PictureFieldTool, AnImageStyleWithTheChartsScopeGoesToThePictureOfEveryBoxInOneStep)
{
    EnterOn(pictured[0]);
    const auto frame = [&](std::size_t index) {
        CZtImageStyle style(CZtImageStyle::AllMembers);
        return Picture(index) && Picture(index)->GetImageStyle(style) ? style.m_frameStyle : -1;
    };
    const auto apply = [&](int scope, std::int32_t propId) {
        CStdPropList list(nullptr);
        XPropAuto<CImageStyleProp> style(CZtImageStyle::mFrameStyle);
        style.m_frameStyle = brHairline;
        XPropAuto<CTextStyleProp> text(CTextStyle::mItalic);
        text.m_font.lfItalic = 1;
        if (propId == xpImageStyle)
            list.AddProperty(&style);
        else
            list.AddProperty(&text);
        list.SetFlags(scope);
        const bool applied = Tool()->SetStdPropList(&list);
        list.Clear();
        QApplication::processEvents();
        return applied;
    };
    for (std::size_t index : pictured)
        ASSERT_NE(frame(index), int(brHairline)) << "no picture framed yet";
    const long steps = org.UndoCount();
    EXPECT_FALSE(apply(CPictureFieldController::kScopeShownChart, xpTextStyle))
        << "a list without an image style: nothing by scope";
    EXPECT_EQ(org.UndoCount(), steps);
    ASSERT_TRUE(apply(CPictureFieldController::kScopeShownChart, xpImageStyle));
    EXPECT_EQ(org.UndoCount(), steps + 1) << "one step";
    for (std::size_t index : pictured)
        EXPECT_EQ(frame(index), int(brHairline)) << "box " << index;
}

TEST_F(PictureFieldTool, DeleteTakesThePhotoOutOfTheBoxInOneStepThatUndoBringsBack)
{
    EnterOn(pictured[0]);
    ASSERT_TRUE(viewCommandState(*view, nmCommand::kEditClear).m_bEnabled) << "a photo to delete";
    const long steps = org.UndoCount();
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kEditClear));
    QApplication::processEvents();
    EXPECT_EQ(org.UndoCount(), steps + 1) << "one step";
    EXPECT_EQ(NewestUndoName(*org.project), QStringLiteral("Delete fields"));
    CZTBox *box = static_cast<CZTGroupBox *>(Shown(pictured[0]))->AsBox();
    ASSERT_NE(box, nullptr);
    CZTField *field = CZTBoxFields(*box).GetSinglePictureField();
    ASSERT_NE(field, nullptr) << "the box keeps its picture field";
    EXPECT_TRUE(CFieldValueData::IsFieldEmpty(field)) << "the box shows no photo any more";
    XPtr<XChPerson> person;
    ASSERT_TRUE(shown.at(pictured[0])->Record()->GetPerson(&person) && person);
    auto *own = dynamic_cast<CPerson *>(person.Get());
    ASSERT_NE(own, nullptr);
    XVariant scratch;
    const XVariant *kept = own->StoredValueForReading(int(field->GetID()), scratch);
    EXPECT_TRUE(!kept || kept->GetKind() == xvEmpty) << "the person keeps no photo";
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kEditUndo));
    QApplication::processEvents();
    ASSERT_NE(Picture(pictured[0]), nullptr);
    EXPECT_FALSE(CFieldValueData::IsFieldEmpty(Picture(pictured[0]))) << "Undo gives the photo back";
}

TEST_F(PictureFieldTool, PasteGivesTheSelectedPicturesTheClipboardsPictureBeforeItsText)
{
    EnterOn(pictured[0]);
    selectClick(*view, PictureRect(pictured[1]).center(), Qt::ControlModifier);
    ASSERT_EQ(view->GetSelection()->GetSelectionList().GetCount(), 2);
    const auto sizeOf = [&](std::size_t index) {
        double width = 0, height = 0;
        zt::IZtImage *image = Picture(index) ? Picture(index)->GetPicture()->GetImage() : nullptr;
        return image && image->getSizeInches(width, height) && height > 0 ? width / height : 0.0;
    };
    const double firstBefore = sizeOf(pictured[0]), secondBefore = sizeOf(pictured[1]);
    ASSERT_GT(firstBefore, 0.0);
    ASSERT_NE(firstBefore, 3.0) << "the portrait is not as wide as the pasted picture";
    const long steps = org.UndoCount();
    struct Row
    {
        const char *name;
        bool readable;
    };
    for (const Row row : {Row{"a picture that does not read", false}, Row{"a picture", true}}) {
        SCOPED_TRACE(row.name);
        auto *data = new QMimeData;
        if (row.readable) {
            QImage image(30, 10, QImage::Format_RGB32);
            image.fill(qRgb(200, 40, 40));
            data->setImageData(image);
        } else {
            data->setData(QStringLiteral("image/png"), QByteArray("\x89PNG not a picture"));
        }
        data->setText(QStringLiteral("a caption"));
        QGuiApplication::clipboard()->setMimeData(data);
        QApplication::processEvents();
        ASSERT_TRUE(viewCommandState(*view, nmCommand::kEditPaste).m_bEnabled);
        runViewCommand(*view, nmCommand::kEditPaste);
        QApplication::processEvents();
        if (!row.readable) {
            EXPECT_EQ(org.UndoCount(), steps) << "nothing pasted, no step";
            EXPECT_EQ(sizeOf(pictured[0]), firstBefore);
            continue;
        }
        EXPECT_EQ(org.UndoCount(), steps + 1) << "one step";
        EXPECT_EQ(NewestUndoName(*org.project), QStringLiteral("Paste picture"));
        EXPECT_NEAR(sizeOf(pictured[0]), 3.0, 1e-6) << "the pasted picture, three times as wide";
        EXPECT_NEAR(sizeOf(pictured[1]), 3.0, 1e-6);
    }
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kEditUndo));
    QApplication::processEvents();
    EXPECT_NEAR(sizeOf(pictured[0]), firstBefore, 1e-9) << "one Undo brings both back";
    EXPECT_NEAR(sizeOf(pictured[1]), secondBefore, 1e-9);
}

TEST_F(PictureFieldChoice, ReplacePictureChoosesAFileInOneStepThatUndoTakesBack)
{
    struct Case
    {
        const char *name;
        bool pictureTool; ///< else the select tool with the box selected
    };
    for (const Case c : {Case{"picture tool", true}, Case{"select tool", false}}) {
        SCOPED_TRACE(c.name);
        if (c.pictureTool) {
            EnterOn(pictured[0]);
        } else {
            view->SendToolSwitch(CT_SELECT, 0);
            QApplication::processEvents();
            selectClick(*view, Body(pictured[0]));
            ASSERT_EQ(view->GetCurrentTool(), int(CT_SELECT));
        }
        const QString before = PicturePath(pictured[0]);
        const nmZTUI::Commands::CCmdUIState state = viewCommandState(*view, nmCommand::kEditPicture);
        ASSERT_TRUE(state.m_bEnabled);
        EXPECT_EQ(state.m_strText, QStringLiteral("Replace P&icture...")) << "it has a picture";
        const long steps = org.UndoCount();
        const int runs = prompter.ModalRuns();
        Answer({});
        ASSERT_TRUE(runViewCommand(*view, nmCommand::kEditPicture));
        EXPECT_EQ(prompter.ModalRuns(), runs + 1) << "the picture dialog was shown";
        EXPECT_EQ(org.UndoCount(), steps) << "Cancel changes nothing";
        const QString file = PictureFile();
        Answer(file);
        ASSERT_TRUE(runViewCommand(*view, nmCommand::kEditPicture));
        QApplication::processEvents();
        EXPECT_EQ(org.UndoCount(), steps + 1) << "one step";
        EXPECT_EQ(NewestUndoName(*org.project), QStringLiteral("Change picture properties"));
        EXPECT_EQ(PicturePath(pictured[0]), file);
        ASSERT_TRUE(runViewCommand(*view, nmCommand::kEditUndo));
        QApplication::processEvents();
        EXPECT_EQ(PicturePath(pictured[0]), before) << "Undo brings the former picture back";
    }
}

TEST_F(PictureFieldChoice, ABoxWithoutAPictureFieldOffersNoneAndAnEmptyPictureReadsSelect)
{
    // A box without a picture field: nothing to choose.
    std::size_t plain = 0;
    while (plain < shown.size() && CSelectControllerBoxes::HasPictureField(Shown(plain)))
        ++plain;
    ASSERT_LT(plain, shown.size());
    selectClick(*view, Body(plain));
    EXPECT_FALSE(viewCommandState(*view, nmCommand::kEditPicture).m_bEnabled);

    // The box made vacant with Move Person's Delete: its picture field shows no picture, which
    // is then selected, not replaced.
    selectClick(*view, Body(pictured[0]));
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kMovePerson));
    QApplication::processEvents();
    ASSERT_EQ(view->GetCurrentTool(), int(CT_PERSONS));
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kEditClear));
    QApplication::processEvents();
    ASSERT_EQ(Picture(pictured[0]), nullptr) << "the picture went with the person";
    view->SendToolSwitch(CT_SELECT, 0);
    QApplication::processEvents();
    selectClick(*view, Body(pictured[0]));
    ASSERT_EQ(view->GetCurrentTool(), int(CT_SELECT));
    ASSERT_TRUE(CSelectControllerBoxes::HasPictureField(Shown(pictured[0])));
    const nmZTUI::Commands::CCmdUIState state = viewCommandState(*view, nmCommand::kEditPicture);
    ASSERT_TRUE(state.m_bEnabled);
    EXPECT_EQ(state.m_strText, QStringLiteral("Select P&icture..."));
}

TEST_F(PictureFieldChoice, AVacantBoxsPictureSaysWhyBeforeAnyFileIsChosenAndChangesNothing)
{
    // The box made vacant with Move Person's Delete, then selected with the select tool.
    selectClick(*view, Body(pictured[0]));
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kMovePerson));
    QApplication::processEvents();
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kEditClear));
    QApplication::processEvents();
    ASSERT_EQ(Picture(pictured[0]), nullptr) << "the picture went with the person";
    view->SendToolSwitch(CT_SELECT, 0);
    QApplication::processEvents();
    selectClick(*view, Body(pictured[0]));
    ASSERT_EQ(view->GetCurrentTool(), int(CT_SELECT));
    ASSERT_TRUE(viewCommandState(*view, nmCommand::kEditPicture).m_bEnabled);

    const long steps = org.UndoCount();
    const int runs = prompter.ModalRuns();
    const std::size_t told = prompter.Prompts().size();
    Answer(PictureFile()); // what the user would choose if the dialog showed
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kEditPicture));
    QApplication::processEvents();
    EXPECT_EQ(prompter.ModalRuns(), runs) << "no file to choose that could not be kept";
    ASSERT_EQ(prompter.Prompts().size(), told + 1) << "the user is told why";
    EXPECT_TRUE(prompter.Prompts().back().text.contains(QStringLiteral("vacant")))
        << prompter.Prompts().back().text.toStdString();
    EXPECT_EQ(org.UndoCount(), steps) << "no step";
    EXPECT_EQ(Picture(pictured[0]), nullptr);

    // A box with a person still takes a file as before.
    selectClick(*view, Body(pictured[1]));
    Answer(PictureFile());
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kEditPicture));
    QApplication::processEvents();
    EXPECT_EQ(prompter.ModalRuns(), runs + 1);
    EXPECT_EQ(prompter.Prompts().size(), told + 1) << "nothing to tell";
    EXPECT_EQ(org.UndoCount(), steps + 1);
}

TEST_F(PictureFieldChoice, ADoubleClickOnAPictureOpensThePictureSheetWhereThereIsOneElseTheChooser)
{
    struct Row
    {
        const char *name;
        bool sheet; ///< the program offers its picture sheet
    };
    // The program's property catalogue, which its sheets read.
    const bool had = CXPropInfo::getGlobalPropInfo() != nullptr;
    CXPropInfo::createGlobalPropInfo();
    const auto release = qScopeGuard([had] {
        if (!had)
            CXPropInfo::releaseGlobalPropInfo();
    });
    for (const Row row : {Row{"no picture sheet", false}, Row{"a picture sheet", true}}) {
        SCOPED_TRACE(row.name);
        CChartFormatSheets sheets;
        auto &services = view->getXChartApp()->Services();
        if (row.sheet)
            services.Register<IChartFormatSheets>(&sheets);
        const std::optional<QPoint> on = selectPointOn(*view, Shown(pictured[0]), htPicture);
        ASSERT_TRUE(on.has_value());
        EnterOn(pictured[0]);
        const int runs = prompter.ModalRuns();
        bool sheetShown = false;
        if (row.sheet)
            prompter.OnModal([&sheetShown](QDialog &dialog) {
                sheetShown = dynamic_cast<CXNewPropSheet *>(&dialog) != nullptr;
                dialog.reject();
            });
        else
            Answer({});
        selectMouse(*view, QEvent::MouseButtonDblClick, *on);
        QApplication::processEvents();
        EXPECT_EQ(prompter.ModalRuns(), runs + 1) << "one dialog";
        EXPECT_EQ(sheetShown, row.sheet) << "the picture sheet, else the picture dialog";
        if (row.sheet)
            services.Unregister<IChartFormatSheets>(&sheets);
        view->SendToolSwitch(CT_SELECT, 0);
        QApplication::processEvents();
        selectClick(*view, EmptySpace());
    }
}

} // namespace kvx::test::PictureFieldToolTest
