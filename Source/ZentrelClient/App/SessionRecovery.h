#pragma once
// CSessionRecovery: what becomes of the modified charts when the desktop session ends (log-off
// or shutdown). A session that lets the program ask asks to save each modified chart as a
// close of the program does, and the user's Cancel holds the session's end. A session that
// cannot wait loses nothing either: each modified chart is written, as it is, to a recovery
// copy beside its file ("<name> (recovered).<ext>"; a chart never saved goes to the
// program's data folder), the chart itself and its file stay as they were, and the copies are
// listed in the profile; the next start tells the user where they are and forgets the list.

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace kvx {

class CZentrelApp;
class CZentrelDoc;

class CSessionRecovery
{
public:
    static constexpr const char *kSection = "Recovered Charts";
    static constexpr const char *kEntryFormat = "File%d";
    /// The most copies the list keeps.
    static constexpr int kMaxEntries = 64;

    explicit CSessionRecovery(CZentrelApp &app)
        : m_app(app)
    {}

    /// The session is ending. `canInteract`: the session lets the program ask (the questions
    /// to save; false when the user cancelled, and the session should not end); otherwise the
    /// recovery copies are written and the answer is true.
    bool CommitData(bool canInteract);
    /// The recovery copies the last session left, as the profile lists them.
    static QStringList RecoveredCopies();
    /// Tells the user about the copies of the last session, once; the copies told.
    QStringList TellRecoveredCopies();
    /// Where the recovery copy of a chart at `chartPath` (empty: never saved, named `title`)
    /// is written.
    static QString RecoveryPath(const QString &chartPath, const QString &title);

private:
    /// Writes the copy of `document`; its path, empty when it could not be written.
    QString WriteCopy(CZentrelDoc &document);

    CZentrelApp &m_app;
};

} // namespace kvx
