#include "Widgora/Profiles/HtmlProfDlg.h"

#include "Panovex/Files/CommonFileDialog.h"
#include "Panovex/Profile/HtmlProfileText.h"
#include "Panovex/TableExport/SaveEncodingMgr.h"
#include "Panovex/Transfer/StdioFileEx.h"
#include "Platform/Prompter/Prompter.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"
#include "Widgora/EditCopies/XProfile.h"
#include "Widgora/Profiles/AdvProfileOptions.h"
#include "Widgora/Profiles/ProfileDlg.h"
#include "Widgora/Texts/ProfileDlgTexts.h"

#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <string>

namespace kvx {

namespace pt = nmProfileDlgText;
namespace zp = zt::platform;

namespace {

constexpr int kPathLength = 260;

bool projectHasFields(XProject *project)
{
    auto *chProject = dynamic_cast<XChProject *>(project);
    XPtr<XIterator> fields;
    if (chProject)
        chProject->GetFieldDefs(&fields);
    if (!fields)
        return false;
    fields->Reset();
    XPtr<XObj> first;
    return fields->Next(first) && first;
}

QString fileAddressOf(const QString &path)
{
    return QStringLiteral("file://") + path;
}

} // namespace

CHtmlProfDlg::CHtmlProfDlg(XProfile *copy, XProject *project, CProfileDlg *owner)
    : m_copy(copy)
    , m_project(project)
    , m_owner(owner)
{}

CHtmlProfDlg::~CHtmlProfDlg() = default;

bool CHtmlProfDlg::CreatePage(QWidget *host)
{
    m_page = MakePageWindow(host, kTemplateId);
    auto *grid = new QGridLayout(m_page);
    grid->setContentsMargins(0, 0, 0, 0);
    auto *line = new QFrame(m_page);
    line->setFrameShape(QFrame::HLine);
    grid->addWidget(line, 0, 0, 1, 2);
    auto *label = new QLabel(pt::profileDlgString(pt::kTemplate), m_page);
    grid->addWidget(label, 1, 0, 1, 2);
    m_edit = new QLineEdit(m_page);
    m_edit->setObjectName(QStringLiteral("edit%1").arg(kTemplateEditId));
    label->setBuddy(m_edit);
    grid->addWidget(m_edit, 2, 0);
    auto button = [this](int id, std::uint32_t text) {
        auto *made = new QPushButton(pt::profileDlgString(text), m_page);
        made->setObjectName(QStringLiteral("button%1").arg(id));
        made->setAutoDefault(false);
        return made;
    };
    m_browse = button(kBrowseId, pt::kBrowse);
    grid->addWidget(m_browse, 2, 1);
    m_saveAs = button(kSaveAsId, pt::kSaveAs);
    grid->addWidget(m_saveAs, 3, 0, Qt::AlignLeft);
    m_advanced = button(kAdvancedId, pt::kAdvanced);
    grid->addWidget(m_advanced, 4, 0, Qt::AlignLeft);
    grid->setRowStretch(5, 1);
    grid->setColumnStretch(0, 1);
    QObject::connect(m_browse, &QPushButton::clicked, m_page, [this] { OnBrowse(); });
    QObject::connect(m_saveAs, &QPushButton::clicked, m_page, [this] { OnSaveAs(); });
    QObject::connect(m_advanced, &QPushButton::clicked, m_page, [this] { OnAdvanced(); });
    QObject::connect(m_edit, &QLineEdit::textChanged, m_page, [this] { UpdateOk(); });
    if (m_copy) {
        m_text = m_copy->m_strHtml;
        m_edit->setText(m_text);
    }
    UpdateOk();
    return true;
}

QPushButton *CHtmlProfDlg::Button(int id) const
{
    switch (id) {
    case kBrowseId:
        return m_browse;
    case kSaveAsId:
        return m_saveAs;
    case kAdvancedId:
        return m_advanced;
    default:
        return nullptr;
    }
}

bool CHtmlProfDlg::CommitPage()
{
    if (!m_copy)
        return false;
    if (m_edit)
        m_text = m_edit->text();
    if (m_text != m_copy->m_strHtml) {
        m_copy->m_strHtml = m_text;
        m_copy->SetModified();
    }
    return true;
}

bool CHtmlProfDlg::ActivatePage()
{
    UpdateOk();
    return true;
}

bool CHtmlProfDlg::GetMinTrackSize(QSize *out) const
{
    return MinTrackSizeOf(m_page, QSize(600, 350), out);
}

void CHtmlProfDlg::UpdateOk()
{
    if (m_edit)
        m_text = m_edit->text();
    if (m_owner)
        m_owner->EnableOk(projectHasFields(m_project.Get()) && !m_text.isEmpty(), XProfile::eHtml);
}

QString CHtmlProfDlg::BrowsePathOf(const QString &text)
{
    const qsizetype scheme = text.indexOf(QLatin1String("://"));
    QString path = scheme >= 0 ? text.mid(scheme + 3) : text;
    return path.left(kPathLength - 1);
}

void CHtmlProfDlg::TakeBrowsed(const QString &path)
{
    if (!m_copy || path.isEmpty())
        return;
    m_copy->m_strHtml = fileAddressOf(path);
    m_copy->SetModified();
    if (m_edit)
        m_edit->setText(m_copy->m_strHtml);
    UpdateOk();
}

void CHtmlProfDlg::OnBrowse()
{
    std::u16string file(kPathLength, u'\0');
    const std::u16string proposed = BrowsePathOf(m_edit ? m_edit->text() : m_text).toStdU16String();
    std::copy(proposed.begin(), proposed.end(), file.begin());
    const std::u16string filter = pt::profileDlgString(pt::kHtmlFilter).toStdU16String();
    const std::u16string title = pt::profileDlgString(pt::kOpenTitle).toStdU16String();
    tagXOFN ofn;
    ofn.hwndOwner = m_page;
    ofn.flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    ofn.title = title.c_str();
    ofn.filter = filter.c_str();
    ofn.defExt = u"html";
    ofn.file = file.data();
    ofn.maxFile = std::intptr_t(file.size());
    ofn.helpId = kHelpId;
    if (CommonGetOpenFileName(ofn))
        TakeBrowsed(QString::fromUtf16(file.c_str()));
}

void CHtmlProfDlg::OnSaveAs()
{
    std::u16string file(kPathLength, u'\0');
    const std::u16string filter = pt::profileDlgString(pt::kHtmlFilter).toStdU16String();
    const std::u16string title = pt::profileDlgString(pt::kSaveAsTitle).toStdU16String();
    TSaveEncodingMgr encodings(true);
    tagXOFN ofn;
    ofn.hwndOwner = m_page;
    ofn.flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY;
    ofn.extraFlags = XOFN_SAVE_TYPE;
    ofn.title = title.c_str();
    ofn.filter = filter.c_str();
    ofn.defExt = u"html";
    ofn.file = file.data();
    ofn.maxFile = std::intptr_t(file.size());
    ofn.helpId = kHelpId;
    ofn.saveOption = &encodings;
    if (CommonGetSaveFileName(ofn))
        SaveTemplateTo(QString::fromUtf16(file.c_str()),
                       ofn.saveType == TSaveEncodingMgr::encodingUnicode);
}

bool CHtmlProfDlg::SaveTemplateTo(const QString &path, bool unicode)
{
    QString text;
    g_fnGenerateHtmlProfileText(m_project.Get(), text);
    bool written = false;
    {
        CStdioFileEx out;
        const unsigned mode = CStdioFileEx::GetOpenMode(
            unicode ? ePEncodingUnicode : ePEncodingAnsi,
            CStdioFileEx::modeCreate | CStdioFileEx::modeWrite | CStdioFileEx::typeText);
        if (!path.isEmpty() && out.Open(path, mode)) {
            try {
                out.WriteString(text);
                out.Close();
                written = true;
            } catch (const CFileException &) {
                written = false;
            }
        }
    }
    if (!written) {
        zp::prompter().Message(m_page, pt::profileDlgString(pt::kCannotCreate, path), QString(),
                               zp::MB_OK, zp::MB_ICONERROR);
        return false;
    }
    if (m_copy)
        m_copy->SetModified();
    m_text = fileAddressOf(path);
    if (m_edit) {
        m_edit->setText(m_text);
        m_edit->setFocus();
    }
    UpdateOk();
    return true;
}

void CHtmlProfDlg::OnAdvanced()
{
    if (!m_copy)
        return;
    CAdvProfileOptions options(m_page, m_copy.Get());
    options.SetEnableOption(CAdvProfileOptions::aoShowGrid, false);
    zp::prompter().RunModal(&options);
}

} // namespace kvx
