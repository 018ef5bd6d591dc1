#pragma once
// SAWrap::Utils::StagingAreaBlankAdderBase: adds a blank staging-area item that holds a given
// person (a new person of the project's scenario when none is given), as the last child of an
// item (StagingAreaItemBlankAdder) or the last top item of a hierarchy
// (StagingAreaRootBlankAdder). What it made is deleted again when the item could not take the
// person; a person that was given is left as it was.

#include "Smorvale/Model/XChRecord.h"
#include "Smorvale/Model/XChStagingAreaItem.h"

namespace kvx {

class XChHierarchy;
class XProject;

namespace SAWrap::Utils {

class StagingAreaBlankAdderBase
{
public:
    /// `destination` receives the new item (the adder's own pointer when null).
    StagingAreaBlankAdderBase(XChPerson *person, XPtr<XChStagingAreaItem> *destination);
    virtual ~StagingAreaBlankAdderBase() = default;

    /// Adds the item; whether it holds the person.
    bool Add();

protected:
    virtual XProject *PlaceProject() = 0;
    virtual bool CreateBlank(XPtr<XChStagingAreaItem> *out) = 0;

private:
    XPtr<XChStagingAreaItem> m_own;
    XPtr<XChStagingAreaItem> *m_destination;
    XPtr<XChPerson> m_person;
};

class StagingAreaItemBlankAdder final : public StagingAreaBlankAdderBase
{
public:
    StagingAreaItemBlankAdder(XChStagingAreaItem *parent, XChPerson *person,
                              XPtr<XChStagingAreaItem> *destination = nullptr);

protected:
    XProject *PlaceProject() override;
    bool CreateBlank(XPtr<XChStagingAreaItem> *out) override;

private:
    XPtr<XChStagingAreaItem> m_parent;
};

class StagingAreaRootBlankAdder final : public StagingAreaBlankAdderBase
{
public:
    StagingAreaRootBlankAdder(XChHierarchy *hierarchy, XChPerson *person,
                              XPtr<XChStagingAreaItem> *destination = nullptr);

protected:
    XProject *PlaceProject() override;
    bool CreateBlank(XPtr<XChStagingAreaItem> *out) override;

private:
    XChHierarchy *m_hierarchy;
};

} // namespace SAWrap::Utils
} // namespace kvx
