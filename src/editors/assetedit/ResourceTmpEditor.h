#pragma once

#include "templates/CustomPageEditor.h"

namespace tessara::assetedit {

/// The page window of a resource template: the framework's page with the settings of a document
/// kept in a database: its code, table, primary key and joins, its kind, the names of its data
/// sets and the page that it takes its data from.
class TResourceTmpEditor : public templates::TCustomPageEditor {
public:
    explicit TResourceTmpEditor(templates::TCustomContainer& container);

    void FormCreate() override;
    void BuildOptions() override;
    void LoadFromTemplate(templates::TStaticTemplate* page, const QString& name,
                          bool isNew) override;
    QString ItemHint(const TProperty& item) const override;

    /// The document code as the user typed it: blanks count as noughts and the points go; text
    /// that is no number gives 0.
    static int ParseDocumentCode(const QString& text);

private:
    void AddOwnItem(const QString& tab);
    void EditJoins();
    void EditDataSetNames();
    QStringList PageNames() const;
    QString ReadDataPageName() const;
    bool ChooseReadDataPage(int index);
};

} // namespace tessara::assetedit
