#include "ChartTestSupport.h"

#include "Platform/RichText/RichRuns.h"
#include "Platform/RichText/RtfReader.h"
#include "Tessarin/AutoText/AutoText.h"
#include "Tessarin/AutoText/HFTarget.h"
#include "Tessarin/RichText/RichHelper.h"
#include "Tessarin/RichText/RichTextImpl.h"

#include <QtGui/QTextDocument>

#include <gtest/gtest.h>

#include <thread>

namespace kvx::test::RichTextImplTest {

CTextStyle faceAndSize(const QString &face, int points)
{
    CTextStyle style(CTextStyle::mFaceName | CTextStyle::mHeight);
    style.SetFaceName(face);
    style.m_font.lfHeight = -points;
    return style;
}

std::vector<zt::platform::RichRun> runsOf(const QString &rtf)
{
    QTextDocument document;
    zt::platform::RtfReader::read(zt::platform::rtfBytesOf(rtf), document);
    return zt::platform::richRuns(document);
}

QString tagText(EAutoTextTag tag)
{
    QString out;
    GetTagString(tag, out);
    return out;
}

TEST(RichTextImpl, TextInAStyleBecomesRtfAndTheBufferEmpties)
{
    CRichTextImpl rich;
    rich.SetTextW(QStringLiteral("abc"), faceAndSize(QStringLiteral("Arial"), 10));
    CTextStyle style(0);
    QString rtf;
    rich.GetRichTextAndRelease(style, rtf);
    const std::vector<zt::platform::RichRun> runs = runsOf(rtf);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, QStringLiteral("abc"));
    EXPECT_EQ(runs[0].format.face, QStringLiteral("Arial"));
    EXPECT_EQ(runs[0].format.halfPoints, 20);
    EXPECT_TRUE(style.m_members & CTextStyle::mFaceName);
    EXPECT_EQ(style.FaceName(), QStringLiteral("Arial"));
    EXPECT_EQ(style.m_font.lfHeight, -10);
    QString text = QStringLiteral("left over");
    EXPECT_TRUE(rich.GetTextAndRelease(text));
    EXPECT_EQ(text, QString());
}

TEST(RichTextImpl, AppendedTextTakesItsOwnFaceAndSize)
{
    CRichTextImpl rich;
    rich.SetTextW(QStringLiteral("ab"), faceAndSize(QStringLiteral("Courier New"), 12));
    rich.SetTextFontW(QStringLiteral("x"), QStringLiteral("Arial"));
    rich.SetTextSize(2, 14);
    rich.SetTextFlags(2, 1 | 0x400);
    rich.SetTextColor(2, 0x0000FF);
    CTextStyle style(0);
    QString rtf;
    rich.GetRichTextAndRelease(style, rtf);
    const std::vector<zt::platform::RichRun> runs = runsOf(rtf);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].format.face, QStringLiteral("Courier New"));
    EXPECT_EQ(runs[0].format.halfPoints, 24);
    EXPECT_EQ(runs[1].text, QStringLiteral("x"));
    EXPECT_EQ(runs[1].format.face, QStringLiteral("Arial"));
    EXPECT_EQ(runs[1].format.halfPoints, 28);
    EXPECT_TRUE(runs[1].format.bold);
    EXPECT_TRUE(runs[1].format.strikeOut);
    EXPECT_EQ(runs[1].format.color, 0x0000FFu);
}

TEST(RichTextImpl, CharactersOneByOne)
{
    CRichTextImpl rich;
    ASSERT_TRUE(rich.SetRichText(CTextStyle(0),
                                 QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs21 a\\b "
                                                "b\\par\\qr c}"),
                                 nullptr));
    struct Expected
    {
        QString character;
        bool bold;
        int height;
    } const expected[] = {{QStringLiteral("a"), false, -10},
                          {QStringLiteral("b"), true, -10},
                          {QStringLiteral("\r"), true, -10},
                          {QStringLiteral("c"), true, -10}};
    int index = 0;
    for (const Expected &e : expected) {
        CTextStyle style(0);
        QString character;
        ASSERT_TRUE(rich.GetCharOrRelease(index++, style, character));
        EXPECT_EQ(character, e.character);
        EXPECT_EQ(style.m_font.lfWeight >= 700, e.bold) << index;
        EXPECT_EQ(style.m_font.lfHeight, e.height) << "whole points";
        EXPECT_EQ(style.FaceName(), QStringLiteral("Arial"));
    }
    CTextStyle last(0);
    QString character;
    EXPECT_FALSE(rich.GetCharOrRelease(index, last, character)) << "no final paragraph mark";
    EXPECT_EQ(last.m_members, 0);
    EXPECT_FALSE(rich.GetCharOrRelease(0, last, character)) << "the buffer was released";
}

TEST(RichTextImpl, NarrowTextInTheCodePageOfItsCharacterSet)
{
    CRichTextImpl rich;
    CTextStyle cyrillic(CTextStyle::mFaceName | CTextStyle::mCharSet);
    cyrillic.SetFaceName(QStringLiteral("Arial"));
    cyrillic.m_font.lfCharSet = 204;
    rich.SetTextA(QByteArray("\xcf\xf0\xe8"), cyrillic);
    CTextStyle style(0);
    QByteArray byte;
    ASSERT_TRUE(rich.GetCharOrRelease(0, style, byte));
    EXPECT_EQ(byte, QByteArray("\xcf"));
    EXPECT_EQ(style.m_font.lfCharSet, 204);
    QString text;
    rich.SetTextA(QByteArray("\xcf\xf0\xe8"), cyrillic);
    rich.GetTextAndRelease(text);
    EXPECT_EQ(text, QStringLiteral("\u041F\u0440\u0438"));
}

TEST(RichTextImpl, TagsInsertedRemovedAndExposedThroughRtf)
{
    CRichTextImpl rich;
    QString text;
    QString suffix;
    CHFTarget::GetTagFormat(suffix, 0x8000);
    rich.SetTextW(QStringLiteral("on "), faceAndSize(QStringLiteral("Arial"), 10));
    rich.InsertTag(3, attToday);
    rich.InsertTag(0, 99);
    rich.GetTextAndRelease(text);
    EXPECT_EQ(text, QStringLiteral("on ") + tagText(attToday) + suffix);

    rich.SetTextW(tagText(attPages) + QStringLiteral("-") + tagText(attPages), CTextStyle(0));
    EXPECT_TRUE(rich.RemoveTag(attPages, nullptr));
    EXPECT_FALSE(rich.RemoveTag(attPages, nullptr));
    rich.GetTextAndRelease(text);
    EXPECT_EQ(text, QStringLiteral("-"));

    // A tag written into RTF and read back with a sub-chart shows its value.
    CGeneratedChart org(20);
    ASSERT_TRUE(org.built);
    rich.SetTextW(QStringLiteral("Page "), faceAndSize(QStringLiteral("Arial"), 10));
    rich.InsertTag(5, attPageNumber);
    CTextStyle style(0);
    QString rtf;
    rich.GetRichTextAndRelease(style, rtf);
    ASSERT_TRUE(CRichHelper::IsRTFTextContainsTags(rtf, std::array{int(attPageNumber)}.data(), 1));
    ASSERT_TRUE(rich.SetRichText(CTextStyle(0), rtf, org.subChart.Get()));
    rich.GetTextAndRelease(text);
    EXPECT_EQ(text, QStringLiteral("Page 1"));
}

TEST(RichTextImpl, StyleOfTheWholeText)
{
    CRichTextImpl rich;
    rich.SetTextW(QStringLiteral("ab"), faceAndSize(QStringLiteral("Arial"), 10));
    rich.SetTextFlags(1, 1);
    CTextStyle style(0);
    ASSERT_TRUE(rich.GetTextStyleAndRelease(style));
    EXPECT_TRUE(style.m_members & CTextStyle::mFaceName);
    EXPECT_TRUE(style.m_members & CTextStyle::mHeight);
    EXPECT_FALSE(style.m_members & CTextStyle::mWeight) << "bold only in part of the text";

    CTextStyle centred(CTextStyle::mAlignment);
    centred.m_alignment = CTextStyle::alignCenter;
    rich.SetTextW(QStringLiteral("x"), faceAndSize(QStringLiteral("Arial"), 10));
    rich.SetTextStyle(centred);
    CTextStyle read(CTextStyle::mAlignment);
    ASSERT_TRUE(rich.GetTextStyleAndRelease(read));
    EXPECT_EQ(read.m_alignment & CTextStyle::alignHorzMask, CTextStyle::alignCenter);
}

TEST(RichTextImpl, FormatsFromAPositionOnKeepTheRunsOfOlderFiles)
{
    CRichTextImpl rich;
    rich.SetTextW(QStringLiteral("Board Members"), faceAndSize(QStringLiteral("Arial"), 10));
    CTextStyle bold(CTextStyle::mWeight | CTextStyle::mColor);
    bold.m_font.lfWeight = 700;
    bold.m_color = 0x0000FF;
    XRichText &builder = rich;
    builder.FormatFrom(6, bold);
    builder.FormatFrom(-3, faceAndSize(QStringLiteral("Courier New"), 12)); // from the start
    CTextStyle style(0);
    QString rtf;
    rich.GetRichTextAndRelease(style, rtf);
    const std::vector<zt::platform::RichRun> runs = runsOf(rtf);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, QStringLiteral("Board "));
    EXPECT_FALSE(runs[0].format.bold);
    EXPECT_EQ(runs[1].text, QStringLiteral("Members"));
    EXPECT_TRUE(runs[1].format.bold);
    EXPECT_EQ(runs[1].format.color, 0x0000FFu);
    for (const zt::platform::RichRun &run : runs) {
        EXPECT_EQ(run.format.face, QStringLiteral("Courier New"));
        EXPECT_EQ(run.format.halfPoints, 24);
    }
}

TEST(RichTextImpl, AThreadsStateGoesWhenItReleasesIt)
{
    // A reader's worker builds titles through the host's interface and releases its edit
    // before it ends; the calling thread's edit stays.
    CRichTextImpl rich;
    CRichHelper::GetAuxiliaryRichWnd(false);
    bool built = false;
    bool held = false;
    bool released = false;
    QString text;
    std::thread worker([&] {
        XRichText &host = rich;
        host.SetTextW(QStringLiteral("Page "), faceAndSize(QStringLiteral("Arial"), 10));
        host.InsertTag(5, attPageNumber);
        held = CRichHelper::GetCurrentAuxiliaryRichWnd() != nullptr;
        built = host.GetTextAndRelease(text);
        host.ReleaseThread();
        released = CRichHelper::GetCurrentAuxiliaryRichWnd() == nullptr;
    });
    worker.join();
    EXPECT_TRUE(built);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Page ") + tagText(attPageNumber)));
    EXPECT_TRUE(held);
    EXPECT_TRUE(released);
    EXPECT_NE(CRichHelper::GetCurrentAuxiliaryRichWnd(), nullptr);
}

TEST(RichTextImpl, StartupAndShutdown)
{
    ASSERT_TRUE(CRichTextImpl::Startup(nullptr, true));
    EXPECT_TRUE(CRichTextImpl::IsStarted());
    CRichHelper::GetAuxiliaryRichWnd(false);
    ASSERT_NE(CRichHelper::GetCurrentAuxiliaryRichWnd(), nullptr);
    CRichTextImpl::Shutdown();
    EXPECT_FALSE(CRichTextImpl::IsStarted());
    EXPECT_EQ(CRichHelper::GetCurrentAuxiliaryRichWnd(), nullptr);
    ASSERT_TRUE(CRichTextImpl::Startup(nullptr, false));
}

} // namespace kvx::test::RichTextImplTest
