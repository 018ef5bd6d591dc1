#pragma once
// ViewsTemplateFile: one view of the Views panel, a chart template file (".ztxt") of the user's
// view folder: its path, its name (the file title), its description, its order in the list
// and, for a view being made by "Add New View", the new flag and the chart document it is
// made from. ViewsTemplateFileList holds the entries the panel's list shows and owns them.
//
// Orders: 16 is the place of the list's first row ("Original Layout", no entry), 80 a view
// just made (right after that row), 256 and above the views of a scan of the folder in name
// order. Rows sort by order, equal orders by name without regard to case.

#include <QtCore/QString>

#include <memory>
#include <vector>

namespace kvx {

class CZentrelDocBase;

class ViewsTemplateFile
{
public:
    /// The order of the first row, "Original Layout".
    static constexpr int kOriginalLayoutOrder = 16;
    /// The order of a view made by "Add New View".
    static constexpr int kNewViewOrder = 80;
    /// The order of the first view a scan of the folder finds.
    static constexpr int kFirstScannedOrder = 256;

    ViewsTemplateFile(QString path, QString name, int order);
    virtual ~ViewsTemplateFile();

    const QString &GetPath() const { return m_path; }
    void SetPath(const QString &path) { m_path = path; }
    const QString &GetName() const { return m_name; }
    void SetName(const QString &name) { m_name = name; }
    const QString &GetDescription() const { return m_description; }
    void SetDescription(const QString &text) { m_description = text; }
    int GetOrder() const { return m_order; }
    void SetOrder(int order) { m_order = order; }
    bool IsNew() const { return m_new; }
    void SetNew(bool isNew) { m_new = isNew; }
    /// For a new entry: the document of the chart the view is made from; none otherwise.
    CZentrelDocBase *GetDocument() const { return m_document; }
    void SetDocument(CZentrelDocBase *document) { m_document = document; }

    /// Negative, zero or positive as `a` sorts before, with or after `b`; none stands for the
    /// "Original Layout" row.
    static int Compare(const ViewsTemplateFile *a, const ViewsTemplateFile *b);

private:
    QString m_path;
    QString m_name;
    QString m_description;
    int m_order;
    bool m_new = false;
    CZentrelDocBase *m_document = nullptr;
};

/// The entries one list shows, owned.
using ViewsTemplateFileList = std::vector<std::unique_ptr<ViewsTemplateFile>>;

} // namespace kvx
