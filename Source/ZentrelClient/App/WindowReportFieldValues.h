#pragma once
// The window report's lines of the boxes' field values that a window test asks for by name
// (ZT_WINDOW_REPORT_FIELDS, names apart by commas): "fieldvalue <document> <position id>
// <field name>=<text>" for each box and each field named, the text as a search reads it.
// Nothing without the variable, so the report costs no field reads where no test asks.

class QTextStream;

namespace kvx {

class XChPosition;

void windowReportFieldValues(QTextStream &out, int document, XChPosition *position);

} // namespace kvx
