// The sealing under the user's key file where no keyring answers: a sealed text opens only
// with its key and its name, a changed byte anywhere is refused, and a key file that is
// open to others is closed, while one that is a link, too short or another user's is refused.

#include "Common/TestSupport/TestSupport.h"
#include "Platform/Secrets/KeyFileSeal.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

namespace kvx {
namespace {

using zt::platform::KeyFileSeal;

class SecretSeal : public ::testing::Test
{
protected:
    QString KeyPath() const { return folder.filePath(QStringLiteral("zentrel/secrets.key")); }

    QTemporaryDir folder;
    const QByteArray secret = QByteArrayLiteral("m\xc3\xa4il-pass 42");
};

TEST_F(SecretSeal, ASealedTextOpensOnlyWithItsKeyAndItsName)
{
    const KeyFileSeal seal(KeyPath());
    QString error;
    const QByteArray sealed = seal.seal(QStringLiteral("SMTP password"), secret, &error);
    ASSERT_FALSE(sealed.isEmpty()) << error.toStdString();
    EXPECT_TRUE(sealed.startsWith(KeyFileSeal::kPrefix));
    EXPECT_FALSE(sealed.contains(secret));
    EXPECT_EQ(QFileInfo(KeyPath()).permissions() & (QFile::ReadGroup | QFile::ReadOther |
                                                     QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
    // A second seal of the same secret differs (a fresh nonce) and opens alike.
    const QByteArray again = seal.seal(QStringLiteral("SMTP password"), secret, &error);
    EXPECT_NE(again, sealed);
    QByteArray opened;
    ASSERT_TRUE(seal.unseal(QStringLiteral("SMTP password"), again, &opened, &error));
    EXPECT_EQ(opened, secret);

    const QByteArray body = QByteArray::fromBase64(sealed.mid(int(qstrlen(KeyFileSeal::kPrefix))));
    struct Case
    {
        const char *what;
        QString name;
        QByteArray text;
    };
    std::vector<Case> cases{{"another name", QStringLiteral("FTP password"), sealed},
                            {"no prefix", QStringLiteral("SMTP password"), sealed.mid(1)},
                            {"not base64", QStringLiteral("SMTP password"),
                             QByteArray(KeyFileSeal::kPrefix) + "***"},
                            {"too short", QStringLiteral("SMTP password"),
                             QByteArray(KeyFileSeal::kPrefix) + body.left(20).toBase64()}};
    for (int at = 0; at < body.size(); at += 5) {
        QByteArray changed = body;
        changed[at] = char(changed[at] ^ 0x01);
        cases.push_back({"a changed byte", QStringLiteral("SMTP password"),
                         QByteArray(KeyFileSeal::kPrefix) + changed.toBase64()});
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray out = "untouched";
        EXPECT_FALSE(seal.unseal(c.name, c.text, &out, &error));
        EXPECT_EQ(out, QByteArray("untouched"));
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST_F(SecretSeal, AKeyFileOpenToOthersIsClosedAndABadOneIsRefused)
{
    const KeyFileSeal seal(KeyPath());
    QString error;
    const QByteArray sealed = seal.seal(QStringLiteral("SMTP password"), secret, &error);
    ASSERT_FALSE(sealed.isEmpty());
    const QByteArray key = zt::test::readFile(KeyPath());

    QFile::setPermissions(KeyPath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                         QFile::ReadOther);
    QByteArray opened;
    ASSERT_TRUE(seal.unseal(QStringLiteral("SMTP password"), sealed, &opened, &error));
    EXPECT_EQ(opened, secret);
    EXPECT_EQ(QFileInfo(KeyPath()).permissions() & (QFile::ReadGroup | QFile::ReadOther),
              QFile::Permissions());

    // A link in the key's place, even to the right key, is refused; so is a short key.
    const QString elsewhere = folder.filePath(QStringLiteral("elsewhere.key"));
    ASSERT_TRUE(zt::test::writeFile(elsewhere, key));
    QFile::remove(KeyPath());
    ASSERT_TRUE(QFile::link(elsewhere, KeyPath()));
    EXPECT_FALSE(seal.unseal(QStringLiteral("SMTP password"), sealed, &opened, &error));
    EXPECT_TRUE(seal.seal(QStringLiteral("SMTP password"), secret, &error).isEmpty())
        << "no secret is sealed under a key reached through a link";
    QFile::remove(KeyPath());
    ASSERT_TRUE(zt::test::writeFile(KeyPath(), key.left(16)));
    EXPECT_FALSE(seal.unseal(QStringLiteral("SMTP password"), sealed, &opened, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("damaged"))) << error.toStdString();
    // Without the key file nothing opens and nothing is made by reading.
    QFile::remove(KeyPath());
    EXPECT_FALSE(seal.unseal(QStringLiteral("SMTP password"), sealed, &opened, &error));
    EXPECT_FALSE(QFileInfo::exists(KeyPath()));
}

} // namespace
} // namespace kvx
