// The address field: typed text split into plain addresses (at semicolons, commas and line
// breaks, so no address holds a line break), the height it asks for (at most
// four lines), entries of chart recipients copied as the address format beside their text and
// pasted back in order into another field, plain text pasted as it is, pictures refused, a
// recipient without a title shown by its address, and address buffers too short to hold a
// record refused before the creator sees them.

#include "MailTestChart.h"

#include "Panovex/Mail/AddressEditCtrl.h"

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QImage>
#include <QtGui/QTextBlock>
#include <QtGui/QTextDocument>
#include <QtGui/QTextLayout>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace kvx::test::MailAddressFieldTest {

using MailAddress::AddrBitList;
using MailAddress::CAddressEditCtrl;
using mail::CTestAddrBit;
using mail::CTestAddrCreator;

/// What the field asked its size sink.
class CSizeCounter final : public MailAddress::IDataReciver
{
public:
    bool OnAddressSizeChanged() override { return ++changes, true; }
    bool AddColumn(int, const QString &) override { return false; }
    bool SetItem(int, int, const QString &, long) override { return false; }
    bool AddSelector(const QString &, MailAddress::IMailSelector *) override { return false; }
    int changes = 0;
};

QStringList addressesOf(const CAddressEditCtrl &field)
{
    AddrBitList bits;
    field.CollectAddresses(&bits);
    QStringList addresses;
    for (const MailAddress::IAddrBit *bit : bits) {
        QString address;
        bit->GetAddressString(address);
        addresses << QString::number(bit->GetAddrBitType()) + u' ' + address;
    }
    MailAddress::DeleteAddrBits(bits);
    return addresses;
}

void pasteAddressBuffer(CAddressEditCtrl &field, const QByteArray &buffer)
{
    auto *data = new QMimeData;
    data->setData(QString::fromLatin1(CAddressEditCtrl::kAddressMimeType), buffer);
    QApplication::clipboard()->setMimeData(data);
    field.paste();
}

TEST(MailAddressField, TypedTextSplitsAtSemicolonsIntoTrimmedAddresses)
{
    struct Case
    {
        QString text;
        QStringList expected;
        const char *why;
    };
    const Case cases[] = {
        {QStringLiteral("ann@example.org;    ; bob@example.org;"),
         {QStringLiteral("ann@example.org"), QStringLiteral("bob@example.org")},
         "a piece of spaces and a final separator give nothing"},
        {QStringLiteral("  ann@exa") + QChar(0xFFFC) + QStringLiteral("mple.org  "),
         {QStringLiteral("ann@example.org")},
         "the placeholder of an entry disappears"},
        {QStringLiteral("\tann@example.org "), {QStringLiteral("\tann@example.org")},
         "only spaces are trimmed"},
        {QStringLiteral(" ; ;"), {}, "nothing but separators"},
    };
    for (const Case &c : cases) {
        QStringList addresses;
        EXPECT_TRUE(MailAddress::SplitAddressText(&c.text, &addresses)) << c.why;
        EXPECT_EQ(addresses, c.expected) << c.why;
    }
    QStringList addresses;
    const QString text = QStringLiteral("a@b.c");
    EXPECT_FALSE(MailAddress::SplitAddressText(nullptr, &addresses));
    EXPECT_FALSE(MailAddress::SplitAddressText(&text, nullptr));

    CTestAddrCreator creator;
    CAddressEditCtrl field(nullptr, &creator);
    field.setPlainText(QStringLiteral("ann@example.org;    ; bob@example.org;"));
    EXPECT_EQ(addressesOf(field),
              (QStringList{QStringLiteral("1 ann@example.org"), QStringLiteral("1 bob@example.org")}));
}

/// Whether any address holds a character that ends a line (a mail header with it could be
/// followed by one of the sender's choosing).
bool anyHoldsALineBreak(const QStringList &addresses)
{
    for (const QString &address : addresses)
        for (QChar c : address)
            if (c == u'\r' || c == u'\n' || c == QChar::LineSeparator ||
                c == QChar::ParagraphSeparator || c == u'\v' || c == u'\f' || c == QChar(0x85))
                return true;
    return false;
}

// Addresses are cut at line breaks and commas as well as at semicolons, as users paste them,
// so that no address holds a line break.
TEST(MailAddressField, LineBreaksAndCommasSeparateAddressesToo)
{
    struct Case
    {
        QString text;
        QStringList expected;
        const char *why;
    };
    const QStringList two{QStringLiteral("ann@example.org"), QStringLiteral("bob@example.org")};
    const Case cases[] = {
        {QStringLiteral("ann@example.org\r\nBcc: eve@example.org"),
         {QStringLiteral("ann@example.org"), QStringLiteral("Bcc: eve@example.org")},
         "a pasted header line stays an address of its own"},
        {QStringLiteral("ann@example.org\nbob@example.org"), two, "one a line"},
        {QStringLiteral("ann@example.org\rbob@example.org\r\n"), two, "carriage returns"},
        {QStringLiteral("ann@example.org, bob@example.org,"), two, "commas"},
        {QStringLiteral("ann@example.org") + QChar::ParagraphSeparator +
             QStringLiteral("bob@example.org"),
         two, "two paragraphs"},
        {QStringLiteral("ann@example.org") + QChar::LineSeparator + QStringLiteral(" bob@example.org"),
         two, "a line separator"},
        {QStringLiteral("ann@example.org\v\f") + QChar(0x85) + QStringLiteral("bob@example.org"), two,
         "the other line ends"},
        {QStringLiteral(" ann@example.org ;\r\n ,\n bob@example.org "), two,
         "separators of every kind in a row"},
    };
    for (const Case &c : cases) {
        QStringList addresses;
        EXPECT_TRUE(MailAddress::SplitAddressText(&c.text, &addresses)) << c.why;
        EXPECT_EQ(addresses, c.expected) << c.why;
        EXPECT_FALSE(anyHoldsALineBreak(addresses)) << c.why;
    }
}

// What the user pastes or types on several lines becomes one recipient a line.
TEST(MailAddressField, PastedAndTypedLinesBecomeRecipientsOfTheirOwn)
{
    CTestAddrCreator creator;
    const QStringList expected{QStringLiteral("1 ann@example.org"),
                               QStringLiteral("1 Bcc: eve@example.org")};
    {
        CAddressEditCtrl field(nullptr, &creator);
        QApplication::clipboard()->setText(QStringLiteral("ann@example.org\r\nBcc: eve@example.org"));
        field.paste();
        EXPECT_EQ(addressesOf(field), expected) << "pasted";
    }
    {
        CAddressEditCtrl field(nullptr, &creator);
        QMimeData data;
        data.setText(QStringLiteral("ann@example.org\nBcc: eve@example.org"));
        field.show();
        const QPoint at(5, 5);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(field.viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(field.viewport(), &move);
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(field.viewport(), &drop);
        EXPECT_EQ(addressesOf(field), expected) << "dropped";
    }
    for (Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        CAddressEditCtrl field(nullptr, &creator);
        field.show();
        QTest::keyClicks(&field, QStringLiteral("ann@example.org"));
        QTest::keyClick(&field, Qt::Key_Return, modifiers);
        QTest::keyClicks(&field, QStringLiteral("Bcc: eve@example.org"));
        EXPECT_EQ(addressesOf(field), expected) << "typed, Shift " << (modifiers != Qt::NoModifier);
    }
    // A plain address of an address buffer that holds a line break is cut there too.
    CAddressEditCtrl field(nullptr, &creator);
    std::unique_ptr<MailAddress::IAddrBit> plain(
        CTestAddrBit::Plain(QStringLiteral("ann@example.org\r\nBcc: eve@example.org")));
    field.InsertAddress(plain.get());
    EXPECT_EQ(addressesOf(field), expected) << "inserted";
}

TEST(MailAddressField, FiveLinesAskForFourLinesOfHeightAndThreeForTheirOwn)
{
    CTestAddrCreator creator;
    CSizeCounter sink;
    CAddressEditCtrl field(&sink, &creator);
    field.resize(300, 40);
    field.show(); // a field lays its text out once it has a width
    const auto typeLines = [&](int lines) {
        field.clear();
        for (int line = 0; line < lines; ++line) {
            if (line > 0)
                QTest::keyClick(&field, Qt::Key_Return);
            QTest::keyClicks(&field, QStringLiteral("person%1@example.org;").arg(line));
        }
        return field.RequestedHeight();
    };
    const int three = typeLines(3);
    const QTextLayout *laidOut = field.document()->begin().layout();
    ASSERT_TRUE(laidOut && laidOut->lineCount() == 1);
    const QTextLine firstLine = laidOut->lineAt(0);
    const qreal margin = field.document()->documentMargin();
    EXPECT_EQ(three, qCeil(margin + 3 * firstLine.height())) << "three lines: their own height";
    const int four = typeLines(4);
    EXPECT_GT(four, three);
    const int changesBefore = sink.changes;
    const int five = typeLines(5);
    EXPECT_EQ(five, four) << "the fifth line asks for no more room";
    EXPECT_EQ(typeLines(7), four);
    EXPECT_GT(sink.changes, 0) << "the sink hears of every change of height";
    EXPECT_GE(sink.changes, changesBefore);
}

TEST(MailAddressField, CopiedEntriesPasteIntoAnotherFieldInTheirOrder)
{
    mail::CMailTestChart chart(12);
    ASSERT_TRUE(chart.Ready());
    CAddressEditCtrl source(nullptr, &chart.creator);
    CAddressEditCtrl target(nullptr, &chart.creator);
    std::unique_ptr<CTestAddrBit> first(chart.mail->PersonBit(3));
    std::unique_ptr<CTestAddrBit> second(chart.mail->PersonBit(7));
    source.InsertAddress(first.get());
    source.InsertAddress(second.get());
    QTest::keyClicks(&source, QStringLiteral("typed@example.org"));
    const QString mail3 = chart.mail->TextOf(3, mail::CTestChartMail::kMail);
    const QString mail7 = chart.mail->TextOf(7, mail::CTestChartMail::kMail);
    ASSERT_FALSE(mail3.isEmpty());
    const QStringList expected{QStringLiteral("2 ") + mail3, QStringLiteral("2 ") + mail7,
                               QStringLiteral("1 typed@example.org")};
    EXPECT_EQ(addressesOf(source), expected);
    EXPECT_EQ(source.DisplayTextAt(0), chart.mail->TextOf(3, mail::CTestChartMail::kFirstName) +
                                           u' ' +
                                           chart.mail->TextOf(3, mail::CTestChartMail::kSurname));

    source.selectAll();
    source.copy();
    const QMimeData *copied = QApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    const QByteArray buffer = copied->data(QString::fromLatin1(CAddressEditCtrl::kAddressMimeType));
    ASSERT_GE(buffer.size(), 5);
    EXPECT_EQ(buffer.left(4), QByteArray("\x01\x00\x00\x00", 4));
    EXPECT_EQ(copied->text(), mail3 + QStringLiteral("; ") + mail7 +
                                  QStringLiteral("; typed@example.org; "));

    target.paste();
    EXPECT_EQ(addressesOf(target), expected);
    EXPECT_EQ(target.DisplayTextAt(0), source.DisplayTextAt(0));
    EXPECT_EQ(chart.creator.Reads(), 1);
}

TEST(MailAddressField, PlainTextPastesAsItIsAndAPictureInsertsNothing)
{
    CTestAddrCreator creator;
    CAddressEditCtrl field(nullptr, &creator);
    QApplication::clipboard()->setText(QStringLiteral("ann@example.org; bob@example.org"));
    field.paste();
    EXPECT_EQ(field.toPlainText(), QStringLiteral("ann@example.org; bob@example.org"));

    CAddressEditCtrl pictureField(nullptr, &creator);
    auto *picture = new QMimeData;
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::red);
    picture->setImageData(image);
    QApplication::clipboard()->setMimeData(picture);
    pictureField.paste();
    EXPECT_TRUE(pictureField.document()->isEmpty());
    EXPECT_EQ(pictureField.document()->characterCount(), 1) << "not even an object character";
}

TEST(MailAddressField, AnEntryWithoutATitleShowsItsAddressAndOneWithNeitherIsLeftOut)
{
    CTestAddrCreator creator;
    CAddressEditCtrl field(nullptr, &creator);
    const CTestAddrBit untitled(MailAddress::abtPerson, 4, QStringLiteral("only@example.org"), {});
    const CTestAddrBit empty(MailAddress::abtGroup, 5, {}, {});
    field.InsertAddress(&untitled);
    field.InsertAddress(&empty);
    EXPECT_EQ(field.DisplayTextAt(0), QStringLiteral("only@example.org"));
    EXPECT_EQ(field.toPlainText(), QChar(0xFFFC) + QStringLiteral("; "))
        << "the entry that shows nothing is not inserted, nor its separator";
    EXPECT_EQ(addressesOf(field), QStringList{QStringLiteral("2 only@example.org")});
}

TEST(MailAddressField, BuffersTooShortOrOfAnotherVersionAreRefusedUnread)
{
    struct Case
    {
        QByteArray buffer;
        int reads;
        const char *why;
    };
    const Case cases[] = {
        {QByteArray("\x01", 1), 0, "the version word is cut"},
        {QByteArray("\x01\x00\x00\x00", 4), 0, "a version word and nothing after it"},
        {QByteArray("\x02\x00\x00\x00\x03\x00\x00\x00", 8), 0, "another version"},
        {QByteArray("\x01\x00\x00\x00\x03\x00\x00\x00", 8), 1, "an empty list is read"},
    };
    for (const Case &c : cases) {
        CTestAddrCreator creator;
        CAddressEditCtrl field(nullptr, &creator);
        pasteAddressBuffer(field, c.buffer);
        EXPECT_EQ(creator.Reads(), c.reads) << c.why;
        EXPECT_TRUE(field.document()->isEmpty()) << c.why;
    }
}

TEST(MailAddressField, FillingReplacesTheContentAndWithoutACreatorTypedTextGivesNoBits)
{
    mail::CMailTestChart chart(6);
    ASSERT_TRUE(chart.Ready());
    CAddressEditCtrl field(nullptr, &chart.creator);
    QTest::keyClicks(&field, QStringLiteral("old@example.org"));
    AddrBitList bits{chart.mail->PositionBit(2), CTestAddrBit::Plain(QStringLiteral("x@y.org"))};
    EXPECT_TRUE(field.FillAddresses(bits));
    EXPECT_EQ(addressesOf(field),
              (QStringList{QStringLiteral("3 ") + chart.mail->TextOf(2, mail::CTestChartMail::kMail),
                           QStringLiteral("1 x@y.org")}));
    EXPECT_EQ(field.DisplayTextAt(0), chart.mail->TextOf(2, mail::CTestChartMail::kTitle));

    CAddressEditCtrl bare(nullptr, nullptr);
    bare.FillAddresses(bits);
    EXPECT_EQ(addressesOf(bare),
              QStringList{QStringLiteral("3 ") + chart.mail->TextOf(2, mail::CTestChartMail::kMail)})
        << "entries are still collected, typed text is not";
    EXPECT_EQ(bare.WriteAddressData(nullptr, 0, 0, 3), -1);
    MailAddress::DeleteAddrBits(bits);
}

} // namespace kvx::test::MailAddressFieldTest
