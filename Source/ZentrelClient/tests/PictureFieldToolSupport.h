#pragma once
// The picture-field tool's tests' fixture: a designed chart (its boxes show their fields and
// every ninth its photo) in a wide window zoomed out, the boxes in sight and those of them
// that show a picture; the tool entered as a user enters it, its handles dragged; the picture
// dialog answered.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Common/TestSupport/TestSupport.h"
#include "Panovex/FileDialogs/OpenPictureDialog.h"
#include "Panovex/FileDialogs/ZTFileDialogFactory.h"
#include "Panovex/Panels/CommandWindow.h"
#include "Panovex/Resources/CommandIds.h"
#include "Platform/Registry/AppProfile.h"
#include "SelectToolTestSupport.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Boxes/ZTBoxFields.h"
#include "ZentrelClient/Controllers/ControllerChart.h"
#include "ZentrelClient/Controllers/PictureFieldController.h"
#include "ZentrelClient/Controllers/PictureFieldResize.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollBar>

#include <cmath>
#include <optional>
#include <vector>

namespace kvx::test::picturetool {

class PictureFieldTool : public CSelectToolTest
{
protected:
    void SetUp() override
    {
        CSelectToolTest::SetUp();
        if (HasFatalFailure())
            return;
        // Wider and smaller, so that more of the pictured boxes (every ninth) are in sight.
        view->resize(3200, 900);
        view->SetZoomLevel(0.5f);
        view->UpdateScrollSize(false);
        QApplication::processEvents();
        view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->minimum());
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->minimum());
        QApplication::processEvents();
        shown.clear();
        for (CPosition *position : org.generator->Boxes())
            if (CZTGroupBox *node = CControllerChart::FindBox(view.get(), position))
                if (view->viewport()->rect().adjusted(4, 4, -4, -4).contains(
                        selectDeviceRect(*view, node)))
                    shown.push_back(position);
        for (std::size_t index = 0; index < shown.size(); ++index)
            if (Picture(index))
                pictured.push_back(index);
        ASSERT_GE(pictured.size(), 2u) << "two boxes in sight show a picture, of " << shown.size();
    }
    CPictureFieldController *Tool()
    {
        return dynamic_cast<CPictureFieldController *>(view->Viewport().GetController());
    }
    /// The picture field of the `index`th box in sight; none.
    CZTField *Picture(std::size_t index)
    {
        CZTGroupBox *node = CControllerChart::FindBox(view.get(), shown.at(index));
        CZTBox *box = node ? node->AsBox() : nullptr;
        CZTField *field = box ? CZTBoxFields(*box).GetSinglePictureField() : nullptr;
        return field && field->GetPicture() ? field : nullptr;
    }
    /// Where the picture of the `index`th box is drawn, in client pixels.
    QRect PictureRect(std::size_t index)
    {
        CDRect rect = Picture(index)->GetRealPictureRect();
        view->ABStoDP(rect);
        return QRect(QPoint(int(rect.left), int(rect.top)), QPoint(int(rect.right), int(rect.bottom)));
    }
    CDSize PictureSize(std::size_t index)
    {
        const CDRect rect = Picture(index)->GetRealPictureRect();
        return {std::fabs(rect.right - rect.left), std::fabs(rect.bottom - rect.top)};
    }
    /// The box selected with a click, then a second click into its picture: the tool.
    void EnterOn(std::size_t index)
    {
        selectClick(*view, Body(index));
        const std::optional<QPoint> at = selectPointOn(*view, Shown(index), htPicture);
        ASSERT_TRUE(at.has_value()) << "the picture is hit as the picture";
        selectClick(*view, *at);
        QApplication::processEvents();
        ASSERT_EQ(view->GetCurrentTool(), int(CT_PICTURE_FIELD));
        ASSERT_NE(Tool(), nullptr);
    }
    /// A drag of the picture's bottom-right handle by `by` pixels, as a hand drags it (the
    /// tracker's loop fed from a timer).
    bool DragCorner(std::size_t index, QPoint by)
    {
        const QPoint from = PictureRect(index).bottomRight() - QPoint(1, 1);
        CSelectScript script({[&] { selectMouse(*view, QEvent::MouseMove, from + by / 2); },
                              [&] { selectMouse(*view, QEvent::MouseMove, from + by); },
                              [&] { selectMouse(*view, QEvent::MouseButtonRelease, from + by); }});
        selectMouse(*view, QEvent::MouseButtonPress, from);
        QApplication::processEvents();
        return script.Finished();
    }
    std::vector<std::size_t> pictured;
};

/// The fixture with the picture dialog as the user meets it: a file written to choose, the
/// dialog answered with it or cancelled.
class PictureFieldChoice : public PictureFieldTool
{
protected:
    PictureFieldChoice()
    {
        zt::platform::setProfileRegistryKey(QStringLiteral("Veltrane"),
                                            QStringLiteral("Zentrel Tests"));
        m_former = setFileDialogFactory(&m_factory);
    }
    ~PictureFieldChoice() override
    {
        setFileDialogFactory(m_former);
        zt::platform::setProfileRegistryKey({}, {});
    }
    /// A picture file written for the user to choose.
    QString PictureFile()
    {
        QImage image(24, 16, QImage::Format_RGB32);
        image.fill(qRgb(20, 90, 200));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        const QString file =
            QDir(zt::test::makeTempFolder("chosen")).filePath(QStringLiteral("face.png"));
        EXPECT_TRUE(zt::test::writeFile(file, bytes));
        return file;
    }
    /// The picture dialog answered: `file` typed in full and opened, or Cancel for none.
    void Answer(const QString &file)
    {
        prompter.OnModal([file](QDialog &dialog) {
            auto *pictures = dynamic_cast<COpenPictureDialog *>(&dialog);
            ASSERT_NE(pictures, nullptr) << "the picture dialog is shown";
            if (file.isEmpty()) {
                pictures->reject();
                return;
            }
            pictures->FileNameBox()->lineEdit()->setText(file);
            sendCommand(pictures, nmCommand::kPictureOpen);
            if (pictures->isVisible()) {
                ADD_FAILURE() << "the dialog stayed open";
                pictures->reject();
            }
        });
    }
    /// The file the `index`th box's picture came from; empty for none.
    QString PicturePath(std::size_t index)
    {
        QString path;
        if (CZTField *field = Picture(index))
            field->GetPicture()->GetPath(path);
        return path;
    }
    zt::test::RecordingPrompter prompter;

private:
    CZTFileDialogFactory m_factory;
    IFileDialogFactory *m_former = nullptr;
};

} // namespace kvx::test::picturetool
