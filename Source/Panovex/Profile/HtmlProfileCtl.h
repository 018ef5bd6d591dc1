#pragma once
// CHtmlProfileCtl: an HTML profile shown as a page: the profile's template (a file by its path
// or "file:" address, or a page of the web fetched by http or https) is read as text once per
// profile, cut into bits (HtmlProfileBits.h), and the page is written again from the bits for
// every box shown, its references replaced by the box's values, pictures and links, each
// escaped. Reading lasts until a completion queued on the event loop; a template that cannot
// be read (another scheme, no such file, a failed fetch) leaves the page empty and shows no
// error page. The page runs no script and opens its links only through the link opener; a
// link the opener does not open is told to the message sink.

#include "Panovex/Links/HtmlView.h"
#include "Panovex/Profile/HtmlFieldValue.h"
#include "Panovex/Profile/HtmlProfileBits.h"
#include "Panovex/Profile/IProfileControl.h"
#include "Smorvale/Model/XPtr.h"
#include "Corvalin/Model/XChProfile.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XProject.h"

#include <QtCore/QPointer>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;
class QTemporaryFile;

namespace kvx {

class XChartApp;
class XChPosition;
class XChProfile;
class XProject;

class CHtmlProfileCtl : public ZtHtmlView, public IProfileControl, public IHtmlBitSource
{
public:
    /// The largest template read.
    static constexpr qint64 kMaxTemplateBytes = 4 * 1024 * 1024;

    explicit CHtmlProfileCtl(QWidget *parent = nullptr);
    ~CHtmlProfileCtl() override;

    /// Whether `profile` is an HTML profile (its kind is 1).
    static bool IsHtmlProfile(XChProfile *profile);
    /// The template of an HTML profile; empty for any other.
    static QString TemplateOf(XChProfile *profile);

    // ---- IProfileControl ----
    XChProfile *GetProfile() const override { return m_profile.Get(); }
    XChPosition *GetPosition() const override { return m_position.Get(); }
    XProject *GetProject() const override { return m_project.Get(); }
    XChartApp *GetChartApp() const override { return m_app; }
    /// Shows `profile`: its template is read anew (unless that very template is being read).
    void SetProfile(XChProfile *profile) override;
    /// Shows the box: the page is written again with its values.
    void SetPosition(XChPosition *position) override;
    void SetProject(XProject *project) override { m_project = project; }
    void SetChartApp(XChartApp *app) override { m_app = app; }
    /// Writes the page again with the box's values read anew.
    void Refresh() override;
    bool CanDoCommand(int) const override { return false; }
    bool DoCommand(int) override { return false; }
    QWidget *GetWnd() override { return this; }
    int GetControlType() const override { return ctHtml; }

    // ---- IHtmlBitSource ----
    const CHtmlFieldValue *FindFieldValue(int id) override;
    QString BlankImageAddress() const override { return m_blankAddress; }
    void AllowPictureFile(const QString &path) override { AllowFile(path); }

    /// The page's height and width at the view's size; -1 without a page.
    virtual int GetBrowserHeight() const;
    virtual int GetBrowserWidth() const;

    bool IsLoading() const { return m_loading; }
    /// The references the last reading met, known or not.
    int ReferenceCount() const { return m_references; }
    const HtmlBits &Bits() const { return m_bits; }
    const HtmlNames &Names() const { return m_names; }
    /// How many times a template was read (each reading started).
    int TemplateReadings() const { return m_readings; }
    /// The page last written; empty before one.
    const QString &PageText() const { return m_page; }
    const QString &BlankImagePath() const { return m_blankPath; }
    /// Told each message the user should read (a link that was not opened).
    void SetMessageSink(std::function<void(const QString &)> sink) { m_sink = std::move(sink); }

protected:
    /// Reads `templateText` anew: the bits go, and the reading completes on the event loop.
    void Navigate(const QString &templateText);
    /// The template's text is read: the names are taken from the project, the text is cut
    /// into bits and the page is written.
    virtual void OnNavigateComplete(const QString &text);
    /// The template could not be read: no bits, no page.
    virtual void OnNavigateError();
    /// Writes the page of the box from the bits.
    void WritePage();
    /// Drops the values read for the box shown.
    void ClearValues() { m_values.clear(); }
    void ClearBits() { m_bits.clear(); }
    /// Writes the blank picture file when there is none (any more).
    void PrepareBlankImage();
    /// The box the values are read for (the tooltip's box in a tooltip).
    virtual XChPosition *ValuePosition() const { return m_position.Get(); }
    /// Parses `text` into the bits with the project's names.
    void ParseTemplate(const QString &text);

    bool m_loading = false;
    int m_references = 0;
    /// The template text of the page now read.
    QString m_loadedTemplate;

private:
    void LoadTemplate();
    void RenderProfile();
    void finishFetch(QNetworkReply *reply);
    void completeLater(std::optional<QString> text);

    HtmlBits m_bits;
    HtmlNames m_names;
    std::unique_ptr<QTemporaryFile> m_blank;
    QString m_blankPath;
    QString m_blankAddress;
    XPtr<XChProfile> m_profile;
    XPtr<XChPosition> m_position;
    XPtr<XProject> m_project;
    XChartApp *m_app = nullptr;
    std::map<int, std::optional<CHtmlFieldValue>> m_values;
    QNetworkAccessManager *m_network = nullptr;
    QPointer<QNetworkReply> m_reply;
    std::function<void(const QString &)> m_sink;
    QString m_page;
    int m_readings = 0;
    /// Counts readings, so that the completion of a reading given up is dropped.
    unsigned m_navigation = 0;
};

/// A new HTML profile control inside `parent`, its blank picture written.
CHtmlProfileCtl *CreateHtmlProfileCtl(QWidget *parent);

} // namespace kvx
