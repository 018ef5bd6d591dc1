#include "Panovex/Files/CommonFileDialog.h"

#include "Panovex/Resources/PanovexResources.h"
#include "Panovex/Utilities/AppFolders.h"
#include "Platform/Prompter/Prompter.h"
#include "Platform/StringTable/StringTable.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <vector>

namespace kvx {

namespace {

constexpr unsigned int kTemplateFilterText = 12470;
constexpr unsigned int kTemplateTitleText = 12471;
constexpr int kTemplateBufferLength = 260;

const zt::platform::StringTableRegistration commonFileDialogTexts(
    "Panovex", {{kTemplateFilterText, "Template Files (*.ztxt)|*.ztxt||"},
                {kTemplateTitleText, "Apply Design Template"}});

QString commonFileDialogText(const char16_t *text)
{
    return text ? QString::fromUtf16(text) : QString();
}

/// The folder part of a chosen path or address, with its trailing "/".
QString commonFileDialogFolderOf(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? QString() : path.left(slash + 1);
}

/// Copies `text` into the caller's buffer when it fits with its terminator; otherwise empties
/// the buffer. Answers whether it fitted.
bool commonFileDialogCopy(const QString &text, char16_t *buffer, std::intptr_t length)
{
    if (!buffer || length <= 0)
        return false;
    if (text.size() >= length) {
        buffer[0] = u'\0';
        return false;
    }
    std::copy_n(reinterpret_cast<const char16_t *>(text.utf16()), text.size(), buffer);
    buffer[text.size()] = u'\0';
    return true;
}

/// The main window's pending paint, done before the entry point returns.
void commonFileDialogUpdateMainWindow(QWidget *owner)
{
    QWidget *window = owner ? owner->window() : QApplication::activeWindow();
    if (window && window->isVisible())
        window->repaint();
}

int commonFileDialogRun(tagXOFN &ofn, bool open)
{
    IFileDialogFactory *factory = fileDialogFactory();
    if (!factory)
        return 0;
    const int slot = int(ofn.extraFlags & XOFN_SLOT_MASK);
    for (int attempt = 0; attempt < 2; ++attempt) {
        SFileDialogSpec spec;
        spec.open = open;
        if (!open && (ofn.extraFlags & XOFN_SAVE_TYPE))
            spec.kind = EFileDialogKind::SaveType;
        else if (open && (ofn.extraFlags & (XOFN_PICTURE_A | XOFN_PICTURE_B)))
            spec.kind = EFileDialogKind::Picture;
        spec.defaultExtension = commonFileDialogText(ofn.defExt);
        spec.fileName = commonFileDialogText(ofn.file);
        spec.flags = unsigned(ofn.flags);
        spec.filter = commonFileDialogText(ofn.filter);
        spec.owner = ofn.hwndOwner;
        spec.extraFlags = unsigned(ofn.extraFlags);
        std::unique_ptr<IFileDialog> dialog = factory->CreateFileDialog(spec);
        if (!dialog)
            return 0;
        if (spec.kind == EFileDialogKind::SaveType && ofn.saveOption)
            dialog->SetSaveTypeManager(ofn.saveOption);

        QString initial = commonFileDialogText(ofn.initialDir);
        if (initial.isEmpty() && slot != 0)
            factory->GetRecentPath(slot, initial);
        if (!initial.isEmpty())
            dialog->SetInitialFolder(initial);
        dialog->SetFilterIndex(int(ofn.filterIndex));
        dialog->SetTitle(commonFileDialogText(ofn.title));
        dialog->SetPreview(ofn.preview);
        dialog->SetSubmitTitle(commonFileDialogText(ofn.submitTitle));
        if (ofn.helpId != -1)
            dialog->SetHelpId(int(ofn.helpId));

        if (zt::platform::prompter().RunModal(dialog->Dialog()) == QDialog::Accepted) {
            const QString chosen = dialog->IsUrl() ? dialog->Url() : dialog->PathName();
            int result = 0;
            if (commonFileDialogCopy(chosen, ofn.file, ofn.maxFile)) {
                ofn.fileType = dialog->FileType();
                ofn.saveType = dialog->SaveType();
                if (dialog->CanKeepFolder() && slot != 0)
                    factory->SaveRecentPath(slot, commonFileDialogFolderOf(chosen));
                result = 1;
            }
            commonFileDialogUpdateMainWindow(ofn.hwndOwner);
            return result;
        }
        if (attempt > 0 || dialog->ErrorCode() != FNERR_INVALIDFILENAME)
            break;
        if (ofn.file && ofn.maxFile > 0)
            ofn.file[0] = u'\0';
    }
    commonFileDialogUpdateMainWindow(ofn.hwndOwner);
    return 0;
}

} // namespace

int CommonGetOpenFileName(tagXOFN &ofn)
{
    return commonFileDialogRun(ofn, true);
}

int CommonGetSaveFileName(tagXOFN &ofn)
{
    return commonFileDialogRun(ofn, false);
}

int TemplateBrowse(QWidget *owner, XChartApp *app, QString &path, const QString &title,
                   const QString &filter, std::intptr_t helpId)
{
    IFileDialogFactory *factory = fileDialogFactory();
    std::unique_ptr<IPreview> preview = factory ? factory->CreateChartPreview(app) : nullptr;
    GetMyTemplatesFolder(path, true);
    const std::u16string folder = path.toStdU16String();
    const std::u16string shownTitle =
        (title.isEmpty() ? panovexString(kTemplateTitleText) : title).toStdU16String();
    const std::u16string shownFilter =
        (filter.isEmpty() ? panovexString(kTemplateFilterText) : filter).toStdU16String();
    std::vector<char16_t> buffer(kTemplateBufferLength, u'\0');

    tagXOFN ofn;
    ofn.hwndOwner = owner;
    ofn.flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    ofn.extraFlags = 0x11;
    ofn.initialDir = folder.c_str();
    ofn.title = shownTitle.c_str();
    ofn.filter = shownFilter.c_str();
    ofn.file = buffer.data();
    ofn.maxFile = kTemplateBufferLength;
    ofn.preview = preview.get();
    ofn.helpId = helpId;
    const int result = CommonGetOpenFileName(ofn);
    path = QString::fromUtf16(buffer.data());
    return result;
}

} // namespace kvx
