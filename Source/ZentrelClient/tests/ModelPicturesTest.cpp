// The chart model's picture change on a box that shows a picture field: the picture dialog
// runs through the prompter's modal run; a cancelled dialog leaves the chart and its history as
// they were, a chosen file becomes the field's picture in one step "Change picture properties"
// that Undo and Redo take back and bring again whole.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Common/TestSupport/TestSupport.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Styles/PUPicture.h"
#include "ModelGridSupport.h"
#include "Panovex/FileDialogs/OpenPictureDialog.h"
#include "Panovex/FileDialogs/ZTFileDialogFactory.h"
#include "Panovex/Panels/CommandWindow.h"
#include "Panovex/Resources/CommandIds.h"
#include "Platform/Registry/AppProfile.h"
#include "Smorvale/Model/XChField.h"
#include "Tessarin/BoxContent/ZTField.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

namespace kvx::test::ModelPicturesTest {

using namespace modelchanges;
using namespace modelgrid;

QByteArray PictureBytes()
{
    QImage picture(24, 16, QImage::Format_RGB32);
    picture.fill(qRgb(20, 90, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

class ModelPictures : public ::testing::Test
{
protected:
    ModelPictures()
    {
        zt::platform::setProfileRegistryKey(QStringLiteral("Veltrane"),
                                            QStringLiteral("Zentrel Tests"));
        m_former = setFileDialogFactory(&factory);
    }
    ~ModelPictures() override
    {
        setFileDialogFactory(m_former);
        zt::platform::setProfileRegistryKey({}, {});
    }
    void SetUp() override
    {
        ASSERT_TRUE(grid.org.built);
        // A picture field, made as the field definitions' dialog makes one, shown by a box.
        {
            CDoingScope step(grid.org.project);
            XPtr<XChFieldDef> made;
            grid.org.project->NewFieldDef(&made, -1);
            photo = dynamic_cast<CFieldDef *>(made.Get());
            ASSERT_NE(photo, nullptr);
            const std::int32_t schema = 5; // a picture
            photo->SetFieldValue(CFieldDef::tagSchema, &schema, 0);
            XVariant name;
            name.SetText(QStringLiteral("Photo"));
            photo->SetValue(name);
        }
        XPtr<CDataUnknown> madeLayout;
        ASSERT_TRUE(CDataHolder::CreateByClass(grid.org.project, ciBoxLayout6,
                                               grid.org.project->GetCache()->NextIdOf(ciBoxLayout6),
                                               &madeLayout));
        XPtr<CL6Root> layout(CL6Root::Of(madeLayout.Get()));
        ASSERT_TRUE(layout);
        XPropAuto<CL6BoxLayoutStyleProp> shape(0xF0);
        shape.m_rowCount = 1;
        shape.m_columnCount = 1;
        layout->SetProp(&shape);
        XPtr<kvxl6::ILSItem> templ, placed;
        ASSERT_TRUE(layout->GetItemByKey(int(photo->GetId()), &templ));
        ASSERT_TRUE(layout->CellAt(0, 0)->InsertItem(0, templ.Get(), &placed));
        box = grid.org.Box(3);
        ASSERT_TRUE(grid.GiveLayout(box, layout.Get()));
        grid.org.project->ClearHistory(true, true); // the chart the user starts from
        grid.Chart();
        field = dynamic_cast<CZTField *>(grid.ItemAt(grid.BoxOf(box), 0, 0));
        ASSERT_NE(field, nullptr);
        ASSERT_EQ(field->GetXField()->GetType(), 5);
    }
    QString PicturePath()
    {
        XVariant value;
        CDataUnknown *data = field->GetXField()->AsDataUnknown();
        XPtr<kvxpu::IPUPicture> picture;
        if (data->GetValue(value) && value.GetKind() == xvObject)
            picture = XPtr<kvxpu::IPUPicture>(value.GetObject());
        QString path;
        if (picture)
            picture->GetPath(path);
        return path;
    }

    zt::test::RecordingPrompter prompter;
    CZTFileDialogFactory factory;
    CModelTestApp app;
    CGridOrg grid{app};
    CStepListener listener{&app};
    CFieldDef *photo = nullptr;
    CPosition *box = nullptr;
    CZTField *field = nullptr;

private:
    IFileDialogFactory *m_former = nullptr;
};

TEST_F(ModelPictures, ACancelledDialogAddsNothing)
{
    prompter.OnModal([](QDialog &dialog) { dialog.reject(); });
    ExpectRefusedUntouched(grid.org, listener,
                           [&] { return grid.org.Model().ChangePicture(field, nullptr); });
    EXPECT_EQ(prompter.ModalRuns(), 1) << "the dialog was shown";
}

TEST_F(ModelPictures, AChosenFileIsTheFieldsPictureInOneStep)
{
    const QDir folder(zt::test::makeTempFolder("pictures"));
    const QString file = folder.filePath(QStringLiteral("face.png"));
    ASSERT_TRUE(zt::test::writeFile(file, PictureBytes()));
    prompter.OnModal([&](QDialog &dialog) {
        auto &pictures = dynamic_cast<COpenPictureDialog &>(dialog);
        pictures.FileNameBox()->lineEdit()->setText(file); // the path typed in full
        sendCommand(&pictures, nmCommand::kPictureOpen);
        if (pictures.isVisible()) { // it must have taken the file
            ADD_FAILURE() << "the dialog stayed open";
            pictures.reject();
        }
    });
    ExpectOneStepBackAndForth(grid.org, QStringLiteral("Change picture properties"),
                              [&] { return grid.org.Model().ChangePicture(field, nullptr); });
    EXPECT_EQ(PicturePath(), file);
    EXPECT_TRUE(prompter.Prompts().empty()) << "nothing to tell";
}

TEST_F(ModelPictures, ElementsWithoutAPictureAreRefused)
{
    XPtr<CL6Root> texts = grid.NewLayout(1, 1, {1});
    ASSERT_TRUE(texts && grid.GiveLayout(grid.org.Box(4), texts.Get()));
    grid.Chart();
    CZTBoxElement *surname = grid.ItemAt(grid.BoxOf(grid.org.Box(4)), 0, 0);
    ASSERT_NE(surname, nullptr);
    ExpectRefusedUntouched(grid.org, listener,
                           [&] { return grid.org.Model().ChangePicture(surname, nullptr); });
    ExpectRefusedUntouched(grid.org, listener,
                           [&] { return grid.org.Model().ChangePicture(nullptr, nullptr); });
    EXPECT_EQ(prompter.ModalRuns(), 0) << "no dialog for what has no picture";
}

} // namespace kvx::test::ModelPicturesTest
