#include "Platform/Crypto/Md5.h"

#include <gtest/gtest.h>

using namespace zt::platform;

TEST(Md5, KnownVectors)
{
    // The test suite of the MD5 definition.
    const struct
    {
        const char *input;
        const char *digest;
    } rows[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto &row : rows)
        EXPECT_EQ(Md5Hash::hash(QByteArray(row.input)).toHex(), QByteArray(row.digest))
            << row.input;
}

TEST(Md5, PiecesGiveTheSameDigestAsOneBlock)
{
    Md5Hash md5;
    EXPECT_TRUE(md5.addData("message ", 8));
    EXPECT_TRUE(md5.addData(nullptr, 0));
    EXPECT_TRUE(md5.addData(QByteArrayView("digest")));
    const QByteArray digest = md5.result();
    ASSERT_EQ(digest.size(), int(Md5Hash::kDigestLength));
    EXPECT_EQ(digest.toHex(), QByteArray("f96b697d7cb7938d525a2f31aaf161d0"));
    // The hash is ended: nothing more is taken.
    EXPECT_FALSE(md5.addData("x", 1));
    EXPECT_TRUE(md5.result().isEmpty());
}

TEST(Md5, NullDataWithALengthFails)
{
    Md5Hash md5;
    EXPECT_FALSE(md5.addData(nullptr, 4));
    EXPECT_TRUE(md5.result().isEmpty());
}
