// "Advanced Profile Settings" as the user meets it through the prompter: the three boxes
// ticked as the profile's options say, disabled ones still showing their values, OK inverting
// only the options whose boxes changed (and marking the copy modified only then), Cancel
// changing nothing.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/Styles/ProfileStyles.h"
#include "Widgora/EditCopies/XProfile.h"
#include "Widgora/Profiles/AdvProfileOptions.h"
#include "Widgora/tests/EditCopiesChart.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace kvx::test {
namespace {

class AdvProfileOptions : public EditCopiesChart
{
public:
    /// A saved standard profile loaded again: unmodified, grid and top box on.
    XPtr<XProfile> Profile()
    {
        XPtr<XProfile> fresh(new XProfile(QStringLiteral("P"), AsProject(), nullptr, false));
        InStep([&] { fresh->Save(AsProject()); });
        EXPECT_FALSE(fresh->IsModified());
        return fresh;
    }
};

enum EBox { bGrid, bExclude, bTopBox };

QCheckBox *boxOf(const CAdvProfileOptions &dialog, EBox box)
{
    return box == bGrid ? dialog.ShowGridBox() : box == bExclude ? dialog.ExcludeBox() : dialog.TopBoxBox();
}

TEST_F(AdvProfileOptions, OkInvertsOnlyTheOptionsWhoseBoxesChanged)
{
    const struct
    {
        int disabled; ///< options disabled before showing
        std::vector<EBox> clicks;
        bool ok;
        bool grid, exclude, topBox, modified;
    } rows[] = {
        {0, {}, true, true, false, true, false},
        {0, {bExclude}, true, true, true, true, true},
        {0, {bGrid, bTopBox}, true, false, false, false, true},
        {0, {bTopBox, bTopBox}, true, true, false, true, false}, // twice: nothing changed
        {0, {bGrid}, false, true, false, true, false},           // Cancel
        {CAdvProfileOptions::aoShowGrid, {bGrid}, true, true, false, true, false},
        {0x0C, {bTopBox, bGrid}, true, false, false, true, true}, // only bit 4 of 0x0C counts
    };
    for (const auto &row : rows) {
        XPtr<XProfile> profile = Profile();
        zt::test::RecordingPrompter prompter;
        CAdvProfileOptions dialog(nullptr, profile.Get());
        if (row.disabled)
            dialog.SetEnableOption(row.disabled, false);
        bool shownGrid = false, gridEnabled = false;
        prompter.OnModal([&](QDialog &) {
            shownGrid = dialog.ShowGridBox()->isChecked();
            gridEnabled = dialog.ShowGridBox()->isEnabled();
            for (EBox box : row.clicks)
                boxOf(dialog, box)->click();
            if (row.ok)
                dialog.OkButton()->click();
            else
                dialog.findChild<QPushButton *>(QStringLiteral("cancel"))->click();
        });
        const int result = zt::platform::prompter().RunModal(&dialog);
        EXPECT_EQ(result == QDialog::Accepted, row.ok);
        EXPECT_TRUE(shownGrid) << "a disabled box still shows the profile's value";
        EXPECT_EQ(gridEnabled, !(row.disabled & CAdvProfileOptions::aoShowGrid));
        EXPECT_EQ(dialog.EnabledOptions(), CAdvProfileOptions::aoAll & ~row.disabled);
        EXPECT_EQ(profile->m_bShowGrid, row.grid);
        EXPECT_EQ(profile->m_bExcludeFromSelector, row.exclude);
        EXPECT_EQ(profile->m_bShowForTopBox, row.topBox);
        EXPECT_EQ(profile->IsModified(), row.modified);
    }
}

TEST_F(AdvProfileOptions, ChangedOptionsReachTheEngineProfileOnSave)
{
    XPtr<XProfile> profile = Profile();
    zt::test::RecordingPrompter prompter;
    CAdvProfileOptions dialog(nullptr, profile.Get());
    prompter.OnModal([&](QDialog &) {
        dialog.ExcludeBox()->click();
        dialog.TopBoxBox()->click();
        dialog.OkButton()->click();
    });
    ASSERT_EQ(zt::platform::prompter().RunModal(&dialog), int(QDialog::Accepted));
    InStep([&] { EXPECT_TRUE(profile->Save(AsProject())); });
    CProfileStyle style(CProfileStyle::AllMembers);
    ASSERT_TRUE(profile->GetOriginalProfile()->GetStyle(style));
    EXPECT_NE(style.m_options & poExcludeFromSelector, 0);
    EXPECT_EQ(style.m_options & poShowForTopBox, 0);
    EXPECT_NE(style.m_options & poShowGrid, 0);
}

} // namespace
} // namespace kvx::test
