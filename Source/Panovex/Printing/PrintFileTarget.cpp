#include "Panovex/Printing/PrintFileTarget.h"

#include "Panovex/Files/CommonFileDialog.h"
#include "Panovex/Grid/PrintingDialog.h"
#include "Platform/Prompter/Prompter.h"
#include "Platform/StringTable/StringTable.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QUuid>
#include <QtPrintSupport/QPrinter>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include <unistd.h>

namespace kvx {

namespace {

const zt::platform::StringTableRegistration printFileTargetTexts(
    "Panovex", {{42500, "The print could not be written to \"%1\" (a folder that does not "
                        "exist or may not be written to, or a full disk). No file was changed."}});

/// Whether `path` holds a whole PDF file on the disk: flushed to it, and ending with the
/// end-of-file mark a PDF file ends with.
bool printFileIsWhole(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 64)
        return false;
    if (::fsync(file.handle()) != 0)
        return false;
    if (!file.seek(file.size() - 32))
        return false;
    return file.read(32).trimmed().endsWith("%%EOF");
}

} // namespace

CPrintFileTarget::CPrintFileTarget(QPrinter &printer, QString target)
    : m_printer(printer)
    , m_target(std::move(target))
{
    if (m_target.isEmpty())
        return;
    const QFileInfo info(m_target);
    m_partial = info.dir().filePath(QStringLiteral(".") + info.fileName() + QStringLiteral(".") +
                                    QUuid::createUuid().toString(QUuid::Id128) +
                                    QStringLiteral(".part"));
    m_printer.setOutputFileName(m_partial);
}

void CPrintFileTarget::Abandon()
{
    if (m_partial.isEmpty())
        return;
    QFile::remove(m_partial);
    m_printer.setOutputFileName(m_target);
}

bool CPrintFileTarget::Finish(bool ok)
{
    if (m_partial.isEmpty())
        return ok;
    if (!ok || !printFileIsWhole(m_partial)) {
        QFile::remove(m_partial);
        ok = false;
    } else if (std::rename(QFile::encodeName(m_partial).constData(),
                           QFile::encodeName(m_target).constData()) != 0) {
        // The rename replaces the former file in one step; when it fails, that file stays.
        QFile::remove(m_partial);
        ok = false;
    }
    m_printer.setOutputFileName(m_target);
    return ok;
}

bool CPrintFileTarget::AskFile(QWidget *owner, QString &path)
{
    std::u16string file(260, u'\0');
    const std::u16string proposed = u"Output.pdf";
    std::copy(proposed.begin(), proposed.end(), file.begin());
    tagXOFN ofn;
    ofn.hwndOwner = owner;
    ofn.flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    ofn.title = u"Print to File";
    ofn.filter = u"PDF Files (*.pdf)|*.pdf|All Files (*.*)|*.*||";
    ofn.defExt = u"pdf";
    ofn.file = file.data();
    ofn.maxFile = std::intptr_t(file.size());
    if (!CommonGetSaveFileName(ofn))
        return false;
    path = QString::fromUtf16(file.c_str());
    return !path.isEmpty();
}

void CPrintFileTarget::ReportWriteFailure(QWidget *owner, const QString &caption) const
{
    const QString text = zt::platform::loadString(QStringLiteral("Panovex"), 42500).arg(m_target);
    zt::platform::prompter().Message(owner, text, caption, zt::platform::MB_OK,
                                     zt::platform::MB_ICONWARNING);
}

void CPrintFileTarget::ShowOn(CZTPrintingDialog &progress) const
{
    progress.SetText(CZTPrintingDialog::idPrinter, m_target.isEmpty()
                                                       ? m_printer.printerName()
                                                       : QFileInfo(m_target).fileName());
    progress.SetText(CZTPrintingDialog::idPort,
                     m_target.isEmpty() ? m_printer.printerName() : m_target.left(260));
}

} // namespace kvx
