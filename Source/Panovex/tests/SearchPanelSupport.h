#pragma once
// What the Search panel's tests share: the designed organisation in the application's active
// chart view, the palette made for it, a host whose definition is the engine's own commands,
// a criterion read from its text, and the record of a finished step as the hub hands it.

#include "DirectoryTestSupport.h"

#include "Panovex/Expressions/ExpressionCtrl.h"
#include "Panovex/Panels/ISearchPanelEdit.h"
#include "Panovex/Parsing/ExprParser.h"
#include "Panovex/Search/SearchFrameWnd.h"
#include "Panovex/Search/SearchGrid.h"
#include "Panovex/Search/SearchPanel.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XIterator.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <vector>

namespace kvx::test::search_support {

using namespace directory_support;

/// The host's definition editing: the engine's own commands, the asks recorded.
class CEngineSearchEdit final : public ISearchPanelEdit
{
public:
    bool EditSearchIndex(XProject *, XChIndex *index, bool createDefault) override
    {
        asks.push_back(createDefault);
        if (!createDefault || !index)
            return false;
        for (int field : fields) {
            XPtr<XChIndexItem> item;
            index->AddField(&item, field, nullptr);
        }
        return true;
    }
    std::vector<int> fields;
    std::vector<bool> asks;
};

/// The criterion `text` read over `project`.
inline XPtr<CExpression> readCriterion(XProject *project, const QString &text)
{
    CExprParser parser(false, nullptr, false, true);
    XPtr<CExpression> read = parser.ReadExpression(text, project);
    EXPECT_TRUE(read) << text.toStdString() << ": " << parser.GetLastError().toStdString();
    return read;
}

/// The record of one finished step as the application's hub hands it: the project and the
/// bits of the classes the step reported.
class CStepRecord final : public CObj, public XUpdator
{
public:
    CStepRecord(XProject *project, std::map<int, int> classes)
        : m_project(project)
    {
        m_classFlags = std::move(classes);
    }
    int GetObjectFlags(XObj *) override { return 0; }
    bool GetObjects(int, int, XPtr<XIterator> *out) override
    {
        if (out)
            out->Release();
        return false;
    }
    XProject *GetProject() override { return m_project; }
    bool HasChanges() override { return true; }
    bool GetTypeChanges(std::map<XObj *, const ITypeChange *> &) override { return false; }
    int GetUpdateLevel() override { return 0; }
    int GetStatus() override { return 0; }
    std::intptr_t GetStepCode() override { return 0; }
    Area &GetChangedArea(Area &out) override { return out; }
    void Reset() override {}

private:
    XProject *m_project;
};

struct CSearchBoard
{
    CDirectoryChart chart;
    CEngineSearchEdit edit;
    std::unique_ptr<CSearchFrameWnd> frame;
    CSearchPanel *panel = nullptr;

    explicit CSearchBoard(bool withEdit = true)
    {
        if (!chart.Ready())
            return;
        for (int field : {0, 1, 2})
            edit.fields.push_back(chart.Field(field)->CDataTNamed::GetId());
        if (withEdit)
            chart.app.Services().Register<ISearchPanelEdit>(&edit);
        frame.reset(DoShowSearchPalette(nullptr, &chart.app, nullptr, true));
        frame->resize(420, 640);
        panel = frame->Panel();
    }
    ~CSearchBoard()
    {
        frame.reset();
        chart.app.Services().Unregister<ISearchPanelEdit>(&edit);
    }
    bool Ready() const { return panel != nullptr; }
    CSearchGrid &Grid() const { return *panel->getSearchGrid(); }
    bool Define()
    {
        return panel->OnDefineSearchPanel(false) && panel->isPanelCreated() &&
               panel->getSearchGrid();
    }
    /// Searches `scope` with the empty criterion, or `criterion` (its text form).
    bool Search(int scope, const QString &criterion = {})
    {
        panel->setScope(scope);
        XPtr<CExpression> read;
        if (!criterion.isEmpty())
            read = readCriterion(chart.project.Get(), criterion);
        if (!read) {
            // The rows emptied as the panel's default settings leave them.
            panel->CurrentEditor()->DisableAllControls(true);
            panel->CurrentEditor()->EnableFirstRow();
        }
        panel->CurrentEditor()->setExpression(read.Get(), true);
        return panel->DoSearchResults(true);
    }
    std::set<XChPerson *> Listed() const
    {
        std::set<XChPerson *> listed;
        for (const XPtr<XObj> &result : panel->Results())
            listed.insert(CSearchPanel::PersonOfResult(result.Get()));
        return listed;
    }
};

} // namespace kvx::test::search_support
