// Copy, cut and delete of a chart view's selection by the select tool's rules: three boxes
// copied put a chart on the clipboard that opens with those boxes and their formatted fields,
// a picture other programs read (pngcheck) and text; the chart carries the mark of its copy or
// cut in the one layout the paste side (the engine's inheritance of values) reads; the
// picture's size is held to 32000 hundredths of a millimetre across; a deletion takes the
// persons of the deleted boxes along only from the keyboard with Ctrl held, and is undone as
// one step; the root of a branch shown on its own is not deletable; a lone comment is not cut
// and copies as its text.

#include "EditingToolsSupport.h"

#include "Corvalin/Copy/FieldValInheritor.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Platform/Archive/Archive.h"
#include "Sharvel/Clipboard/CopyUtils.h"
#include "Smorvale/Model/XChRecord.h"
#include "Tessarin/Boxes/ZTMRBInnerBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "Tessarin/FreeObjects/ZTComment.h"
#include "ZentrelClient/Clipboard/CutMarker.h"
#include "ZentrelClient/Clipboard/ScratchDocument.h"
#include "ZentrelClient/Clipboard/SrvItemSpecInfo.h"
#include "ZentrelClient/Clipboard/ZTSrvrItem.h"
#include "ZentrelClient/Controllers/SelectEditCommands.h"
#include "ZentrelClient/Model/ZTEditChart.h"

#include <QtCore/QBuffer>
#include <QtCore/QMimeData>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <set>

namespace kvx::test::ClipboardCopyTest {

using ECopy = CSelectEditCommands::ECopyResult;

/// The first `count` boxes of the organisation the view shows, record rows left out.
std::vector<CZTBox *> shownBoxes(CZentrelView &view, COrgModel &org, int count)
{
    std::vector<CZTBox *> boxes;
    for (CPosition *position : org.generator->Boxes()) {
        if (int(boxes.size()) == count)
            break;
        auto *box = dynamic_cast<CZTBox *>(CControllerChart::FindBox(&view, position));
        if (box && !dynamic_cast<CZTMRBInnerBox *>(box) && box->HasComment() == false)
            boxes.push_back(box);
    }
    return boxes;
}

void selectOnly(CZentrelView &view, const std::vector<CZTElement *> &elements)
{
    CZTElementList list;
    for (CZTElement *element : elements)
        list.AddTail(element);
    view.SelectElements(list, true);
}

QString contentOf(CZTBox *box)
{
    QString text;
    CopyUtils::GetContent(box, text);
    return text;
}

/// The person a box's record shows; none.
XPtr<XChPerson> personOf(CZTBox *box)
{
    auto *group = dynamic_cast<CZTGroupBox *>(box);
    CPosition *position = group ? CPosition::Of(group->GetRecord()) : nullptr;
    XPtr<XChRecord> record;
    XPtr<XChPerson> person;
    if (position && position->GetRecord(&record) && record)
        record->GetPerson(&person);
    return person;
}

bool isGone(XObj *object)
{
    CDataUnknown *data = object ? object->AsDataUnknown() : nullptr;
    return !data || data->IsDeleted();
}

/// The chart on the clipboard opened as a document of its own; none when there is none.
std::unique_ptr<CScratchDocument> openClipboardChart(CSrvItemSpecInfo &spec)
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (!data || !spec.ReadFromDataObject(data))
        return nullptr;
    QByteArray bytes = data->data(CZentrelDocBase::m_cfChart);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    zt::platform::Archive archive(buffer, zt::platform::Archive::Mode::Load);
    CSrvItemSpecInfo header;
    header.Serialize(archive);
    auto document = std::make_unique<CScratchDocument>();
    document->Serialize(archive);
    if (!document->GetXProject())
        return nullptr;
    return document;
}

class ClipboardCopy : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(org.built);
        view = openToolView(org.Model(), org.FirstSubChart().Get());
        ASSERT_NE(view->GetEditChart(), nullptr);
        QGuiApplication::clipboard()->clear();
    }
    CSelectEditCommands Commands() { return CSelectEditCommands(view.get(), &org.Model()); }

    CModelTestApp app;
    CDesignedOrg org{app, 30};
    std::unique_ptr<CZentrelView> view;
};

TEST_F(ClipboardCopy, ThreeBoxesGiveAChartThatOpensWithTheirFormattedFieldsAPictureAndText)
{
    const std::vector<CZTBox *> boxes = shownBoxes(*view, org, 3);
    ASSERT_EQ(boxes.size(), 3u);
    selectOnly(*view, {boxes.begin(), boxes.end()});
    // A box's content is its fields' display texts, each in its field's format.
    std::multiset<QString> texts;
    for (CZTBox *box : boxes) {
        texts.insert(contentOf(box));
        ASSERT_FALSE(contentOf(box).isEmpty()) << "the designed boxes show their fields";
    }
    ASSERT_TRUE(Commands().CanCopy());
    EXPECT_EQ(Commands().Copy(false), ECopy::Chart);

    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasFormat(CZentrelDocBase::m_cfChart));
    EXPECT_FALSE(data->hasFormat(CZentrelDocBase::m_cfSel)) << "an outline only for a drag";
    CSrvItemSpecInfo spec;
    std::unique_ptr<CScratchDocument> opened = openClipboardChart(spec);
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(spec.HasBoxes());
    EXPECT_FALSE(spec.HasFreeObjects());
    EXPECT_FALSE(spec.IsDrag());

    // The chart opened in a view of its own shows those boxes with their formatted fields.
    auto shown = openToolView(opened->Model(), CScratchDocument::TopSubChart(opened->GetXProject()));
    ASSERT_NE(shown->GetEditChart(), nullptr);
    CZTBoxList copied;
    shown->GetEditChart()->GetBoxList(&copied, 0);
    std::multiset<QString> copiedTexts;
    for (CZTBox *box : copied)
        if (!contentOf(box).isEmpty())
            copiedTexts.insert(contentOf(box));
    EXPECT_EQ(copiedTexts, texts);

    // Text for other programs: the boxes' fields.
    for (const QString &text : texts)
        EXPECT_TRUE(data->text().contains(text.section(QStringLiteral("\r\n"), 0, 0)))
            << text.toStdString();

    // The picture passes pngcheck; it is at most 32000 hundredths of a millimetre across.
    const QByteArray png = data->data(QString::fromLatin1(CopyUtils::kPngMime));
    ASSERT_FALSE(png.isEmpty());
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("copy.png"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(png);
    file.close();
    QProcess check;
    check.start(QStringLiteral("pngcheck"), {path});
    ASSERT_TRUE(check.waitForFinished(30000));
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().constData();
    const QImage picture = QImage::fromData(png, "PNG");
    EXPECT_GT(picture.width(), 0);
    EXPECT_GT(picture.height(), 0);
    EXPECT_LE(picture.width(), CZTSrvrItem::kMaxHimetric * 96 / 2540);
    int drawn = 0;
    for (int y = 0; y < picture.height(); y += 2)
        for (int x = 0; x < picture.width(); x += 2)
            drawn += (picture.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF ? 1 : 0;
    EXPECT_GT(drawn, 100) << "the boxes are drawn on the white";
}

TEST(ClipboardPicture, AWidthPast32000IsHeldWithTheHeightScaledAlike)
{
    struct Case
    {
        QSize size, clamped;
    };
    for (const Case &c : {Case{{64000, 10000}, {32000, 5000}}, Case{{32000, 90000}, {32000, 90000}},
                          Case{{1200, 800}, {1200, 800}}, Case{{96000, 10001}, {32000, 3333}},
                          Case{{32001, 1}, {32000, 0}}})
        EXPECT_EQ(CZTSrvrItem::ClampHimetric(c.size), c.clamped) << c.size.width();
    EXPECT_EQ(CZTSrvrItem::ClampedHimetricSize(nullptr), QSize(0, 0));
}

TEST_F(ClipboardCopy, TheMarkOfACopyOrACutIsTheOneThePasteSideReads)
{
    const std::vector<CZTBox *> boxes = shownBoxes(*view, org, 2);
    ASSERT_EQ(boxes.size(), 2u);
    XProject *source = org.Model().GetProject();
    auto *target = dynamic_cast<CZTGroupBox *>(boxes[0])->GetRecord();
    for (const bool cut : {false, true}) {
        selectOnly(*view, {boxes[1]});
        if (cut)
            ASSERT_TRUE(Commands().Cut());
        else
            ASSERT_EQ(Commands().Copy(false), ECopy::Chart);
        CSrvItemSpecInfo spec;
        std::unique_ptr<CScratchDocument> opened = openClipboardChart(spec);
        ASSERT_NE(opened, nullptr);
        CCutMarker marker;
        ASSERT_TRUE(CCutMarker::Read(opened->GetXProject(), marker));
        EXPECT_EQ(marker.State(), cut ? CCutMarker::kCut : CCutMarker::kCopied);
        EXPECT_EQ(marker.Source(), CCutMarker::ProjectIdentity(source));
        EXPECT_EQ(CCutMarker::IsMoveInto(opened->GetXProject(), source), cut);
        // The engine's inheritance on a paste reads the same block.
        auto shown =
            openToolView(opened->Model(), CScratchDocument::TopSubChart(opened->GetXProject()));
        CZTBoxList copied;
        shown->GetEditChart()->GetBoxList(&copied, 0);
        XChPosition *pasted = nullptr;
        for (CZTBox *box : copied)
            if (auto *group = dynamic_cast<CZTGroupBox *>(box); group && group->GetRecord())
                pasted = group->GetRecord();
        ASSERT_NE(pasted, nullptr);
        EXPECT_EQ(kvxutils::Field::FieldValInheritor::GetCutPasteFlags(pasted, target),
                  cut ? kvxutils::Field::fdfOnMove : kvxutils::Field::fdfOnCopy);
    }
}

TEST_F(ClipboardCopy, PersonsGoWithTheBoxesOnlyForCtrlDeleteFromTheKeyboard)
{
    struct Case
    {
        const char *name;
        bool fromKeyboard;
        Qt::KeyboardModifiers held;
        bool personsGo;
    };
    for (const Case &c : {Case{"Delete from the menu", false, Qt::NoModifier, false},
                          Case{"Delete from the menu, Ctrl held", false, Qt::ControlModifier, false},
                          Case{"Delete key", true, Qt::NoModifier, false},
                          Case{"Ctrl+Delete", true, Qt::ControlModifier, true}}) {
        const std::vector<CZTBox *> boxes = shownBoxes(*view, org, 12);
        ASSERT_GE(boxes.size(), 3u) << c.name;
        // Two boxes without subordinates, so that nothing else goes with them.
        std::vector<CZTElement *> chosen;
        std::vector<XPtr<XChPerson>> persons;
        std::vector<XChPosition *> positions;
        for (CZTBox *box : boxes) {
            auto *group = dynamic_cast<CZTGroupBox *>(box);
            XPtr<XChPerson> person = personOf(box);
            if (chosen.size() < 2 && person && group->GetChildList().IsEmpty()) {
                chosen.push_back(box);
                persons.push_back(person);
                positions.push_back(group->GetRecord());
            }
        }
        ASSERT_EQ(chosen.size(), 2u) << c.name;
        selectOnly(*view, chosen);
        const long undoBefore = org.UndoCount();
        ASSERT_TRUE(Commands().Delete(c.fromKeyboard, c.held)) << c.name;
        EXPECT_EQ(org.UndoCount(), undoBefore + 1) << c.name << ": one step";
        for (XChPosition *position : positions)
            EXPECT_TRUE(isGone(position)) << c.name;
        for (const XPtr<XChPerson> &person : persons)
            EXPECT_EQ(isGone(person.Get()), c.personsGo) << c.name;
        ASSERT_TRUE(org.Model().Undo()) << c.name;
        for (XChPosition *position : positions)
            EXPECT_FALSE(isGone(position)) << c.name << ": back after the undo";
        for (const XPtr<XChPerson> &person : persons)
            EXPECT_FALSE(isGone(person.Get())) << c.name << ": back after the undo";
    }
}

TEST_F(ClipboardCopy, TheRootOfABranchShownOnItsOwnIsNotDeletable)
{
    CZTEditChart *chart = view->GetEditChart();
    XChPosition *root = nullptr;
    for (CPosition *position : org.generator->Boxes()) {
        auto *box = CControllerChart::FindBox(view.get(), position);
        if (box && !box->GetChildList().IsEmpty()) {
            root = box->GetRecord();
            break;
        }
    }
    ASSERT_NE(root, nullptr);
    auto *rootBox = dynamic_cast<CZTBox *>(CControllerChart::FindBox(view.get(), root));
    selectOnly(*view, {rootBox});
    EXPECT_TRUE(Commands().CanDelete()) << "the whole chart shown";
    view->ClearSelection(false, false, false);
    static_cast<CTessarin *>(chart)->Init(root);
    ASSERT_TRUE(chart->IsBranchMode());
    rootBox = dynamic_cast<CZTBox *>(CControllerChart::FindBox(view.get(), root));
    ASSERT_NE(rootBox, nullptr);
    selectOnly(*view, {rootBox});
    EXPECT_FALSE(Commands().CanDelete()) << "the branch's root alone";
    EXPECT_FALSE(Commands().CanCut());
    EXPECT_TRUE(Commands().CanCopy());
    EXPECT_FALSE(Commands().Delete(true, Qt::ControlModifier));
    EXPECT_FALSE(isGone(root));
}

TEST_F(ClipboardCopy, ALoneCommentIsNotCutAndCopiesAsItsText)
{
    CZTBox *box = shownBoxes(*view, org, 1).front();
    XPtr<XObj> comment;
    ASSERT_TRUE(org.Model().InsertComment(box, view->GetEditChart(), &comment));
    const QString text = QStringLiteral("Budget review in March");
    XVariant value;
    value.SetText(text);
    ASSERT_TRUE(org.Model().ChangeContents(value, comment.Get(), 0, nullptr));
    box = dynamic_cast<CZTBox *>(
        CControllerChart::FindBox(view.get(), dynamic_cast<CZTGroupBox *>(box)->GetRecord()));
    ASSERT_TRUE(box && box->HasComment() && box->GetComment());
    QGuiApplication::clipboard()->setText(QStringLiteral("held before"));
    selectOnly(*view, {box->GetComment()});
    EXPECT_TRUE(Commands().CanCopy());
    EXPECT_FALSE(Commands().CanCut()) << "a comment alone is not cut";
    EXPECT_EQ(Commands().Copy(false), ECopy::Text);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text);
    EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->hasFormat(CZentrelDocBase::m_cfChart));
}

} // namespace kvx::test::ClipboardCopyTest
