// The committing edits as a user meets them in a window: typed changes reported when the
// edit ends (focus loss, Return), an owner refusing a commit, Escape, texts set by the
// program, the label editor's font and alignment from a text style; and the right-click
// button and the button picture setter.

#include "Corvalin/Styles/TextStyle.h"
#include "Widgora/Edits/AutoEdit.h"
#include "Widgora/Edits/AutoRemoveEdit.h"
#include "Widgora/Edits/ButtonPictures.h"
#include "Widgora/Edits/ButtonRClick.h"

#include <QtGui/QPixmap>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kvx::test::AutoEditsTest {

namespace {

/// A dialog holding an edit of kind `Edit` and a plain line edit to move the focus to; it
/// records the edit's notices and answers each commit with `answer`.
template <class Edit>
struct CHost
{
    // Before the dialog: an edit that still has the focus as the dialog goes reports its end
    // into them.
    std::vector<EAutoEditAction> notices;
    int answer = 0;
    QDialog dialog;
    Edit *edit = nullptr;
    QLineEdit *other = nullptr;

    CHost()
    {
        auto *layout = new QVBoxLayout(&dialog);
        edit = new Edit(&dialog);
        edit->setObjectName(QStringLiteral("5300"));
        other = new QLineEdit(&dialog);
        layout->addWidget(edit);
        layout->addWidget(other);
        QObject::connect(edit, &Edit::autoEditDone, &dialog,
                         [this](EAutoEditAction action, QWidget *, int *result) {
                             notices.push_back(action);
                             if (action == EAutoEditAction::Commit)
                                 *result = answer;
                         });
        dialog.show();
        dialog.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        edit->setFocus();
        QApplication::processEvents();
    }

    void leave()
    {
        other->setFocus();
        QApplication::processEvents();
    }
};

CTextStyle styleOf(const QString &face, int points, std::uint8_t alignment)
{
    CTextStyle style(CTextStyle::AllMembers);
    style.SetFaceName(face);
    style.m_font.lfHeight = points;
    style.m_font.lfWeight = 700;
    style.m_alignment = alignment;
    return style;
}

using Commit = std::vector<EAutoEditAction>;
constexpr EAutoEditAction kCommit = EAutoEditAction::Commit;
constexpr EAutoEditAction kCancel = EAutoEditAction::Cancel;

} // namespace

TEST(AutoRemoveEdit, EndsOfAnEditAsTheUserMakesThem)
{
    struct Case
    {
        const char *what;
        const char *typed; ///< empty: nothing typed
        int answer;
        enum EEnd { FocusLoss, Return, Escape } end;
        Commit notices;
        bool shown;
        const char *text;
    };
    const Case cases[] = {
        {"focus loss without a change", "", 0, Case::FocusLoss, {}, false, "label"},
        {"Return without a change", "", 0, Case::Return, {}, false, "label"},
        {"focus loss after a change", "x9", 0, Case::FocusLoss, {kCommit}, false, "labelx9"},
        {"Return after a change, letters pass", "abc", 0, Case::Return, {kCommit}, false,
         "labelabc"},
        {"Escape after a change", "y", 0, Case::Escape, {kCancel}, false, "labely"},
        {"a refused commit", "z", -1, Case::FocusLoss, {kCommit}, true, "labelz"},
        {"a refused Return", "z", -1, Case::Return, {kCommit}, true, "labelz"},
    };
    for (const Case &c : cases) {
        CHost<CAutoRemoveEdit> host;
        host.answer = c.answer;
        host.edit->setText(QStringLiteral("label"));
        host.edit->setCursorPosition(5);
        QTest::keyClicks(host.edit, QString::fromLatin1(c.typed));
        switch (c.end) {
        case Case::FocusLoss:
            host.leave();
            break;
        case Case::Return:
            QTest::keyClick(host.edit, Qt::Key_Return);
            break;
        case Case::Escape:
            QTest::keyClick(host.edit, Qt::Key_Escape);
            break;
        }
        QApplication::processEvents();
        EXPECT_EQ(host.notices, c.notices) << c.what;
        EXPECT_EQ(host.edit->isVisible(), c.shown) << c.what;
        EXPECT_EQ(host.edit->text(), QString::fromLatin1(c.text)) << c.what;
        EXPECT_TRUE(host.dialog.isVisible()) << c.what << ": Return or Escape reached the dialog";
        if (c.shown) {
            // Refused: focused, all selected; leaving again without a new change asks nothing.
            EXPECT_TRUE(host.edit->hasFocus()) << c.what;
            EXPECT_EQ(host.edit->selectedText(), host.edit->text()) << c.what;
            host.leave();
            EXPECT_EQ(host.notices.size(), 1u) << c.what;
            EXPECT_FALSE(host.edit->isVisible()) << c.what;
            host.edit->show();
            host.edit->setFocus();
            QApplication::processEvents();
            QTest::keyClicks(host.edit, QStringLiteral("w"));
            host.leave();
            EXPECT_EQ(host.notices.size(), 2u) << c.what << ": a new change asks again";
        }
    }
}

TEST(AutoRemoveEdit, TextStyleGivesFontAndAlignmentAndKeepsTheFirstFont)
{
    CHost<CAutoRemoveEdit> host;
    const QFont original = host.edit->font();
    host.edit->setText(QStringLiteral("name"));
    QTest::keyClicks(host.edit, QStringLiteral("s"));
    ASSERT_FALSE(host.edit->IsUnchanged());

    // The same alignment (left): only the font changes, the change stays pending.
    host.edit->SetTextStyle(styleOf(QStringLiteral("DejaVu Sans"), 12, CTextStyle::alignLeft));
    EXPECT_FALSE(host.edit->IsUnchanged());
    EXPECT_EQ(host.edit->font().pixelSize(), (12 * host.edit->logicalDpiX() + 36) / 72);
    EXPECT_EQ(host.edit->font().weight(), QFont::Bold);
    EXPECT_EQ(host.edit->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);

    struct Case
    {
        std::uint8_t alignment;
        Qt::Alignment shown;
    };
    // Each another alignment than the one before.
    const Case cases[] = {{CTextStyle::alignRight, Qt::AlignRight},
                          {0x04, Qt::AlignHCenter},
                          {CTextStyle::alignLeft | CTextStyle::alignBottom, Qt::AlignLeft},
                          {CTextStyle::alignCenter, Qt::AlignHCenter}};
    for (const Case &c : cases) {
        QTest::keyClicks(host.edit, QStringLiteral("t"));
        const QString text = host.edit->text();
        host.edit->SetTextStyle(styleOf(QStringLiteral("DejaVu Serif"), 9, c.alignment));
        EXPECT_EQ(host.edit->alignment() & Qt::AlignHorizontal_Mask, c.shown) << int(c.alignment);
        EXPECT_TRUE(host.edit->IsUnchanged()) << int(c.alignment) << ": the change is dropped";
        EXPECT_EQ(host.edit->text(), text);
        EXPECT_EQ(host.edit->objectName(), QStringLiteral("5300"));
    }
    // Two styles later the font kept for the end is still the one the edit had first.
    ASSERT_TRUE(host.edit->SavedFont().has_value());
    EXPECT_EQ(*host.edit->SavedFont(), original);
    host.leave();
    EXPECT_TRUE(host.notices.empty());
}

TEST(AutoEdit, ReportsOnlyChangesTheUserMade)
{
    struct Case
    {
        const char *what;
        const char *set;   ///< set by the program
        const char *typed; ///< typed by the user
        Qt::KeyboardModifiers returnWith;
        bool pressReturn;
        int answer;
        Commit notices;
        bool focusStays;
    };
    const Case cases[] = {
        {"SetText then focus loss", "12", "", Qt::NoModifier, false, 0, {}, false},
        {"typed then focus loss", "12", "3", Qt::NoModifier, false, 0, {kCommit}, false},
        {"typed then Return moves on", "", "45", Qt::NoModifier, true, 0, {kCommit}, false},
        {"Ctrl+Return stays", "", "45", Qt::ControlModifier, true, 0, {}, true},
        {"Shift+Return stays", "", "45", Qt::ShiftModifier, true, 0, {}, true},
        {"a refused commit", "1", "2", Qt::NoModifier, true, -1, {kCommit}, true},
    };
    for (const Case &c : cases) {
        CHost<CAutoEdit> host;
        host.answer = c.answer;
        host.edit->SetText(QString::fromLatin1(c.set));
        EXPECT_FALSE(host.edit->IsChanged()) << c.what;
        QTest::keyClicks(host.edit, QString::fromLatin1(c.typed));
        if (c.pressReturn)
            QTest::keyClick(host.edit, Qt::Key_Return, c.returnWith);
        else
            host.leave();
        QApplication::processEvents();
        EXPECT_EQ(host.notices, c.notices) << c.what;
        EXPECT_EQ(host.edit->hasFocus(), c.focusStays) << c.what;
        EXPECT_TRUE(host.dialog.isVisible()) << c.what;
        if (c.answer < 0) {
            EXPECT_EQ(host.edit->selectedText(), host.edit->text()) << c.what;
            EXPECT_TRUE(host.edit->IsChanged()) << c.what;
            host.answer = 0;
            host.leave();
            EXPECT_EQ(host.notices.size(), 2u) << c.what << ": the pending change asks again";
            EXPECT_FALSE(host.edit->IsChanged()) << c.what;
        }
    }
}

TEST(ButtonUtilities, RightClickIsReportedAndInvalidHandlesAreRefused)
{
    QDialog dialog;
    auto *button = new CButtonRClick(&dialog);
    button->setText(QStringLiteral("Field"));
    button->resize(80, 30);
    std::vector<QPoint> clicks;
    QObject::connect(button, &CButtonRClick::rightClicked, &dialog,
                     [&](CButtonRClick *from, QPoint point) {
                         EXPECT_EQ(from, button);
                         clicks.push_back(point);
                     });
    dialog.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(3, 4));
    QTest::mouseClick(button, Qt::RightButton, {}, QPoint(7, 9));
    EXPECT_EQ(clicks, std::vector<QPoint>{QPoint(7, 9)});

    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    const QIcon icon(picture);
    struct Case
    {
        const char *what;
        QPushButton *target;
        const QIcon *pictures;
        bool answer;
        bool iconSet;
    };
    const Case cases[] = {
        {"invalid button", InvalidHandle<QPushButton>(), &icon, false, false},
        {"invalid pictures", button, InvalidHandle<const QIcon>(), false, false},
        {"a null button", nullptr, &icon, true, false},
        {"a picture", button, &icon, true, true},
        {"a null picture clears", button, nullptr, true, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(SetBtnXPPictures(c.target, c.pictures), c.answer) << c.what;
        EXPECT_EQ(!button->icon().isNull(), c.iconSet) << c.what;
    }
}

} // namespace kvx::test::AutoEditsTest
