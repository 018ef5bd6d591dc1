#pragma once
// The linked documents of a printed chart: the links that name a document (a link field's
// address on a box, or a drawing's link) are collected once each, offered in a list the user
// may untick, and handed to the document printer while a progress dialog shows which one goes
// out. Before the print dialog opens, HasPrintableLinks says whether a project has any.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <chrono>
#include <vector>

class QWidget;

namespace kvx {

class XChSubChart;
class XProject;

namespace nmPrintLinks {

class ILinkDocumentPrinter;

/// Whether a link text can name a document: not empty, no web, ftp or mail address in lower
/// case ("http:", "https:", "ftp:", "mailto:"), and no text that looks like an e-mail address
/// (one at sign that is neither first nor last).
bool IsPrintableLink(const QString &text);

/// Whether the project has a link field, or a drawing of one of its charts carries a link that
/// IsPrintableLink accepts; false for none.
bool HasPrintableLinks(XProject *project);

/// The distinct printable links of the sub-charts, in the order they are first met: the link
/// fields' addresses of every position of every sub-chart, then the drawings' links of each
/// chart, each chart once.
QStringList CollectLinkTexts(const std::vector<XChSubChart *> &subCharts);

/// What a collection needs: the printer of the documents, the pause before each document and
/// the parent of its dialogs.
struct SPrintLinksRun
{
    ILinkDocumentPrinter *printer = nullptr;
    std::chrono::milliseconds pause{500};
    QWidget *parent = nullptr;
};

/// Collects the links of the printed sub-charts; when there are any, lets the user choose and
/// prints the chosen ones. Nothing for an empty list. Answers the links the user kept (empty
/// when cancelled or none).
QStringList CollectPrintLinks(const std::vector<XChSubChart *> &subCharts,
                              const SPrintLinksRun &run);

} // namespace nmPrintLinks
} // namespace kvx
