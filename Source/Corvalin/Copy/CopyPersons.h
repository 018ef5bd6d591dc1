#pragma once

// CCopyPersons: persons of one scenario copied into a new project, the clipboard form of
// copying persons. The new project holds the scenario (its own fields, no charts of the
// source), the persons with their values, and one chart whose only box shows the first
// person.

#include "Corvalin/Copy/CopyStorage.h"

namespace kvx {

class XChPerson;
class XChPosition;
class XIterator;

class CCopyPersons : public CCopyStorage
{
public:
    explicit CCopyPersons(XObj *sourceProject);
    ~CCopyPersons() override;

    /// Adds a person; a null person, or one of another scenario than the first, fails the copy.
    void AddPerson(XChPerson *person);

    bool BeginObject(int classId, int id, bool nested) override;

private:
    void makeChartFor(CDataUnknown *scenario);

    CDataUnknown *m_scenario = nullptr; ///< the first person's scenario (held by its project)
    XPtr<XChPosition> m_pendingBox;     ///< the box that shows the first person copied
};

/// The persons of `persons` copied into a new project put into `out`: -2 without `out`, 1
/// (and `out` emptied) without a person, else the copy's status.
int CopyPersonsIntoNewProject(XIterator *persons, XPtr<XProject> *out);

} // namespace kvx
