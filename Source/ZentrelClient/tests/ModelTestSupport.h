#pragma once
// What the chart model's tests share: an application derived from the shell's base, as the
// main program's is, with an observer that records every step it hears; a chart document over
// the shell's document base whose content is a chart model (its project is the model's, read
// and written through the model's serialisation); and a generated organisation in that model,
// changed through the model's commands as the program's edits change it.

#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/tests/support/OrgFields.h"
#include "Corvalin/tests/support/OrgGenerator.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Panovex/Notify/NotifyElement.h"
#include "Platform/Archive/Archive.h"
#include "Sharvel/App/ZentrelBaseApp.h"
#include "Sharvel/Document/ZentrelDocBase.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XProject.h"
#include "ZentrelClient/Model/ZTCommand.h"
#include "ZentrelClient/Model/ZTModel.h"

#include <memory>
#include <vector>

namespace kvx::test {

class CModelTestApp final : public CZentrelBaseApp
{
public:
    std::vector<IShellDocument *> GetDocuments() const override { return {}; }
    /// The password prompt types `password` (none: the user cancels).
    bool runPswdDialog(IDecryptor *decryptor, EPswdDialogType) override
    {
        ++passwordPrompts;
        return decryptor && !password.isEmpty() && decryptor->TryPassword(password);
    }

    /// Options' automatic-person choice.
    bool GetAppAutoCreatePerson() override { return autoPersons; }
    void SetAppAutoCreatePerson(bool create) override { autoPersons = create; }

    QString password;
    int passwordPrompts = 0;
    bool autoPersons = true;
};

/// Records what every announced step told: its project, update hint and origin.
class CStepListener final : public INotifyElement
{
public:
    struct Heard
    {
        XProject *project;
        int hint;
        std::intptr_t origin;
    };
    explicit CStepListener(XChartApp *app) { Attach(app); }
    ~CStepListener() override { Detach(); }
    void OnItemsChanged(XUpdator *updator) override
    {
        heard.push_back({updator->GetProject(), updator->GetUpdateLevel(),
                         updator->GetStepCode()});
    }
    std::vector<Heard> heard;
};

/// A chart document whose content is a chart model.
class CModelTestDocument final : public CZentrelDocBase
{
public:
    CModelTestDocument()
        : model(this)
    {}
    XProject *GetXProject() override { return model.GetProject(); }
    bool IsModelInPlaceSave() override { return m_inPlace; }
    bool SetModelInPlaceSave(bool inPlace) override
    {
        const bool was = m_inPlace;
        m_inPlace = inPlace;
        return was;
    }
    void Serialize(zt::platform::Archive &archive) override { model.Serialize(archive); }
    /// The protection the next save of a viewer file gives it.
    void SetProtection(int kind, const QString &text, const XVariant &prepared)
    {
        m_nProtectKind = kind;
        m_strProtectPassword = text;
        m_protectData = prepared;
    }
    /// What a Save As of a sub-chart or the selection sets for one save.
    void SetSaveType(int type) { m_nSaveType = ESaveType(type); }

    CZTModel model;

private:
    bool m_inPlace = false;
};

/// A generated organisation of `boxes` boxes made the project of a document's model; with
/// `coManagers`, some of its branches are managed together (the generator's co-manager style).
class COrgModel
{
public:
    explicit COrgModel(CModelTestApp &app, int boxes = 60,
                       COrgGenerator::EShape shape = COrgGenerator::EShape::Organisation,
                       COrgGenerator::EDesign design = COrgGenerator::EDesign::Bare,
                       bool coManagers = false)
    {
        XPtr<CProject> made = CProject::MakeProject(&app);
        made->Attach();
        project = made.Get();
        generator = std::make_unique<COrgGenerator>(*made, boxes);
        generator->SetShape(shape);
        generator->SetDesign(design);
        generator->SetCoManagers(coManagers);
        built = generator->Build() == COrgGenerator::EBuild::Built;
        project->ClearHistory(true, true); // the organisation is where the user starts
        document.model.SetProject(made.Detach()); // the model keeps the reference
    }
    ~COrgModel()
    {
        generator.reset();
        if (project)
            project->ClearHistory(true, true);
    }

    CZTModel &Model() { return document.model; }
    CPosition *Box(int index) const { return generator->Boxes()[std::size_t(index)]; }

    /// The value object of the box's surname (null when it has none).
    XObj *SurnameValue(CPosition *box) const
    {
        XPtr<XChPerson> person;
        if (!box->Record() || !box->Record()->GetPerson(&person) || !person)
            return nullptr;
        auto *own = dynamic_cast<CPerson *>(person.Get());
        const int field = static_cast<int>(
            generator->Fields().Fields()[COrgFields::surnameField]->GetId());
        XPtr<XObj> held;
        if (!own || !own->GetFieldValue(field, &held))
            return nullptr;
        return held.Get(); // the person keeps it
    }
    QString Surname(CPosition *box) const
    {
        auto *value = dynamic_cast<XObject *>(SurnameValue(box));
        XVariant out;
        if (!value || !value->GetValueWatched(out))
            return {};
        return out.GetText();
    }
    /// The box's surname set as the program's edits set it: a command run by the model.
    int SetSurname(CPosition *box, const QString &text, void *origin = nullptr, int hint = 0)
    {
        XVariant value;
        value.SetText(text);
        return Model().ExecuteCommand(CZTCommand(&value, SurnameValue(box), origin, hint));
    }
    /// The main sub-chart of the organisation's first chart.
    XPtr<XChSubChart> FirstSubChart() const
    {
        XPtr<XChSubChart> subChart;
        if (generator->Charts().empty())
            return subChart;
        auto *chart =
            dynamic_cast<XChart *>(static_cast<XDataUnknown *>(generator->Charts().front()));
        if (chart)
            chart->GetChartSubChart(&subChart);
        return subChart;
    }
    long UndoCount() const
    {
        XPtr<XIterator> steps;
        return project->GetUndoSteps(&steps) && steps ? steps->Count() : 0;
    }
    long RedoCount() const
    {
        XPtr<XIterator> steps;
        return project->GetRedoSteps(&steps) && steps ? steps->Count() : 0;
    }

    CModelTestDocument document;
    CProject *project = nullptr;
    std::unique_ptr<COrgGenerator> generator;
    bool built = false;
};

} // namespace kvx::test
