#pragma once
// CPersonEdit: the application's answer to the persons palette and the directory grid
// (IPersonEdit). A change of a person runs on the chart model of the person's document; a
// deletion runs on the active chart after the user's yes. Under change tracking, a project in
// which any scenario draws its persons in more than one chart warns that the deletion affects
// every chart (every scenario is looked at, not only the last one) and deletes only after OK.

#include "Panovex/Panels/IPersonEdit.h"

namespace kvx {

class CZTModel;
class IChartModelFinder;
class XProject;

class CPersonEdit final : public IPersonEdit
{
public:
    explicit CPersonEdit(IChartModelFinder &models)
        : m_models(models)
    {}

    bool ChangePerson(XChPerson *person, int fieldId, const XVariant &value) override;
    bool DeletePersons(const std::vector<XChPerson *> &persons, void *controller,
                       bool orphans) override;
    /// The picture dialog of the person's document's chart model, then the chosen picture
    /// set as the person's value in one step "Change person".
    bool ChoosePicture(XChPerson *person, int fieldId, QWidget *parent) override;

    /// Whether `project` tracks its changes and any of its scenarios has more than one chart.
    static bool ChangeReachesSeveralCharts(XProject *project);

private:
    IChartModelFinder &m_models;
};

} // namespace kvx
