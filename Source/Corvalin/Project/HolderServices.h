#pragma once

// CHolderServices: what the project asks of the application's services (its holder): the
// backing services and their option, the clock, the conversion of the version 5 box layout into
// a version 6 one, and the update of the application's report lists.

#include "Corvalin/CorvalinFwd.h"
#include "Smorvale/Model/XPtr.h"

namespace kvx {

class CProjectImpl;

class CHolderServices final
{
public:
    CHolderServices(CProject &project, CProjectImpl &impl)
        : m_project(project)
        , m_impl(impl)
    {}

    /// The holder's backing services; null without a holder or when it has none.
    XBacking *GetBacking() const;
    /// The holder's answer whether people go with their last position; false without
    /// backing services.
    bool GetBackingOption() const;
    /// The current date and time: the holder's locale clock when it keeps one, else the
    /// system's (CurrentDateTime).
    double Now() const;
    /// The version 5 box layout of id 0 (class -19) into `out`; false and null without one.
    bool GetBoxLayout5(XPtr<kvxls::ILSBoxLayout> *out);
    /// A new version 6 box layout (class 4010, a new id) filled from the version 5 layout by
    /// the holder's backing services, into `out`. False and null, nothing made, without a
    /// version 5 layout or backing services; false when the new layout cannot be made.
    bool GetBoxLayout6(XPtr<kvxl6::ILSBoxLayout> *out);
    /// Once the project's content is complete (after reading): the application's reports
    /// manager, when the holder's application object has one, brings the project's reports up
    /// to date. Nothing happens without an application.
    void UpdateApplicationReports();

private:
    CProject &m_project;
    CProjectImpl &m_impl;
};

} // namespace kvx
