// The composite page's Format button as the user meets it: the application's format sheet
// opened as the composite profile's sheet over the copy's box look, the names' text look and
// the name option; what the sheet applies lands in the copy, the profile dialog's save writes
// it to the chart's profile in one step, and one Undo takes it back. A sheet closed with
// Cancel changes nothing.

#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Smorvale/Model/XProped.h"
#include "Widgora/EditCopies/ICallCondFormat.h"
#include "Widgora/Profiles/CompositeProfDlg.h"
#include "Widgora/Profiles/ProfileDlg.h"
#include "Corvalin/Model/PropEvent.h"
#include "Widgora/PropInfo/XPropInfo.h"
#include "Widgora/PropInfo/XPropSheetCallBack.h"
#include "Widgora/PropList/StdPropList.h"
#include "Widgora/tests/ProfileTestChart.h"

#include <QtTest/QTest>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace kvx::test {
namespace {

/// The format sheet: records what it was opened over and, unless it is to cancel, applies a
/// bold 12-point name look, a red border of kind 4 and the names shown, through the list's
/// sink as the sheet's OK does.
class CCompositeSheet final : public IXPropSheetCallBack
{
public:
    int doListPropSheet(CStdPropList *list, QWidget *, unsigned flags) override
    {
        ++shown;
        lastFlags = flags;
        kinds.clear();
        for (EXProperty kind : {xpBoxStyle, xpTextStyle, xpProfileStyle})
            if (list && list->Find(kind))
                kinds.push_back(kind);
        if (auto *style = list ? dynamic_cast<CProfileStyle *>(list->Find(xpProfileStyle))
                               : nullptr)
            namesShownBefore = (style->m_options & poShowName) != 0;
        if (cancel || !list || !list->GetEvent())
            return 2;
        CStdPropList changes(list->GetEvent());
        XPropAuto<CBoxStyleProp> box(CBoxStyle::mBorderStyle | CBoxStyle::mBorderColor);
        box.m_borderStyle = 4;
        box.m_borderColor = 0x0000FF;
        changes.StoreDuplicateOf(&box);
        XPropAuto<CTextStyleProp> text(CTextStyle::mWeight | CTextStyle::mHeight);
        text.m_font.lfWeight = 700;
        text.m_font.lfHeight = 12;
        changes.StoreDuplicateOf(&text);
        XPropAuto<CProfileStyleProp> style(CProfileStyle::mShowName);
        style.m_options = poShowName;
        changes.StoreDuplicateOf(&style);
        list->GetEvent()->ApplyPropList(&changes);
        changes.Clear();
        return 1;
    }
    int doInfoPropSheet(CXPropInfo *, QWidget *, unsigned, CStdPropList *) override { return 2; }

    int shown = 0;
    unsigned lastFlags = 0;
    std::vector<EXProperty> kinds;
    bool namesShownBefore = true;
    bool cancel = false;
};

class CompositeFormat : public ProfileTestChart
{
public:
    XPtr<XProfile> CopyOf(XChProfile *profile)
    {
        XProfile *made = nullptr;
        XProfile::NewProfile(&made, profile, AsProject(), &noConditions);
        XPtr<XProfile> held;
        held.Attach(made);
        return held;
    }
    struct SLooks
    {
        std::int32_t borderKind;
        std::uint32_t borderColour;
        std::int32_t weight;
        bool namesShown;
    };
    static SLooks LooksOf(XChProfile *profile)
    {
        CBoxStyle box(CBoxStyle::AllMembers);
        profile->GetBoxStyle(box, nullptr);
        XPropAuto<CTextStyleProp> text(CTextStyle::AllMembers);
        if (auto *proped = dynamic_cast<XProped *>(static_cast<XObj *>(profile)))
            proped->GetProp(false, &text);
        CProfileStyle style(CProfileStyle::AllMembers);
        profile->GetStyle(style);
        return {box.m_borderStyle, box.m_borderColor, text.m_font.lfWeight,
                (style.m_options & poShowName) != 0};
    }
    class CNoConditions final : public ICallCondFormat
    {
    public:
        bool IsAvailable() const override { return false; }
        bool PrepareProfile(XProfile &, const std::vector<std::int32_t> &) override { return false; }
        int ShowDialog(QWidget *) override { return 0; }
        void CommitChanges() override {}
    } noConditions;
    /// Format on the composite page of Profile Settings over `composite`, then OK and the save.
    void FormatAndSave(XChProfile *composite)
    {
        XPtr<XProfile> copy = CopyOf(composite);
        ASSERT_TRUE(copy);
        CProfileDlg dialog(copy.Get(), AsProject());
        dialog.show();
        QCoreApplication::processEvents();
        CCompositeProfDlg &page = *dialog.CompositePage();
        QPushButton *format = page.Button(CCompositeProfDlg::kFormatId);
        ASSERT_NE(format, nullptr);
        ASSERT_TRUE(format->isEnabled());
        QTest::mouseClick(format, Qt::LeftButton);
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        InStep([&] { EXPECT_TRUE(copy->Save(AsProject())); });
    }
};

TEST_F(CompositeFormat, TheSheetSetsTheBorderAndTheNamesLookInOneStepThatUndoTakesBack)
{
    CCompositeSheet sheet;
    IXPropSheetCallBack *former = CXPropInfo::getGlobalPropSheetCallBack();
    CXPropInfo::setGlobalPropSheetCallBack(&sheet);
    XPtr<XChProfile> a = MakeProfile(QStringLiteral("Names"));
    XPtr<XChProfile> b = MakeProfile(QStringLiteral("Places"));
    XPtr<XChProfile> composite = MakeComposite(QStringLiteral("Overview"), {a.Get(), b.Get()});
    const SLooks before = LooksOf(composite.Get());
    ASSERT_NE(before.weight, 700);
    ASSERT_FALSE(before.namesShown);

    FormatAndSave(composite.Get());
    EXPECT_EQ(sheet.shown, 1);
    EXPECT_EQ(sheet.lastFlags, IXPropSheetCallBack::kCompositeProfileSheet);
    EXPECT_EQ(sheet.kinds, (std::vector<EXProperty>{xpBoxStyle, xpTextStyle, xpProfileStyle}));
    EXPECT_FALSE(sheet.namesShownBefore);
    const SLooks after = LooksOf(composite.Get());
    EXPECT_EQ(after.borderKind, 4);
    EXPECT_EQ(after.borderColour, 0x0000FFu);
    EXPECT_EQ(after.weight, 700);
    EXPECT_TRUE(after.namesShown);

    ASSERT_TRUE(Undo());
    const SLooks undone = LooksOf(composite.Get());
    EXPECT_EQ(undone.borderKind, before.borderKind);
    EXPECT_EQ(undone.borderColour, before.borderColour);
    EXPECT_EQ(undone.weight, before.weight);
    EXPECT_FALSE(undone.namesShown);

    // Opened again: the sheet sees what was set before the Undo no more; Cancel keeps it so.
    sheet.cancel = true;
    FormatAndSave(composite.Get());
    EXPECT_EQ(sheet.shown, 2);
    const SLooks cancelled = LooksOf(composite.Get());
    EXPECT_EQ(cancelled.weight, before.weight);
    EXPECT_FALSE(cancelled.namesShown);
    CXPropInfo::setGlobalPropSheetCallBack(former);
}

TEST_F(CompositeFormat, WithoutTheApplicationsSheetFormatIsGreyed)
{
    IXPropSheetCallBack *former = CXPropInfo::getGlobalPropSheetCallBack();
    CXPropInfo::setGlobalPropSheetCallBack(nullptr);
    XPtr<XChProfile> a = MakeProfile(QStringLiteral("Names"));
    XPtr<XChProfile> composite = MakeComposite(QStringLiteral("Overview"), {a.Get()});
    XPtr<XProfile> copy = CopyOf(composite.Get());
    CProfileDlg dialog(copy.Get(), AsProject());
    dialog.show();
    QCoreApplication::processEvents();
    CCompositeProfDlg &page = *dialog.CompositePage();
    EXPECT_FALSE(page.Button(CCompositeProfDlg::kFormatId)->isEnabled());
    EXPECT_FALSE(page.OnFormat());
    CXPropInfo::setGlobalPropSheetCallBack(former);
}

} // namespace
} // namespace kvx::test
