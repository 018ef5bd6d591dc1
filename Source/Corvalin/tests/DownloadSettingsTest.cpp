// The download settings a project keeps reach its own image manager: the stand-in picture for
// both placeholders, the wait budget and the cookies; settings it does not keep, or keeps as
// another kind of value, leave the manager as it was.

#include "Corvalin/Boundary/DownloadSettings.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectParameters.h"
#include "ImageHelper/ZtImgMgr.h"
#include "ProjectTestSupport.h"
#include "Smorvale/Model/XVariant.h"

#include <QtCore/QBuffer>
#include <QtGui/QImage>

#include <gtest/gtest.h>

namespace kvx::test::DownloadSettingsTest {

QByteArray pngPicture()
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class DownloadSettings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_project = AttachedProject();
        ASSERT_TRUE(m_project->GetImageMgr());
    }
    void TearDown() override
    {
        m_project->ClearHistory(true, true);
        m_project->Detach();
    }
    void keep(int parameterId, const XVariant &value)
    {
        ASSERT_TRUE(m_project->Parameters().SetParamValue(parameterId, -1, value));
    }
    zt::IZtImgMgr &manager() { return *m_project->GetImageMgr(); }

    XPtr<CProject> m_project;
};

TEST_F(DownloadSettings, KeptSettingsReachTheImageManager)
{
    XVariant picture;
    const QByteArray png = pngPicture();
    ASSERT_TRUE(picture.SetBytes(static_cast<std::uint32_t>(png.size()), png.constData()));
    keep(paramDownloadPicture, picture);
    XVariant ticks;
    ticks.SetInt(250);
    keep(paramDownloadWaitTicks, ticks);
    XVariant cookies;
    cookies.SetText(QStringLiteral("session=1\r\n"));
    keep(paramDownloadCookies, cookies);

    ApplyDownloadSettings(*m_project);
    ASSERT_TRUE(manager().getDefaultPicture(0));
    ASSERT_TRUE(manager().getDefaultPicture(1));
    EXPECT_EQ(manager().getDefaultPicture(0)->size(), QSize(3, 2));
    EXPECT_EQ(manager().getDefaultPicture(1)->size(), QSize(3, 2)) << "one picture for both";
    EXPECT_EQ(manager().getWaitTicks(), 250);
}

TEST_F(DownloadSettings, MissingOrMistypedSettingsLeaveTheManagerAsItWas)
{
    const int ticksBefore = manager().getWaitTicks();
    const QImage *pictureBefore = manager().getDefaultPicture(0);
    const QSize sizeBefore = pictureBefore ? pictureBefore->size() : QSize();
    ApplyDownloadSettings(*m_project);
    EXPECT_EQ(manager().getDefaultPicture(0), pictureBefore);
    EXPECT_EQ(manager().getWaitTicks(), ticksBefore);

    XVariant text;
    text.SetText(QStringLiteral("250"));
    keep(paramDownloadWaitTicks, text);
    XVariant number;
    number.SetInt(7);
    keep(paramDownloadPicture, number);
    ApplyDownloadSettings(*m_project);
    const QImage *pictureAfter = manager().getDefaultPicture(0);
    EXPECT_EQ(pictureAfter, pictureBefore) << "a picture must be a byte block";
    EXPECT_EQ(pictureAfter ? pictureAfter->size() : QSize(), sizeBefore);
    EXPECT_EQ(manager().getWaitTicks(), ticksBefore) << "the wait must be an integer";
}

} // namespace kvx::test::DownloadSettingsTest
