// The library's resources: texts, pictures, icons, cursors and menus by id, dialog units and
// where the main program is.

#include "Common/TestSupport/TestSupport.h"
#include "ImageHelper/ResLoader.h"
#include "Panovex/Resources/DialogUnits.h"
#include "Panovex/Resources/MainProgramPath.h"
#include "Panovex/Resources/PanovexMenus.h"
#include "Panovex/Resources/PanovexResources.h"
#include "Platform/Registry/Registry.h"
#include "Platform/StringTable/StringTable.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtGui/QCursor>
#include <QtGui/QFont>
#include <QtGui/QFontMetrics>
#include <QtGui/QIcon>
#include <QtGui/QImage>

namespace kvx::test::PanovexResourcesTest {

constexpr std::uint32_t kFirstText = 61001;
constexpr std::uint32_t kSecondText = 61002;

const zt::platform::StringTableRegistration testTexts(
    "Panovex", {{kFirstText, "Open chart"}, {kSecondText, "Close chart"}});

TEST(PanovexResources, TextsComeFromTheModulesTableInEnglishWithoutATranslation)
{
    EXPECT_EQ(getPanovexResHinstance(), QStringLiteral("Panovex"));
    EXPECT_EQ(panovexSatelliteName(), QStringLiteral("ZT11Res"));
    EXPECT_EQ(panovexString(kFirstText), QStringLiteral("Open chart"));
    EXPECT_EQ(panovexString(99999), QString()) << "an id the library does not have";
    EXPECT_FALSE(loadPanovexTranslations(QStringLiteral("xx")))
        << "no translation for the language: nothing else changes";
    EXPECT_EQ(panovexString(kSecondText), QStringLiteral("Close chart"));
    EXPECT_TRUE(loadPanovexTranslations(QStringLiteral("en")));
}

TEST(PanovexResources, PicturesIconsAndCursorsAreTheModulesOwn)
{
    QImage picture;
    ASSERT_TRUE(loadPanovexPicture(zt::ResName(101u), zt::ResName(kPanovexBitmapType), picture));
    EXPECT_EQ(picture.size(), QSize(16, 16));
    EXPECT_EQ(picture.pixelColor(3, 3), QColor(200, 30, 30));

    const QImage before = picture;
    EXPECT_FALSE(loadPanovexPicture(zt::ResName("broken"), zt::ResName(kPanovexBitmapType), picture));
    EXPECT_FALSE(loadPanovexPicture(zt::ResName(999u), zt::ResName(kPanovexBitmapType), picture));
    EXPECT_FALSE(loadPanovexPicture(zt::ResName(".."), zt::ResName(kPanovexBitmapType), picture));
    EXPECT_EQ(picture, before) << "a failed load leaves the picture as it was";

    const QIcon icon = loadPanovexIcon(zt::ResName(201u));
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.pixmap(32, 32).toImage().pixelColor(5, 5), QColor(30, 30, 200));
    EXPECT_TRUE(loadPanovexIcon(zt::ResName(101u)).isNull()) << "a bitmap is no icon";

    QCursor cursor(Qt::IBeamCursor);
    ASSERT_TRUE(loadPanovexCursor(zt::ResName(301u), 4, 5, cursor));
    EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
    EXPECT_EQ(cursor.hotSpot(), QPoint(4, 5));
    QCursor kept(Qt::IBeamCursor);
    EXPECT_FALSE(loadPanovexCursor(zt::ResName(302u), 0, 0, kept));
    EXPECT_EQ(kept.shape(), Qt::IBeamCursor);
}

TEST(PanovexResources, MenusLoadByIdWithTheirTexts)
{
    registerPanovexMenu(7001, {{101, kFirstText, {}},
                               {},
                               {0, kSecondText, {{102, kSecondText, {}}, {103, kFirstText, {}}}}});
    std::vector<CPanovexLoadedMenuItem> menu;
    ASSERT_TRUE(loadPanovexMenu(7001, menu));
    ASSERT_EQ(menu.size(), 3u);
    EXPECT_EQ(menu[0].command, 101u);
    EXPECT_EQ(menu[0].text, QStringLiteral("Open chart"));
    EXPECT_TRUE(menu[1].separator);
    ASSERT_EQ(menu[2].popup.size(), 2u);
    EXPECT_EQ(menu[2].text, QStringLiteral("Close chart"));
    EXPECT_EQ(menu[2].popup[1].command, 103u);
    EXPECT_EQ(menu[2].popup[1].text, QStringLiteral("Open chart"));
    EXPECT_FALSE(loadPanovexMenu(7002, menu));
    EXPECT_TRUE(menu.empty());
}

TEST(PanovexResources, DialogUnitsFollowTheDialogsFont)
{
    for (int size : {8, 9, 12, 20}) {
        SCOPED_TRACE(size);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(size);
        const QFontMetrics metrics(font);
        const QSize base = dialogBaseUnits(font);
        EXPECT_EQ(base.height(), metrics.height());
        const int letters = metrics.horizontalAdvance(
            QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
        EXPECT_NEAR(base.width(), letters / 52.0, 0.51);
        EXPECT_EQ(mapDialogRect(QRect(0, 0, 4, 8), font), QRect(QPoint(0, 0), base));
        EXPECT_EQ(mapDialogRect(QRect(8, 16, 40, 24), font),
                  QRect(2 * base.width(), 2 * base.height(), 10 * base.width(), 3 * base.height()));
    }
    QFont small(QStringLiteral("DejaVu Sans"));
    small.setPixelSize(8);
    QFont large = small;
    large.setPixelSize(20);
    EXPECT_GT(mapDialogRect(QRect(0, 0, 100, 100), large).width(),
              mapDialogRect(QRect(0, 0, 100, 100), small).width());
}

class MainProgramPath : public ::testing::Test
{
protected:
    void setInstallDir(const QString &folder)
    {
        using namespace zt::platform;
        RegKey key;
        ASSERT_EQ(key.create(HKEY_LOCAL_MACHINE, kInstallationKey), ERROR_SUCCESS);
        QByteArray bytes(reinterpret_cast<const char *>(folder.utf16()), folder.size() * 2);
        ASSERT_EQ(key.setValue(kInstallDirValue, REG_SZ, bytes + QByteArray(2, '\0')),
                  ERROR_SUCCESS);
    }
    void TearDown() override
    {
        zt::platform::RegKey key;
        if (key.open(zt::platform::HKEY_LOCAL_MACHINE, "Software\\Veltrane",
                     zt::platform::RegAccess::All) == zt::platform::ERROR_SUCCESS)
            key.deleteTree("Veltrane Zentrel");
    }
};

TEST_F(MainProgramPath, TheProgramFolderFirstThenTheRecordedInstallation)
{
    const QString running = zt::test::makeTempFolder("bin");
    const QString installed = zt::test::makeTempFolder("installed");
    const QString empty = zt::test::makeTempFolder("empty");
    ASSERT_TRUE(zt::test::writeFile(installed + "/zentrel", "program"));
    ASSERT_TRUE(QDir(empty).mkdir("zentrel")) << "a folder of that name is no program";

    QString path = QStringLiteral("before");
    EXPECT_EQ(GetMainProgramPathFrom(running, path), 0) << "nothing recorded";
    EXPECT_EQ(path, running + "/zentrel") << "the last candidate";

    const struct
    {
        const char *name;
        QString recorded;
        int found;
        QString path;
    } cases[] = {
        {"recorded", installed, 1, installed + "/zentrel"},
        {"one trailing separator dropped", installed + "/", 1, installed + "/zentrel"},
        {"a backslash too", installed + "\\", 1, installed + "/zentrel"},
        {"a folder named like the program", empty, 0, empty + "/zentrel"},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        setInstallDir(row.recorded);
        path.clear();
        EXPECT_EQ(GetMainProgramPathFrom(running + "/", path), row.found);
        EXPECT_EQ(path, row.path);
    }

    ASSERT_TRUE(zt::test::writeFile(running + "/zentrel", "program"));
    EXPECT_EQ(GetMainProgramPathFrom(running, path), 1);
    EXPECT_EQ(path, running + "/zentrel") << "the program folder wins";

    path = QStringLiteral("untouched");
    EXPECT_EQ(GetMainProgramPathFrom(QString(), path), 0);
    EXPECT_EQ(path, QStringLiteral("untouched"));

    QString own;
    g_fnGetMainProgramPath(own);
    EXPECT_TRUE(own.endsWith("/zentrel")) << own.toStdString();
}

} // namespace kvx::test::PanovexResourcesTest
