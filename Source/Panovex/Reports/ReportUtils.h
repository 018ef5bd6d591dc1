#pragma once
// ReportUtils: the project's predefined reports kept in step with the application's
// predefined-report cache, and the report name a definition file's name gives.

#include <QtCore/QString>

namespace kvx {
class XProject;
}

class ReportUtils
{
public:
    /// One escape of a definition file's name: the character after a '-' and what it stands
    /// for.
    struct ChMap
    {
        char16_t code;
        char16_t replacement;
    };
    static const ChMap chmap[2];

    /// Brings `project`'s predefined reports in step with the cache of its application, each
    /// change one command inside one step of the project's edit session: with `showAll` every
    /// report is shown first; reports whose name the cache lacks are removed; each name the
    /// project lacks becomes a new report, hidden; a chart whose current report is gone or
    /// hidden shows the first visible report. Without a project, or when the application has
    /// no cache, nothing changes.
    static void UpdateReportsList(kvx::XProject *project, bool showAll);
    /// The report name of a definition file's path: its file part before ".ztxr", escapes
    /// decoded ("-0" a hyphen, "-1" a slash, '-' before any other character dropped), with
    /// "[Zentrel] " in front when `predefined`.
    static QString ConvertFileToReport(const QString &path, bool predefined);
};
