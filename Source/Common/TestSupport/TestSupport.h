#pragma once
// Helpers shared by the test programs of every library.

#include <QtCore/QString>

#include <functional>

namespace zt::test {

/// The temporary folder this test program runs in; every per-user and machine-wide
/// setting (XDG folders, the machine settings folder) points below it.
QString sandboxFolder();

/// A fresh, empty folder below the sandbox, unique for each call.
QString makeTempFolder(const QString &hint = QStringLiteral("t"));

/// Writes bytes to a file (creating folders on the way); false on failure.
bool writeFile(const QString &path, const QByteArray &bytes);

/// The whole content of a file, or an empty array.
QByteArray readFile(const QString &path);

/// Whether the written seeds of the fuzz harnesses are being made again
/// (ZT_REMAKE_WRITTEN_SEEDS set): their tests then write what the writers make instead of
/// comparing it with the kept seed.
bool remakingWrittenSeeds();

/// What a written-seed test says when the kept seed differs from what the writer makes.
inline constexpr const char *writtenSeedDiffers =
    "the kept seed is no longer what the writer writes: remake the written seeds "
    "(ZT_REMAKE_WRITTEN_SEEDS=1)";

/// Handles this thread's events until `done` holds or `ms` milliseconds pass; whether it held.
bool pumpEventsUntil(const std::function<bool()> &done, int ms = 5000);

/// Sets an environment variable for the life of the object, then restores what it was.
class ScopedEnv
{
public:
    ScopedEnv(const char *name, const QByteArray &value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;

private:
    const char *m_name;
    QByteArray m_saved;
    bool m_wasSet;
};

} // namespace zt::test
