// The project's file information: protection, version, people, preview and summary texts.

#include "Corvalin/Project/FileInfoSource.h"

#include "Corvalin/Model/Author.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Project/FileHierarchy.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectImpl_p.h"
#include "Corvalin/Project/TemplatePreview.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "Smorvale/Model/IteratedObjects.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XVariant.h"

#include <vector>

namespace kvx {

namespace {

// The parameter that keeps a stored password.
constexpr int passwordParameter = 1180;

// A stored password as text: a byte block that starts with FF FE is UTF-16, any other block
// 8-bit text; other kinds give no text.
QString passwordText(const XVariant &stored)
{
    if (stored.GetKind() != xvBytes || stored.GetBytesLength() == 0)
        return {};
    const auto *bytes = stored.GetBytes();
    const std::uint32_t length = stored.GetBytesLength();
    if (length >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
        QString text;
        for (std::uint32_t i = 2; i + 1 < length; i += 2)
            text.append(QChar(char16_t(bytes[i] | bytes[i + 1] << 8)));
        return text;
    }
    return QString::fromLatin1(reinterpret_cast<const char *>(bytes), int(length));
}

// The preview: a square of 176 pixels drawn into a working buffer of 64 KiB.
constexpr int previewPixels = 176;
constexpr std::size_t previewBufferSize = 0x10000;

bool isTemplateFileType(int fileType)
{
    return fileType > 0 && fileType % 4 == 2;
}

} // namespace

void CFileInfoSource::makePreview()
{
    // The drawing may use all but the last byte of its working buffer.
    std::vector<unsigned char> buffer(previewBufferSize);
    long length = previewBufferSize - 1;
    int width = previewPixels;
    int height = previewPixels;
    int type = 0;
    try {
        XBacking *backing = m_impl.holderServices.GetBacking();
        XObj *subject = nullptr;
        XPtr<XObj> found;
        const int templateType = m_project.VersionInfo().TemplateType();
        if (templateType == 1 || m_impl.version.EffectiveTemplateType() == 3) {
            if (m_project.FindChild(ciBoxDesign, 0, &found))
                subject = found.Get();
        } else if (templateType == 2) {
            type = kvxutils::BuildTemplatePreview(&m_project, buffer.data(), length, width, height,
                                                  false);
        } else if (CDataUnknown *own = m_impl.document.OwnSubChart()) {
            subject = static_cast<XObject *>(own);
        }
        if (subject && backing)
            type = backing->GetPreview(buffer.data(), length, width, height, subject);
    } catch (...) {
        type = 0; // a drawing that did not end makes no preview
    }
    // Only a drawing that stayed inside the buffer and has a size becomes the preview.
    if (type == 0 || length <= 0 || length > long(buffer.size()) || width <= 0 || height <= 0)
        return;
    XPtr<CPreviewImage> image;
    image.Assign(new CPreviewImage(
        type, QByteArray(reinterpret_cast<const char *>(buffer.data()), int(length))));
    m_preview.picture = XPtr<XObj>(static_cast<XObj *>(image.Get()));
    m_preview.width = width;
    m_preview.height = height;
}

void CFileInfoSource::fillAuthor(const CFileHierarchy &file, CAuthorRecord &record)
{
    XPtr<XIterator> authors;
    m_project.GetChildren(ciAuthor, &authors);
    CAuthor *last = nullptr;
    for (const XPtr<XObj> &each : IteratedObjects(authors.Get())) {
        if (auto *author = ExactCast<CAuthor>(each.Get()))
            last = author;
    }
    if (last) {
        record.date1 = last->GetDate();
        record.name = QString::fromUtf16(last->GetName());
        record.email = QString::fromUtf16(last->GetEmail());
    }
    if (const CAuthorBlock *block = file.CurrentBlock())
        CFileHierarchy::PutBlock(*block, record);
}

void CFileInfoSource::ForgetSavedFile()
{
    m_forgottenKey = CFileHierarchy(m_project).CurrentKey();
}

void CFileInfoSource::GetFileInfo(CProjectFileInfo &info, std::uint32_t request)
{
    info.flags = CProjectFileInfo::fiBasic;
    info.protectionText.clear();
    if (m_protectionText.isEmpty()) {
        XVariant stored;
        m_impl.parameters.GetValue(passwordParameter, 0, stored);
        const QString password = passwordText(stored);
        if (!password.isEmpty())
            info.flags |= password.contains(QChar(13)) ? CProjectFileInfo::fiPasswordWithLines
                                                       : CProjectFileInfo::fiPasswordProtected;
    } else {
        info.flags |= CProjectFileInfo::fiProtectionMask;
        if (request & CProjectFileInfo::frProtectionText)
            info.protectionText = m_protectionText;
    }

    const int fileType = m_project.VersionInfo().FileType();
    const bool isTemplate = isTemplateFileType(fileType);
    info.version =
        isTemplate
            ? static_cast<std::int32_t>(
                  (static_cast<std::uint32_t>(m_project.VersionInfo().TemplateType()) << 16) |
                  (static_cast<std::uint32_t>(fileType) & 0xFFFF))
            : fileType;

    if (request & CProjectFileInfo::frProgramVersion)
        info.programVersion = CProjectFileInfo::currentProgramVersion;

    if (request & CProjectFileInfo::frCount) {
        info.count = 0;
        XPtr<XIterator> scenarios;
        m_project.GetChildren(ciScenario, &scenarios);
        XPtr<XObj> element;
        while (!isTemplate && scenarios && scenarios->Next(element)) {
            XPtr<XChScenario> scenario(element.Get());
            XPtr<XIterator> persons;
            if (scenario)
                scenario->GetPersons(&persons);
            if (persons)
                info.count += static_cast<std::int32_t>(persons->Count());
        }
    }

    // The keys name the hierarchy the project works in (-1 without one); the record is the
    // last author's (empty without one), its first part the block that hierarchy keeps from
    // the file or the project it came from, when it keeps one.
    if (request & CProjectFileInfo::frSavedValue) {
        const CFileHierarchy file(m_project);
        info.savedValue = file.CurrentKey();
        info.author.Clear();
        if (m_forgottenKey && *m_forgottenKey == info.savedValue) {
            // The saved file was forgotten while this hierarchy was current.
            info.savedValue = XObject::noKey;
        } else {
            fillAuthor(file, info.author);
        }
    }

    // A protected file shows no preview.
    if (info.flags & CProjectFileInfo::fiProtectionMask) {
        m_preview.Clear();
    } else if (request & CProjectFileInfo::frPreview) {
        if (request & CProjectFileInfo::frFreshPreview)
            m_preview.Clear();
        if (m_preview.IsEmpty())
            makePreview();
    }
    info.preview = m_preview;

    if (request & CProjectFileInfo::frSummaryTexts) {
        XPropAuto<CProjectStyleProp> style(CProjectStyle::mText1 | CProjectStyle::mReportTitle |
                                           CProjectStyle::mText3 | CProjectStyle::mText4 |
                                           CProjectStyle::mText5);
        m_project.GetProp(&style, false);
        const XVariant *texts[] = {&style.m_text1, &style.m_reportTitle, &style.m_text3,
                                   &style.m_text4, &style.m_text5};
        for (int i = 0; i < 5; ++i)
            info.texts[i] = texts[i]->GetKind() == xvText ? texts[i]->GetText() : QString();
    }

    info.productName = m_impl.version.ProductName();
}

} // namespace kvx
