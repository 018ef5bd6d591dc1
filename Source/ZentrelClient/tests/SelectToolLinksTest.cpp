// The links a click in a chart opens, with a launcher that records what reaches the desktop:
// web and mail links open at once; a link of another scheme asks first and reaches the desktop
// only on Yes; a local program, script or folder named by a link (a "file:" address or a path)
// never reaches it, and the user is told. A Ctrl+click on a floating object of a received
// chart whose link names a program runs nothing, and so does a click on a hyperlinked field of a
// box that is not selected (which opens a web page at once and selects nothing).

#include "RecordingLauncher.h"
#include "SelectToolTestSupport.h"

#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Tessarin/Chart/ChartFinder.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Services/FieldLink.h"
#include "Tessarin/Services/ILinkLauncher.h"
#include "TessarinEdit/View/ZTViewLinks.h"
#include "ZentrelClient/Controllers/SelectControllerLinks.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>

#include <gtest/gtest.h>

namespace kvx::test::SelectToolLinksTest {

using EResult = CSelectControllerLinks::EResult;

TEST(SelectToolLinks, OnlyWhatTheOpenerAllowsOpensAnythingElseAsksAndNoProgramRuns)
{
    QTemporaryDir folder;
    const QString script = folder.filePath(QStringLiteral("run.sh"));
    {
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\necho run\n");
    }
    QFile::setPermissions(script, QFile::permissions(script) | QFileDevice::ExeOwner);
    struct Row
    {
        const char *name;
        QString link;
        int answer; ///< to a question, when one is asked
        EResult result;
        bool launched;
        int prompts;
    };
    const Row rows[] = {
        {"a web page", QStringLiteral("https://example.org/team"), 0, EResult::Opened, true, 0},
        {"a mail address", QStringLiteral("mailto:hr@example.org"), 0, EResult::Opened, true, 0},
        {"a program by a file address", QStringLiteral("file:///bin/sh"), 0, EResult::Refused,
         false, 1},
        {"a program by its path", QStringLiteral("/bin/sh"), 0, EResult::Refused, false, 1},
        {"a script of the chart's folder", QUrl::fromLocalFile(script).toString(), 0,
         EResult::Refused, false, 1},
        {"a folder", QUrl::fromLocalFile(folder.path()).toString(), 0, EResult::Refused, false, 1},
        {"another scheme the user declines", QStringLiteral("tel:+493012345"),
         zt::platform::IDNO, EResult::Declined, false, 1},
        {"another scheme the user confirms", QStringLiteral("tel:+493012345"),
         zt::platform::IDYES, EResult::Confirmed, true, 1},
        {"a blank link", QStringLiteral("  "), 0, EResult::Refused, false, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        zt::test::RecordingPrompter prompter;
        if (row.answer)
            prompter.Script({row.answer});
        CRecordingLauncher launcher;
        EXPECT_EQ(CSelectControllerLinks::Open(nullptr, row.link, &launcher), row.result);
        EXPECT_EQ(!launcher.opened.empty(), row.launched);
        const auto prompts = prompter.Prompts();
        EXPECT_EQ(int(prompts.size()), row.prompts);
        if (!prompts.empty()) {
            EXPECT_TRUE(prompts.front().text.contains(row.link.trimmed())) << "the link named";
            EXPECT_EQ(prompts.front().buttons,
                      row.answer ? zt::platform::MB_YESNO : zt::platform::MB_OK)
                << "only another scheme asks";
        }
    }
}

class SelectToolLinkClicks : public CSelectToolTest
{};

TEST_F(SelectToolLinkClicks, ACtrlClickOnAnObjectLinkedToAProgramRunsNothing)
{
    CRecordingLauncher launcher;
    view->Links().SetLinkLauncher(&launcher);
    struct Row
    {
        const char *name;
        QString link;
        bool launched;
        int prompts;
    };
    const Row rows[] = {
        {"a program", QStringLiteral("file:///bin/sh"), false, 1},
        {"a web page", QStringLiteral("https://example.org/"), true, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A floating box of the chart carrying the link, as a received chart brings it.
        XPropAuto<CDrawingStyleProp> style(CDrawingStyle::mKind | CDrawingStyle::mTop |
                                           CDrawingStyle::mLeft | CDrawingStyle::mRight |
                                           CDrawingStyle::mBottom | CDrawingStyle::mValue2);
        style.m_kind = CDrawing::typeBox;
        style.m_rect = FreeSpot(0.3, 0.2);
        style.m_value2.SetText(row.link);
        CXPropList defaults;
        defaults.AddTail(&style);
        ASSERT_TRUE(org.Model().InsertFloatingObject(&defaults, subChart.Get(), nullptr, 0));
        auto *drawing = static_cast<XObj *>(org.Model().GetLastFloatingObject());
        QApplication::processEvents();
        CZTFreeObj *object =
            view->GetTessarin()->Finder().FindFreeObj(drawing->AsDataUnknown()->AsDrawing());
        ASSERT_NE(object, nullptr);
        selectClick(*view, EmptySpace());
        ASSERT_NE(selectTool(*view), nullptr);
        zt::test::RecordingPrompter prompter;
        const QPoint at = selectDeviceRect(*view, object).center();
        launcher.opened.clear();
        ASSERT_EQ(selectHitAt(*view, at).element, object) << "the object under the click";
        selectClick(*view, at, Qt::ControlModifier);
        EXPECT_EQ(!launcher.opened.empty(), row.launched);
        EXPECT_EQ(int(prompter.Prompts().size()), row.prompts);
        EXPECT_TRUE(view->GetSelection()->IsEmpty()) << "the link's click selects nothing";
        // Without Ctrl the click selects the object and opens nothing.
        launcher.opened.clear();
        selectClick(*view, at);
        EXPECT_TRUE(launcher.opened.empty());
        EXPECT_EQ(view->GetSelection()->GetActiveElement(), object);
    }
    view->Links().SetLinkLauncher(nullptr);
}

} // namespace kvx::test::SelectToolLinksTest

namespace kvx::test::SelectToolLinksTest {

TEST_F(SelectToolLinkClicks, AClickOnAHyperlinkedFieldOfAnUnselectedBoxOpensOnlyWhatTheOpenerAllows)
{
    CRecordingLauncher launcher;
    view->Links().SetLinkLauncher(&launcher);
    // The name field made a hyperlink field, as the field definitions dialog marks it.
    CFieldDef *name = org.generator->Fields().Fields()[COrgFields::designedNameField];
    XPropAuto<CFieldDefStyleProp> flag(CFieldDefStyle::mLink);
    flag.m_flags = CFieldDefStyle::flagOf(CFieldDefStyle::mLink);
    ASSERT_GE(org.Model().ExecuteCommand(CZTCommand(&flag, dynamic_cast<XObj *>(name), nullptr, 6)),
              0);
    struct Row
    {
        const char *name;
        QString link;
        bool launched;
        int prompts;
    };
    const Row rows[] = {
        {"a program of a received chart", QStringLiteral("file:///bin/sh"), false, 1},
        {"a web page", QStringLiteral("https://example.org/people"), true, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The box's name value carries the link, as the hyperlink command gives it.
        CPosition *position = shown.at(2);
        XPtr<XChPerson> person;
        ASSERT_TRUE(position->Record() && position->Record()->GetPerson(&person) && person);
        XPtr<XObj> value;
        ASSERT_TRUE(dynamic_cast<CPerson *>(person.Get())
                        ->GetFieldValue(int(name->GetId()), &value));
        XPropAuto<CFieldValStyleProp> link(CFieldValStyle::mLink);
        link.m_link.SetText(row.link);
        ASSERT_GE(org.Model().ExecuteCommand(CZTCommand(&link, value.Get(), nullptr, 6)), 0);
        QApplication::processEvents();
        view->Layout(); // the boxes measured again: their link fields known
        selectClick(*view, EmptySpace());
        CZTElement *box = CControllerChart::FindBox(view.get(), position);
        ASSERT_NE(box, nullptr);
        auto *first = dynamic_cast<CZTField *>(CSelectControllerBoxes::FirstTextField(box));
        ASSERT_NE(first, nullptr);
        ASSERT_TRUE(first->IsLinkField()) << "the name field is a link field now";
        QString text;
        ASSERT_TRUE(GetFieldLink(first->GetXField(), text));
        ASSERT_EQ(text, row.link);
        const std::optional<QPoint> at = selectPointOn(*view, box, htLink);
        ASSERT_TRUE(at.has_value()) << "the link field in sight";
        zt::test::RecordingPrompter prompter;
        launcher.opened.clear();
        selectClick(*view, *at);
        EXPECT_EQ(!launcher.opened.empty(), row.launched);
        EXPECT_EQ(int(prompter.Prompts().size()), row.prompts);
        EXPECT_TRUE(selectedBoxes(*view).empty()) << "the link's click does not select the box";
        // Selected, a plain click on the link opens nothing.
        selectClick(*view, Body(2));
        ASSERT_EQ(selectedBoxes(*view), std::set<CZTElement *>{box});
        launcher.opened.clear();
        selectClick(*view, *at);
        EXPECT_TRUE(launcher.opened.empty());
        EXPECT_EQ(int(prompter.Prompts().size()), row.prompts) << "nothing asked either";
    }
    view->Links().SetLinkLauncher(nullptr);
}

} // namespace kvx::test::SelectToolLinksTest
