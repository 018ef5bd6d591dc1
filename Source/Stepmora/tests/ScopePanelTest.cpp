// The scope panel under a format sheet's pages, offscreen, over the looks of a designed
// chart's boxes: the radios the box and line sheets show and the one checked by the sheet's
// scope; a radio clicked sends every value with that scope on OK; a page forcing a scope
// locks the others; "Default for new objects" ("lines" in a line sheet) ticked makes every
// page dirty and hands the changes to the sink a second time as box (line) defaults.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/Model/PropEvent.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/tests/ProjectBoxes.h"
#include "DesignedSheetChart.h"
#include "Smorvale/Model/XProped.h"
#include "Stepmora/Sheets/PropBottomPanel.h"
#include "Stepmora/Sheets/PropSheetEntries.h"
#include "Stepmora/Sheets/XBasePropPage.h"
#include "Stepmora/Sheets/XNewPropSheet.h"
#include "Widgora/PropList/StdPropList.h"

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace kvx::test::ScopePanelTest {

using zt::test::RecordingPrompter;

/// The sink of the edited list: the flags and kinds of every hand-over.
class CFlagsSink final : public IXPropEvent
{
public:
    bool ApplyPropList(CStdPropList *list) override
    {
        flags.push_back(list->GetFlags());
        kinds.push_back(int(list->Size()));
        return true;
    }
    std::vector<int> flags;
    std::vector<int> kinds;
};

class ScopePanel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(chart.Build());
        nmFormatSheets::SetLastActivePropPage(-1);
    }
    void TearDown() override
    {
        list.Clear();
        chart.Release();
    }
    /// The effective look of kind `Prop` of the first two designed boxes, as gathered.
    template <class Prop, class Style> void Gather()
    {
        for (std::size_t i = 0; i < 2; ++i) {
            auto *proped = dynamic_cast<XProped *>(static_cast<XObj *>(generator->Boxes()[i]));
            ASSERT_NE(proped, nullptr);
            XPropAuto<Prop> look(Style::AllMembers);
            ASSERT_TRUE(proped->GetProp(true, &look));
            look.SetApplicableMembers(Style::AllMembers);
            XPtr<XProperty> copy;
            ASSERT_TRUE(look.Duplicate(&copy) && copy);
            list.AddProperty(copy.Get());
        }
    }
    /// Runs `run` (an entry point) with `drive` working the sheet.
    int Run(const std::function<int()> &run, const std::function<void(CXNewPropSheet &)> &drive)
    {
        prompter.OnModal([&drive](QDialog &dialog) {
            auto *sheet = dynamic_cast<CXNewPropSheet *>(&dialog);
            ASSERT_NE(sheet, nullptr);
            drive(*sheet);
            if (sheet->isVisible())
                sheet->reject();
        });
        return run();
    }
    int RunBox(bool keepScope, const std::function<void(CXNewPropSheet &)> &drive)
    {
        return Run([this, keepScope] {
            return nmFormatSheets::DoXBoxPropSheetModal(&list, nullptr, 0, 0, keepScope);
        }, drive);
    }
    static QAbstractButton *Button(CXNewPropSheet &sheet, int index)
    {
        CPropBottomPanel *panel = sheet.BottomPanel();
        return panel ? qobject_cast<QAbstractButton *>(panel->ControlAt(index)) : nullptr;
    }
    static void Click(QAbstractButton *button)
    {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible() && button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
        QCoreApplication::processEvents();
    }
    static void Ok(CXNewPropSheet &sheet)
    {
        QTest::mouseClick(sheet.Control(CXNewPropSheet::kOkId), Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    RecordingPrompter prompter;
    CDesignedSheetChart chart;
    XPtr<CProject> &project = chart.project;
    std::unique_ptr<COrgGenerator> &generator = chart.generator;
    CFlagsSink sink;
    CStdPropList list{&sink};
};

TEST_F(ScopePanel, TheBoxSheetShowsTheThreeScopesWithTheSheetsScopeChecked)
{
    Gather<CBoxStyleProp, CBoxStyle>();
    Gather<CBoxShadowProp, CShadowStyle>();
    struct SCase
    {
        const char *what;
        bool keepScope;
        int checked;
    };
    const SCase cases[] = {
        {"the selection kept", true, CPropBottomPanel::ctlSelection},
        {"the active sub-chart", false, CPropBottomPanel::ctlActiveSubChart},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.what);
        bool seen = false;
        RunBox(c.keepScope, [&](CXNewPropSheet &sheet) {
            ASSERT_NE(sheet.BottomPanel(), nullptr);
            seen = true;
            for (int index : {CPropBottomPanel::ctlSelection, CPropBottomPanel::ctlActiveSubChart,
                              CPropBottomPanel::ctlEntireChart}) {
                QAbstractButton *radio = Button(sheet, index);
                ASSERT_NE(radio, nullptr);
                EXPECT_TRUE(radio->isVisible() && radio->isEnabled()) << index;
                EXPECT_EQ(radio->isChecked(), index == c.checked) << index;
            }
            EXPECT_EQ(Button(sheet, CPropBottomPanel::ctlEntireChart)->text(),
                      QStringLiteral("En&tire chart"));
            EXPECT_EQ(Button(sheet, CPropBottomPanel::ctlDefaultForNew)->text(),
                      QStringLiteral("Default &for new objects"));
            EXPECT_TRUE(Button(sheet, CPropBottomPanel::ctlDefaultForNew)->isVisible());
            EXPECT_FALSE(Button(sheet, CPropBottomPanel::ctlAllSubBoxes)->isVisible())
                << "no page of the box sheet formats sub-boxes";
        });
        EXPECT_TRUE(seen);
    }
}

TEST_F(ScopePanel, ARadioClickedSendsEveryPageWithItsScopeOnOk)
{
    Gather<CBoxStyleProp, CBoxStyle>();
    Gather<CBoxShadowProp, CShadowStyle>();
    struct SCase
    {
        const char *what;
        int radio;
        int scope;
    };
    const SCase cases[] = {
        {"entire chart", CPropBottomPanel::ctlEntireChart, CXNewPropSheet::amEntireChart},
        {"active sub-chart", CPropBottomPanel::ctlActiveSubChart, CXNewPropSheet::amActiveSubChart},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.what);
        sink.flags.clear();
        sink.kinds.clear();
        int scope = -1;
        const int result = RunBox(true, [&](CXNewPropSheet &sheet) {
            EXPECT_FALSE(sheet.Control(CXNewPropSheet::kApplyId)->isEnabled());
            Click(Button(sheet, c.radio));
            EXPECT_TRUE(sheet.Control(CXNewPropSheet::kApplyId)->isEnabled())
                << "a new scope: Apply";
            scope = sheet.GetScope();
            Ok(sheet);
        });
        EXPECT_EQ(scope, c.scope);
        EXPECT_EQ(result, c.scope) << "the box sheet answers the scope applied to";
        ASSERT_EQ(sink.flags.size(), 1u) << "one hand-over without defaults";
        EXPECT_EQ(sink.flags[0] & 0xff, c.scope);
        EXPECT_EQ(sink.kinds[0], 2) << "the box style and the shadow, though none was changed";
    }
}

TEST_F(ScopePanel, AForcedScopeLocksTheOtherRadiosUntilReleased)
{
    Gather<CBoxStyleProp, CBoxStyle>();
    RunBox(true, [&](CXNewPropSheet &sheet) {
        sheet.SetForcedScope(8);
        EXPECT_TRUE(Button(sheet, CPropBottomPanel::ctlEntireChart)->isChecked());
        EXPECT_TRUE(Button(sheet, CPropBottomPanel::ctlEntireChart)->isEnabled());
        EXPECT_FALSE(Button(sheet, CPropBottomPanel::ctlSelection)->isEnabled());
        EXPECT_FALSE(Button(sheet, CPropBottomPanel::ctlActiveSubChart)->isEnabled());
        sheet.SetForcedScope(-1);
        EXPECT_TRUE(Button(sheet, CPropBottomPanel::ctlSelection)->isChecked());
        EXPECT_TRUE(Button(sheet, CPropBottomPanel::ctlSelection)->isEnabled());
        EXPECT_TRUE(Button(sheet, CPropBottomPanel::ctlActiveSubChart)->isEnabled());
    });
}

TEST_F(ScopePanel, DefaultForNewObjectsMakesEveryPageDirtyAndOkHandsTheChangesOnceWithTheDefaultsFlags)
{
    Gather<CBoxStyleProp, CBoxStyle>();
    Gather<CBoxShadowProp, CShadowStyle>();
    XPropAuto<CLineStyleProp> line(CLineStyle::AllMembers);
    struct SCase
    {
        const char *what;
        bool lineSheet;
        const char *text;
        int defaults;
    };
    const SCase cases[] = {
        {"box sheet", false, "Default &for new objects", CXNewPropSheet::dmBoxDefaults},
        {"line sheet", true, "Default &for new lines", CXNewPropSheet::dmLineDefaults},
    };
    list.StoreDuplicateOf(&line);
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.what);
        sink.flags.clear();
        bool dirty = false;
        Run([this, &c] {
            return c.lineSheet ? nmFormatSheets::DoXLinePropSheetModal(&list, nullptr, 0, 0, true)
                               : nmFormatSheets::DoXBoxPropSheetModal(&list, nullptr, 0, 0, true);
        }, [&](CXNewPropSheet &sheet) {
            QAbstractButton *check = Button(sheet, CPropBottomPanel::ctlDefaultForNew);
            ASSERT_NE(check, nullptr);
            EXPECT_EQ(check->text(), QString::fromLatin1(c.text));
            Click(check);
            EXPECT_TRUE(sheet.IsDefaultForNew());
            dirty = sheet.FormatPageCount() > 0;
            for (int i = 0; i < sheet.FormatPageCount(); ++i)
                dirty = dirty && sheet.FormatPage(i)->isDirty();
            Ok(sheet);
        });
        EXPECT_TRUE(dirty) << "every page dirty, none changed by hand";
        ASSERT_EQ(sink.flags.size(), 1u) << "one hand-over: one step";
        EXPECT_EQ(sink.flags[0] & 0x0f, CXNewPropSheet::amSelection);
        EXPECT_EQ(sink.flags[0] & 0xf0, c.defaults);
    }
}

TEST_F(ScopePanel, WithoutTheTickOrAfterCancelNoDefaultsAreHandedOver)
{
    Gather<CBoxStyleProp, CBoxStyle>();
    RunBox(true, [&](CXNewPropSheet &sheet) {
        Click(Button(sheet, CPropBottomPanel::ctlDefaultForNew));
        sheet.reject();
    });
    EXPECT_TRUE(sink.flags.empty()) << "Cancel hands nothing";
    RunBox(true, [&](CXNewPropSheet &sheet) {
        Click(Button(sheet, CPropBottomPanel::ctlDefaultForNew));
        Click(Button(sheet, CPropBottomPanel::ctlDefaultForNew));
        EXPECT_FALSE(sheet.IsDefaultForNew());
        Ok(sheet);
    });
    ASSERT_EQ(sink.flags.size(), 1u) << "untick: one hand-over, no defaults";
    EXPECT_EQ(sink.flags[0] & 0x80, 0);
}

} // namespace kvx::test::ScopePanelTest
