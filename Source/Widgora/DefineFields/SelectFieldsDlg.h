#pragma once
// CSelectFieldsDlg: "Predefined Fields": the catalogue of ready-made fields (the user's copy
// of "predefinedfields.xml" in the application-data folder), one row per field with its name,
// type and category. Add hands every selected field to the receiver as one batch and keeps
// the dialog open for the next; Close ends it. A catalogue that cannot be read is told once
// and the list stays empty.

#include "Panovex/Dialogs/ZTDialog.h"
#include "Widgora/DefineFields/PredefinedFieldsReader.h"

#include <cstdint>
#include <vector>

class QPushButton;
class QTreeWidget;

namespace kvx {

class CSelectFieldsDlg : public CZTDialog
{
public:
    static constexpr unsigned kTemplateId = 5409;
    static constexpr unsigned kListId = 5211;
    static constexpr int kHelpId = 5;

    /// Takes the fields of one Add.
    class IFieldReciever
    {
    public:
        /// Opens a batch; the token goes back to OnFinishAdd.
        virtual void *OnStartAdd() = 0;
        virtual void AddField(std::int32_t schema, const QString &name, bool hyperlink) = 0;
        virtual void OnFinishAdd(void *token) = 0;

    protected:
        ~IFieldReciever() = default;
    };

    /// Over the user's catalogue; `path` empty reads the catalogue GetFileName names.
    CSelectFieldsDlg(IFieldReciever *receiver, QWidget *parent, const QString &path = {});
    ~CSelectFieldsDlg() override;

    int GetHelpID() const override { return kHelpId; }
    /// "predefinedfields.xml".
    static QString GetFileName();
    /// The user's catalogue: the application-data folder and GetFileName; empty without one.
    static QString GetFilePath();
    /// The type text and the category text of a schema as the list shows them.
    static QString TypeText(std::int32_t schema);
    static QString CategoryText(std::int32_t schema);

    /// Hands the selected fields to the receiver as one batch and clears the selection.
    void AddSelected();
    QTreeWidget *List() const { return m_list; }
    QPushButton *AddButton() const { return m_add; }
    const std::vector<CPredefinedFieldsReader::CPredefinedField> &Fields() const
    {
        return m_fields;
    }

protected:
    void OnInitDialog() override;

private:
    void updateAdd();

    IFieldReciever *m_receiver;
    QString m_path;
    std::vector<CPredefinedFieldsReader::CPredefinedField> m_fields;
    QTreeWidget *m_list = nullptr;
    QPushButton *m_add = nullptr;
    bool m_initialHighlight = false;
};

} // namespace kvx
