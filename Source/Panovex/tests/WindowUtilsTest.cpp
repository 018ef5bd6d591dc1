// The small window utilities: file-type icons from the icon theme, radio commands, pictures
// drawn with a transparent colour and addresses handed to a browser.

#include "Common/TestSupport/TestSupport.h"
#include "Panovex/WindowUtils/BrowserOpen.h"
#include "Panovex/WindowUtils/FileTypeIcons.h"
#include "Panovex/WindowUtils/RadioCmdUI.h"
#include "Panovex/WindowUtils/TransparentBitmap.h"

#include <QtCore/QBuffer>
#include <QtCore/QMimeDatabase>
#include <QtGui/QAction>
#include <QtGui/QActionGroup>
#include <QtGui/QIcon>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>

#include <gtest/gtest.h>

#include <optional>

namespace kvx::test::WindowUtilsTest {

QByteArray pngOf(int size, QColor color)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

/// A small icon theme in a fresh data folder: the generic text icon (red at 32 pixels, blue
/// at 16) and the PNG picture's own icon. The theme is the application's for the object's
/// life, found through XDG_DATA_DIRS naming only that folder.
class SmallIconTheme
{
public:
    SmallIconTheme()
        : m_folder(zt::test::makeTempFolder(QStringLiteral("icons")))
        , m_formerPaths(QIcon::themeSearchPaths())
        , m_formerFallback(QIcon::fallbackSearchPaths())
        , m_formerTheme(QIcon::themeName())
    {
        const QString theme = m_folder + QStringLiteral("/icons/ztsmall/");
        zt::test::writeFile(
            theme + QStringLiteral("index.theme"),
            "[Icon Theme]\nName=ztsmall\nDirectories=32x32/mimetypes,16x16/mimetypes\n"
            "\n[32x32/mimetypes]\nSize=32\nContext=MimeTypes\nType=Fixed\n"
            "\n[16x16/mimetypes]\nSize=16\nContext=MimeTypes\nType=Fixed\n");
        for (const char *name : {"text-x-generic", "image-png"}) {
            zt::test::writeFile(
                theme + QStringLiteral("32x32/mimetypes/%1.png").arg(QLatin1String(name)),
                pngOf(32, Qt::red));
            zt::test::writeFile(
                theme + QStringLiteral("16x16/mimetypes/%1.png").arg(QLatin1String(name)),
                pngOf(16, Qt::blue));
        }
        // The desktop's MIME types are read before the data folders change.
        (void)QMimeDatabase().mimeTypeForName(QStringLiteral("text/plain"));
        m_dataDirs.emplace("XDG_DATA_DIRS", m_folder.toUtf8());
        QIcon::setThemeSearchPaths({m_folder + QStringLiteral("/icons")});
        QIcon::setFallbackSearchPaths({});
        QIcon::setThemeName(QStringLiteral("ztsmall"));
    }
    ~SmallIconTheme()
    {
        QIcon::setThemeName(m_formerTheme);
        QIcon::setFallbackSearchPaths(m_formerFallback);
        QIcon::setThemeSearchPaths(m_formerPaths);
    }

private:
    QString m_folder;
    QStringList m_formerPaths;
    QStringList m_formerFallback;
    QString m_formerTheme;
    std::optional<zt::test::ScopedEnv> m_dataDirs;
};

TEST(FileTypeIcons, ATypeGivesItsThemeIconAtBothSizesAndATypeWithoutOneAnswersZero)
{
    SmallIconTheme theme;
    struct Case
    {
        const char *extension;
        int result;
    } const cases[] = {
        {".txt", 1},          // through the generic icon name
        {".png", 1},          // the type's own icon name
        {".zip", 0},          // the theme has neither of its names
        {".zzqqnotatype", 0}, // no type
        {"", 0},
    };
    for (const Case &c : cases) {
        QPixmap large(1, 1);
        QPixmap small(2, 2);
        EXPECT_EQ(ExGetIconForExt(QString::fromLatin1(c.extension), &large, &small), c.result)
            << c.extension;
        if (!c.result) {
            EXPECT_EQ(large.size(), QSize(1, 1)) << "untouched";
            EXPECT_EQ(small.size(), QSize(2, 2)) << "untouched";
            continue;
        }
        EXPECT_EQ(large.size(), QSize(32, 32)) << c.extension;
        EXPECT_EQ(small.size(), QSize(16, 16)) << c.extension;
        EXPECT_EQ(large.toImage().pixelColor(5, 5), QColor(Qt::red)) << "the 32-pixel picture";
        EXPECT_EQ(small.toImage().pixelColor(5, 5), QColor(Qt::blue)) << "the 16-pixel picture";
    }
}

TEST(RadioCmdUI, ACommandBecomesACheckedChoiceOfAnExclusiveGroup)
{
    QActionGroup shared(nullptr);
    QAction first(QStringLiteral("First"));
    QAction second(QStringLiteral("Second"));
    shared.addAction(&first);
    shared.addAction(&second);
    shared.setExclusive(false);
    QAction alone(QStringLiteral("Alone"));

    SetRadioCmdUI(&first, true);
    SetRadioCmdUI(&second, true);
    SetRadioCmdUI(&alone, true);
    for (QAction *action : {&first, &second, &alone}) {
        EXPECT_TRUE(action->isCheckable());
        ASSERT_NE(action->actionGroup(), nullptr);
        EXPECT_TRUE(action->actionGroup()->isExclusive()) << "the menu draws a radio mark";
    }
    EXPECT_FALSE(first.isChecked()) << "checking one choice unchecks the other";
    EXPECT_TRUE(second.isChecked());
    EXPECT_TRUE(alone.isChecked());
    SetRadioCmdUI(&second, false);
    EXPECT_FALSE(second.isChecked());
    SetRadioCmdUI(nullptr, true); // ignored
}

TEST(TransparentBitmap, TheTransparentColourLetsTheTargetShowThrough)
{
    QPixmap bitmap(4, 1);
    {
        QImage source(4, 1, QImage::Format_RGB32);
        source.setPixelColor(0, 0, Qt::white);
        source.setPixelColor(1, 0, Qt::white);
        source.setPixelColor(2, 0, Qt::red);
        source.setPixelColor(3, 0, Qt::green);
        bitmap = QPixmap::fromImage(source);
    }
    QImage target(6, 3, QImage::Format_RGB32);
    target.fill(Qt::blue);
    {
        QPainter painter(&target);
        DrawTransparentBitmap(painter, bitmap, 1, 1, Qt::white);
    }
    const QColor expected[6] = {Qt::blue, Qt::blue, Qt::blue, Qt::red, Qt::green, Qt::blue};
    for (int x = 0; x < 6; ++x) {
        EXPECT_EQ(target.pixelColor(x, 1), expected[x]) << x;
        EXPECT_EQ(target.pixelColor(x, 0), QColor(Qt::blue)) << x;
    }
    EXPECT_FALSE(bitmap.hasAlpha()) << "the bitmap keeps no mask";
    EXPECT_EQ(bitmap.toImage().pixelColor(0, 0), QColor(Qt::white));
}

TEST(BrowserOpen, ABlankAddressOrOneThatIsNoWebMailOrDocumentLinkIsNotOpened)
{
    for (const char *address : {"", "   ", "javascript:alert(1)", "/bin/sh"}) {
        EXPECT_EQ(ExOpenInDefaultBrowser(QString::fromLatin1(address), 0), 0) << address;
        EXPECT_EQ(ExOpenIE(QString::fromLatin1(address), 1), 0) << address;
    }
}

} // namespace kvx::test::WindowUtilsTest
