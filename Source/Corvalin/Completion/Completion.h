#pragma once

// CObjectCompletion: brings an object that a reader or a full copy filled wholesale into a
// consistent state, repairing what older files carry: field definitions of old file types get
// the flags later versions expect, expression groups and rule items go to the end of their
// lists, and a project drops the parameter older files kept its designated field in and the
// rule sets of fields that are no longer smart, keeps its built-in directories free of picture
// columns and never empty (DirectoryCompletion.h), lists every co-manager box where the
// layout expects it, tells the application it is complete, and hides the reports its project
// style names. Boxes get their groups sided and ordered, and empty group boxes go
// (BoxCompletion.h). Records and scenarios settle their persons (CRecordCompletion). A drawing
// table gets a cell for every place of its grid.
//
// Charts, the change tracking and box-layout roots are completed by the project itself
// (ProjectObjectCopy.cpp); this class does the rest.

namespace kvx {

class CDataUnknown;
class CProjectServices;

class CObjectCompletion
{
public:
    /// Parameter in which older files kept the id of a designated field definition.
    static constexpr int legacyDesignatedParameter = 1199;
    /// The last base file type whose field definitions lack the two later flags.
    static constexpr int lastTypeWithoutFieldFlags = 24;

    explicit CObjectCompletion(CProjectServices &project);

    /// Completes `object` by its class; objects of other classes are left as they are.
    void Complete(CDataUnknown &object);

    /// The first type of the group of four file types `fileType` belongs to.
    static int BaseFileType(int fileType);

private:
    void fieldDef(CDataUnknown &definition);
    void placeLast(CDataUnknown &object);
    void project();
    void legacyDesignatedField();
    void strayFieldRuleSets();
    void tellApplication();
    void hiddenReports();

    CProjectServices &m_project;
};

} // namespace kvx
