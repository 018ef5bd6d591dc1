// The bars of the program's own frame as the user meets them: what may be typed into a zoom or
// font-size field (a text the frame refuses does not stand, a number confirmed with Return
// zooms the chart), and Merge Charts taken off the ribbon where the application data turns it
// off.

#include "Common/UtilityLib/AppDataSettings.h"
#include "Common/UtilityLib/RegistryUtils.h"
#include "Panovex/Resources/CommandIds.h"
#include "ProgramFrameTestSupport.h"
#include "Sharvel/Bars/BarFieldAction.h"
#include "Sharvel/Commands/CommandManager.h"
#include "Sharvel/Ribbon/RibbonBar.h"
#include "Sharvel/Ribbon/RibbonHolder.h"
#include "TessarinEdit/View/ZTView.h"
#include "ZentrelClient/Frame/MainFrame.h"
#include "ZentrelClient/Frame/Ribbon/MainFrameBars.h"

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

namespace kvx::test::RibbonFrameFieldsTest {
namespace {

nmZTUI::Ribbons::CRibbonBar *ribbonOf(CMainFrameBase *frame)
{
    auto *holder =
        frame ? dynamic_cast<nmZTUI::Ribbons::CRibbonHolder *>(frame->RibbonHolder()) : nullptr;
    return holder ? holder->Bar() : nullptr;
}

/// The field whose screen tip's caption is `caption`, its tab shown; none without one.
QComboBox *ribbonField(nmZTUI::Ribbons::CRibbonBar &bar, const QString &caption)
{
    for (int page = 0; page < bar.Tabs()->count(); ++page)
        for (QWidget *field : bar.PageFields(page))
            if (field && field->toolTip().section(QStringLiteral("</b>"), 0, 0).remove(
                             QStringLiteral("<b>")) == caption) {
                bar.Tabs()->setCurrentIndex(page);
                return dynamic_cast<QComboBox *>(field);
            }
    return nullptr;
}

/// The user replaces the field's text by `typed`, key by key; the text that stands after.
QString typeOver(QComboBox &field, const QString &typed)
{
    QLineEdit *edit = field.lineEdit();
    if (!edit)
        return {};
    edit->setFocus(Qt::MouseFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, typed);
    return edit->text();
}

class RibbonFrameFields : public CProgramFrameFixture
{
protected:
    void SetUp() override
    {
        CProgramFrameFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        main->resize(1200, 800);
        main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
        view = ShowPage(0);
        ASSERT_NE(view, nullptr);
        bar = ribbonOf(main);
        ASSERT_NE(bar, nullptr);
        main->Commands().UpdateAll();
        QCoreApplication::processEvents();
    }

    CZTView *view = nullptr;
    nmZTUI::Ribbons::CRibbonBar *bar = nullptr;
};

TEST_F(RibbonFrameFields, ABarFieldOfTheZoomOrSizeLetsOnlyANumberAboveZeroOrNothingStand)
{
    // The ribbon's own fields are lists to choose from; a field the user can type into (a
    // bar's zoom or size field) puts every change to the frame.
    QComboBox *shipped = ribbonField(*bar, QStringLiteral("Zoom"));
    ASSERT_NE(shipped, nullptr);
    EXPECT_FALSE(shipped->isEditable());
    struct SCase
    {
        const char *typed;
        bool stands;
    };
    const SCase cases[] = {
        {"abc", false}, {"0", false}, {"-3", false}, {"5", true}, {"150", true}, {"75%", true},
    };
    nmZTUI::Commands::CCommandField typable;
    typable.m_bComboBox = true;
    typable.m_bEditable = true;
    struct SField
    {
        unsigned command;
        bool checked;
    };
    for (const SField &each : {SField{nmCommand::kZoomScale, true},
                               SField{nmCommand::kFontSize, true},
                               SField{nmCommand::kFontFace, false}}) {
        SCOPED_TRACE(each.command);
        nmZTUI::ToolBar::CBarFieldAction action(each.command, typable, bar,
                                                main->Commands().Action(each.command), nullptr);
        auto *field = dynamic_cast<QComboBox *>(action.requestWidget(main));
        ASSERT_NE(field, nullptr);
        field->show();
        ASSERT_NE(field->lineEdit(), nullptr);
        for (const SCase &c : cases) {
            SCOPED_TRACE(c.typed);
            field->lineEdit()->setText(QStringLiteral("42"));
            const QString after = typeOver(*field, QLatin1String(c.typed));
            if (c.stands || !each.checked)
                EXPECT_EQ(after, QLatin1String(c.typed));
            else
                EXPECT_NE(after, QLatin1String(c.typed));
        }
        // Emptied by the user's key, the field takes that too.
        field->lineEdit()->setText(QStringLiteral("42"));
        field->lineEdit()->selectAll();
        QTest::keyClick(field->lineEdit(), Qt::Key_Backspace);
        EXPECT_EQ(field->lineEdit()->text(), QString());
        // The field shows its value again before the focus leaves it.
        action.RefreshText();
        if (each.command != nmCommand::kZoomScale) {
            action.releaseWidget(field);
            continue;
        }
        // A zoom typed after a refused text and confirmed zooms the chart; nothing was told.
        typeOver(*field, QStringLiteral("abc"));
        EXPECT_EQ(typeOver(*field, QStringLiteral("150")), QStringLiteral("150"));
        QTest::keyClick(field->lineEdit(), Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_NEAR(view->GetZoomLevel(), 1.5, 1e-6);
        EXPECT_TRUE(prompter.Prompts().empty());
        action.releaseWidget(field);
    }
}

struct SMergeRow
{
    const char *what;
    QByteArray setting;
    bool shown;
};

class RibbonMergeCharts : public CProgramFrameFixture,
                          public ::testing::WithParamInterface<SMergeRow>
{
protected:
    void SetUp() override
    {
        // The application data as the installation leaves it, before the program starts.
        base = zt::test::makeTempFolder(QStringLiteral("appdata")) + u'/';
        ASSERT_TRUE(zt::SetRegString(zt::platform::HKEY_LOCAL_MACHINE, key(), value(), base));
        ASSERT_TRUE(zt::test::writeFile(base + QStringLiteral("AppData.ini"),
                                        "[Application Data]\r\n" + GetParam().setting));
        CProgramFrameFixture::SetUp();
    }

    void TearDown() override
    {
        CProgramFrameFixture::TearDown();
        zt::CRegKeyPath(zt::platform::HKEY_LOCAL_MACHINE, key()).Delete();
    }

    static QString key() { return QString::fromUtf16(zt::AppDataRegistryKey); }
    static QString value() { return QString::fromUtf16(zt::AppDataRegistryValue); }

    QString base;
};

TEST_P(RibbonMergeCharts, TheRibbonShowsMergeChartsUnlessTheApplicationDataSaysNo)
{
    auto *mainFrame = dynamic_cast<CMainFrame *>(main);
    ASSERT_NE(mainFrame, nullptr);
    nmZTUI::Ribbons::CRibbonBar *bar = ribbonOf(main);
    ASSERT_NE(bar, nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(mainFrame->Bars().RibbonButton(nmCommand::kMergeCharts) != nullptr,
              GetParam().shown);
    // No button left of it anywhere in the ribbon, and the user cannot add it back to the
    // quick access bar.
    int buttons = 0;
    for (QToolButton *button : bar->findChildren<QToolButton *>())
        if (button->defaultAction() && nmZTUI::Commands::CCommandManager::CommandId(
                                           button->defaultAction()) == nmCommand::kMergeCharts)
            ++buttons;
    EXPECT_EQ(buttons > 0, GetParam().shown);
    EXPECT_EQ(bar->OnCanInsertCommandToAnyCategory(nmCommand::kMergeCharts), GetParam().shown);
    // Its neighbour in the group stays.
    EXPECT_NE(mainFrame->Bars().RibbonButton(nmCommand::kCompareCharts), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    ApplicationData, RibbonMergeCharts,
    ::testing::Values(SMergeRow{"no setting", "", true},
                      SMergeRow{"No", "MergeChartsAdvCompare=No\r\n", false},
                      SMergeRow{"no with blanks", "MergeChartsAdvCompare= no \r\n", false},
                      SMergeRow{"yes", "MergeChartsAdvCompare=yes\r\n", true}),
    [](const ::testing::TestParamInfo<SMergeRow> &info) {
        QString name = QString::fromLatin1(info.param.what);
        name.remove(u' ');
        return name.toStdString();
    });

} // namespace
} // namespace kvx::test::RibbonFrameFieldsTest
