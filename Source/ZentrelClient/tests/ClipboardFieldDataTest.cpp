// One field's value offered to other programs: a date field offers the date's double in the
// date format and the field's display text; a money field with a money format of its own is
// written with the user's monetary separators whatever separators the format was made with;
// a field without a value offers nothing; clearing a field's value is one step that Undo
// takes back.

#include "DesignedViewFixture.h"

#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Panovex/Utilities/RegSettings.h"
#include "Platform/Locale/Locale.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "Tessarin/Boxes/ZTMRBInnerBox.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Boxes/ZTBoxFields.h"
#include "ZentrelClient/Clipboard/FieldValueData.h"
#include "Widgora/FieldDefs/CmnFieldDef.h"
#include "Widgora/FieldDefs/CmnFieldDefList.h"

#include <QtCore/QMimeData>
#include <QtCore/QRegularExpression>
#include <QtCore/QtEndian>

#include <gtest/gtest.h>

namespace kvx::test::ClipboardFieldDataTest {

/// The first field of `type` (with a value) that a shown box of the organisation shows.
CZTField *shownField(CZentrelView &view, COrgModel &org, int type)
{
    for (CPosition *position : org.generator->Boxes()) {
        auto *box = dynamic_cast<CZTBox *>(CControllerChart::FindBox(&view, position));
        if (!box)
            continue;
        CZTBoxFields fields(*box);
        for (CZTLabel *at = fields.GetFirstField(); at;
             at = fields.GetNextLabelOrField(at, false, nullptr, nullptr, 1, true)) {
            auto *field = dynamic_cast<CZTField *>(at);
            if (field && field->GetFieldType() == type && !CFieldValueData::IsFieldEmpty(field))
                return field;
        }
    }
    return nullptr;
}

/// The boxes' department field made a field of `schema` (the Define Fields dialog's change of
/// type), and the first shown box given `value` in it (typed into the box); that box's field.
CZTField *retypedField(CZentrelView &view, COrgModel &org, std::int32_t schema,
                       const XVariant &value)
{
    CCmnFieldDefList list(org.Model().GetProject());
    CCmnFieldDef *department = list.FindByName(QStringLiteral("Department"));
    if (!department)
        return nullptr;
    department->SetSchema(schema);
    if (org.Model().ApplyFieldDefinitions(list) != EFieldDefsResult::Applied)
        return nullptr;
    for (CPosition *position : org.generator->Boxes()) {
        auto *box = dynamic_cast<CZTBox *>(CControllerChart::FindBox(&view, position));
        if (!box)
            continue;
        CZTBoxFields fields(*box);
        for (CZTLabel *at = fields.GetFirstField(); at;
             at = fields.GetNextLabelOrField(at, false, nullptr, nullptr, 1, true)) {
            auto *field = dynamic_cast<CZTField *>(at);
            XPtr<XChFieldVal> target;
            if (!field || field->GetFieldType() != (schema & 0xff) ||
                !field->GetXField()->GetFieldVal(&target) || !target)
                continue;
            const long id = field->GetID();
            if (!org.Model().ChangeContents(value, target.Get(), 0, nullptr))
                return nullptr;
            // The box is laid out anew: its field element is found again.
            box = dynamic_cast<CZTBox *>(CControllerChart::FindBox(&view, position));
            if (!box)
                return nullptr;
            CZTBoxFields again(*box);
            for (CZTLabel *found = again.GetFirstField(); found;
                 found = again.GetNextLabelOrField(found, false, nullptr, nullptr, 1, true))
                if (auto *shown = dynamic_cast<CZTField *>(found); shown && shown->GetID() == id)
                    return shown;
            return nullptr;
        }
    }
    return nullptr;
}

/// The user's locale for the time of a test, the regional settings read again.
class CUserLocale
{
public:
    explicit CUserLocale(zt::platform::LCID lcid)
    {
        zt::platform::setUserDefaultLCID(lcid);
        CRegSettings::GetSingletonRegSettings().Update();
    }
    ~CUserLocale()
    {
        zt::platform::setUserDefaultLCID(0);
        CRegSettings::GetSingletonRegSettings().Update();
    }
    CUserLocale(const CUserLocale &) = delete;
    CUserLocale &operator=(const CUserLocale &) = delete;
};

class ClipboardFieldData : public CDesignedEditViewTest
{};

TEST_F(ClipboardFieldData, ADateFieldOffersTheDateItselfAndItsDisplayText)
{
    XVariant typed;
    typed.SetDate(45716.375); // 1 March 2025, 9:00
    CZTField *field = retypedField(*view, org, (8 << 8) | 6, typed);
    ASSERT_NE(field, nullptr) << "a box shows a date";
    XPtr<XChFieldVal> value;
    ASSERT_TRUE(field->GetXField()->GetFieldVal(&value) && value);
    XVariant date;
    ASSERT_TRUE(value->AsDataUnknown()->GetValue(date));
    ASSERT_EQ(date.GetKind(), xvDate);

    QMimeData data;
    ASSERT_TRUE(CFieldValueData::FillFieldData(&data, field));
    const QByteArray bytes = data.data(CFieldValueData::DateTimeFormat());
    ASSERT_EQ(bytes.size(), 8);
    EXPECT_EQ(qFromLittleEndian<double>(bytes.constData()), date.GetDouble());
    EXPECT_EQ(CFieldValueData::DateTimeFormat(),
              QStringLiteral("application/x-zentrel5-datetime"));
    EXPECT_EQ(data.text(), field->GetFieldValueText(true)) << "what a word processor pastes";
    EXPECT_FALSE(data.text().isEmpty());
}

TEST_F(ClipboardFieldData, MoneyIsWrittenWithTheUsersMonetarySeparators)
{
    XVariant typed;
    typed.SetMoney(1234567890); // 123,456.789
    CZTField *field = retypedField(*view, org, (2 << 8) | 3, typed);
    ASSERT_NE(field, nullptr) << "a box shows money";
    // The definition's money format, made with separators of another locale.
    XPtr<XChFieldDef> definition;
    ASSERT_TRUE(field->GetXField()->GetFieldDef(&definition) && definition);
    XPropAuto<CMoneyStyleProp> format(CMoneyStyle::mGrouping | CMoneyStyle::mThousandsSeparator |
                                      CMoneyStyle::mDecimals | CMoneyStyle::mDecimalSeparator);
    format.m_grouping = 3;
    format.m_decimals = 2;
    format.m_thousandsSeparator = {u'\'', 0, 0, 0};
    format.m_decimalSeparator = {u':', 0, 0, 0};
    ASSERT_TRUE(org.Model().ApplyObject(definition.Get(), &format, 0, nullptr));
    XPtr<XChFieldVal> value;
    XVariant money;
    ASSERT_TRUE(field->GetXField()->GetFieldVal(&value) && value->AsDataUnknown()->GetValue(money));
    ASSERT_EQ(money.GetKind(), xvMoney);
    ASSERT_GE(money.GetMoney(), 1000 * 10000) << "large enough to show a thousands separator";

    struct Case
    {
        zt::platform::LCID locale;
        const char *pattern; ///< the digits with their separators
    };
    for (const Case c : {Case{1031, "\\d{1,3}(\\.\\d{3})+,\\d{2}"},
                         Case{1033, "\\d{1,3}(,\\d{3})+\\.\\d{2}"}}) {
        CUserLocale user(c.locale);
        QMimeData data;
        ASSERT_TRUE(CFieldValueData::FillFieldData(&data, field)) << c.locale;
        const QString text = data.text();
        EXPECT_TRUE(QRegularExpression(QString::fromLatin1(c.pattern)).match(text).hasMatch())
            << c.locale << ": " << text.toStdString();
        EXPECT_FALSE(text.contains(u':') || text.contains(u'\'')) << text.toStdString();
        EXPECT_TRUE(data.hasFormat(QStringLiteral("text/rtf"))) << "rich text beside it";
    }
}

TEST_F(ClipboardFieldData, ClearingAFieldIsOneStepAndAnEmptyFieldOffersNothing)
{
    CZTField *field = shownField(*view, org, 1);
    ASSERT_NE(field, nullptr);
    XPtr<XChPosition> position;
    ASSERT_TRUE(field->GetXField()->GetPosition(&position) && position);
    const long id = field->GetID();
    // A change lays the box out anew: its field element is found again after each.
    const auto again = [&]() -> CZTField * {
        auto *box = dynamic_cast<CZTBox *>(CControllerChart::FindBox(view.get(), position.Get()));
        if (!box)
            return nullptr;
        CZTBoxFields fields(*box);
        for (CZTLabel *at = fields.GetFirstField(); at;
             at = fields.GetNextLabelOrField(at, false, nullptr, nullptr, 1, true))
            if (auto *shown = dynamic_cast<CZTField *>(at); shown && shown->GetID() == id)
                return shown;
        return nullptr;
    };
    const QString shown = field->GetFieldValueText(true);
    ASSERT_FALSE(shown.isEmpty());
    const long before = org.UndoCount();
    ASSERT_TRUE(CFieldValueData::RemoveFieldValue(&org.Model(), field, view.get()));
    EXPECT_EQ(org.UndoCount(), before + 1);
    field = again();
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(CFieldValueData::IsFieldEmpty(field));
    QMimeData data;
    EXPECT_FALSE(CFieldValueData::FillFieldData(&data, field)) << "an empty text offers nothing";
    EXPECT_FALSE(data.hasText());
    EXPECT_FALSE(CFieldValueData::RemoveFieldValue(&org.Model(), field, view.get()))
        << "nothing left to clear";
    ASSERT_TRUE(org.Model().Undo());
    field = again();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetFieldValueText(true), shown);
}

} // namespace kvx::test::ClipboardFieldDataTest
