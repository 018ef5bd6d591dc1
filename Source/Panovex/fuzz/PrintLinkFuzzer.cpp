// Feeds arbitrary text (UTF-8) as a link a chart file names to the printer of linked
// documents' choice of what may be printed, relative to the system's temporary folder. Checks
// what the print system relies on: a text taken is an existing local regular file without
// execute bits, given by its full path, and never a network path.

#include "Common/FuzzSupport/FuzzCheck.h"
#include "Panovex/Printing/LinkDocumentPrinter.h"
#include "Panovex/Printing/PrintLinks.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QString>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString link = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    (void)kvx::nmPrintLinks::IsPrintableLink(link);
    using kvx::nmPrintLinks::CLinkDocumentPrinter;
    const QString path = CLinkDocumentPrinter::LocalDocument(link, QDir::tempPath());
    if (path.isEmpty())
        return 0;
    const QFileInfo info(path);
    ZT_FUZZ_REQUIRE(info.isAbsolute());
    ZT_FUZZ_REQUIRE(!path.startsWith(QLatin1String("//")));
    ZT_FUZZ_REQUIRE(info.isFile());
    ZT_FUZZ_REQUIRE(!(info.permissions() &
                      (QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther)));
    return 0;
}
