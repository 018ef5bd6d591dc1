#include "Panovex/Notices/FormatNoticeDlg.h"

#include "Panovex/Links/HtmlView.h"
#include "Panovex/Notices/NoticeParts.h"

#include <QtCore/QFile>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QVBoxLayout>

namespace kvx {
namespace {

struct NoticeRow
{
    const char *page;
    bool mail;
    bool site;
    bool version;
    int width; // the text area, in pixels
    int height;
};

const NoticeRow &noticeRow(CFormatNoticeDlg::EKind kind)
{
    static const NoticeRow rows[] = {
        {":/notices/Warning.html", true, false, false, 262, 94},
        {":/notices/WarningReader.html", false, true, false, 264, 83},
        {":/notices/Lost.html", true, true, true, 290, 98},
        {":/notices/LostReader.html", false, true, true, 231, 81},
    };
    return rows[int(kind)];
}

} // namespace

CFormatNoticeDlg::CFormatNoticeDlg(EKind kind, QWidget *parent, const QString &creatorVersion)
    : QDialog(parent)
    , m_kind(kind)
    , m_creatorVersion(creatorVersion)
{
    setWindowTitle(QStringLiteral("Zentrel"));
    setModal(true);
    m_icon = new QLabel(this);
    m_icon->setObjectName(QString::number(kIconId));
    const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    m_icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this)
                          .pixmap(side, side));
    m_icon->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_view = new ZtHtmlView(
        this, [this](QString &html, unsigned) { return LoadHtmlNotice(html, m_kind); }, 0,
        [this](QString &html, unsigned) { return FillPlaceholders(html); }, 0);
    m_view->setObjectName(QString::number(kHtmlId));
    const NoticeRow &row = noticeRow(kind);
    m_view->setMinimumSize(row.width, row.height);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto *top = new QHBoxLayout;
    top->addWidget(m_icon, 0, Qt::AlignTop);
    top->addWidget(m_view, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(buttons);
}

CFormatNoticeDlg::~CFormatNoticeDlg() = default;

bool CFormatNoticeDlg::GetCreatorVersion(QString &version) const
{
    if (!noticeRow(m_kind).version)
        return false;
    version = m_creatorVersion;
    return true;
}

bool CFormatNoticeDlg::LoadHtmlNotice(QString &html, EKind kind)
{
    QFile page(QString::fromLatin1(noticeRow(kind).page));
    if (!page.open(QIODevice::ReadOnly))
        return false;
    html = QString::fromUtf8(page.readAll());
    return true;
}

bool CFormatNoticeDlg::FillPlaceholders(QString &html) const
{
    const NoticeRow &row = noticeRow(m_kind);
    QString version;
    if (row.version && !GetCreatorVersion(version))
        return false;
    // Each part is made before anything is replaced, and no part is scanned again.
    struct Part
    {
        QString placeholder;
        QString value;
    };
    std::vector<Part> parts;
    if (row.mail)
        parts.push_back({QStringLiteral("<MailTeam>"), notices::MakeSupportMailLink()});
    if (row.site)
        parts.push_back({QStringLiteral("<ZentrelSite>"), notices::MakeSiteLink()});
    if (row.version)
        parts.push_back({QStringLiteral("<ZTVersion>"), notices::NoticeHtmlSafe(version)});
    parts.push_back({QStringLiteral("<ZTFontSize>"), notices::TitleFontSize()});
    parts.push_back({QStringLiteral("<ZTFontName>"), notices::TitleFontName()});
    QString out;
    out.reserve(html.size() + 256);
    qsizetype i = 0;
    while (i < html.size()) {
        const Part *found = nullptr;
        if (html.at(i) == QLatin1Char('<'))
            for (const Part &part : parts)
                if (QStringView(html).mid(i).startsWith(part.placeholder)) {
                    found = &part;
                    break;
                }
        if (found == nullptr) {
            out += html.at(i++);
            continue;
        }
        out += found->value;
        i += found->placeholder.size();
    }
    html = out;
    return true;
}

} // namespace kvx
