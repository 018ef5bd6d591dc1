#include "Common/TestSupport/TestSupport.h"
#include "Platform/Registry/Registry.h"
#include "Platform/Registry/RegistryStore_p.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QtEndian>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

using namespace zt::platform;

namespace {

QByteArray utf16(const QString &text, bool terminated)
{
    QByteArray bytes;
    for (QChar c : text) {
        char unit[2];
        qToLittleEndian<quint16>(c.unicode(), unit);
        bytes.append(unit, 2);
    }
    if (terminated)
        bytes.append(2, '\0');
    return bytes;
}

/// Points the machine roots at another folder for the life of the object.
struct MachineFolder : zt::test::ScopedEnv {
    explicit MachineFolder(const QString &folder)
        : ScopedEnv("ZT_MACHINE_CONFIG_DIR", folder.toLocal8Bit())
    {
    }
};

/// A unique key path below the user's and machine's roots for each test.
QString testKey(const char *name)
{
    return QStringLiteral("Software\\ZentrelTest\\") + QString::fromLatin1(name);
}

} // namespace

TEST(Registry, TypedValuesRoundTripThroughFreshHandles)
{
    struct Row
    {
        const char *name;
        uint32_t type;
        QByteArray data;
    };
    const QByteArray noBytes;
    const Row rows[] = {
        {"Text", REG_SZ, utf16(QStringLiteral("Hello, W\u00f6rld"), false)},
        {"Terminated", REG_SZ, utf16(QStringLiteral("C:\\Data\\"), true)},
        {"Empty", REG_SZ, noBytes},
        {"Odd length", REG_SZ, QByteArray("\x41\x00\x42", 3)},
        {"Expand", REG_EXPAND_SZ, utf16(QStringLiteral("%HOME%/x"), true)},
        {"Multi", REG_MULTI_SZ,
         utf16(QStringLiteral("a"), true) + utf16(QStringLiteral("b"), true) + QByteArray(2, '\0')},
        {"Dword", REG_DWORD, QByteArray("\x2a\x00\x00\x80", 4)},
        {"Short dword", REG_DWORD, QByteArray("\x01\x02", 2)},
        {"Qword", REG_QWORD, QByteArray("\x01\x02\x03\x04\x05\x06\x07\xff", 8)},
        {"Binary", REG_BINARY, QByteArray("\x00\xff\n\r=[]%", 8)},
        {"Unknown type", 0x1234, QByteArray("zz")},
        {"", REG_SZ, utf16(QStringLiteral("default value"), false)},
    };
    for (RegRoot root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        {
            RegKey key;
            ASSERT_EQ(key.create(root, testKey("Typed")), ERROR_SUCCESS);
            for (const Row &row : rows)
                ASSERT_EQ(key.setValue(QString::fromUtf8(row.name), row.type, row.data),
                          ERROR_SUCCESS)
                    << row.name;
        }
        RegKey fresh;
        ASSERT_EQ(fresh.open(root, testKey("Typed")), ERROR_SUCCESS);
        for (const Row &row : rows) {
            uint32_t type = 0;
            QByteArray data;
            ASSERT_EQ(fresh.queryValue(QString::fromUtf8(row.name), &type, &data), ERROR_SUCCESS)
                << row.name;
            EXPECT_EQ(type, row.type) << row.name;
            EXPECT_EQ(data, row.data) << row.name;
        }
        QStringList names;
        ASSERT_EQ(fresh.valueNames(&names), ERROR_SUCCESS);
        ASSERT_EQ(names.size(), int(std::size(rows)));
        for (qsizetype i = 0; i < names.size(); ++i)
            EXPECT_EQ(names[i], QString::fromUtf8(rows[i].name)) << "values keep write order";
    }
}

TEST(Registry, TheTwoRootsAreSeparate)
{
    RegKey user;
    ASSERT_EQ(user.create(HKEY_CURRENT_USER, testKey("Separate")), ERROR_SUCCESS);
    ASSERT_EQ(user.setValue(QStringLiteral("Where"), REG_SZ, utf16(QStringLiteral("user"), false)),
              ERROR_SUCCESS);
    RegKey machine;
    EXPECT_EQ(machine.open(HKEY_LOCAL_MACHINE, testKey("Separate")), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(machine.isOpen());
    EXPECT_TRUE(QFile::exists(registryFolder(HKEY_CURRENT_USER) + "user.reg.ini"));
    EXPECT_TRUE(registryFolder(HKEY_LOCAL_MACHINE).startsWith(zt::test::sandboxFolder()));
}

TEST(Registry, NamesCompareWithoutCaseAndKeepTheirCase)
{
    RegKey key;
    ASSERT_EQ(key.create(HKEY_CURRENT_USER, testKey("CaseTest\\MixedCase")), ERROR_SUCCESS);
    EXPECT_EQ(key.path(), testKey("CaseTest\\MixedCase"));
    ASSERT_EQ(key.setValue(QStringLiteral("Value"), REG_DWORD, QByteArray(4, '\1')), ERROR_SUCCESS);
    ASSERT_EQ(key.setValue(QStringLiteral("VALUE"), REG_DWORD, QByteArray(4, '\2')), ERROR_SUCCESS);

    RegKey other;
    ASSERT_EQ(other.open(HKEY_CURRENT_USER, testKey("casetest\\MIXEDCASE")), ERROR_SUCCESS);
    EXPECT_EQ(other.path(), testKey("CaseTest\\MixedCase")) << "the stored case wins";
    QStringList names;
    ASSERT_EQ(other.valueNames(&names), ERROR_SUCCESS);
    EXPECT_EQ(names, QStringList{QStringLiteral("Value")});
    QByteArray data;
    ASSERT_EQ(other.queryValue(QStringLiteral("vAlUe"), nullptr, &data), ERROR_SUCCESS);
    EXPECT_EQ(data, QByteArray(4, '\2'));
}

TEST(Registry, SubKeysEnumerateSortedWithoutCase)
{
    RegKey key;
    ASSERT_EQ(key.create(HKEY_CURRENT_USER, testKey("Order")), ERROR_SUCCESS);
    for (const char *name : {"delta", "Alpha", "charlie", "Bravo", "b2"}) {
        RegKey child;
        ASSERT_EQ(child.create(key, QString::fromLatin1(name)), ERROR_SUCCESS);
    }
    QStringList names;
    ASSERT_EQ(key.subKeyNames(&names), ERROR_SUCCESS);
    const QStringList expected{"Alpha", "b2", "Bravo", "charlie", "delta"};
    EXPECT_EQ(names, expected);
    QString name;
    EXPECT_EQ(key.enumKey(1, &name), ERROR_SUCCESS);
    EXPECT_EQ(name, QStringLiteral("b2"));
    EXPECT_EQ(key.enumKey(5, &name), ERROR_NO_MORE_ITEMS);
    uint32_t type = 0;
    EXPECT_EQ(key.enumValue(0, &name, &type, nullptr), ERROR_NO_MORE_ITEMS);
}

TEST(Registry, BufferQueriesAnswerMoreData)
{
    RegKey key;
    ASSERT_EQ(key.create(HKEY_CURRENT_USER, testKey("Buffer")), ERROR_SUCCESS);
    ASSERT_EQ(key.setValue(QStringLiteral("Blob"), REG_BINARY, QByteArray("0123456789")),
              ERROR_SUCCESS);
    char buffer[16] = {};
    uint32_t size = 4;
    uint32_t type = 0;
    EXPECT_EQ(key.queryValue(QStringLiteral("Blob"), &type, buffer, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 10u);
    EXPECT_EQ(buffer[0], '\0') << "a short buffer is left alone";
    size = 0;
    EXPECT_EQ(key.queryValue(QStringLiteral("Blob"), &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 10u);
    size = sizeof buffer;
    EXPECT_EQ(key.queryValue(QStringLiteral("Blob"), &type, buffer, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 10u);
    EXPECT_EQ(QByteArray(buffer, 10), QByteArray("0123456789"));
    EXPECT_EQ(type, REG_BINARY);
    EXPECT_EQ(key.queryValue(QStringLiteral("Missing"), &type, buffer, &size),
              ERROR_FILE_NOT_FOUND);
}

TEST(Registry, ReadHandlesCannotWrite)
{
    RegKey writer;
    ASSERT_EQ(writer.create(HKEY_CURRENT_USER, testKey("ReadOnly")), ERROR_SUCCESS);
    RegKey reader;
    ASSERT_EQ(reader.open(HKEY_CURRENT_USER, testKey("ReadOnly"), RegAccess::Read), ERROR_SUCCESS);
    EXPECT_EQ(reader.setValue(QStringLiteral("x"), REG_SZ, QByteArray()), ERROR_ACCESS_DENIED);
    EXPECT_EQ(reader.deleteTree(QString()), ERROR_ACCESS_DENIED);
    RegKey closed;
    EXPECT_EQ(closed.setValue(QStringLiteral("x"), REG_SZ, QByteArray()), ERROR_INVALID_HANDLE);
    EXPECT_EQ(closed.open(0x80000009u, QStringLiteral("x")), ERROR_INVALID_HANDLE);
    EXPECT_EQ(closed.open(HKEY_CURRENT_USER, QString(300, QLatin1Char('k'))),
              ERROR_INVALID_PARAMETER);
}

TEST(Registry, DeleteSubKeyAndTree)
{
    RegKey key;
    ASSERT_EQ(key.create(HKEY_CURRENT_USER, testKey("Delete\\Parent\\Child")), ERROR_SUCCESS);
    ASSERT_EQ(key.setValue(QStringLiteral("v"), REG_DWORD, QByteArray(4, '\0')), ERROR_SUCCESS);
    RegKey top;
    ASSERT_EQ(top.open(HKEY_CURRENT_USER, testKey("Delete"), RegAccess::All), ERROR_SUCCESS);
    EXPECT_EQ(top.deleteSubKey(QStringLiteral("Parent")), ERROR_ACCESS_DENIED)
        << "a key with sub-keys is not deleted by the plain delete";
    EXPECT_EQ(top.deleteTree(QStringLiteral("parent")), ERROR_SUCCESS);
    EXPECT_EQ(key.setValue(QStringLiteral("v"), REG_DWORD, QByteArray(4, '\0')), ERROR_KEY_DELETED);
    RegKey gone;
    EXPECT_EQ(gone.open(HKEY_CURRENT_USER, testKey("Delete\\Parent")), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(top.deleteTree(QStringLiteral("Parent")), ERROR_FILE_NOT_FOUND);
}

TEST(Registry, ChangesReachTheFileAndOutsideEditsAreSeen)
{
    RegKey key;
    ASSERT_EQ(key.create(HKEY_LOCAL_MACHINE, testKey("Shared")), ERROR_SUCCESS);
    ASSERT_EQ(key.setValue(QStringLiteral("Folder"), REG_SZ,
                           utf16(QStringLiteral("/opt/zentrel/"), true)),
              ERROR_SUCCESS);
    const QString file = registryFolder(HKEY_LOCAL_MACHINE) + "machine.reg.ini";
    QByteArray text = zt::test::readFile(file);
    EXPECT_TRUE(text.contains("[Software\\ZentrelTest\\Shared]\nFolder=sz0:/opt/zentrel/\n"))
        << text.constData();

    // Another program edits the file: the next query sees the edit.
    text.replace("Folder=sz0:/opt/zentrel/", "Folder=sz:/srv/zentrel/\nAdded=dword:7");
    ASSERT_TRUE(zt::test::writeFile(file, text));
    QByteArray data;
    ASSERT_EQ(key.queryValue(QStringLiteral("Folder"), nullptr, &data), ERROR_SUCCESS);
    EXPECT_EQ(data, utf16(QStringLiteral("/srv/zentrel/"), false));
    uint32_t type = 0;
    ASSERT_EQ(key.queryValue(QStringLiteral("Added"), &type, &data), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(data, QByteArray("\x07\x00\x00\x00", 4));
}

TEST(Registry, UnwritableMachineFolderDeniesWrites)
{
    // Tests run as root, which ignores mode bits: a regular file where the folder should
    // be makes the folder impossible to create.
    const QString blocker = zt::test::makeTempFolder() + "/not-a-folder";
    ASSERT_TRUE(zt::test::writeFile(blocker, "x"));
    MachineFolder machine(blocker);
    RegKey key;
    EXPECT_EQ(key.create(HKEY_LOCAL_MACHINE, testKey("Denied")), ERROR_ACCESS_DENIED);
    EXPECT_EQ(key.open(HKEY_LOCAL_MACHINE, testKey("Denied"), RegAccess::All), ERROR_ACCESS_DENIED);
    EXPECT_EQ(key.open(HKEY_LOCAL_MACHINE, testKey("Denied")), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key.create(HKEY_CURRENT_USER, testKey("Denied")), ERROR_SUCCESS)
        << "the user's root is elsewhere";
}

TEST(Registry, AwkwardNamesSurviveTheTextForm)
{
    const QStringList names{
        QStringLiteral("with space"),   QStringLiteral(" leading and trailing "),
        QStringLiteral("a=b"),          QStringLiteral("[section]"),
        QStringLiteral("back\\slash"),  QStringLiteral("comma,semi;colon"),
        QStringLiteral(";starts"),      QStringLiteral("#hash"),
        QStringLiteral("100%"),         QStringLiteral("new\nline"),
        QStringLiteral("\u00e9\u4e2d"), QString(QChar(0xD800)) + "lone surrogate",
        QStringLiteral("\U0001F600"),
    };
    RegNode root;
    RegNode *key = root.addChild(QStringLiteral("Key with ] and = and %"));
    for (const QString &name : names)
        key->setValue(name, REG_SZ, utf16(name, false));
    key->addChild(QStringLiteral(" spaced child "));

    RegNode back;
    parseRegistryText(writeRegistryText(root), back);
    const RegNode *backKey = back.child(QStringLiteral("Key with ] and = and %"));
    ASSERT_NE(backKey, nullptr);
    EXPECT_EQ(backKey->name, QStringLiteral("Key with ] and = and %"));
    ASSERT_NE(backKey->child(QStringLiteral(" spaced child ")), nullptr);
    ASSERT_EQ(backKey->values.size(), std::size_t(names.size()));
    for (qsizetype i = 0; i < names.size(); ++i) {
        EXPECT_EQ(backKey->values[i].name, names[i]);
        EXPECT_EQ(backKey->values[i].data, utf16(names[i], false));
    }
}

TEST(Registry, DamagedTextIsSkippedNotFatal)
{
    const QByteArray text = "garbage line\n"
                            "[Good]\n"
                            "A=dword:99999999999\n" // too big for 32 bits
                            "B=hex(3):0g\n"         // not hex
                            "C=nokind\n"
                            "D=hex(3):0a0b\n"
                            "E=qword:0x10\n"
                            "[]\n"
                            "F=sz:%zz%u12\n";
    RegNode root;
    parseRegistryText(text, root);
    const RegNode *good = root.child(QStringLiteral("good"));
    ASSERT_NE(good, nullptr);
    ASSERT_EQ(good->values.size(), 2u);
    EXPECT_EQ(good->values[0].name, QStringLiteral("D"));
    EXPECT_EQ(good->values[0].data, QByteArray("\x0a\x0b"));
    EXPECT_EQ(good->values[1].data, QByteArray("\x10\0\0\0\0\0\0\0", 8));
    ASSERT_NE(root.value(QStringLiteral("F")), nullptr);
    EXPECT_EQ(root.value(QStringLiteral("F"))->data, utf16(QStringLiteral("%zz%u12"), false));
}

TEST(Registry, AKeyNamedWithAnEscapedBackslashIsSkippedWithItsValues)
{
    QTemporaryDir dir;
    MachineFolder machine(dir.path());
    QFile file(registryFolder(HKEY_LOCAL_MACHINE) + QStringLiteral("machine.reg.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[A]\nKept=dword:1\n[A\\B%5Cc]\nLost=dword:2\n[A\\D]\nOther=dword:3\n");
    file.close();
    RegKey a;
    ASSERT_EQ(a.open(HKEY_LOCAL_MACHINE, QStringLiteral("A")), ERROR_SUCCESS);
    QStringList names;
    ASSERT_EQ(a.subKeyNames(&names), ERROR_SUCCESS);
    EXPECT_EQ(names, QStringList{QStringLiteral("D")});
    for (const QString &name : names) {
        RegKey child;
        EXPECT_EQ(child.open(a, name), ERROR_SUCCESS) << name.toStdString();
    }
    QStringList values;
    ASSERT_EQ(a.valueNames(&values), ERROR_SUCCESS);
    EXPECT_EQ(values, QStringList{QStringLiteral("Kept")});
}

TEST(Registry, EveryPredefinedRootHasItsOwnStore)
{
    const RegRoot roots[] = {HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS,
                             HKEY_CURRENT_CONFIG};
    for (RegRoot root : roots) {
        RegKey key;
        ASSERT_EQ(key.create(root, testKey("PerRoot")), ERROR_SUCCESS) << root;
        ASSERT_EQ(key.setValue(QStringLiteral("root"), REG_DWORD,
                               QByteArray(reinterpret_cast<const char *>(&root), 4)),
                  ERROR_SUCCESS);
    }
    for (RegRoot root : roots) {
        RegKey key;
        QByteArray data;
        ASSERT_EQ(key.open(root, testKey("PerRoot")), ERROR_SUCCESS);
        ASSERT_EQ(key.queryValue(QStringLiteral("root"), nullptr, &data), ERROR_SUCCESS);
        EXPECT_EQ(data, QByteArray(reinterpret_cast<const char *>(&root), 4)) << root;
    }
    EXPECT_FALSE(isPredefinedRoot(0x80000004u)) << "performance data is no store of ours";
    EXPECT_TRUE(registryFolder(0x81000001u).isEmpty());
}

TEST(Registry, WritersInTwoProcessesLoseNothing)
{
    constexpr int kPerProcess = 40;
    RegKey key;
    ASSERT_EQ(key.create(HKEY_CURRENT_USER, testKey("TwoProcesses")), ERROR_SUCCESS);
    auto writeValues = [](const char *prefix) {
        RegKey own;
        if (own.open(HKEY_CURRENT_USER, testKey("TwoProcesses"), RegAccess::All) != ERROR_SUCCESS)
            return false;
        for (int i = 0; i < kPerProcess; ++i) {
            const QString name = QString::fromLatin1(prefix) + QString::number(i);
            if (own.setValue(name, REG_DWORD, QByteArray(4, char(i))) != ERROR_SUCCESS)
                return false;
        }
        return true;
    };
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        ::_exit(writeValues("child") ? 0 : 1);
    EXPECT_TRUE(writeValues("parent"));
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    QStringList names;
    ASSERT_EQ(key.valueNames(&names), ERROR_SUCCESS);
    EXPECT_EQ(names.size(), 2 * kPerProcess) << "every write of both processes is kept";
    QByteArray data;
    EXPECT_EQ(key.queryValue(QStringLiteral("child7"), nullptr, &data), ERROR_SUCCESS);
    EXPECT_EQ(data, QByteArray(4, char(7)));
}
