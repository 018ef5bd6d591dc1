#pragma once
// A test suite with one real FTP or FTPS server on 127.0.0.1 for all its tests; each test
// works in a folder of its own on the server (named after the test, with a "sub" folder).

#include "Common/TestSupport/FtpTestServer.h"

#include <QtCore/QDir>

#include <gtest/gtest.h>

#include <memory>

namespace ftptest {

class FtpServerFixture : public ::testing::Test
{
protected:
    static void startServer(bool tls)
    {
        zt::test::FtpTestServer::Options options;
        options.tls = tls;
        server() = std::make_unique<zt::test::FtpTestServer>(options);
        started() = server()->start();
    }
    static void TearDownTestSuite() { server().reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(started()) << server()->errorText().toStdString();
        m_folder =
            QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
        QDir(server()->rootFolder()).mkpath(m_folder + QStringLiteral("/sub"));
    }

    /// "ftp://user:password@127.0.0.1:port" followed by the path.
    static QString url(const QString &path)
    {
        return QStringLiteral("ftp://%1:%2@127.0.0.1:%3%4")
            .arg(server()->user(), server()->password())
            .arg(server()->port())
            .arg(path);
    }
    QString folderUrl() const { return url(QLatin1Char('/') + m_folder); }
    /// Where a name in the test's folder lies on the server's disk.
    QString serverPath(const QString &name) const
    {
        return server()->rootFolder() + QLatin1Char('/') + m_folder + QLatin1Char('/') + name;
    }

    static std::unique_ptr<zt::test::FtpTestServer> &server()
    {
        static std::unique_ptr<zt::test::FtpTestServer> instance;
        return instance;
    }
    static bool &started()
    {
        static bool value = false;
        return value;
    }

    QString m_folder;
};

} // namespace ftptest
