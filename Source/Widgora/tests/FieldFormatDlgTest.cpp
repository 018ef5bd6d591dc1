// The format of number, money and percentage fields in "Define Fields": a click on the format
// cell opens the field's own format; the user's choices (typed and picked with the keys) go
// into the copy on OK, the copy marked changed; Cancel leaves it as it was. Money shows its
// negative forms with the symbol typed, a percentage only the forms a percentage keeps.

#include "FieldDefsProject.h"

#include "Common/TestSupport/RecordingPrompter.h"
#include "Panovex/Dialogs/DateFormatDlg.h"
#include "Widgora/DefineFields/FieldFormatDlg.h"
#include "Widgora/DefineFields/FldTblNew.h"
#include "Widgora/DefineFields/GridDefineLabels.h"
#include "Widgora/FieldDefs/CmnFieldDefList.h"

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

#include <algorithm>
#include <memory>

namespace kvx::test {
namespace {

using EState = CCmnFieldDef::EState;

class FieldFormat : public FieldDefsProject
{
protected:
    void Open()
    {
        list = std::make_unique<CCmnFieldDefList>(static_cast<XProject *>(project.Get()));
        dialog = std::make_unique<CGridDefineLabels>(*list, nullptr, nullptr, nullptr, nullptr);
        dialog->show();
        QCoreApplication::processEvents();
    }
    void ClickFormat(const QString &name)
    {
        CFldTblNew &table = *dialog->Table();
        long row = -1;
        for (long at = 0; at < table.GetRowCount(); ++at)
            if (CCmnFieldDef *field = table.GetRowFieldDef(at); field && field->GetName() == name)
                row = at;
        const QModelIndex at = table.model()->index(int(row), int(CFldTblNew::colFormat));
        ASSERT_TRUE(at.isValid()) << name.toStdString();
        table.scrollTo(at);
        QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, table.visualRect(at).center());
        QCoreApplication::processEvents();
    }

    zt::test::RecordingPrompter prompter;
    std::unique_ptr<CCmnFieldDefList> list;
    std::unique_ptr<CGridDefineLabels> dialog;
};

TEST_F(FieldFormat, TheFormatCellEditsTheFieldsOwnFormat)
{
    const struct
    {
        const char *what;
        std::int32_t schema;
        bool ok;
        int decimals;          ///< typed
        bool thousands;        ///< ticked after
        const char *symbol;    ///< typed (money only)
        int negativeCode;      ///< picked
        int negativeForms;     ///< the list's length
        const char *caption;
    } cases[] = {
        {"number, OK", 0x904, true, 3, true, nullptr, 4, 5, "Number Format"},
        {"money, OK with a symbol of its own", 0xA03, true, 1, true, "EUR", 8, 16, "Money Format"},
        {"percentage, OK", 0x20B03, true, 2, false, nullptr, 13, 8, "Percentage Format"},
        {"money, Cancel", 0xA03, false, 5, true, "X", 3, 16, "Money Format"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        const QString name = QStringLiteral("Amount");
        MakeField(name, c.schema);
        MakeField(QStringLiteral("Department"), 0x101);
        Open();
        CCmnFieldDef *copy = list->FindByName(name);
        ASSERT_NE(copy, nullptr);
        auto *amount = dynamic_cast<CAmountStyle *>(copy->Props().Find(xpAmountStyle));
        auto *money = dynamic_cast<CMoneyStyle *>(copy->Props().Find(xpMoneyStyle));
        ASSERT_TRUE(c.schema == 0x904 ? amount != nullptr : money != nullptr);
        const int decimalsBefore = amount ? amount->m_decimals : money->m_decimals;
        const int negativeBefore = amount ? amount->m_negativeFormat : money->m_negativeFormat;
        QString caption, sample;
        int forms = 0;
        prompter.OnModal([&](QDialog &shown) {
            auto &format = dynamic_cast<CFieldFormatDlg &>(shown);
            caption = format.windowTitle();
            EXPECT_EQ(format.Decimals()->value(), decimalsBefore) << "opens with the copy's own";
            format.Decimals()->selectAll();
            QTest::keyClicks(format.Decimals(), QString::number(c.decimals));
            if (format.Thousands()->isChecked() != c.thousands)
                QTest::mouseClick(format.Thousands(), Qt::LeftButton);
            if (c.symbol) {
                ASSERT_NE(format.Symbol(), nullptr);
                format.Symbol()->selectAll();
                QTest::keyClicks(format.Symbol(), QString::fromLatin1(c.symbol));
            } else {
                EXPECT_EQ(format.Symbol(), nullptr);
            }
            forms = format.Negative()->count();
            const auto &codes = format.NegativeCodes();
            const auto at = std::find(codes.begin(), codes.end(), c.negativeCode);
            ASSERT_NE(at, codes.end());
            format.Negative()->setFocus();
            QTest::keyClick(format.Negative(), Qt::Key_Home);
            for (auto i = codes.begin(); i != at; ++i)
                QTest::keyClick(format.Negative(), Qt::Key_Down);
            sample = format.Negative()->currentText();
            format.findChild<QPushButton *>(c.ok ? QStringLiteral("button1")
                                                 : QStringLiteral("button2"))
                ->click();
        });
        const int runsBefore = prompter.ModalRuns();
        ClickFormat(name);
        prompter.OnModal({});
        EXPECT_EQ(prompter.ModalRuns(), runsBefore + 1);
        EXPECT_EQ(caption, QString::fromLatin1(c.caption));
        EXPECT_EQ(forms, c.negativeForms);
        if (c.symbol && c.ok) {
            EXPECT_TRUE(sample.contains(QString::fromLatin1(c.symbol))) << sample.toStdString();
        }
        const int decimals = amount ? amount->m_decimals : money->m_decimals;
        const int grouping = amount ? amount->m_grouping : money->m_grouping;
        const int negative = amount ? amount->m_negativeFormat : money->m_negativeFormat;
        if (c.ok) {
            EXPECT_EQ(decimals, c.decimals);
            EXPECT_EQ(grouping != 0, c.thousands);
            EXPECT_EQ(negative, c.negativeCode);
            if (c.symbol) {
                EXPECT_EQ(QString::fromUtf16(money->m_currencySymbol.data()),
                          QString::fromLatin1(c.symbol));
            }
            EXPECT_EQ(copy->GetState(), EState::Changed);
        } else {
            EXPECT_EQ(decimals, decimalsBefore);
            EXPECT_EQ(negative, negativeBefore);
            EXPECT_EQ(copy->GetState(), EState::Unchanged);
        }
        EXPECT_EQ(list->FindByName(QStringLiteral("Department"))->GetState(), EState::Unchanged);
        dialog.reset();
        TearDown();
    }
}

TEST_F(FieldFormat, TheFormatCellOfADateFieldChoosesItsDateAndTimeFormats)
{
    const struct
    {
        const char *what;
        int dateRow;      ///< picked in the date list
        bool withTime;    ///< "Include time" ticked
        int timeRow;      ///< picked in the time list
        bool ok;
        const char *pattern; ///< the copy's date format afterwards
    } cases[] = {
        {"a date of its own", 1, false, 0, true, "%m/%d/%Y"},
        {"a date and a time", 2, true, 1, true, nullptr},
        {"Cancel", 1, false, 0, false, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        MakeField(QStringLiteral("Hired"), 0x806);
        Open();
        CCmnFieldDef *copy = list->FindByName(QStringLiteral("Hired"));
        ASSERT_NE(copy, nullptr);
        auto *date = dynamic_cast<CDateTimeStyle *>(copy->Props().Find(xpDateTimeStyle));
        ASSERT_NE(date, nullptr);
        // A field of the user's short date holds no pattern of its own.
        const QString before = date->m_format.GetText();
        ASSERT_TRUE(before.isEmpty() || before == QStringLiteral("%x")) << before.toStdString();
        bool prefixShown = true;
        int openedRow = -1;
        QString dateSample;
        prompter.OnModal([&](QDialog &shown) {
            auto &chooser = dynamic_cast<CDateFormatDlg &>(shown);
            prefixShown = chooser.IncludePrefixBox()->isVisible();
            openedRow = chooser.DateList()->currentRow();
            chooser.DateList()->setCurrentRow(c.dateRow);
            dateSample = chooser.DateList()->currentItem()->text();
            if (c.withTime) {
                chooser.IncludeTimeBox()->click();
                chooser.TimeList()->setCurrentRow(c.timeRow);
            }
            c.ok ? chooser.accept() : chooser.reject();
        });
        ClickFormat(QStringLiteral("Hired"));
        prompter.OnModal({});
        EXPECT_FALSE(prefixShown) << "a field's value has no caption";
        EXPECT_EQ(openedRow, 0) << "opens at the field's own format";
        const QString pattern = date->m_format.GetText();
        if (!c.ok) {
            EXPECT_EQ(pattern, before);
        } else if (c.pattern) {
            EXPECT_EQ(pattern, QString::fromLatin1(c.pattern));
        } else {
            EXPECT_TRUE(pattern.contains(QLatin1Char('\n'))) << "a date, a line feed, a time";
            EXPECT_FALSE(pattern.startsWith(QStringLiteral("%x"))) << pattern.toStdString();
        }
        EXPECT_EQ(copy->GetState(), c.ok ? EState::Changed : EState::Unchanged);
        dialog.reset();
        TearDown();
    }
}

} // namespace
} // namespace kvx::test
