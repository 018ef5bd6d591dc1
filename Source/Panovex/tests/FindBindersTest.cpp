// The find window's binders on plain widgets: each applies itself once when made, then
// follows its property (a disabler over 0, 1, 2, 0; a shower; a renamer pair that sets no text
// it shows already; a combo setter by item data, leaving the selection for a value no item
// holds; a tab switcher by tab data, 4 as 1, telling nobody; a caption and a member with its
// refresh; the focus; the height of the window's container); an action added for the current
// value runs at once. A binder whose window is gone does nothing.

#include "Panovex/Find/ChangePropertyHandler.h"
#include "Panovex/Find/ComboSelSetterHandler.h"
#include "Panovex/Find/DataExchange.h"
#include "Panovex/Find/FindSettingsContainer.h"
#include "Panovex/Find/FindTexts.h"
#include "Panovex/Find/FocusSetterHandler.h"
#include "Panovex/Find/HeightChangerTrigger.h"
#include "Panovex/Find/PropValueSetter.h"
#include "Panovex/Find/SimpleControlRenamerHandler.h"
#include "Panovex/Find/SimpleValueChangeHandler.h"
#include "Panovex/Find/TabSwitcherByModeHandler.h"
#include "Panovex/Find/WindowDisablerTrigger.h"
#include "Panovex/Find/WindowRenameByPropHandler.h"
#include "Panovex/Find/WindowShowerTrigger.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kvx::test::FindBindersTest {

using namespace nsFind::Utils;

TEST(FindBinders, ADisablerOverZeroOneTwoZero)
{
    const struct
    {
        bool flag;
        bool states[4]; // enabled at made (value 0), then at 1, 2, 0
    } cases[] = {{true, {false, true, true, false}}, {false, {true, false, false, true}}};
    for (const auto &row : cases) {
        SCOPED_TRACE(row.flag);
        nsProp::Property<int> property(0);
        QPushButton button;
        WindowDisablerTrigger<int> disabler(0, &button, &property, row.flag);
        EXPECT_EQ(button.isEnabled(), row.states[0]);
        const int values[] = {1, 2, 0};
        for (int at = 0; at < 3; ++at) {
            if (at == 1)
                button.setEnabled(!button.isEnabled()); // 2 leaves the window as it is
            const bool before = button.isEnabled();
            property.Set(values[at]);
            EXPECT_EQ(button.isEnabled(), at == 1 ? before : row.states[at + 1]) << values[at];
        }
    }
}

TEST(FindBinders, AShowerFollowsItsValueAndLeavesAWindowThatIsGone)
{
    nsProp::Property<int> mode(1);
    QWidget parent;
    auto *page = new QWidget(&parent);
    parent.show();
    WindowShowerTrigger<int> shower(2, page, &mode, false);
    EXPECT_FALSE(page->isVisible());
    mode.Set(2);
    EXPECT_TRUE(page->isVisible());
    mode.Set(4);
    EXPECT_FALSE(page->isVisible());
    delete page;
    mode.Set(2); // nothing to show: no error, no freed window touched
    mode.Set(1);
    SUCCEED();
}

TEST(FindBinders, ARenamerPairFollowsTheValueAndSetsNoTextItShowsAlready)
{
    nsProp::Property<int> type(1);
    QWidget dialog;
    auto *layout = new QVBoxLayout(&dialog);
    auto *button = new QPushButton(&dialog);
    button->setObjectName(QStringLiteral("defaultButton"));
    auto *edit = new QLineEdit(&dialog);
    edit->setObjectName(QStringLiteral("caption"));
    layout->addWidget(button);
    layout->addWidget(edit);
    using Renamer = SimpleControlRenamerHandler<int>;
    const auto all = nsFind::FindTexts::kFindAllButton;
    const auto next = nsFind::FindTexts::kFindNextButton;
    Renamer toAll(0, &dialog, button->objectName(), all, &type);
    Renamer toNext(1, &dialog, button->objectName(), next, &type);
    Renamer editAll(0, &dialog, edit->objectName(), all, &type);
    Renamer editNext(1, &dialog, edit->objectName(), next, &type);
    Renamer editNextToo(2, &dialog, edit->objectName(), next, &type);
    EXPECT_EQ(button->text(), QStringLiteral("&Find Next"));
    type.Set(0);
    EXPECT_EQ(button->text(), QStringLiteral("&Find All"));
    type.Set(1);
    EXPECT_EQ(edit->text(), QStringLiteral("&Find Next"));
    // The same caption again is not set: the edit box keeps its caret where it was.
    edit->setCursorPosition(2);
    type.Set(2);
    EXPECT_EQ(edit->cursorPosition(), 2);
    type.Set(0);
    EXPECT_EQ(edit->text(), QStringLiteral("&Find All"));
    EXPECT_NE(edit->cursorPosition(), 2) << "a new caption is set";
    // A control the dialog does not have is no error.
    Renamer none(0, &dialog, QStringLiteral("missing"), all, &type);
    type.Set(1);
    EXPECT_EQ(button->text(), QStringLiteral("&Find Next"));
}

TEST(FindBinders, AComboSetterSelectsByItemDataAndKeepsTheSelectionForAnUnknownValue)
{
    nsProp::Property<int> condition(3);
    QComboBox combo;
    for (int value : {0, 3, 7})
        combo.addItem(QString::number(value), value);
    QSignalSpy chosen(&combo, &QComboBox::activated);
    ComboSelSetterHandler<int> setter(&condition, &combo);
    EXPECT_EQ(combo.currentIndex(), 1);
    condition.Set(7);
    EXPECT_EQ(combo.currentIndex(), 2);
    condition.Set(5);
    EXPECT_EQ(combo.currentIndex(), 2) << "no item holds 5";
    EXPECT_EQ(chosen.count(), 0) << "no choice of the user's";
}

TEST(FindBinders, ATabSwitcherSelectsByTabDataFourAsOne)
{
    nsProp::Property<int> mode(2);
    QTabBar tabs;
    tabs.setTabData(tabs.addTab(QStringLiteral("Find")), 1);
    tabs.setTabData(tabs.addTab(QStringLiteral("Replace")), 2);
    QSignalSpy changed(&tabs, &QTabBar::currentChanged);
    TabSwitcherByModeHandler switcher(&mode, &tabs);
    EXPECT_EQ(tabs.currentIndex(), 1);
    mode.Set(4);
    EXPECT_EQ(tabs.currentIndex(), 0);
    mode.Set(1);
    EXPECT_EQ(tabs.currentIndex(), 0);
    EXPECT_EQ(changed.count(), 0) << "the switch tells nobody";
}

class CMemberDialog final : public QWidget, public IDataExchange
{
public:
    bool UpdateData(bool save) override
    {
        ++(save ? pulls : shows);
        return true;
    }
    QString member;
    int shows = 0;
    int pulls = 0;
};

TEST(FindBinders, ACaptionAndAMemberFollowTheirText)
{
    nsProp::Property<QString> text(QStringLiteral("Find"));
    auto dialog = std::make_unique<CMemberDialog>();
    WindowRenameByPropHandler caption(&text, dialog.get());
    SimpleValueChangeHandler<QString, QString> member(dialog.get(), &dialog->member, &text);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Find"));
    EXPECT_EQ(dialog->member, QStringLiteral("Find"));
    EXPECT_EQ(dialog->shows, 1);
    text.Set(QStringLiteral("Find and Replace"));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Find and Replace"));
    EXPECT_EQ(dialog->shows, 2);
    // The dialog's own change: the member holds the value already, the controls stay.
    dialog->member = QStringLiteral("typed");
    text.Set(QStringLiteral("typed"));
    EXPECT_EQ(dialog->shows, 2);
    dialog.reset();
    text.Set(QStringLiteral("gone")); // the caption's window and the dialog are gone
    SUCCEED();
}

class CHeightContainer final : public nsFind::IFindSettingsContainer
{
public:
    nsFind::IFindHolder *GetFindHolder() override { return nullptr; }
    nsFind::CommonSettings &GetCommonSettings() override { std::abort(); }
    nsFind::ReplaceSettings &GetReplaceSettings() override { std::abort(); }
    nsFind::AdvancedSettings &GetAdvancedSettings() override { std::abort(); }
    void SetHeight(int dialogUnits) override { heights.push_back(dialogUnits); }
    std::vector<int> heights;
};

TEST(FindBinders, AHeightChangerAndAFocusSetterActAtTheirValueOnly)
{
    nsProp::Property<int> mode(2);
    CHeightContainer container;
    HeightChangerTrigger<int> replaceHeight(2, 192, &mode, &container);
    HeightChangerTrigger<int> findHeight(1, 125, &mode, &container);
    EXPECT_EQ(container.heights, std::vector<int>{192});
    mode.Set(1);
    mode.Set(4);
    EXPECT_EQ(container.heights, (std::vector<int>{192, 125}));

    QWidget window;
    auto *first = new QLineEdit(&window);
    auto *second = new QLineEdit(&window);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(first);
    layout->addWidget(second);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    second->setFocus();
    FocusSetterHandler<int> focus(1, &mode, first);
    EXPECT_TRUE(second->hasFocus()) << "not at its value";
    mode.Set(1);
    EXPECT_TRUE(first->hasFocus());
    focus.SetWindow(second);
    mode.Set(2);
    mode.Set(1);
    EXPECT_TRUE(second->hasFocus());
    delete second;
    mode.Set(2);
    mode.Set(1); // the window to focus is gone
    EXPECT_EQ(focus.Window(), nullptr);
}

class CHeightWindow final : public QWidget, public nsFind::IFindSettingsContainer
{
public:
    nsFind::IFindHolder *GetFindHolder() override { return nullptr; }
    nsFind::CommonSettings &GetCommonSettings() override { std::abort(); }
    nsFind::ReplaceSettings &GetReplaceSettings() override { std::abort(); }
    nsFind::AdvancedSettings &GetAdvancedSettings() override { std::abort(); }
    void SetHeight(int dialogUnits) override { setFixedHeight(dialogUnits); }
};

class CCountAction final : public ITrigAction
{
public:
    void Run() override { ++runs; }
    int runs = 0;
};

TEST(FindBinders, AnActionAddedForTheCurrentValueRunsAtOnce)
{
    nsProp::Property<bool> open(false);
    ChangePropertyHandler<bool> handler(&open);
    auto onFalse = std::make_shared<CCountAction>();
    auto onTrue = std::make_shared<CCountAction>();
    handler.AddAction(false, onFalse);
    handler.AddAction(true, onTrue);
    EXPECT_EQ(onFalse->runs, 1);
    EXPECT_EQ(onTrue->runs, 0);
    open.Set(true);
    open.Set(false);
    open.Set(false);
    EXPECT_EQ(onFalse->runs, 2);
    EXPECT_EQ(onTrue->runs, 1);
    // A value setter as an action: the target takes its value, and one that is gone is left.
    auto target = std::make_unique<nsProp::Property<int>>(5);
    handler.AddAction(true, std::make_shared<PropValueSetter<int>>(0, target.get()));
    open.Set(true);
    EXPECT_EQ(target->Value(), 0);
    target.reset();
    open.Set(false);
    open.Set(true);
    EXPECT_EQ(onTrue->runs, 3);
}

TEST(FindBinders, ABinderWhoseWindowIsGoneDoesNothing)
{
    // Each binder outlives its window, as a page outlives its controls; a change then reaches
    // no freed widget (the sanitizer build would stop at one).
    nsProp::Property<int> value(0);
    nsProp::Property<QString> text(QStringLiteral("a"));
    const struct
    {
        const char *name;
        std::function<std::shared_ptr<void>(QWidget *window)> make;
    } cases[] = {
        {"disabler", [&](QWidget *w) {
             return std::make_shared<WindowDisablerTrigger<int>>(1, w, &value, true);
         }},
        {"shower", [&](QWidget *w) {
             return std::make_shared<WindowShowerTrigger<int>>(1, w, &value, false);
         }},
        {"focus", [&](QWidget *w) { return std::make_shared<FocusSetterHandler<int>>(1, &value, w); }},
        {"renamer", [&](QWidget *w) {
             return std::make_shared<SimpleControlRenamerHandler<int>>(
                 1, w, QStringLiteral("x"), nsFind::FindTexts::kFindAllButton, &value);
         }},
        {"caption", [&](QWidget *w) {
             return std::make_shared<WindowRenameByPropHandler>(&text, w);
         }},
        {"combo", [&](QWidget *w) {
             return std::make_shared<ComboSelSetterHandler<int>>(&value,
                                                                 static_cast<QComboBox *>(w));
         }},
        {"tabs", [&](QWidget *w) {
             return std::make_shared<TabSwitcherByModeHandler>(&value, static_cast<QTabBar *>(w));
         }},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        QWidget *window = nullptr;
        if (std::string(row.name) == "combo")
            window = new QComboBox;
        else if (std::string(row.name) == "tabs")
            window = new QTabBar;
        else
            window = new QPushButton;
        std::shared_ptr<void> binder = row.make(window);
        delete window;
        for (int v : {1, 2, 1, 0})
            value.Set(v);
        text.Set(QStringLiteral("b"));
        text.Set(QStringLiteral("a"));
    }
    // A height changer whose container is a window that went.
    nsProp::Property<int> mode(0);
    auto *container = new CHeightWindow;
    HeightChangerTrigger<int> height(2, 192, &mode, container);
    delete container;
    mode.Set(2);
    SUCCEED();
}

} // namespace kvx::test::FindBindersTest
