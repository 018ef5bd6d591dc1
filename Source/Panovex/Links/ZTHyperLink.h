#pragma once
// CZTHyperLink: a flat push button drawn as a link (blue, underlined, the hand cursor) that
// opens its link, or its text when it has none, through the link opener when clicked.

#include <QtWidgets/QPushButton>

namespace kvx {

class ILinkLauncher;

class CZTHyperLink : public QPushButton
{
    Q_OBJECT

public:
    explicit CZTHyperLink(QWidget *parent = nullptr);
    ~CZTHyperLink() override;

    void SetHyperLink(const QString &link) { m_link = link; }
    QString GetHyperLink() const { return m_link; }
    /// Tests put a recording launcher here; null: the desktop's.
    void SetLinkLauncher(ILinkLauncher *launcher) { m_launcher = launcher; }

    /// Opens `link` through the link opener; the open mode and the flag are not used. True
    /// when it was opened.
    virtual bool OnHyperLinkOpen(const QString &link, int openMode, bool flag);

private:
    QString m_link;
    ILinkLauncher *m_launcher = nullptr;
};

} // namespace kvx
