#pragma once
// CFormatNoticeDlg: the small modal notice about a chart file a newer version wrote: the
// standard warning icon beside an HTML page of ours (ZtHtmlView, no scripts) whose
// placeholders ("<MailTeam>", "<ZentrelSite>", "<ZTVersion>", "<ZTFontSize>",
// "<ZTFontName>") are filled when it loads, and an OK button. Its links open through the
// link opener. The four notices are its kinds.

#include <QtWidgets/QDialog>

class QLabel;

namespace kvx {

class ZtHtmlView;

class CFormatNoticeDlg : public QDialog
{
public:
    enum EKind {
        /// A newer file this build reads, in the ordinary form and the reader host's.
        kWarning,
        kWarningReader,
        /// A file this build cannot read.
        kLost,
        kLostReader,
    };
    static constexpr int kIconId = 13085;
    static constexpr int kHtmlId = 13087;

    /// `creatorVersion` only for the cannot-open kinds.
    CFormatNoticeDlg(EKind kind, QWidget *parent, const QString &creatorVersion = {});
    ~CFormatNoticeDlg() override;

    EKind Kind() const { return m_kind; }
    /// The creator version the page shows; false for the kinds without one.
    virtual bool GetCreatorVersion(QString &version) const;
    ZtHtmlView *HtmlView() const { return m_view; }
    QLabel *IconLabel() const { return m_icon; }

    /// The page of `kind` as loaded, placeholders unfilled; false when it cannot be had.
    static bool LoadHtmlNotice(QString &html, EKind kind);
    /// Fills the placeholders of the kind's row; false, the page untouched, when a part
    /// cannot be made.
    bool FillPlaceholders(QString &html) const;

private:
    EKind m_kind;
    QString m_creatorVersion;
    QLabel *m_icon = nullptr;
    ZtHtmlView *m_view = nullptr;
};

} // namespace kvx
