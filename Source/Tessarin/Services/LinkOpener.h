#pragma once
// CLinkOpener: turns a link text into the right action on the desktop, on the calling thread.
// Only these open, through one launcher (the desktop's by default): web addresses ("http:",
// "https:", "ftp:", and "www." taken as "http://"), mail ("mailto:", and a bare address made
// into one) and local documents (LinkDocuments.h). Everything else (another scheme, a
// program, a script, a desktop entry, a folder) answers 0; "zentrel:" links are left to the
// helper. Every operation answers 1 when it acted and 0 when not, silently.
//
// The try-IE and force-IE flags are kept for the callers: on this platform no browser is
// talked to directly (no DDE with a running browser, no window search, no start of a browser
// from its install path); the desktop chooses the program.

#include "Tessarin/Services/LinkProto.h"

#include <QtCore/QString>

namespace kvx {

class ILinkLauncher;
class ILinkOpenerHelper;

class CLinkOpener
{
public:
    /// `launcher` null: the desktop's launcher.
    explicit CLinkOpener(const QString &serviceName, ILinkLauncher *launcher = nullptr);
    virtual ~CLinkOpener();
    CLinkOpener(const CLinkOpener &) = delete;
    CLinkOpener &operator=(const CLinkOpener &) = delete;

    /// The folder relative document links are taken from.
    void SetDefaultDir(const QString &folder);

    /// The main entry: the trimmed link goes to the opener of its kind; a link not opened is
    /// offered to the helper (as the caller gave it), whose answer becomes the result.
    int OpenURL(const QString &link, int tryIE, int forceIE, ILinkOpenerHelper *helper);

    int OpenHttpURL(const QString &link, int tryIE);
    int OpenFtpURL(const QString &link, int unused);
    /// The mail link without its "attach" and "attachment" parameters (in any case, however
    /// written), which some mail programs take as a local file to attach; 0 when the desktop
    /// refused the address.
    int OpenMailtoURL(const QString &link, int unused);
    /// "mailto:" and the address; 0 when the desktop refused it.
    int OpenEmail(const QString &address, int unused);
    int OpenHtmlFile(const QString &link, int tryIE, int forceIE);
    int OpenZtmlFile(const QString &link, int tryIE);
    int OpenQyFile(const QString &link, int tryIE);
    /// Always 0: links into a chart are the helper's.
    int OpenLinkToZTObject(const QString &link);
    /// A link of no other kind: a local document, else 0.
    int OpenSimple(const QString &link);

    /// A web, mail or document link through the desktop's launcher; 0 for a blank link.
    static int OpenInDefaultBrowser(const QString &link, int unused);

protected:
    /// The kind of the link, without regard to case.
    static EnProto GetProto(const QString &link);

private:
    int openWebAddress(const QString &link);
    int openDocument(const QString &link);

    QString m_serviceName;
    QString m_defaultDir;
    ILinkLauncher &m_launcher;
};

} // namespace kvx
