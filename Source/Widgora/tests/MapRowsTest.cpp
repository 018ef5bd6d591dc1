// The rows of a value map while it is edited: read from the chart's map, written back with
// typed keys and values through the application's locale, with the old format's separators,
// the reports of rows that do not convert, and pictures from a file and from a web address.

#include "FieldDefsProject.h"

#include "Common/TestSupport/LocalHttpServer.h"
#include "Corvalin/Styles/PUPicture.h"
#include "Smorvale/Model/XLocaleInfo.h"
#include "Widgora/FieldDefs/CmnFieldDefList.h"
#include "Widgora/FieldDefs/CmnMapRow.h"

#include <QtCore/QBuffer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

namespace kvx::test {
namespace {

using CMapRow = CCmnFieldDef::CMapRow;

/// Records the reports and answers as told (true: go on).
class RecordingErrors final : public CCmnFieldDef::IErrorTypeInfo
{
public:
    bool keyError(CMapRow *row) override
    {
        reports.push_back({true, row->getKey(false)});
        return goOn;
    }
    bool valueError(CMapRow *row) override
    {
        reports.push_back({false, row->getValue(false)});
        return goOn;
    }
    struct Report
    {
        bool key;
        QString text;
    };
    std::vector<Report> reports;
    bool goOn = true;
};

CSeparatorText separator(char16_t c)
{
    return {c, 0, 0, 0};
}

class MapRows : public FieldDefsProject
{
protected:
    /// A key field of `keySchema` and a field of `valueSchema` mapped from it, as copies.
    void MakePair(std::int32_t keySchema, std::int32_t valueSchema)
    {
        rows.clear();
        key = MakeField(QStringLiteral("Key"), keySchema);
        mapped = MakeField(QStringLiteral("Mapped"), valueSchema);
        list = std::make_unique<CCmnFieldDefList>(project.Get());
        keyCopy = list->Find(key->GetId());
        copy = list->Find(mapped->GetId());
        copy->doSetMappedFD(keyCopy);
        table = XPtr<CMapsTo6>(new CMapsTo6(static_cast<XProject *>(project.Get())));
    }
    CMapRow &AddRow(const QString &keyText, const QString &valueText)
    {
        auto row = std::make_shared<CMapRow>();
        row->setKey(keyText, false);
        row->setValue(valueText, false);
        rows.push_back(row);
        return *row;
    }
    XVariant ValueOf(const QString &keyText)
    {
        XVariant keyValue, value;
        if (table->Key(keyText, keyValue))
            table->GetAt(keyValue, value, false);
        return value;
    }
    XLocaleInfo *Locale() { return host.getLocaleInfo(); }
    /// The money format with these separators, given to the copy as the user gives it.
    void GiveMoneyFormat(char16_t decimal, char16_t thousands)
    {
        XPropAuto<CMoneyStyleProp> money(CMoneyStyle::mDecimalSeparator |
                                         CMoneyStyle::mThousandsSeparator);
        money.m_decimalSeparator = separator(decimal);
        money.m_thousandsSeparator = separator(thousands);
        copy->setPropItem(money.m_members, &money);
    }

    CFieldDef *key = nullptr;
    CFieldDef *mapped = nullptr;
    std::unique_ptr<CCmnFieldDefList> list;
    CCmnFieldDef *keyCopy = nullptr;
    CCmnFieldDef *copy = nullptr;
    XPtr<CMapsTo6> table;
    CCmnFieldDef::MapRows rows;
};

TEST_F(MapRows, RowsFromTheChartsMapWithTheirDefault)
{
    CFieldDef *code = MakeField(QStringLiteral("Code"), 0x101);
    CFieldDef *grade = MakeField(QStringLiteral("Grade"), 0x904);
    ASSERT_TRUE(MakeValueMap(grade, code,
                             {{QStringLiteral("a"), Number(1.5)},
                              {QStringLiteral("b"), Number(2)},
                              {QStringLiteral("c"), Number(3)}},
                             QStringLiteral("b")));
    CCmnFieldDefList fields(project.Get());
    CCmnFieldDef *copy = fields.Find(grade->GetId());
    ASSERT_EQ(copy->GetMappedList().size(), 3u);
    ASSERT_NE(copy->getDefaultRow(), nullptr);
    EXPECT_EQ(copy->getDefaultRow()->getKey(false), QStringLiteral("b"));
    const CMapRow &first = *copy->GetMappedList().front();
    EXPECT_EQ(first.getKey(false), QStringLiteral("a"));
    EXPECT_EQ(first.getKey(true), QStringLiteral("a"));
    QString shown;
    Locale()->FormatAmount(shown, 1.5,
                           dynamic_cast<CAmountStyle *>(copy->Props().Find(xpAmountStyle)));
    EXPECT_EQ(first.getValue(false), shown);
    // Edits are undone by the dialog's Cancel; the default moves with doSetDefault.
    copy->GetMappedList().front()->setValue(QStringLiteral("9"), true);
    copy->undoChanges();
    EXPECT_EQ(copy->GetMappedList().front()->getValue(true), shown);
    copy->doSetDefault(copy->GetMappedList().front().get());
    EXPECT_TRUE(copy->GetMappedList().front()->isDefault());
    EXPECT_FALSE(copy->GetMappedList()[1]->isDefault());
    copy->doClearMapInfo();
    EXPECT_TRUE(copy->GetMappedList().empty());
    EXPECT_EQ(copy->getMappedFD(), nullptr);
    EXPECT_EQ(copy->getDefaultRow(), nullptr);
}

TEST_F(MapRows, KeysAndValuesByTheValueType)
{
    struct Row
    {
        const char *what;
        std::int32_t keySchema;
        std::int32_t valueSchema;
        QString keyText;
        QString valueText;
        int valueKind;
    } cases[] = {
        {"phone key typed with brackets and a hyphen", 0x401, 0x101,
         QStringLiteral("(555) 123-4567"), QStringLiteral("Office"), xvText},
        {"empty money", 0x101, 0xA03, QStringLiteral("a"), QString(), xvMoney},
        {"empty number", 0x101, 0x904, QStringLiteral("a"), QString(), xvAmount},
        {"a date-valued field", 0x101, 0x806, QStringLiteral("a"), QStringLiteral("1.1.2020"),
         xvEmpty},
        {"zip value typed with a hyphen", 0x101, 0x301, QStringLiteral("a"),
         QStringLiteral("12345-6789"), xvText},
    };
    for (const Row &row : cases) {
        SCOPED_TRACE(row.what);
        SetUp();
        MakePair(row.keySchema, row.valueSchema);
        CMapRow &made = AddRow(row.keyText, row.valueText);
        RecordingErrors errors;
        ASSERT_TRUE(copy->ConvertToCMapsTo6(table.Get(), rows, &errors));
        EXPECT_TRUE(errors.reports.empty());
        // A date value stays empty, which the chart's map does not keep.
        ASSERT_EQ(table->Count(), row.valueKind == xvEmpty ? 0 : 1);
        // The key text becomes the locale's form of the key.
        QString keyShown;
        QString plainKey = row.keyText;
        if (row.keySchema == 0x401)
            plainKey = QStringLiteral("555 1234567");
        if (row.keySchema == 0x401)
            Locale()->FormatText(keyShown, plainKey, 4);
        else
            keyShown = row.keyText;
        EXPECT_EQ(made.getKey(false), keyShown);
        const XVariant value =
            table->Count() ? table->EntryTable().begin()->second : XVariant();
        EXPECT_EQ(value.GetKind(), row.valueKind);
        QString valueShown;
        switch (row.valueKind) {
        case xvMoney:
            EXPECT_EQ(value.GetMoney(), 0);
            Locale()->FormatMoney(valueShown, 0,
                                  dynamic_cast<CMoneyStyle *>(copy->Props().Find(xpMoneyStyle)));
            break;
        case xvAmount:
            EXPECT_EQ(value.GetDouble(), 0.0);
            Locale()->FormatAmount(valueShown, 0,
                                   dynamic_cast<CAmountStyle *>(copy->Props().Find(xpAmountStyle)));
            break;
        case xvText:
            Locale()->FormatText(valueShown,
                                 row.valueSchema == 0x301 ? QStringLiteral("123456789")
                                                          : row.valueText,
                                 (row.valueSchema >> 8) & 0xff);
            EXPECT_EQ(value.GetText(), valueShown);
            break;
        default:
            break;
        }
        EXPECT_EQ(made.getValue(false), valueShown);
        TearDown();
    }
}

TEST_F(MapRows, TextTypedInTheOldFormatReadsBackAfterTheFormatChanged)
{
    struct Row
    {
        const char *what;
        std::int32_t schema;
        char16_t oldDecimal;
        char16_t oldThousands;
        const char16_t *oldCurrency; ///< null: the old format was a number format
        QString typed;
        double expected;
    } cases[] = {
        {"money, comma to point", 0xA03, u',', u'.', u"EUR", QStringLiteral("1.234,50"), 1234.5},
        {"money, the old symbol", 0xA03, u',', u'.', u"EUR", QStringLiteral("EUR12,25"), 12.25},
        {"number from money", 0x904, u',', u'.', u"EUR", QStringLiteral("EUR12,5"), 12.5},
        {"number, comma to point", 0x904, u',', u' ', nullptr, QStringLiteral("7 000,75"),
         7000.75},
    };
    for (const Row &row : cases) {
        SCOPED_TRACE(row.what);
        SetUp();
        MakePair(0x101, row.schema);
        // The format the rows were typed in, kept before the user changed it.
        if (row.oldCurrency) {
            XPropAuto<CMoneyStyleProp> old(CMoneyStyle::mDecimalSeparator |
                                           CMoneyStyle::mThousandsSeparator |
                                           CMoneyStyle::mCurrencySymbol);
            old.m_decimalSeparator = separator(row.oldDecimal);
            old.m_thousandsSeparator = separator(row.oldThousands);
            const std::u16string symbol(row.oldCurrency);
            std::copy(symbol.begin(), symbol.end(), old.m_currencySymbol.begin());
            copy->SetOldProp(&old);
        } else {
            XPropAuto<CAmountStyleProp> old(CAmountStyle::mDecimalSeparator |
                                            CAmountStyle::mThousandsSeparator);
            old.m_decimalSeparator = separator(row.oldDecimal);
            old.m_thousandsSeparator = separator(row.oldThousands);
            copy->SetOldProp(&old);
        }
        if (row.schema == 0xA03) {
            XPropAuto<CMoneyStyleProp> money(CMoneyStyle::mDecimalSeparator |
                                             CMoneyStyle::mThousandsSeparator |
                                             CMoneyStyle::mCurrencySymbol);
            money.m_decimalSeparator = separator(u'.');
            money.m_thousandsSeparator = separator(u',');
            money.m_currencySymbol = {u'$', 0};
            copy->setPropItem(money.m_members, &money);
        } else {
            XPropAuto<CAmountStyleProp> amount(CAmountStyle::mDecimalSeparator |
                                               CAmountStyle::mThousandsSeparator);
            amount.m_decimalSeparator = separator(u'.');
            amount.m_thousandsSeparator = separator(u',');
            copy->setPropItem(amount.m_members, &amount);
        }
        AddRow(QStringLiteral("a"), row.typed);
        RecordingErrors errors;
        ASSERT_TRUE(copy->ConvertToCMapsTo6(table.Get(), rows, &errors));
        EXPECT_TRUE(errors.reports.empty());
        const XVariant value = ValueOf(QStringLiteral("a"));
        if (row.schema == 0xA03)
            EXPECT_EQ(value.GetMoney(), std::int64_t(row.expected * 10000));
        else
            EXPECT_DOUBLE_EQ(value.GetDouble(), row.expected);
        TearDown();
    }
}

TEST_F(MapRows, CancelOnTheFirstOfThreeBadRowsSilencesTheOthers)
{
    struct Row
    {
        bool goOn;
        std::size_t reports;
    } cases[] = {{true, 3}, {false, 1}};
    for (const Row &row : cases) {
        SetUp();
        MakePair(0x101, 0x904);
        AddRow(QStringLiteral("a"), QStringLiteral("1"));
        AddRow(QString(), QStringLiteral("2")); // no key
        AddRow(QStringLiteral("b"), QStringLiteral("many"));
        AddRow(QStringLiteral("c"), QStringLiteral("3"));
        AddRow(QStringLiteral("d"), QStringLiteral("few"));
        RecordingErrors errors;
        errors.goOn = row.goOn;
        EXPECT_TRUE(copy->ConvertToCMapsTo6(table.Get(), rows, &errors));
        ASSERT_EQ(errors.reports.size(), row.reports);
        EXPECT_TRUE(errors.reports.front().key);
        if (row.goOn) {
            EXPECT_FALSE(errors.reports[1].key);
            EXPECT_EQ(errors.reports[1].text, QStringLiteral("many"));
            EXPECT_EQ(errors.reports[2].text, QStringLiteral("few"));
        }
        EXPECT_EQ(table->Count(), 2) << "the bad rows are left out either way";
        EXPECT_EQ(ValueOf(QStringLiteral("c")).GetDouble(), 3.0);
        TearDown();
    }
    SetUp();
    MakePair(0x101, 0x904);
    copy->doSetMappedFD(nullptr);
    EXPECT_FALSE(copy->ConvertToCMapsTo6(table.Get(), rows, nullptr)) << "no key field";
    EXPECT_FALSE(copy->ConvertToCMapsTo6(nullptr, rows, nullptr)) << "no table";
    EXPECT_FALSE(copy->ConvertCMapsTo6ToRow(nullptr, rows));
}

TEST_F(MapRows, PictureRowsFromAFileAndFromAWebAddress)
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(image.save(&buffer, "PNG"));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("badge.png"));
    ASSERT_TRUE(image.save(path, "PNG"));
    zt::test::LocalHttpServer server;
    ASSERT_TRUE(server.isListening());
    server.setRoute(QStringLiteral("/badge.png"), {200, png, false});
    const QString url = server.url(QStringLiteral("/badge.png"));

    MakePair(0x101, 0xC05);
    CMapRow &file = AddRow(QStringLiteral("file"), path);
    file.setPicturePath(true);
    file.setPathOptions(false, false); // embedded
    CMapRow &web = AddRow(QStringLiteral("web"), url);
    web.setPicturePath(true); // options never chosen
    CMapRow &missing = AddRow(QStringLiteral("missing"), folder.filePath(QStringLiteral("no.png")));
    missing.setPicturePath(true);
    missing.setPathOptions(false, true);
    RecordingErrors errors;
    ASSERT_TRUE(copy->ConvertToCMapsTo6(table.Get(), rows, &errors));
    ASSERT_EQ(errors.reports.size(), 1u);
    EXPECT_FALSE(errors.reports.front().key);
    EXPECT_EQ(errors.reports.front().text, missing.getValue(false));
    EXPECT_TRUE(web.hasPathOptions() && web.isUrl() && web.isLinked())
        << "a path whose options were never chosen is a linked web address";
    EXPECT_GE(server.requestCount(), 1);

    auto pictureOf = [this](const QString &keyText) {
        const XVariant value = ValueOf(keyText);
        return value.GetKind() == xvObject ? dynamic_cast<kvxpu::IPUPicture *>(value.GetObject())
                                           : nullptr;
    };
    kvxpu::IPUPicture *embedded = pictureOf(QStringLiteral("file"));
    ASSERT_NE(embedded, nullptr);
    EXPECT_EQ(embedded->GetSourceKind(), 3) << "the data held in the chart";
    kvxpu::IPUPicture *linked = pictureOf(QStringLiteral("web"));
    ASSERT_NE(linked, nullptr);
    EXPECT_EQ(linked->GetSourceKind(), 2);
    QString linkedPath;
    ASSERT_TRUE(linked->GetPath(linkedPath));
    EXPECT_EQ(linkedPath, url);
    EXPECT_EQ(pictureOf(QStringLiteral("missing")), nullptr);
}

} // namespace
} // namespace kvx::test
