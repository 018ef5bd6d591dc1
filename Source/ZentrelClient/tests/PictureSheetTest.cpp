// The picture sheet in the chart window, offscreen, on a designed chart as a user meets it: a
// double click on a selected box picture in the picture-field tool (and Picture Properties)
// opens the program's own sheet at its Picture page, titled "Picture Field Properties", with
// the picture's source; the size mode and alignment chosen there reach that picture on OK in
// one step "Change properties" that one Undo takes back, the other pictures keep theirs;
// Cancel changes nothing and leaves no step; a picture chosen with Modify... is named on the
// page and goes with the sheet's OK in the same step, or back with its Cancel.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "ModelChangeSupport.h"
#include "Panovex/Resources/CommandIds.h"
#include "PictureFieldToolSupport.h"
#include "Smorvale/Model/XChField.h"
#include "Stepmora/Pages/XPicture7Pg.h"
#include "Stepmora/Sheets/XNewPropSheet.h"
#include "Widgora/PropInfo/XPropInfo.h"
#include "ZentrelClient/App/ChartFormatSheets.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

namespace kvx::test::PictureSheetTest {

using modelchanges::NewestUndoName;

class PictureSheet : public picturetool::PictureFieldChoice
{
protected:
    void SetUp() override
    {
        had = CXPropInfo::getGlobalPropInfo() != nullptr;
        CXPropInfo::createGlobalPropInfo();
        picturetool::PictureFieldChoice::SetUp();
        if (HasFatalFailure())
            return;
        view->getXChartApp()->Services().Register<IChartFormatSheets>(&program);
    }
    void TearDown() override
    {
        if (view)
            view->getXChartApp()->Services().Unregister<IChartFormatSheets>(&program);
        picturetool::PictureFieldChoice::TearDown();
        if (!had)
            CXPropInfo::releaseGlobalPropInfo();
    }
    /// The picture look of the `index`th box in sight, as its chart keeps it.
    CZtImageStyle Look(std::size_t index)
    {
        CZtImageStyle look(CZtImageStyle::AllMembers);
        auto *field = dynamic_cast<XChField *>(Picture(index)->GetXObj());
        EXPECT_TRUE(field && field->GetPictureStyle(look, true));
        return look;
    }
    /// The picture sheet answered: Manual and Right chosen on its Picture page, then OK (or
    /// Cancel); what it showed noted.
    void Answer(bool ok)
    {
        prompter.OnModal([this, ok](QDialog &dialog) {
            auto *sheet = dynamic_cast<CXNewPropSheet *>(&dialog);
            ASSERT_NE(sheet, nullptr) << "the format sheet";
            title = sheet->windowTitle();
            auto *page = dynamic_cast<CXPicture7Pg *>(sheet->ActiveFormatPage());
            ASSERT_NE(page, nullptr) << "at its Picture page";
            QApplication::processEvents();
            if (auto *name =
                    page->findChild<QLineEdit *>(QString::number(CXPicture7Pg::idSourceName)))
                source = name->text();
            for (int id : {int(CXPicture7Pg::idManual), int(CXPicture7Pg::idRight)}) {
                auto *radio = page->findChild<QRadioButton *>(QString::number(id));
                ASSERT_NE(radio, nullptr);
                QTest::mouseClick(radio, Qt::LeftButton, Qt::NoModifier,
                                  QPoint(6, radio->height() / 2));
            }
            QApplication::processEvents();
            if (ok)
                sheet->accept();
            else
                sheet->reject();
        });
    }

    CChartFormatSheets program;
    bool had = false;
    QString title;
    QString source;
};

TEST_F(PictureSheet, ADoubleClickOpensTheSheetWhoseOkIsOneStepOnThePictureAndCancelNone)
{
    struct Row
    {
        const char *name;
        bool ok;
    };
    const std::size_t target = pictured[0];
    const std::size_t other = pictured[1];
    const CZtImageStyle before = Look(target);
    const CZtImageStyle otherBefore = Look(other);
    ASSERT_NE(before.m_sizeMode, ismManual) << "the designed picture is not manual";
    for (const Row row : {Row{"Cancel", false}, Row{"OK", true}}) {
        SCOPED_TRACE(row.name);
        const std::optional<QPoint> on = selectPointOn(*view, Shown(target), htPicture);
        ASSERT_TRUE(on.has_value());
        EnterOn(target);
        const long steps = org.UndoCount();
        const int runs = prompter.ModalRuns();
        Answer(row.ok);
        selectMouse(*view, QEvent::MouseButtonDblClick, *on);
        QApplication::processEvents();
        ASSERT_EQ(prompter.ModalRuns(), runs + 1) << "one sheet";
        EXPECT_EQ(title, QStringLiteral("Picture Field Properties"));
        EXPECT_FALSE(source.isEmpty()) << "the picture's source is named";
        const CZtImageStyle after = Look(target);
        if (!row.ok) {
            EXPECT_EQ(org.UndoCount(), steps) << "no step";
            EXPECT_EQ(after.m_sizeMode, before.m_sizeMode);
            EXPECT_EQ(after.m_alignment, before.m_alignment);
        } else {
            ASSERT_EQ(org.UndoCount(), steps + 1) << "one step";
            EXPECT_EQ(NewestUndoName(*org.project), QStringLiteral("Change properties"));
            EXPECT_EQ(after.m_sizeMode, ismManual);
            EXPECT_EQ(after.m_alignment & alignHorzMask, alignRight);
            EXPECT_EQ(Look(other).m_sizeMode, otherBefore.m_sizeMode)
                << "the other picture keeps its";
            ASSERT_TRUE(runViewCommand(*view, nmCommand::kEditUndo));
            QApplication::processEvents();
            EXPECT_EQ(Look(target).m_sizeMode, before.m_sizeMode) << "one Undo takes it back";
            EXPECT_EQ(Look(target).m_alignment, before.m_alignment);
        }
        view->SendToolSwitch(CT_SELECT, 0);
        QApplication::processEvents();
        selectClick(*view, EmptySpace());
    }
}

TEST_F(PictureSheet, PicturePropertiesOpensTheSameSheetOnTheSelectedPicture)
{
    EnterOn(pictured[0]);
    ASSERT_TRUE(viewCommandState(*view, nmCommand::kPictureProperties).m_bEnabled);
    const long steps = org.UndoCount();
    Answer(true);
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kPictureProperties));
    QApplication::processEvents();
    ASSERT_EQ(prompter.ModalRuns(), 1);
    EXPECT_EQ(org.UndoCount(), steps + 1);
    EXPECT_EQ(Look(pictured[0]).m_sizeMode, ismManual);
}

TEST_F(PictureSheet, OneLookGivenToTheToolGoesToTheSelectedPictureInOneStep)
{
    // The property catalogue's way: the tool's pictures' looks read, one of them given back.
    EnterOn(pictured[0]);
    CPictureFieldController *tool = Tool();
    ASSERT_NE(tool, nullptr);
    const CZtImageStyle before = Look(pictured[0]);
    XPropAuto<CImageStyleProp> look(CZtImageStyle::mSize);
    static_cast<CZtImageStyle &>(look) = before;
    look.m_members = CZtImageStyle::mSize;
    look.m_sizeMode = ismManual;
    const long steps = org.UndoCount();
    ASSERT_TRUE(tool->SetXProp(&look));
    QApplication::processEvents();
    EXPECT_EQ(org.UndoCount(), steps + 1);
    EXPECT_EQ(Look(pictured[0]).m_sizeMode, ismManual);
    EXPECT_EQ(Look(pictured[1]).m_sizeMode, before.m_sizeMode) << "the other picture keeps its";
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kEditUndo));
    QApplication::processEvents();
    EXPECT_EQ(Look(pictured[0]).m_sizeMode, before.m_sizeMode);
}

TEST_F(PictureSheet, APictureChosenWithModifyAndTheSheetsOkAreOneStepAndCancelTakesBothBack)
{
    struct Row
    {
        const char *name;
        bool ok;
    };
    const std::size_t target = pictured[0];
    const QString pathBefore = PicturePath(target);
    const CZtImageStyle before = Look(target);
    for (const Row row : {Row{"Cancel", false}, Row{"OK", true}}) {
        SCOPED_TRACE(row.name);
        const QString chosen = PictureFile();
        EnterOn(target);
        const long steps = org.UndoCount();
        QString shownAfter;
        prompter.OnModal([&](QDialog &dialog) {
            if (auto *pictures = dynamic_cast<COpenPictureDialog *>(&dialog)) {
                pictures->FileNameBox()->lineEdit()->setText(chosen);
                sendCommand(pictures, nmCommand::kPictureOpen);
                return;
            }
            auto *sheet = dynamic_cast<CXNewPropSheet *>(&dialog);
            ASSERT_NE(sheet, nullptr);
            auto *page = dynamic_cast<CXPicture7Pg *>(sheet->ActiveFormatPage());
            ASSERT_NE(page, nullptr);
            QApplication::processEvents();
            auto *modify = page->findChild<QPushButton *>(QString::number(CXPicture7Pg::idModify));
            ASSERT_NE(modify, nullptr);
            ASSERT_TRUE(modify->isEnabled()) << "the box's picture can be changed";
            QTest::mouseClick(modify, Qt::LeftButton);
            QApplication::processEvents();
            shownAfter =
                page->findChild<QLineEdit *>(QString::number(CXPicture7Pg::idSourceName))->text();
            auto *manual = page->findChild<QRadioButton *>(QString::number(CXPicture7Pg::idManual));
            QTest::mouseClick(manual, Qt::LeftButton, Qt::NoModifier,
                              QPoint(6, manual->height() / 2));
            if (row.ok)
                sheet->accept();
            else
                sheet->reject();
        });
        ASSERT_TRUE(runViewCommand(*view, nmCommand::kPictureProperties));
        QApplication::processEvents();
        EXPECT_EQ(shownAfter, chosen) << "the page names the picture chosen";
        if (row.ok) {
            ASSERT_EQ(org.UndoCount(), steps + 1) << "the picture and its look in one step";
            EXPECT_EQ(PicturePath(target), chosen);
            EXPECT_EQ(Look(target).m_sizeMode, ismManual);
            ASSERT_TRUE(runViewCommand(*view, nmCommand::kEditUndo));
            QApplication::processEvents();
        } else {
            EXPECT_EQ(org.UndoCount(), steps) << "no step";
        }
        EXPECT_EQ(PicturePath(target), pathBefore) << "the picture as it was";
        EXPECT_EQ(Look(target).m_sizeMode, before.m_sizeMode);
        view->SendToolSwitch(CT_SELECT, 0);
        QApplication::processEvents();
        selectClick(*view, EmptySpace());
    }
}

} // namespace kvx::test::PictureSheetTest
