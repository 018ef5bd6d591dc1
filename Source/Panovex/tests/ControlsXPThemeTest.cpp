// The visual-style fallback: every operation's fixed answer without a visual-styles library,
// the handle an object owns (Attach closes the old one, Detach gives it away unclosed), and
// Release before and after the one failed load.

#include "Panovex/Controls/XPTheme.h"

#include "Platform/Gdi/LogFont.h"

#include <gtest/gtest.h>

#include <QtGui/QRegion>
#include <QtWidgets/QWidget>

#include <functional>
#include <string>

namespace kvx::test::ControlsXPThemeTest {

using Rect = CXPTheme::Rect;

// Declared first so that it runs before any other test of the theme has used it.
TEST(ControlsXPThemeTest, ReleaseChangesNothingBeforeAndAfterTheFailedLoad)
{
    if (!CXPTheme::IsLoadAttempted()) {
        CXPTheme::Release();
        EXPECT_FALSE(CXPTheme::IsLoadAttempted());
    }
    EXPECT_FALSE(CXPTheme::IsAvailable());
    EXPECT_TRUE(CXPTheme::IsLoadAttempted());
    // A failed load is not forgotten by Release.
    CXPTheme::Release();
    EXPECT_TRUE(CXPTheme::IsLoadAttempted());
    EXPECT_FALSE(CXPTheme::IsAvailable());
}

struct CFallbackCase
{
    const char *operation;
    std::function<std::int64_t(const CXPTheme &)> call;
    std::int64_t answer;
};

TEST(ControlsXPThemeTest, EveryOperationAnswersItsFallback)
{
    QWidget wnd;
    CXPTheme theme;
    EXPECT_FALSE(theme.Open(&wnd, QStringLiteral("Combobox")));
    EXPECT_TRUE(!theme);
    EXPECT_FALSE(CXPTheme(&wnd, QStringLiteral("Button")).operator ThemeHandle());

    Rect rect{0, 0, 10, 10};
    Rect out;
    CXPTheme::Size size;
    CXPTheme::Point point;
    ThemeTextMetrics metrics;
    QRegion region;
    std::uint16_t hit = 0;
    std::uint32_t color = 0;
    int value = 0;
    bool flag = false;
    QString text;
    zt::platform::LogFontW font{};
    ThemeMargins margins;
    std::vector<int> list;
    ThemePropertyOrigin origin = ThemePropertyOrigin::State;
    const std::int64_t fail = static_cast<std::int32_t>(0x80004005u);
    ASSERT_EQ(kThemeFail, fail);
    const QString label = QStringLiteral("x");

    const CFallbackCase cases[] = {
        {"DrawBackground", [&](const CXPTheme &t) { return t.DrawBackground(nullptr, 1, 1, &rect, nullptr); }, fail},
        {"DrawTextW", [&](const CXPTheme &t) { return t.DrawTextW(nullptr, 1, 1, label, 1, 0, 0, &rect); }, fail},
        {"GetBackgroundContentRect", [&](const CXPTheme &t) { return t.GetBackgroundContentRect(nullptr, 1, 1, &rect, &out); }, fail},
        {"GetBackgroundExtent", [&](const CXPTheme &t) { return t.GetBackgroundExtent(nullptr, 1, 1, &rect, &out); }, fail},
        {"GetPartSize", [&](const CXPTheme &t) { return t.GetPartSize(nullptr, 1, 1, &rect, ThemeSize::True, &size); }, fail},
        {"GetTextExtent", [&](const CXPTheme &t) { return t.GetTextExtent(nullptr, 1, 1, label, 1, 0, &rect, &out); }, fail},
        {"GetTextMetricsW", [&](const CXPTheme &t) { return t.GetTextMetricsW(nullptr, 1, 1, &metrics); }, fail},
        {"GetBackgroundRegion", [&](const CXPTheme &t) { return t.GetBackgroundRegion(nullptr, 1, 1, &rect, &region); }, fail},
        {"HitTestBackground", [&](const CXPTheme &t) { return t.HitTestBackground(nullptr, 1, 1, 0, &rect, nullptr, point, &hit); }, fail},
        {"DrawEdge", [&](const CXPTheme &t) { return t.DrawEdge(nullptr, 1, 1, &rect, 0, 0, &out); }, fail},
        {"DrawIcon", [&](const CXPTheme &t) { return t.DrawIcon(nullptr, 1, 1, &rect, 0, 0); }, fail},
        {"IsPartDefined", [&](const CXPTheme &t) { return t.IsPartDefined(1, 1); }, 0},
        {"IsBackgroundPartiallyTransparent", [&](const CXPTheme &t) { return t.IsBackgroundPartiallyTransparent(1, 1); }, 0},
        {"GetColor", [&](const CXPTheme &t) { return t.GetColor(1, 1, 1, &color); }, fail},
        {"GetMetric", [&](const CXPTheme &t) { return t.GetMetric(nullptr, 1, 1, 1, &value); }, fail},
        {"GetString", [&](const CXPTheme &t) { return t.GetString(1, 1, 1, &text, 10); }, fail},
        {"GetBool", [&](const CXPTheme &t) { return t.GetBool(1, 1, 1, &flag); }, fail},
        {"GetInt", [&](const CXPTheme &t) { return t.GetInt(1, 1, 1, &value); }, fail},
        {"GetEnumValue", [&](const CXPTheme &t) { return t.GetEnumValue(1, 1, 1, &value); }, fail},
        {"GetPosition", [&](const CXPTheme &t) { return t.GetPosition(1, 1, 1, &point); }, fail},
        {"GetFont", [&](const CXPTheme &t) { return t.GetFont(nullptr, 1, 1, 1, &font); }, fail},
        {"GetRect", [&](const CXPTheme &t) { return t.GetRect(1, 1, 1, &out); }, fail},
        {"GetMargins", [&](const CXPTheme &t) { return t.GetMargins(nullptr, 1, 1, 1, &rect, &margins); }, fail},
        {"GetIntList", [&](const CXPTheme &t) { return t.GetIntList(1, 1, 1, &list); }, fail},
        {"GetPropertyOrigin", [&](const CXPTheme &t) { return t.GetPropertyOrigin(1, 1, 1, &origin); }, fail},
        {"GetFilename", [&](const CXPTheme &t) { return t.GetFilename(1, 1, 1, &text, 10); }, fail},
        {"GetSysColor", [&](const CXPTheme &t) { return t.GetSysColor(5); }, 0x00FFFFFF},
        {"GetSysColorBrush", [&](const CXPTheme &t) { return t.GetSysColorBrush(5) != nullptr; }, 0},
        {"GetSysBool", [&](const CXPTheme &t) { return t.GetSysBool(1); }, 0},
        {"GetSysSize", [&](const CXPTheme &t) { return t.GetSysSize(1); }, 0},
        {"GetSysFont", [&](const CXPTheme &t) { return t.GetSysFont(1, &font); }, fail},
        {"GetSysString", [&](const CXPTheme &t) { return t.GetSysString(1, &text, 10); }, fail},
        {"GetSysInt", [&](const CXPTheme &t) { return t.GetSysInt(1, &value); }, fail},
        {"SetWindowTheme", [&](const CXPTheme &) { return CXPTheme::SetWindowTheme(&wnd, label, label); }, fail},
        {"IsActive", [&](const CXPTheme &) { return CXPTheme::IsActive(); }, 0},
        {"IsAppThemed", [&](const CXPTheme &) { return CXPTheme::IsAppThemed(); }, 0},
        {"GetWindowTheme", [&](const CXPTheme &) { return CXPTheme::GetWindowTheme(&wnd) != nullptr; }, 0},
        {"EnableDialogTexture", [&](const CXPTheme &) { return CXPTheme::EnableDialogTexture(&wnd, 6); }, fail},
        {"IsDialogTextureEnabled", [&](const CXPTheme &) { return CXPTheme::IsDialogTextureEnabled(&wnd); }, 0},
        {"GetAppProperties", [&](const CXPTheme &) { CXPTheme::SetAppProperties(7); return CXPTheme::GetAppProperties(); }, 0},
        {"GetCurrentName", [&](const CXPTheme &) { return CXPTheme::GetCurrentName(&text, 10, &text, 10, &text, 10); }, fail},
        {"GetDocumentationProperty", [&](const CXPTheme &) { return CXPTheme::GetDocumentationProperty(label, label, &text, 10); }, fail},
        {"DrawParentBackground", [&](const CXPTheme &) { return CXPTheme::DrawParentBackground(&wnd, nullptr, &rect); }, fail},
        {"EnableTheming", [&](const CXPTheme &) { return CXPTheme::EnableTheming(true); }, fail},
    };
    for (const CFallbackCase &c : cases) {
        SCOPED_TRACE(c.operation);
        EXPECT_EQ(c.call(theme), c.answer);
    }
    EXPECT_FALSE(CXPTheme::IsAvailable());
}

TEST(ControlsXPThemeTest, AnObjectClosesTheHandleItHoldsButNotOneItGaveAway)
{
    static const int first = 1;
    static const int second = 2;
    const int closedBefore = CXPTheme::ClosedHandleCount();
    {
        CXPTheme theme(static_cast<ThemeHandle>(&first));
        EXPECT_FALSE(!theme);
        EXPECT_EQ(theme.Detach(), &first);
        EXPECT_TRUE(!theme);
    }
    EXPECT_EQ(CXPTheme::ClosedHandleCount(), closedBefore);

    {
        CXPTheme theme(static_cast<ThemeHandle>(&first));
        theme.Attach(&second);
        EXPECT_EQ(CXPTheme::ClosedHandleCount(), closedBefore + 1);
        EXPECT_EQ(theme.operator ThemeHandle(), &second);
        // Open closes the held handle first and then fails.
        QWidget wnd;
        EXPECT_FALSE(theme.Open(&wnd, QStringLiteral("Combobox")));
        EXPECT_EQ(CXPTheme::ClosedHandleCount(), closedBefore + 2);
        EXPECT_TRUE(!theme);
    }
    EXPECT_EQ(CXPTheme::ClosedHandleCount(), closedBefore + 2);

    {
        CXPTheme theme;
        theme.Attach(&first);
    }
    EXPECT_EQ(CXPTheme::ClosedHandleCount(), closedBefore + 3);
}

} // namespace kvx::test::ControlsXPThemeTest
