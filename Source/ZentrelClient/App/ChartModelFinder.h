#pragma once
// IChartModelFinder: how the application's panel faces find the chart model an edit runs on:
// the model of the document the active chart view shows, and the model of the open document
// whose project is a given one. CAppChartModels answers for the application's documents.

namespace kvx {

class CZTModel;
class CZentrelApp;
class XProject;

class IChartModelFinder
{
public:
    /// The chart model of the active chart view's document; null without one.
    virtual CZTModel *ActiveModel() = 0;
    /// The chart model of the first open document of `project`; null when none (or null).
    virtual CZTModel *ModelOfProject(XProject *project) = 0;

protected:
    ~IChartModelFinder() = default;
};

class CAppChartModels final : public IChartModelFinder
{
public:
    explicit CAppChartModels(CZentrelApp &app)
        : m_app(app)
    {}
    CZTModel *ActiveModel() override;
    CZTModel *ModelOfProject(XProject *project) override;

private:
    CZentrelApp &m_app;
};

} // namespace kvx
