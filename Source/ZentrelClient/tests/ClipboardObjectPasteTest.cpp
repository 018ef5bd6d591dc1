// Text and pictures of other programs pasted and dropped into a chart view: the view's Paste
// makes a free text of the clipboard's text (one step "Paste text object", in the middle of the
// view, fitted to its text) or a free picture of its picture (one step "Paste picture", of the
// picture's size at half an inch from the corner), each undone by one Undo; a text dropped
// beside the boxes becomes a free text at the drop point, one dropped onto a box's text field
// becomes its value (one step "Change contents"), one dropped on a box beside its text fields
// a free text at the pointer; empty text pastes nothing and leaves no step.

#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Tessarin/Services/FieldLink.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "EditingToolsSupport.h"
#include "ModelChangeSupport.h"
#include "Sharvel/Clipboard/CopyUtils.h"
#include "Smorvale/Model/XChField.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Boxes/ZTBoxFields.h"
#include "Tessarin/Elements/ChartItems.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/FreeObjects/ZTFreeObj.h"
#include "ZentrelClient/Clipboard/ObjectPaste.h"
#include "ZentrelClient/View/ChartDropHandler.h"

#include <QtCore/QBuffer>
#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QDropEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>

#include "Corvalin/Styles/PUPicture.h"
#include "ImageHelper/ZtImage.h"
#include "Tessarin/BoxContent/ZTField.h"

#include <gtest/gtest.h>

namespace kvx::test::ClipboardObjectPasteTest {

namespace {

using EObject = CObjectPaste::EResult;

/// The drawings of the view's floating objects, in stacking order.
std::vector<XObj *> drawingsOf(CZentrelView &view)
{
    std::vector<XObj *> drawings;
    CZTFreeObjList &list = CControllerChart::Elements(&view)->Items().GetFreeObjList();
    for (auto at = list.GetHeadPosition(); at;)
        if (CZTFreeObj *object = list.GetNext(at))
            drawings.push_back(static_cast<XObj *>(object->GetXDrawing()));
    return drawings;
}

/// Where the view draws the floating object of `drawing` (chart units); empty for none.
CDRect rectOf(CZentrelView &view, XObj *drawing)
{
    CZTFreeObjList &list = CControllerChart::Elements(&view)->Items().GetFreeObjList();
    for (auto at = list.GetHeadPosition(); at;)
        if (CZTFreeObj *object = list.GetNext(at);
            object && static_cast<XObj *>(object->GetXDrawing()) == drawing)
            return object->GetDrawRect();
    return {};
}

int kindOf(XObj *drawing)
{
    XPropAuto<CDrawingStyleProp> style(CDrawingStyle::mKind);
    drawing->AsDataUnknown()->GetProp(&style, false);
    return style.m_kind;
}

QString plainTextOf(XObj *drawing)
{
    XVariant value;
    drawing->AsDataUnknown()->GetValue(value);
    QString text = value.GetKind() == xvText ? value.GetText() : QString();
    CopyUtils::ConvertFromRTF(text);
    return text.trimmed();
}

/// The text the person of `box` holds in the field `fieldId`; empty for none.
QString personTextOf(CPosition *box, long fieldId)
{
    XPtr<XChPerson> person;
    if (!box->Record() || !box->Record()->GetPerson(&person) || !person)
        return {};
    CPerson *own = person->AsDataUnknown()->AsPerson();
    XPtr<XObj> held;
    XVariant value;
    if (own && own->GetFieldValue(int(fieldId), &held) && held)
        held->AsDataUnknown()->GetValue(value);
    return value.GetKind() == xvText ? value.GetText() : QString();
}

QByteArray pngOf(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::darkCyan);
    image.setDotsPerMeterX(3780); // 96 dots an inch
    image.setDotsPerMeterY(3780);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

/// What the view's drawing area did with `data` entering and dropped at `point`.
Qt::DropAction dropInto(CZentrelView &view, const QMimeData *data, const QPoint &point,
                        Qt::KeyboardModifiers held)
{
    QDragEnterEvent enter(point, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, held);
    QCoreApplication::sendEvent(view.viewport(), &enter);
    if (!enter.isAccepted())
        return Qt::IgnoreAction;
    QDropEvent drop(QPointF(point), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, held);
    drop.setAccepted(false);
    QCoreApplication::sendEvent(view.viewport(), &drop);
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

} // namespace

class ClipboardObjectPaste : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(org.built);
        view = openToolView(org.Model(), org.FirstSubChart().Get());
        QGuiApplication::clipboard()->clear();
        QApplication::processEvents();
    }

    CModelTestApp app;
    CDesignedOrg org{app, 6};
    std::unique_ptr<CZentrelView> view;
};

TEST_F(ClipboardObjectPaste, TheClipboardsTextOrPictureBecomesAFloatingObjectInOneStep)
{
    struct Row
    {
        const char *what;
        std::function<void(QMimeData &)> offer;
        QString step;
        int kind;
    };
    const QString text = QStringLiteral("Board meeting on Friday");
    const Row rows[] = {
        {"plain text", [&](QMimeData &data) { data.setText(text); }, "Paste text object", dkText},
        {"a picture",
         [](QMimeData &data) {
             data.setData(QString::fromLatin1(CopyUtils::kPngMime), pngOf(96, 48));
         },
         "Paste picture", dkPicture},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        auto *data = new QMimeData;
        row.offer(*data);
        QGuiApplication::clipboard()->setMimeData(data);
        QApplication::processEvents();
        view->SelectElements(CZTElementList(), true);
        EXPECT_TRUE(viewCommandState(*view, nmCommand::kEditPaste).m_bEnabled);
        const std::vector<XObj *> before = drawingsOf(*view);
        modelchanges::ExpectOneStepBackAndForth(
            org, row.step, [&] { return runViewCommand(*view, nmCommand::kEditPaste); });
        const std::vector<XObj *> after = drawingsOf(*view);
        ASSERT_EQ(after.size(), before.size() + 1);
        XObj *made = after.back();
        EXPECT_EQ(kindOf(made), row.kind);
        const CDRect rect = rectOf(*view, made);
        if (row.kind == dkText) {
            EXPECT_EQ(plainTextOf(made), text);
            // In the middle of the view.
            const QRect client = view->viewport()->rect();
            CDPoint centre(client.center().x(), client.center().y());
            view->DPtoABS(centre);
            EXPECT_NEAR(rect.left, std::max(0.0, centre.x - 0.25), 0.05);
            EXPECT_NEAR(rect.top, std::max(0.0, centre.y - 0.25), 0.05);
            EXPECT_GT(rect.Width(), 0.0);
        } else {
            EXPECT_NEAR(rect.left, 0.5, 0.01);
            EXPECT_NEAR(rect.top, 0.5, 0.01);
            EXPECT_NEAR(rect.Width(), 1.0, 0.02) << "96 pixels at 96 dots an inch";
            EXPECT_NEAR(rect.Height(), 0.5, 0.02);
        }
    }
}

TEST_F(ClipboardObjectPaste, EmptyTextPastesNothing)
{
    for (const QString &text : {QString(), QStringLiteral("   \n ")}) {
        QMimeData data;
        data.setText(text);
        const long undoBefore = org.UndoCount();
        const std::size_t objects = drawingsOf(*view).size();
        EXPECT_EQ(CObjectPaste(view.get(), &org.Model()).PasteData(&data, std::nullopt),
                  EObject::NotOffered);
        EXPECT_EQ(org.UndoCount(), undoBefore);
        EXPECT_EQ(drawingsOf(*view).size(), objects);
    }
}

TEST_F(ClipboardObjectPaste, TextDroppedBesideTheBoxesIsAFreeTextThere)
{
    QMimeData data;
    data.setText(QStringLiteral("Dropped note"));
    // A point of the view below the boxes.
    const QRect area = view->viewport()->rect();
    const QPoint beside(area.left() + 10, area.bottom() - 10);
    const long undoBefore = org.UndoCount();
    const std::size_t objects = drawingsOf(*view).size();
    EXPECT_EQ(dropInto(*view, &data, beside, Qt::ControlModifier), Qt::CopyAction);
    EXPECT_EQ(org.UndoCount(), undoBefore + 1);
    EXPECT_EQ(modelchanges::NewestUndoName(*org.project), QStringLiteral("Paste text object"));
    ASSERT_EQ(drawingsOf(*view).size(), objects + 1);
    XObj *made = drawingsOf(*view).back();
    EXPECT_EQ(plainTextOf(made), QStringLiteral("Dropped note"));
    CDPoint at(beside.x(), beside.y());
    view->DPtoABS(at);
    EXPECT_NEAR(rectOf(*view, made).left, at.x, 0.05);
    EXPECT_NEAR(rectOf(*view, made).top, at.y, 0.05);
}

TEST_F(ClipboardObjectPaste, TextDroppedOntoABoxsFieldBecomesItsValueInOneStep)
{
    CPosition *position = org.Box(1);
    CZTGroupBox *box = CControllerChart::FindBox(view.get(), position);
    ASSERT_TRUE(box);
    CDRect rect = box->GetDrawRect();
    view->ABStoDP(rect);
    // The first point down the box's middle that shows a text field, and that field's id.
    QPoint onField;
    long fieldId = -1;
    const int middle = int((rect.left + rect.right) / 2);
    for (int y = int(rect.top) + 2; y < int(rect.bottom) && onField.isNull(); y += 2)
        if (CZTField *field = CChartDropHandler(*view, &org.Model()).TextFieldAt({middle, y})) {
            onField = QPoint(middle, y);
            fieldId = field->GetXField()->GetId();
        }
    ASSERT_FALSE(onField.isNull()) << "a text field in the box";
    const QString before = personTextOf(position, fieldId);
    const QString dropped = QStringLiteral("Head of Research");
    ASSERT_NE(before, dropped);
    QMimeData data;
    data.setText(dropped);
    modelchanges::ExpectOneStepBackAndForth(org, QStringLiteral("Change contents"), [&] {
        return dropInto(*view, &data, onField, Qt::NoModifier) == Qt::MoveAction;
    });
    EXPECT_EQ(personTextOf(position, fieldId), dropped);
    // Empty text writes nothing.
    QMimeData empty;
    empty.setText(QString());
    const long undoBefore = org.UndoCount();
    EXPECT_EQ(
        CObjectPaste(view.get(), &org.Model())
            .DropTextOnField(&empty, CChartDropHandler(*view, &org.Model()).TextFieldAt(onField)),
        EObject::NotOffered);
    EXPECT_EQ(org.UndoCount(), undoBefore);
}

TEST_F(ClipboardObjectPaste, TextDroppedOnABoxBesideItsTextFieldsIsAFreeTextAtThePointer)
{
    CPosition *position = org.Box(1);
    CZTGroupBox *box = CControllerChart::FindBox(view.get(), position);
    ASSERT_TRUE(box);
    CDRect rect = box->GetDrawRect();
    view->ABStoDP(rect);
    // A point inside the box that shows none of its text fields (its margin or its picture).
    const CChartDropHandler drops(*view, &org.Model());
    QPoint beside;
    for (int y = int(rect.top) + 2; y < int(rect.bottom) - 1 && beside.isNull(); ++y)
        for (int x = int(rect.left) + 2; x < int(rect.right) - 1 && beside.isNull(); x += 2)
            if (drops.BoxAt({x, y}) == box && !drops.TextFieldAt({x, y}))
                beside = QPoint(x, y);
    ASSERT_FALSE(beside.isNull()) << "a place in the box beside its text fields";
    QMimeData data;
    data.setText(QStringLiteral("Beside the fields"));
    const std::size_t objects = drawingsOf(*view).size();
    modelchanges::ExpectOneStepBackAndForth(org, QStringLiteral("Paste text object"), [&] {
        return dropInto(*view, &data, beside, Qt::NoModifier) == Qt::MoveAction;
    });
    ASSERT_EQ(drawingsOf(*view).size(), objects + 1);
    XObj *made = drawingsOf(*view).back();
    EXPECT_EQ(plainTextOf(made), QStringLiteral("Beside the fields"));
    CDPoint at(beside.x(), beside.y());
    view->DPtoABS(at);
    EXPECT_NEAR(rectOf(*view, made).left, at.x, 0.05) << "at the pointer";
    EXPECT_NEAR(rectOf(*view, made).top, at.y, 0.05);
}

TEST_F(ClipboardObjectPaste, TextDroppedOntoALinkFieldIsItsTextAndItsAddressInOneStep)
{
    // The name field made a link field, as the field definitions dialog marks it.
    CFieldDef *name = org.generator->Fields().Fields()[COrgFields::designedNameField];
    XPropAuto<CFieldDefStyleProp> flag(CFieldDefStyle::mLink);
    flag.m_flags = CFieldDefStyle::flagOf(CFieldDefStyle::mLink);
    ASSERT_GE(org.Model().ExecuteCommand(CZTCommand(&flag, dynamic_cast<XObj *>(name), nullptr, 6)),
              0);
    QApplication::processEvents();
    view->Layout();
    QApplication::processEvents();
    CPosition *position = org.Box(1);
    CZTGroupBox *box = CControllerChart::FindBox(view.get(), position);
    ASSERT_TRUE(box);
    CDRect rect = box->GetDrawRect();
    view->ABStoDP(rect);
    // The first point down the box's middle that shows its link field.
    QPoint onLink;
    const int middle = int((rect.left + rect.right) / 2);
    for (int y = int(rect.top) + 2; y < int(rect.bottom) && onLink.isNull(); y += 2)
        if (CZTField *field = CChartDropHandler(*view, &org.Model()).TextFieldAt({middle, y});
            field && IsLinkField(field->GetXField()))
            onLink = QPoint(middle, y);
    ASSERT_FALSE(onLink.isNull()) << "the name in the box, a link field now";
    const auto address = [&] {
        QString link;
        CZTField *field = CChartDropHandler(*view, &org.Model()).TextFieldAt(onLink);
        if (field)
            GetFieldLink(field->GetXField(), link);
        return link;
    };
    ASSERT_TRUE(address().isEmpty());
    const long nameId = long(name->GetId());
    const QString before = personTextOf(position, nameId);
    QMimeData data;
    data.setText(QStringLiteral("  https://intranet.example/people/ada  "));
    modelchanges::ExpectOneStepBackAndForth(org, QStringLiteral("Change contents"), [&] {
        return dropInto(*view, &data, onLink, Qt::NoModifier) == Qt::MoveAction;
    });
    EXPECT_EQ(address(), QStringLiteral("https://intranet.example/people/ada")) << "trimmed";
    EXPECT_EQ(personTextOf(position, nameId).trimmed(),
              QStringLiteral("https://intranet.example/people/ada"));
    ASSERT_TRUE(org.Model().Undo());
    QApplication::processEvents();
    EXPECT_TRUE(address().isEmpty()) << "one step took both back";
    EXPECT_EQ(personTextOf(position, nameId), before);
}

TEST(ClipboardPictureDrop, APictureDroppedOntoABoxsPictureIsItsPictureInOneStep)
{
    CModelTestApp app;
    CDesignedOrg org{app, 12}; // the ninth box shows a photo
    ASSERT_TRUE(org.built);
    std::unique_ptr<CZentrelView> view = openToolView(org.Model(), org.FirstSubChart().Get());
    // Wide and small, so that the box with the photo is in sight.
    view->resize(3200, 900);
    view->SetZoomLevel(0.5f);
    view->UpdateScrollSize(false);
    QApplication::processEvents();
    CChartDropHandler drops(*view, &org.Model());
    // The first point of the view that shows a picture field.
    QPoint onPicture;
    for (int y = 2; y < view->viewport()->height() && onPicture.isNull(); y += 3)
        for (int x = 2; x < view->viewport()->width() && onPicture.isNull(); x += 3)
            if (drops.PictureFieldAt({x, y}))
                onPicture = QPoint(x, y);
    ASSERT_FALSE(onPicture.isNull()) << "a photo in sight";
    // The box of that picture (its elements are made anew after each step).
    XPtr<XChPosition> held;
    ASSERT_TRUE(drops.PictureFieldAt(onPicture)->GetXField()->GetPosition(&held) && held);
    const auto wideness = [&] {
        double width = 0, height = 0;
        CZTGroupBox *node = CControllerChart::FindBox(view.get(), held.Get());
        CZTBox *box = node ? node->AsBox() : nullptr;
        CZTField *field = box ? CZTBoxFields(*box).GetSinglePictureField() : nullptr;
        kvxpu::IPUPicture *picture = field ? field->GetPicture() : nullptr;
        zt::IZtImage *image = picture ? picture->GetImage() : nullptr;
        return image && image->getSizeInches(width, height) && height > 0 ? width / height : 0.0;
    };
    const double before = wideness();
    ASSERT_GT(before, 0.0);
    ASSERT_NE(before, 3.0);
    const std::size_t objects = drawingsOf(*view).size();
    QImage image(30, 10, QImage::Format_RGB32);
    image.fill(qRgb(10, 120, 60));
    QMimeData data;
    data.setImageData(image);
    data.setText(QStringLiteral("a caption"));
    modelchanges::ExpectOneStepBackAndForth(org, QStringLiteral("Paste picture"), [&] {
        return dropInto(*view, &data, onPicture, Qt::NoModifier) == Qt::MoveAction;
    });
    EXPECT_NEAR(wideness(), 3.0, 1e-6) << "the box shows the dropped picture";
    EXPECT_EQ(drawingsOf(*view).size(), objects) << "no floating picture made";
    // A picture that does not read changes nothing.
    QMimeData broken;
    broken.setData(QStringLiteral("image/png"), QByteArray("not a picture"));
    const long steps = org.UndoCount();
    EXPECT_EQ(dropInto(*view, &broken, onPicture, Qt::NoModifier), Qt::IgnoreAction);
    EXPECT_EQ(org.UndoCount(), steps);
    EXPECT_NEAR(wideness(), 3.0, 1e-6);
}

} // namespace kvx::test::ClipboardObjectPasteTest
