#pragma once
// doMFCFilePrint: the print command of any view that is not the chart's (the chart view has
// its own print road). The view names its pages; unless the print is direct, the platform's
// print dialog offers them (through the prompter) with their range and the choice of a file;
// a print to a PDF file without a name asks for one ("Output.pdf"). The pages of the range
// then print in order under the printing dialog, whose Cancel ends the job; the view may end
// it early or lower its last page while it prints. A job that cannot start says "Could not
// start print job.". A file is written whole or not at all: a cancel or an error leaves the
// file that was there before as it was. Copies are the printer's own.

class QPrinter;

namespace kvx {

class IPrintableView;

/// Prints `view` on `printer`; true when every page of the range printed.
bool doMFCFilePrint(IPrintableView &view, QPrinter &printer, bool direct);
/// The same on a printer set up from the application's printer.
bool doMFCFilePrint(IPrintableView &view, bool direct = false);

} // namespace kvx
