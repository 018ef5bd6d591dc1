#pragma once
// CCmnFieldDefList: the edit copies (CCmnFieldDef) of a project's field definitions in the
// project's order, with the fields the editor added after them; it owns its copies. New fields
// take ids -2, -3, ... until the write-back makes them. The list builds the property lists
// that belong to a field schema (the project's defaults of the schema's category), makes names
// unique ("UnnamedField", "UnnamedField1", ...), and puts the copies back into the project's
// order after the editor reordered them. It also keeps what the define-fields grid keeps with
// it: the dotted-line field and setting, two field ids of the chart style and the styles it
// read.

#include "Widgora/FieldDefs/CmnFieldDef.h"

#include <memory>
#include <vector>

namespace kvx {

class XProject;

/// The dialogs' array of copies: pointers into a list, which owns them.
using CCmnFieldDefArray = std::vector<CCmnFieldDef *>;

class CCmnFieldDefList
{
public:
    using Copies = std::vector<std::unique_ptr<CCmnFieldDef>>;
    /// The kind of a name check: a name the user typed, or the name of a new unnamed field.
    enum class ECheckName : int { Typed = 0, Unnamed = 1 };

    /// The copies of `project`'s field definitions (none without a project).
    explicit CCmnFieldDefList(XProject *project);
    virtual ~CCmnFieldDefList();
    CCmnFieldDefList(const CCmnFieldDefList &) = delete;
    CCmnFieldDefList &operator=(const CCmnFieldDefList &) = delete;

    /// Starts over with the copies of `project`'s field definitions.
    void Init(XProject *project);
    XProject *GetXProject() const { return m_project.Get(); }
    /// The id of the next new field: -2, -3, ...
    long GetNextId() { return --m_nNextId; }

    /// The copy of the field with that id; null for none.
    CCmnFieldDef *getFieldDefByID(long id) const;
    CCmnFieldDef *Find(long id) const { return getFieldDefByID(id); }
    virtual bool HasField(long id) const { return getFieldDefByID(id) != nullptr; }
    /// The copy of the field with that name, deleted copies aside; null for none.
    CCmnFieldDef *FindByName(const QString &name) const;
    /// Whether the editor added a field.
    bool HasNewFieldDefs() const;
    bool IsEmpty() const { return m_copies.empty(); }
    Copies &Items() { return m_copies; }
    const Copies &Items() const { return m_copies; }

    /// The copies in the project's order again; the new fields last, in the order they have.
    void restoreFirstOrder();

    /// A new copy of `schema` at the end; an empty name becomes the unnamed field's name, made
    /// unique, and with `numbered` a typed name is made unique too.
    CCmnFieldDef &addNewField(std::int32_t schema, const QString &name, bool numbered,
                              bool hyperlink);
    /// A new copy of `schema` named `name` (as given) at the end.
    CCmnFieldDef &AddNew(const QString &name, std::int32_t schema);

    /// Kind Typed, not numbered: whether no other copy (deleted ones aside) carries `name`.
    /// Kind Unnamed or numbered: `name` (the unnamed field's name for Unnamed) gets the
    /// smallest number no other copy containing it ends with (none for 0); true.
    bool checkUnique(ECheckName kind, QString &name, const CCmnFieldDef *skip,
                     bool numbered) const;

    /// `list` holds the properties of `schema` with the project's defaults.
    void BuildPropList(std::int32_t schema, CStdPropList &list) const;
    /// The format properties of a computed field into `target`: copies of `source`'s (when
    /// given), else the project's defaults of `schema` (a number or money format it holds
    /// stays).
    void BuildFormulaPropList(const CStdPropList *source, CStdPropList &target,
                              std::int32_t schema) const;
    /// `list` adapted to `schema`: kinds it does not have go, missing ones come with defaults.
    void doChangeFormulaGtg(std::int32_t schema, CStdPropList &list) const;
    /// Fills `property` with the project's default for fields of `schema`; false for none.
    bool SchemaDefaults(std::int32_t schema, XProperty &property) const;

    void setNeedNewDottedLine(bool on) { m_bNeedNewDottedLine = on; }
    bool isNeedNewDottedLine() const { return m_bNeedNewDottedLine; }
    long m_nDottedLineFieldId = -1;
    long m_nOldDottedLineFieldId = -1;
    bool m_bDottedLineAutoUpdate = false;
    int m_nDottedLineSetting = 0;
    long m_nChartFieldId1 = -1;
    long m_nChartFieldId2 = -1;
    XPtr<XProperty> m_chartStyle;
    XPtr<XProperty> m_textStyle28;
    XPtr<XProperty> m_style56;

private:
    /// Lets every copy go, the copies' references to one another first.
    void releaseCopies();
    /// A new property of `id` with the defaults of `schema`; null when none can be made.
    XPtr<XProperty> defaultProp(EXProperty id, std::int32_t schema) const;

    Copies m_copies;
    XPtr<XProject> m_project;
    long m_nNextId = -1;
    bool m_bNeedNewDottedLine = false;
};

} // namespace kvx
