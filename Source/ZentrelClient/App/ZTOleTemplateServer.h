#pragma once
// CZTOleTemplateServer: where other programs would embed and link charts. This system has no
// object server (no OLE on the desktop): connecting the template and registering the class
// factories record the class id and register nothing, so no program can ask for an embedded
// chart, and a start for embedding or automation is refused by the application.

#include <QtCore/QString>

namespace kvx {

class CZTDocTemplate;

class CZTOleTemplateServer
{
public:
    /// The class id of the embeddable chart.
    static constexpr const char *kChartClassId = "{F1846B94-7D4B-4451-A35A-23800C29DEE0}";

    /// Keeps the template and the class id; nothing is offered to other programs.
    void ConnectTemplate(const QString &classId, CZTDocTemplate *docTemplate, bool multiInstance);
    /// Registers no class factory; false: nothing is registered.
    bool RegisterAll();
    /// Whether a class factory is registered (never).
    bool IsRegistered() const { return false; }

    QString ClassId() const { return m_classId; }
    CZTDocTemplate *DocTemplate() const { return m_pTemplate; }

private:
    QString m_classId;
    CZTDocTemplate *m_pTemplate = nullptr;
};

} // namespace kvx
