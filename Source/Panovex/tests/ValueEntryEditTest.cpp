// Numeric edit fields: the decimal edit refuses keystrokes that would stop its text being a
// number in the user's format (German: a comma), and so a paste from the context menu, a drop
// or an input method's commit, completes a separator typed in part and writes values rounded
// to its unit; the whole-number edit checks its range on demand, steps
// through the check and tells the user of a bad entry through the prompter.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Panovex/Resources/PanovexResources.h"
#include "Panovex/ValueEntry/DblEd.h"
#include "Panovex/ValueEntry/DigitalEdit.h"
#include "Platform/Locale/Locale.h"

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QInputMethodEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <climits>
#include <memory>

namespace kvx::test::ValueEntryEditTest {

class UnderLocale
{
public:
    explicit UnderLocale(zt::platform::LCID lcid) { zt::platform::setUserDefaultLCID(lcid); }
    ~UnderLocale() { zt::platform::setUserDefaultLCID(0); }
    UnderLocale(const UnderLocale &) = delete;
    UnderLocale &operator=(const UnderLocale &) = delete;
};

/// A decimal edit of the German format in a shown window, its beeps counted.
class DecimalEdit : public ::testing::Test
{
protected:
    DecimalEdit()
    {
        former = CDblEd::SetBeeper([this] { ++beeps; });
    }
    ~DecimalEdit() override { CDblEd::SetBeeper(former); }

    /// A German-format edit (the locale is read when it is made).
    std::unique_ptr<CDblEd> MakeGerman()
    {
        UnderLocale german(1031);
        auto edit = std::make_unique<CDblEd>(&window);
        window.show();
        return edit;
    }

    QWidget window;
    int beeps = 0;
    CDblEd::Beeper former;
};

TEST_F(DecimalEdit, TheGermanCommaTypesAndReadsAsTheDecimalSeparator)
{
    auto edit = MakeGerman();
    EXPECT_EQ(edit->DecimalSeparator(), QStringLiteral(","));
    QTest::keyClicks(edit.get(), QStringLiteral("1,5"));
    EXPECT_EQ(edit->text(), QStringLiteral("1,5"));
    EXPECT_DOUBLE_EQ(edit->GetValue(), 1.5);
    EXPECT_EQ(beeps, 0);

    // A full stop is no German decimal separator.
    QTest::keyClick(edit.get(), '.');
    EXPECT_EQ(edit->text(), QStringLiteral("1,5"));
    EXPECT_EQ(beeps, 1);

    // Letters neither.
    QTest::keyClick(edit.get(), 'x');
    EXPECT_EQ(edit->text(), QStringLiteral("1,5"));
    EXPECT_EQ(beeps, 2);
}

TEST_F(DecimalEdit, RefusedCharactersLeaveTextAndCaretAndTheDateFlagKeepsThem)
{
    struct Case
    {
        char typed;
        bool dateFormat;
        bool kept;
    };
    const Case cases[] = {
        {'-', false, false}, {' ', false, false}, {'/', false, false}, {'.', false, false},
        {' ', true, true},   {'/', true, true},   {'.', true, true},   {'7', false, true},
    };
    for (const Case &c : cases) {
        auto edit = MakeGerman();
        edit->setUseDateFormat(c.dateFormat);
        edit->setText(QStringLiteral("12"));
        edit->setCursorPosition(1);
        beeps = 0;
        QTest::keyClick(edit.get(), c.typed);
        const QString expected = c.kept ? QStringLiteral("1") + QChar(c.typed) + QStringLiteral("2")
                                        : QStringLiteral("12");
        EXPECT_EQ(edit->text(), expected) << c.typed << c.dateFormat;
        EXPECT_EQ(edit->cursorPosition(), c.kept ? 2 : 1) << c.typed;
        EXPECT_EQ(beeps, c.kept ? 0 : 1) << c.typed << c.dateFormat;
    }
    // Into an empty edit as well.
    for (char typed : {' ', '/'}) {
        auto edit = MakeGerman();
        beeps = 0;
        QTest::keyClick(edit.get(), typed);
        EXPECT_EQ(edit->text(), QString()) << typed;
        EXPECT_EQ(beeps, 1) << typed;
    }
}

TEST_F(DecimalEdit, ASelectionIsPutBackWhenTheKeystrokeIsRefused)
{
    auto edit = MakeGerman();
    edit->setText(QStringLiteral("345"));
    edit->setSelection(1, 2);
    QTest::keyClick(edit.get(), '-');
    EXPECT_EQ(edit->text(), QStringLiteral("345"));
    EXPECT_EQ(edit->selectedText(), QStringLiteral("45"));
    EXPECT_EQ(beeps, 1);
}

TEST_F(DecimalEdit, BackspaceToAnEmptyTextIsAcceptedAndReadsAsZero)
{
    auto edit = MakeGerman();
    QTest::keyClick(edit.get(), '4');
    QTest::keyClick(edit.get(), Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), QString());
    EXPECT_EQ(beeps, 0);
    EXPECT_EQ(edit->GetValue(), 0.0);
}

TEST_F(DecimalEdit, TheSimpleEditFlagChecksNothing)
{
    auto edit = MakeGerman();
    edit->setUseSimpleEdit(true);
    QTest::keyClicks(edit.get(), QStringLiteral("a-b"));
    EXPECT_EQ(edit->text(), QStringLiteral("a-b"));
    EXPECT_EQ(beeps, 0);
    EXPECT_EQ(edit->GetValue(), 0.0) << "no number";
}

/// An editor that allows negative values.
class CSignedEd final : public CDblEd
{
public:
    using CDblEd::CDblEd;
    int IsEnableMinus() const override { return 1; }
};

TEST_F(DecimalEdit, AnEditorThatAllowsMinusKeepsIt)
{
    CSignedEd edit(QStringLiteral(","), 1, &window);
    QTest::keyClicks(&edit, QStringLiteral("-2,5"));
    EXPECT_EQ(edit.text(), QStringLiteral("-2,5"));
    EXPECT_DOUBLE_EQ(edit.GetValue(), -2.5);
    EXPECT_EQ(beeps, 0);
}

TEST_F(DecimalEdit, ASeparatorOfTwoCharactersTypedInPartIsCompleted)
{
    const QString separator = QStringLiteral(",'");
    CDblEd edit(separator, 1, &window);
    window.show();
    QTest::keyClicks(&edit, QStringLiteral("12"));
    QTest::keyClick(&edit, ',');
    EXPECT_EQ(edit.text(), QStringLiteral("12,'"));
    EXPECT_EQ(edit.cursorPosition(), 4) << "the caret after the whole separator";
    QTest::keyClick(&edit, '5');
    EXPECT_EQ(edit.text(), QStringLiteral("12,'5"));
    EXPECT_DOUBLE_EQ(edit.GetValue(), 12.5);

    // The separator's second character alone is replaced by the whole separator too.
    edit.setText(QStringLiteral("3"));
    edit.setCursorPosition(1);
    QTest::keyClick(&edit, '\'');
    EXPECT_EQ(edit.text(), QStringLiteral("3,'")) << "the run becomes the whole separator";
    EXPECT_EQ(beeps, 0);
}

/// The roads other than a keystroke by which a text reaches an edit.
enum class ERoad
{
    ContextMenuPaste,
    Drop,
    InputMethod,
};

const char *roadName(ERoad road)
{
    switch (road) {
    case ERoad::ContextMenuPaste: return "paste from the context menu";
    case ERoad::Drop: return "drop";
    case ERoad::InputMethod: return "input method";
    }
    return "";
}

/// Puts `text` into `edit` by `road`, as the user does: the clipboard and the context menu's
/// paste action, a drop of dragged text at the end of the edit, an input method's commit.
void putByRoad(CDblEd &edit, ERoad road, const QString &text)
{
    edit.setFocus();
    edit.setCursorPosition(int(edit.text().size()));
    switch (road) {
    case ERoad::ContextMenuPaste: {
        QApplication::clipboard()->setText(text);
        std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        // The menu's paste entry: the one that shows the paste key.
        const QString pasteKey =
            QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
        QAction *paste = nullptr;
        for (QAction *action : menu->actions())
            if (action->text().section(QLatin1Char('\t'), 1) == pasteKey)
                paste = action;
        ASSERT_NE(paste, nullptr);
        ASSERT_TRUE(paste->isEnabled());
        paste->trigger();
        break;
    }
    case ERoad::Drop: {
        QMimeData data;
        data.setText(text);
        const QPointF at(edit.width() - 2, edit.height() / 2.0);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(&edit, &enter);
        QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(&edit, &move);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(&edit, &drop);
        break;
    }
    case ERoad::InputMethod: {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(&edit, &commit);
        break;
    }
    }
}

TEST_F(DecimalEdit, TextByAnyRoadMustReadAsANumber)
{
    struct Case
    {
        const char *before;
        const char *put;
        bool signedEditor;
        const char *after;
        double value;
    };
    const Case cases[] = {
        {"", "7abc", false, "", 0.0},
        {"12", "x", false, "12", 12.0},
        {"1", ",5", false, "1,5", 1.5},
        {"", "2,25", false, "2,25", 2.25},
        {"", "-3", false, "", 0.0},
        {"", "-3", true, "-3", -3.0},
        {"4", "1.5", false, "4", 4.0},
    };
    for (ERoad road : {ERoad::ContextMenuPaste, ERoad::Drop, ERoad::InputMethod}) {
        for (const Case &c : cases) {
            UnderLocale german(1031);
            std::unique_ptr<CDblEd> edit;
            if (c.signedEditor)
                edit = std::make_unique<CSignedEd>(&window);
            else
                edit = std::make_unique<CDblEd>(&window);
            window.show();
            edit->setText(QLatin1String(c.before));
            beeps = 0;
            putByRoad(*edit, road, QLatin1String(c.put));
            const bool refused = QLatin1String(c.after) == QLatin1String(c.before);
            EXPECT_EQ(edit->text(), QLatin1String(c.after)) << roadName(road) << ": " << c.put;
            EXPECT_DOUBLE_EQ(edit->GetValue(), c.value) << roadName(road) << ": " << c.put;
            EXPECT_EQ(beeps, refused ? 1 : 0) << roadName(road) << ": " << c.put;
        }
    }
}

TEST_F(DecimalEdit, CtrlVAndTheDateFormatKeepOnlyWhatMayBeTyped)
{
    struct Case
    {
        bool dateFormat;
        const char *pasted;
        const char *after;
    };
    const Case cases[] = {
        {false, "7abc", "5"},
        {false, "3,5", "53,5"},
        {true, "12.05.2026", "512.05.2026"},
        {true, "1/2 x", "5"},
    };
    for (const Case &c : cases) {
        auto edit = MakeGerman();
        edit->setUseDateFormat(c.dateFormat);
        edit->setText(QStringLiteral("5"));
        edit->setCursorPosition(1);
        beeps = 0;
        QApplication::clipboard()->setText(QLatin1String(c.pasted));
        QTest::keyClick(edit.get(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(edit->text(), QLatin1String(c.after)) << c.pasted << " " << c.dateFormat;
        EXPECT_EQ(beeps, QLatin1String(c.after) == QLatin1String("5") ? 1 : 0) << c.pasted;
        // The context menu's paste takes the same text the same way.
        edit->setText(QStringLiteral("5"));
        beeps = 0;
        putByRoad(*edit, ERoad::ContextMenuPaste, QLatin1String(c.pasted));
        EXPECT_EQ(edit->text(), QLatin1String(c.after)) << c.pasted << " " << c.dateFormat;
    }
}

TEST_F(DecimalEdit, ValuesAreWrittenInTheUnitsPrecisionAndTheUsersSeparator)
{
    auto edit = MakeGerman();
    struct Case
    {
        int unit;
        double value;
        const char *text;
    };
    const Case cases[] = {
        {CUnit::Point, 2.5, "2,5"},
        {CUnit::Centimetre, 1.23456, "1,23"},
        {CUnit::Inch, 123456789.5, "123456790"},
    };
    for (const Case &c : cases) {
        edit->SetUnit(CUnit(c.unit));
        edit->SetValue(c.value);
        EXPECT_EQ(edit->text(), QLatin1String(c.text)) << c.value;
    }
    edit->SetText(QStringLiteral("0.75"));
    EXPECT_EQ(edit->text(), QStringLiteral("0,75"));
    EXPECT_DOUBLE_EQ(edit->GetValue(), 0.75);
}

TEST_F(DecimalEdit, TheUnitLabelShowsTheShortTextWhenTheChildIsThere)
{
    auto edit = MakeGerman();
    auto *label = new QLabel(QStringLiteral("old"), &window);
    label->setObjectName(QStringLiteral("1201"));
    edit->SetUnit(CUnit(CUnit::Centimetre));
    edit->setTxtUnit(&window, 1202);
    EXPECT_EQ(label->text(), QStringLiteral("old"));
    edit->setTxtUnit(&window, 1201);
    EXPECT_EQ(label->text(), QStringLiteral("[cm]"));
}

class WholeNumberEdit : public ::testing::Test
{
protected:
    std::vector<QString> messages() const
    {
        std::vector<QString> texts;
        for (const auto &prompt : prompter.Prompts())
            texts.push_back(prompt.text);
        return texts;
    }
    zt::test::RecordingPrompter prompter;
};

TEST_F(WholeNumberEdit, AValueAboveTheRangeIsClampedSilentlyAndStepsFromTheClampedValue)
{
    CDigitalEdit edit(5, 1, 10);
    edit.setText(QStringLiteral("12"));
    EXPECT_FALSE(edit.Verify(false));
    EXPECT_EQ(edit.StoredValue(), 10);
    edit.Up(1);
    EXPECT_EQ(edit.StoredValue(), 10);
    EXPECT_EQ(edit.text(), QStringLiteral("10")) << "not 11";
    edit.Down(3);
    EXPECT_EQ(edit.text(), QStringLiteral("7"));
    int value = 0;
    ASSERT_TRUE(edit.GetValue(value));
    EXPECT_EQ(value, 7);
    EXPECT_TRUE(messages().empty());
}

TEST_F(WholeNumberEdit, BadEntriesAreReportedOnlyWhenAsked)
{
    const QString range = QStringLiteral("The number must be between 1 and 10. Try again by "
                                         "entering a number in this range.");
    struct Case
    {
        const char *text;
        bool valid;
        QString message;
    };
    const Case cases[] = {
        {"abc", false, QStringLiteral("Integer is not valid.")},
        {"", false, range},
        {"   ", false, range},
        {"-3", false, QStringLiteral("Integer is not valid.")},
        {"4x", false, QStringLiteral("Integer is not valid.")},
        {"11", false, range},
        {" 6 ", true, QString()},
    };
    for (const Case &c : cases) {
        CDigitalEdit edit(5, 1, 10);
        edit.setText(QLatin1String(c.text));
        const std::size_t before = messages().size();
        EXPECT_EQ(edit.Verify(true), c.valid) << c.text;
        const auto shown = messages();
        if (c.valid) {
            EXPECT_EQ(shown.size(), before) << c.text;
            EXPECT_EQ(edit.StoredValue(), 6);
        } else {
            ASSERT_EQ(shown.size(), before + 1) << c.text;
            EXPECT_EQ(shown.back(), c.message) << c.text;
            EXPECT_EQ(edit.StoredValue(), 5) << "a reported entry keeps the value: " << c.text;
        }
    }
    EXPECT_EQ(panovexString(CDigitalEdit::kNotAnIntegerMessageId),
              QStringLiteral("Integer is not valid."));
}

TEST_F(WholeNumberEdit, DigitsPastSixtyFourBitsAreOutOfRangeAndClamp)
{
    const QString range = QStringLiteral("The number must be between 1 and 10. Try again by "
                                         "entering a number in this range.");
    struct Case
    {
        const char *text;
        QString message;
        int clamped;
    };
    const Case cases[] = {
        {"99999999999999999999", range, 10},
        {"+123456789012345678901234567890", range, 10},
        {"9223372036854775808", range, 10},
        {"00000000000000000000000000007", QString(), 7},
        {"-99999999999999999999", QStringLiteral("Integer is not valid."), 5},
        {"99999999999999999999x", QStringLiteral("Integer is not valid."), 5},
    };
    for (const Case &c : cases) {
        CDigitalEdit reported(5, 1, 10);
        reported.setText(QLatin1String(c.text));
        const std::size_t before = messages().size();
        const bool valid = c.message.isEmpty();
        EXPECT_EQ(reported.Verify(true), valid) << c.text;
        if (valid) {
            EXPECT_EQ(messages().size(), before) << c.text;
        } else {
            ASSERT_EQ(messages().size(), before + 1) << c.text;
            EXPECT_EQ(messages().back(), c.message) << c.text;
        }
        CDigitalEdit silent(5, 1, 10);
        silent.setText(QLatin1String(c.text));
        EXPECT_EQ(silent.Verify(false), valid) << c.text;
        EXPECT_EQ(silent.StoredValue(), c.clamped) << c.text;
    }
    CDigitalEdit stepped(5, 1, 10);
    stepped.setText(QStringLiteral("99999999999999999999"));
    stepped.Down(2);
    EXPECT_EQ(stepped.text(), QStringLiteral("10")) << "the step after a clamp writes the maximum";
    stepped.Down(2);
    EXPECT_EQ(stepped.text(), QStringLiteral("8"));
}

TEST_F(WholeNumberEdit, AFormatOfItsOwnNamesTheRange)
{
    CDigitalEdit edit(3, 2, 8);
    edit.SetOutOfRangeErrorFormat(QStringLiteral("From %d to %d only."));
    edit.setText(QStringLiteral("9"));
    EXPECT_FALSE(edit.Verify(true));
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages().front(), QStringLiteral("From 2 to 8 only."));
}

TEST_F(WholeNumberEdit, AValueOutsideTheRangeIsIgnored)
{
    CDigitalEdit edit(5, 1, 10);
    edit.SetValue(4);
    EXPECT_EQ(edit.text(), QStringLiteral("4"));
    edit.SetValue(0);
    EXPECT_EQ(edit.text(), QStringLiteral("4"));
    EXPECT_EQ(edit.StoredValue(), 4);
    edit.SetValue(11);
    EXPECT_EQ(edit.StoredValue(), 4);
    CDigitalEdit defaults;
    EXPECT_EQ(defaults.StoredValue(), 1);
    EXPECT_EQ(defaults.Minimum(), 1);
    EXPECT_EQ(defaults.Maximum(), 100);
}

TEST_F(WholeNumberEdit, StepsPastTheWholeNumbersLeaveTheText)
{
    CDigitalEdit top(INT_MAX, 0, INT_MAX);
    top.SetValue(INT_MAX);
    top.Up(1);
    EXPECT_EQ(top.text(), QString::number(INT_MAX));
    EXPECT_EQ(top.StoredValue(), INT_MAX);
    CDigitalEdit bottom(INT_MIN, INT_MIN, 10);
    bottom.SetValue(INT_MIN);
    bottom.setText(QStringLiteral("0"));
    bottom.Down(INT_MIN);
    EXPECT_EQ(bottom.text(), QStringLiteral("0"));
    EXPECT_EQ(bottom.StoredValue(), 0);
}

} // namespace kvx::test::ValueEntryEditTest
