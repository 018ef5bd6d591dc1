#pragma once
// IPersonEdit: what the persons palette, the profile panel and the directory grid ask of the
// main program for every change of a chart's persons; the panels change no chart themselves.
// The application carries each edit out on the chart model of the document the persons belong
// to, as one undoable step. The panels find the face through the application's service context
// (XChartApp::Services()).

#include <vector>

class QWidget;

namespace kvx {

class XChPerson;
class XVariant;

class IPersonEdit
{
public:
    /// Sets the person's value of field `fieldId` in one step "Change person", in the
    /// document of the person (which need not be the active one); false for a person of no
    /// open document.
    virtual bool ChangePerson(XChPerson *person, int fieldId, const XVariant &value) = 0;
    /// Deletes `persons` of the active chart after the user's yes (the orphans' question when
    /// `orphans`), in one step "Delete person(s)"; under change tracking a project that draws
    /// its persons in more than one chart asks once more. `controller` is the selection's.
    /// False, nothing changed, when the user says no or cancels.
    virtual bool DeletePersons(const std::vector<XChPerson *> &persons, void *controller,
                               bool orphans) = 0;

    /// Lets the user choose a picture file for the person's picture field `fieldId` (the
    /// picture dialog over `parent`) and sets the picture in one step; false, nothing changed,
    /// when the user cancels, the file gives no picture, or the program has no such dialog.
    virtual bool ChoosePicture(XChPerson *person, int fieldId, QWidget *parent)
    {
        (void)person;
        (void)fieldId;
        (void)parent;
        return false;
    }

protected:
    ~IPersonEdit() = default;
};

} // namespace kvx
