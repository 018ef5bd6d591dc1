#include "ZentrelClient/App/AboutDlg.h"

#include "Common/UtilityLib/AppDataSettings.h"
#include "ZentrelClient/App/AppLinks.h"
#include "ZentrelClient/Texts/AppCommandTexts.h"

#include <QtCore/QDate>
#include <QtGui/QContextMenuEvent>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace kvx {
namespace {

using namespace nmAppCommandText;

QFrame *etchedLine(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

CAboutTextField::CAboutTextField(const QString &text, QWidget *parent)
    : CSilentEdit(parent)
{
    setText(text);
    setReadOnly(true);
    setCursorPosition(0);
}

std::unique_ptr<QMenu> CAboutTextField::MakeMenu()
{
    auto menu = std::make_unique<QMenu>(this);
    menu->addAction(appCommandString(kMenuUndo))->setEnabled(false);
    menu->addSeparator();
    menu->addAction(appCommandString(kMenuCut))->setEnabled(false);
    QObject::connect(menu->addAction(appCommandString(kMenuCopy)), &QAction::triggered, this,
                     [this] {
                         if (!hasSelectedText())
                             selectAll();
                         copy();
                     });
    menu->addAction(appCommandString(kMenuPaste))->setEnabled(false);
    menu->addAction(appCommandString(kMenuDelete))->setEnabled(false);
    menu->addSeparator();
    QObject::connect(menu->addAction(appCommandString(kMenuSelectAll)), &QAction::triggered, this,
                     [this] {
                         selectAll();
                         setCursorPosition(int(text().size()));
                         setSelection(0, int(text().size()));
                     });
    return menu;
}

void CAboutTextField::contextMenuEvent(QContextMenuEvent *event)
{
    std::unique_ptr<QMenu> menu = MakeMenu();
    menu->exec(event->globalPos());
    event->accept();
}

CAboutDlg::CAboutDlg(QWidget *parent)
    : CZTDialog(kTemplateId, parent)
{
    setWindowTitle(appCommandString(kAboutCaption));
    auto *layout = new QVBoxLayout(this);

    m_pProduct = new QLabel(appCommandString(kProductName), this);
    STextStyle style;
    style.flags = 6;
    style.size = 150;
    style.weight = 700;
    m_pProduct->setFont(DerivedFont(m_pProduct->font(), style));
    layout->addWidget(m_pProduct);
    layout->addWidget(etchedLine(this));

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(appCommandString(kVersionLabel), this), 0, 0);
    m_pVersion =
        new CAboutTextField(QStringLiteral("V11 ") + QStringLiteral(ZT_PRODUCT_VERSION), this);
    grid->addWidget(m_pVersion, 0, 1);
    layout->addLayout(grid);
    m_pNotice = new CAboutTextField(
        appCommandString(kLegalNotice)
            .replace(QStringLiteral("%d"), QString::number(QDate::currentDate().year())),
        this);
    layout->addWidget(m_pNotice);
    layout->addWidget(etchedLine(this));

    layout->addWidget(new QLabel(appCommandString(kVisitLabel), this));
    m_link = zt::GetAppDataSetting(zt::AppDataVisitLink).trimmed();
    if (m_link.isEmpty())
        m_link = QString::fromLatin1(kProductSite);
    QString linkText = zt::GetAppDataSetting(zt::AppDataVisitLinkText).trimmed();
    if (linkText.isEmpty())
        linkText = m_link;
    m_pLink = new QPushButton(linkText, this);
    m_pLink->setFlat(true);
    m_pLink->setToolTip(m_link);
    m_pLink->setStyleSheet(QStringLiteral("text-align: left; color: palette(link);"));
    connect(m_pLink, &QPushButton::clicked, this, [this] { CAppLinks::OpenLink(m_link); });
    layout->addWidget(m_pLink);
    layout->addWidget(etchedLine(this));

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(appCommandString(kOkButton), QDialogButtonBox::AcceptRole);
    m_pLicense = buttons->addButton(appCommandString(kLicenseButton), QDialogButtonBox::ActionRole);
    m_pAcknowledgments =
        buttons->addButton(appCommandString(kAcknowledgmentsButton), QDialogButtonBox::ActionRole);
    m_pSupport = buttons->addButton(appCommandString(kSupportButton), QDialogButtonBox::ActionRole);
    m_pSystemInfo =
        buttons->addButton(appCommandString(kSystemInfoButton), QDialogButtonBox::ActionRole);
    m_pSystemInfo->setEnabled(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_pLicense, &QPushButton::clicked, this,
            [] { OpenLanguagePage(QStringLiteral("License.htm")); });
    connect(m_pAcknowledgments, &QPushButton::clicked, this,
            [] { OpenLanguagePage(QStringLiteral("acknowledgments.htm")); });
    connect(m_pSupport, &QPushButton::clicked, this,
            [] { CAppLinks::OpenWebRequestLink(CAppLinks::rqSupport); });
    layout->addWidget(buttons);
}

CAboutDlg::~CAboutDlg() = default;

QFont CAboutDlg::DerivedFont(const QFont &base, const STextStyle &style)
{
    QFont font = base;
    const unsigned flags = style.flags & 0x3FF;
    if (flags & 8)
        font.setItalic(style.italic);
    if (flags & 4)
        font.setWeight(QFont::Weight(qBound(1, style.weight, 1000)));
    if (flags & 16)
        font.setUnderline(style.underline);
    if ((flags & 1) && !style.face.isEmpty())
        font.setFamily(style.face.left(31));
    if (flags & 2) {
        if (base.pixelSize() > 0)
            font.setPixelSize(qMax(1, base.pixelSize() * style.size / 100));
        else
            font.setPointSizeF(base.pointSizeF() * style.size / 100.0);
    }
    return font;
}

void CAboutDlg::OpenLanguagePage(const QString &page)
{
    const QString path = CAppLinks::LanguagePagePath(page);
    if (!path.isEmpty())
        CAppLinks::OpenLink(path);
}

} // namespace kvx
