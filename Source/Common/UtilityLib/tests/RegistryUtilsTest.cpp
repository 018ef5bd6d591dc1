#include "Common/TestSupport/TestSupport.h"
#include "Common/UtilityLib/RegistryUtils.h"

#include <gtest/gtest.h>

using namespace zt;
using namespace zt::platform;

namespace {

/// Points the machine roots at another folder for the life of the object.
struct MachineFolder : zt::test::ScopedEnv {
    explicit MachineFolder(const QString &folder)
        : ScopedEnv("ZT_MACHINE_CONFIG_DIR", folder.toLocal8Bit())
    {
    }
};

/// A machine folder that cannot be made: a regular file stands where it should be
/// (tests run as root, which ignores mode bits).
QString unwritableFolder()
{
    const QString blocker = zt::test::makeTempFolder() + "/not-a-folder";
    zt::test::writeFile(blocker, "x");
    return blocker + "/machine";
}

QString key(const char *name)
{
    return QStringLiteral("Software\\ZentrelUtilTest\\") + QString::fromLatin1(name);
}

QByteArray rawValue(RegRoot root, const QString &subKey, const QString &name, uint32_t *type)
{
    RegKey k;
    QByteArray data;
    if (k.open(root, subKey) != ERROR_SUCCESS || k.queryValue(name, type, &data) != ERROR_SUCCESS)
        return QByteArray("<missing>");
    return data;
}

} // namespace

TEST(RegistryUtils, RootFromName)
{
    const struct
    {
        const char *name;
        RegRoot root;
    } rows[] = {
        {"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},
        {"HKEY_CURRENT_CONFIG", HKEY_CURRENT_CONFIG},
        {"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
        {"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
        {"HKEY_USERS", HKEY_USERS},
        {"hkey_local_machine", 0},
        {"HKLM", 0},
        {"", 0},
        {" HKEY_USERS", 0},
    };
    for (const auto &row : rows)
        EXPECT_EQ(RootFromName(QString::fromLatin1(row.name)), row.root) << row.name;
}

TEST(RegistryUtils, StringsRoundTripWithAndWithoutTerminator)
{
    const QString texts[] = {QStringLiteral("plain"), QString(),
                             QStringLiteral("C:\\Program Files\\Zentrel\\"),
                             QStringLiteral("\u00fcml\u00e4ut \U0001F600"),
                             QStringLiteral("embedded") + QChar(0) + QStringLiteral("zero")};
    for (const QString &text : texts) {
        ASSERT_TRUE(SetRegString(HKEY_CURRENT_USER, key("Strings"), QStringLiteral("v"), text));
        uint32_t type = 0;
        EXPECT_EQ(rawValue(HKEY_CURRENT_USER, key("Strings"), QStringLiteral("v"), &type).size(),
                  text.size() * 2)
            << "stored without a terminating zero";
        EXPECT_EQ(type, REG_SZ);
        QString back = QStringLiteral("old");
        ASSERT_TRUE(GetRegString(HKEY_CURRENT_USER, key("Strings"), QStringLiteral("v"), back));
        EXPECT_EQ(back, text);

        // Another program stores the terminating zero: it is not part of the text.
        ASSERT_EQ(WriteRegistryString(HKEY_CURRENT_USER, key("Strings"), QStringLiteral("z"), text),
                  ERROR_SUCCESS);
        EXPECT_EQ(rawValue(HKEY_CURRENT_USER, key("Strings"), QStringLiteral("z"), &type).size(),
                  text.size() * 2 + 2);
        ASSERT_TRUE(GetRegString(HKEY_CURRENT_USER, key("Strings"), QStringLiteral("z"), back));
        EXPECT_EQ(back, text);
    }
}

TEST(RegistryUtils, ReadAndWriteThroughAnOpenKey)
{
    RegKey writable = OpenRegKey(HKEY_CURRENT_USER, key("OpenKey"), false);
    ASSERT_TRUE(writable.isOpen()) << "a missing key is created for writing";
    EXPECT_EQ(WriteRegString(writable, QStringLiteral("Name"), QStringLiteral("Value")),
              ERROR_SUCCESS);

    const RegKey readOnly = OpenRegKey(HKEY_CURRENT_USER, key("OpenKey"), true);
    ASSERT_TRUE(readOnly.isOpen());
    QString text;
    EXPECT_EQ(ReadRegString(readOnly, QStringLiteral("Name"), text), ERROR_SUCCESS);
    EXPECT_EQ(text, QStringLiteral("Value"));
    EXPECT_EQ(ReadRegString(readOnly, QStringLiteral("Other"), text), ERROR_FILE_NOT_FOUND);

    // The type is not examined: a DWORD reads as its two UTF-16 units.
    CRegKeyPath path(HKEY_CURRENT_USER, key("OpenKey"));
    ASSERT_EQ(path.SetDword(QStringLiteral("Number"), 0x00420041u), ERROR_SUCCESS);
    EXPECT_EQ(ReadRegString(readOnly, QStringLiteral("Number"), text), ERROR_SUCCESS);
    EXPECT_EQ(text, QStringLiteral("AB"));

    EXPECT_FALSE(OpenRegKey(HKEY_CURRENT_USER, key("Nowhere"), true).isOpen())
        << "read-only never creates";
    EXPECT_FALSE(CRegKeyPath(HKEY_CURRENT_USER, key("Nowhere")).Exists());
    QString untouched = QStringLiteral("keep");
    EXPECT_FALSE(GetRegString(HKEY_CURRENT_USER, key("Nowhere"), QStringLiteral("v"), untouched));
    EXPECT_EQ(untouched, QStringLiteral("keep"));
}

TEST(RegistryUtils, MachineOrUserPrefersTheMachine)
{
    ASSERT_TRUE(SetRegString(HKEY_MACHINE_OR_USER, key("Both"), QStringLiteral("v"),
                             QStringLiteral("machine")));
    QString text;
    ASSERT_TRUE(GetRegString(HKEY_LOCAL_MACHINE, key("Both"), QStringLiteral("v"), text));
    EXPECT_EQ(text, QStringLiteral("machine"));
    EXPECT_FALSE(GetRegString(HKEY_CURRENT_USER, key("Both"), QStringLiteral("v"), text));

    // Read-only: the user's key serves when the machine has none.
    ASSERT_TRUE(SetRegString(HKEY_CURRENT_USER, key("UserOnly"), QStringLiteral("v"),
                             QStringLiteral("user")));
    ASSERT_TRUE(GetRegString(HKEY_MACHINE_OR_USER, key("UserOnly"), QStringLiteral("v"), text));
    EXPECT_EQ(text, QStringLiteral("user"));
}

TEST(RegistryUtils, MachineOrUserFallsBackWhenTheMachineCannotBeWritten)
{
    MachineFolder machine(unwritableFolder());
    ASSERT_TRUE(SetRegString(HKEY_MACHINE_OR_USER, key("Fallback"), QStringLiteral("v"),
                             QStringLiteral("fell back")));
    QString text;
    ASSERT_TRUE(GetRegString(HKEY_CURRENT_USER, key("Fallback"), QStringLiteral("v"), text));
    EXPECT_EQ(text, QStringLiteral("fell back"));
    ASSERT_TRUE(GetRegString(HKEY_MACHINE_OR_USER, key("Fallback"), QStringLiteral("v"), text));
    EXPECT_FALSE(SetRegString(HKEY_LOCAL_MACHINE, key("Fallback"), QStringLiteral("v"),
                              QStringLiteral("x")));
    EXPECT_EQ(WriteRegistryString(HKEY_LOCAL_MACHINE, key("Fallback"), QStringLiteral("v"),
                                  QStringLiteral("x")),
              ERROR_ACCESS_DENIED)
        << "a failed write is reported, not passed off as success";
    CRegKeyPath machinePath(HKEY_LOCAL_MACHINE, key("Fallback"));
    EXPECT_EQ(machinePath.SetDword(QStringLiteral("n"), 1), ERROR_ACCESS_DENIED);
    EXPECT_EQ(machinePath.SetString(QStringLiteral("s"), QStringLiteral("x")), ERROR_ACCESS_DENIED);
}

TEST(RegistryUtils, KeyPathValues)
{
    CRegKeyPath path(QStringLiteral("HKEY_CURRENT_USER"), key("Values"));
    EXPECT_EQ(path.GetRoot(), HKEY_CURRENT_USER);
    ASSERT_EQ(path.SetDword(QStringLiteral("Count"), 0xCAFEBABEu), ERROR_SUCCESS);
    uint32_t number = 0;
    EXPECT_EQ(path.QueryDword(QStringLiteral("Count"), number), ERROR_SUCCESS);
    EXPECT_EQ(number, 0xCAFEBABEu);
    EXPECT_EQ(path.QueryDword(QStringLiteral("Missing"), number), ERROR_FILE_NOT_FOUND);

    ASSERT_EQ(path.SetString(QStringLiteral("Object"), QStringLiteral("abc")), ERROR_SUCCESS);
    ASSERT_EQ(path.SetString(QStringLiteral("Pointer"), u"abc"), ERROR_SUCCESS);
    uint32_t type = 0;
    EXPECT_EQ(rawValue(HKEY_CURRENT_USER, key("Values"), QStringLiteral("Object"), &type).size(),
              6);
    EXPECT_EQ(rawValue(HKEY_CURRENT_USER, key("Values"), QStringLiteral("Pointer"), &type).size(),
              8);
    QString text;
    EXPECT_EQ(path.QueryString(QStringLiteral("Pointer"), text), 0);
    EXPECT_EQ(text, QStringLiteral("abc"));
    EXPECT_EQ(path.QueryString(QStringLiteral("Missing"), text), -1);
    EXPECT_EQ(CRegKeyPath(HKEY_CURRENT_USER, key("None")).QueryString(QStringLiteral("x"), text),
              -1);

    const QString longText(1000, QLatin1Char('L'));
    ASSERT_EQ(path.SetString(QStringLiteral("Long"), longText), ERROR_SUCCESS);
    EXPECT_EQ(path.QueryString(QStringLiteral("Long"), text), 0);
    EXPECT_EQ(text, longText) << "long texts are read whole";

    CRegKeyPath other;
    EXPECT_EQ(other.GetRoot(), 0u);
    other.SetFromRootName(QStringLiteral("HKEY_LOCAL_MACHINE"), QStringLiteral("A\\B"));
    EXPECT_EQ(other.GetRoot(), HKEY_LOCAL_MACHINE);
    EXPECT_EQ(other.GetPath(), QStringLiteral("A\\B"));
    other.SetFromRootName(QStringLiteral("nonsense"), QStringLiteral("A"));
    EXPECT_EQ(other.GetRoot(), 0u);
    EXPECT_FALSE(other.Exists());
    EXPECT_EQ(other.SetDword(QStringLiteral("n"), 1), ERROR_INVALID_HANDLE);
}

TEST(RegistryUtils, GetKeyName)
{
    const struct
    {
        QString path;
        QString name;
        int result;
    } rows[] = {
        {"Software\\Zentrel\\Settings", "Settings", 0},
        {"Software", "Software", 0},
        {"", "", 1},
    };
    for (const auto &row : rows) {
        QString name = QStringLiteral("stale");
        EXPECT_EQ(CRegKeyPath(HKEY_CURRENT_USER, row.path).GetKeyName(name), row.result);
        EXPECT_EQ(name, row.name);
    }
}

namespace {
/// Builds  Tree\{b, A\{y, x\{deep}}, c}  with a value in each key.
void buildTree(const CRegKeyPath &top)
{
    for (const char *sub : {"b", "A\\y", "A\\x\\deep", "c"}) {
        CRegKeyPath path(top.GetRoot(), top.GetPath() + "\\" + QString::fromLatin1(sub));
        ASSERT_EQ(path.SetString(QStringLiteral("name"), QString::fromLatin1(sub)), ERROR_SUCCESS);
    }
    ASSERT_EQ(CRegKeyPath(top).SetDword(QStringLiteral("top"), 1), ERROR_SUCCESS);
}

QStringList paths(const CRegKeyPathList &list)
{
    QStringList out;
    for (const CRegKeyPath &p : list)
        out.append(p.GetPath());
    return out;
}
} // namespace

TEST(RegistryUtils, ListSubkeys)
{
    const CRegKeyPath top(HKEY_CURRENT_USER, key("List"));
    buildTree(top);
    const QString t = key("List");

    CRegKeyPathList flat;
    ASSERT_EQ(top.ListSubkeys(flat, false), 0);
    EXPECT_EQ(paths(flat), (QStringList{t + "\\A", t + "\\b", t + "\\c"}));

    CRegKeyPathList deep;
    deep.AddTail(CRegKeyPath(HKEY_USERS, QStringLiteral("already there")));
    ASSERT_EQ(top.ListSubkeys(deep, true), 0);
    EXPECT_EQ(paths(deep), (QStringList{"already there", t + "\\A", t + "\\A\\x",
                                        t + "\\A\\x\\deep", t + "\\A\\y", t + "\\b", t + "\\c"}))
        << "depth first, appended at the tail";
    EXPECT_EQ(deep.GetCount(), 7);
    EXPECT_EQ(deep[1].GetRoot(), HKEY_CURRENT_USER);

    CRegKeyPathList none;
    EXPECT_EQ(CRegKeyPath(HKEY_CURRENT_USER, key("NoList")).ListSubkeys(none, true), -1);
    EXPECT_TRUE(none.isEmpty());
}

TEST(RegistryUtils, CopyTreeAcrossRootsAndDelete)
{
    const CRegKeyPath source(HKEY_CURRENT_USER, key("CopySource"));
    buildTree(source);
    // A value longer than the 260 bytes a fixed buffer would hold is copied whole.
    const QString longText(400, QLatin1Char('v'));
    ASSERT_EQ(CRegKeyPath(source).SetString(QString(300, QLatin1Char('n')), longText),
              ERROR_SUCCESS);

    const CRegKeyPath destination(HKEY_LOCAL_MACHINE, key("CopyDestination"));
    ASSERT_EQ(source.CopyTree(destination), 0);

    CRegKeyPathList sourceKeys;
    CRegKeyPathList destinationKeys;
    ASSERT_EQ(source.ListSubkeys(sourceKeys, true), 0);
    ASSERT_EQ(destination.ListSubkeys(destinationKeys, true), 0);
    ASSERT_EQ(sourceKeys.size(), destinationKeys.size());
    for (qsizetype i = 0; i < sourceKeys.size(); ++i) {
        EXPECT_EQ(destinationKeys[i].GetPath().mid(destination.GetPath().size()),
                  sourceKeys[i].GetPath().mid(source.GetPath().size()));
        QString a;
        QString b;
        // Keys made on the way ("A", "A\x") hold no value of their own.
        EXPECT_EQ(sourceKeys[i].QueryString(QStringLiteral("name"), a),
                  destinationKeys[i].QueryString(QStringLiteral("name"), b));
        EXPECT_EQ(a, b);
    }
    uint32_t top = 0;
    EXPECT_EQ(destination.QueryDword(QStringLiteral("top"), top), ERROR_SUCCESS);
    EXPECT_EQ(top, 1u);
    QString text;
    EXPECT_EQ(CRegKeyPath(HKEY_LOCAL_MACHINE, key("CopyDestination\\A\\x\\deep"))
                  .QueryString(QStringLiteral("name"), text),
              0);
    EXPECT_EQ(text, QStringLiteral("A\\x\\deep"));
    EXPECT_EQ(destination.QueryString(QString(300, QLatin1Char('n')), text), 0);
    EXPECT_EQ(text, longText);

    CRegKeyPath copy(destination);
    EXPECT_EQ(copy.Delete(), ERROR_SUCCESS);
    EXPECT_FALSE(destination.Exists());
    EXPECT_FALSE(CRegKeyPath(HKEY_LOCAL_MACHINE, key("CopyDestination\\A\\x\\deep")).Exists());
    EXPECT_TRUE(source.Exists());
    EXPECT_EQ(copy.Delete(), ERROR_SUCCESS) << "deleting a missing key is no failure";
}

TEST(RegistryUtils, CopyTreeRefusesItsOwnSubtreeAndMissingSources)
{
    const CRegKeyPath source(HKEY_CURRENT_USER, key("Loop"));
    buildTree(source);
    EXPECT_EQ(source.CopyTree(CRegKeyPath(HKEY_CURRENT_USER, key("loop\\A\\inside"))), -1);
    EXPECT_EQ(source.CopyTree(source), -1);
    EXPECT_FALSE(CRegKeyPath(HKEY_CURRENT_USER, key("Loop\\A\\inside")).Exists());
    EXPECT_EQ(source.CopyTree(CRegKeyPath(HKEY_LOCAL_MACHINE, key("Loop\\A\\inside"))), 0)
        << "the same path under another root is a different key";

    EXPECT_EQ(CRegKeyPath(HKEY_CURRENT_USER, key("Absent"))
                  .CopyTree(CRegKeyPath(HKEY_CURRENT_USER, key("AbsentCopy"))),
              -1);
    MachineFolder machine(unwritableFolder());
    EXPECT_EQ(source.CopyTree(CRegKeyPath(HKEY_LOCAL_MACHINE, key("Denied"))), -1);
}

TEST(RegistryUtils, CopyUnder)
{
    const CRegKeyPath source(HKEY_CURRENT_USER, key("Under\\Branch"));
    buildTree(source);
    const CRegKeyPath parent(HKEY_CURRENT_USER, key("UnderTarget"));
    ASSERT_EQ(source.CopyUnder(parent), 0);
    EXPECT_TRUE(CRegKeyPath(HKEY_CURRENT_USER, key("UnderTarget\\Branch\\A\\x\\deep")).Exists());
    EXPECT_EQ(CRegKeyPath(HKEY_CURRENT_USER, QString()).CopyUnder(parent), 1);
}

TEST(RegistryUtils, DeleteRefusesAWholeRoot)
{
    ASSERT_TRUE(
        SetRegString(HKEY_CURRENT_USER, key("Survivor"), QStringLiteral("v"), QStringLiteral("x")));
    CRegKeyPath blank(HKEY_CURRENT_USER, QString());
    EXPECT_EQ(blank.Delete(), ERROR_INVALID_PARAMETER);
    CRegKeyPath slashes(HKEY_CURRENT_USER, QStringLiteral("\\\\"));
    EXPECT_EQ(slashes.Delete(), ERROR_INVALID_PARAMETER);
    EXPECT_TRUE(CRegKeyPath(HKEY_CURRENT_USER, key("Survivor")).Exists());
}
