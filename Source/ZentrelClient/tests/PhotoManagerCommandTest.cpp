// The chart window's Photo Manager offscreen, on a designed chart as a user meets it, beside a
// folder of pictures named after the persons: the command opens the manager, the folder typed
// and Generate, OK: the boxes in sight show their persons' photos, one step "Photo manager
// changes" that one Undo takes back; a double click on such a photo in the picture-field tool
// opens its picture sheet in the photo form (the field is one the manager fills).

#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "ImageHelper/ZtImage.h"
#include "ModelChangeSupport.h"
#include "Panovex/Resources/CommandIds.h"
#include "PictureFieldToolSupport.h"
#include "Stepmora/Pages/XPicture7Pg.h"
#include "Stepmora/Sheets/XNewPropSheet.h"
#include "Stepmora/ToolDialogs/PhotoMgr.h"
#include "Stepmora/ToolDialogs/PhotoMgrSheet.h"
#include "Widgora/PropInfo/XPropInfo.h"
#include "ZentrelClient/App/ChartFormatSheets.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace kvx::test::PhotoManagerCommandTest {

using modelchanges::NewestUndoName;

const QRgb kPhotoColour = qRgb(230, 20, 200);

class PhotoManagerCommand : public picturetool::PictureFieldChoice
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
    /// The colour the `index`th box's picture shows at its corner; 0 for none.
    QRgb Colour(std::size_t index)
    {
        CZTField *field = Picture(index);
        zt::IZtImage *image = field ? field->GetPicture()->GetImage() : nullptr;
        const QImage shown = image ? image->getGdiImage() : QImage();
        return shown.isNull() ? 0 : shown.pixel(1, 1) | 0xff000000u;
    }

    CChartFormatSheets program;
    bool had = false;
};

TEST_F(PhotoManagerCommand, GeneratedPhotosAreOneStepAndTheirPictureSheetShowsThePhotoForm)
{
    const auto &fields = org.generator->Fields().Fields();
    PhotoManager::CPhotoGenInfo7 info; // Last and .bmp: the page's first choices
    info.m_genField = static_cast<XChFieldDef *>(fields[COrgFields::designedNameField])->GetId();
    const QString folder = zt::test::makeTempFolder(QStringLiteral("photos"));
    QImage picture(30, 40, QImage::Format_RGB32);
    picture.fill(kPhotoColour);
    for (CPosition *box : org.generator->Boxes())
        if (const QString name = PhotoManager::CPhotoMgr::PictureName(box, info); !name.isEmpty())
            picture.save(QDir(folder).filePath(name + QStringLiteral(".bmp")), "BMP");
    const std::size_t target = pictured[0];
    ASSERT_NE(Colour(target), kPhotoColour);
    const QRgb before = Colour(target);

    bool generated = false;
    bool photoForm = false;
    prompter.OnModal([&](QDialog &dialog) {
        QApplication::processEvents();
        if (auto *manager = dynamic_cast<PhotoManager::CPhotoMgrSheet *>(&dialog)) {
            QApplication::processEvents();
            auto *location = manager->findChild<QLineEdit *>(
                QString::number(PhotoManager::CPhotoMgrPg::idLocation));
            auto *generate = manager->findChild<QPushButton *>(
                QString::number(PhotoManager::CPhotoMgrPg::idGenerate));
            ASSERT_TRUE(location && generate);
            QTest::keyClicks(location, folder);
            QTest::mouseClick(generate, Qt::LeftButton);
            generated = manager->Control(CExtPropertySheet::kOkId)->isEnabled();
            manager->accept();
            return;
        }
        auto *sheet = dynamic_cast<CXNewPropSheet *>(&dialog);
        ASSERT_NE(sheet, nullptr) << "the picture sheet";
        auto *page = dynamic_cast<CXPicture7Pg *>(sheet->ActiveFormatPage());
        ASSERT_NE(page, nullptr);
        photoForm = page->IsPhoto();
        sheet->reject();
    });
    ASSERT_TRUE(viewCommandState(*view, nmCommand::kPhotoManager).m_bEnabled);
    const long steps = org.UndoCount();
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kPhotoManager));
    QApplication::processEvents();
    EXPECT_TRUE(generated) << "OK offered once photos were found";
    ASSERT_EQ(org.UndoCount(), steps + 1) << "one step";
    EXPECT_EQ(NewestUndoName(*org.project), QStringLiteral("Photo manager changes"));
    EXPECT_EQ(Colour(target), kPhotoColour) << "the box shows its person's photo";
    EXPECT_EQ(Colour(pictured[1]), kPhotoColour);

    // The photo's picture sheet.
    const std::optional<QPoint> on = selectPointOn(*view, Shown(target), htPicture);
    ASSERT_TRUE(on.has_value());
    EnterOn(target);
    selectMouse(*view, QEvent::MouseButtonDblClick, *on);
    QApplication::processEvents();
    EXPECT_TRUE(photoForm) << "a photo the manager fills shows the photo form";
    EXPECT_EQ(org.UndoCount(), steps + 1) << "the cancelled sheet leaves no step";

    view->SendToolSwitch(CT_SELECT, 0);
    QApplication::processEvents();
    ASSERT_TRUE(runViewCommand(*view, nmCommand::kEditUndo));
    QApplication::processEvents();
    EXPECT_EQ(Colour(target), before) << "one Undo takes the photos back";
}

} // namespace kvx::test::PhotoManagerCommandTest
