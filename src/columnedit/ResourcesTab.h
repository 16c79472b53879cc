#pragma once

#include "columnedit/EditorContext.h"
#include "platform/grid/ColumnKinds.h"
#include "platform/grid/CoolGrid.h"
#include "platform/ui/FileDialogs.h"

#include <QMenu>

/// The tab "Редактор ресурсов": texts, layouts, binary data, pictures and tables kept in the
/// page, or links to files. Every change is written back into the page at once.
namespace tessara::columnedit {

namespace ResourceType {
enum : int { Text, Layout, Binary, Picture, Table };
}

class TResourcesTab {
public:
    struct THooks {
        /// Edits a layout; false when cancelled.
        std::function<bool(const Ref<ITableInfoX>& layout)> editLayout;
        /// Edits the entry of a table resource; false when cancelled.
        std::function<bool(TStream& entry, const QString& name)> editTable;
        std::function<void()> modified;
    };

    TResourcesTab(TEditorContext& context, THooks hooks);

    QWidget* Page() const { return m_page; }
    TStaticSet& Set() { return ssResources; }
    QAction* Button(QStringView name) const;

    /// Reads the resources of `page`; null empties and closes the tab.
    void Load(const Ref<IZorProperties>& page);
    /// Writes every resource into the page; without resources the property goes.
    void Save();
    /// Without editing, the resources take no change.
    void SetEditable(bool editable);

    void NewResource();
    void DeleteResource();
    void Rename(const QString& name);
    void SetType(int type);
    /// The stored form of the current row's content: text, column set or stream.
    Variant ResourceValue() const;
    void SetResourceValue(const Variant& value);
    /// Loads a file into the current row as binary data or a picture, or links it.
    void LoadFile(const QString& fileName, bool picture, bool link);
    void SaveToFile(const QString& fileName);
    /// The ellipsis of the value.
    void EditValue();
    /// The thumbnails of the pictures, which `ImageIndex` points into.
    const QList<QIcon>& Thumbnails() const { return m_thumbnails; }
    /// Where the menu of a binary or picture resource opens: under the value cell's button, in
    /// global coordinates.
    QPoint MenuPosition() const;

private:
    void Build();
    void Scrolled();
    void Changed();
    TField& F(const QString& name) const { return ssResources.FieldByName(name); }

    TEditorContext& m_context;
    THooks m_hooks;
    TStaticSet ssResources;
    TCoolGrid* cgResources;
    QMenu* pmResources = nullptr;
    TImageColumn* cgResourcesImage = nullptr;
    QList<QIcon> m_thumbnails;
    QWidget* m_page = nullptr;
    Ref<IZorProperties> m_owner;
    int m_counter = 0;
    bool m_forPicture = false;
    TFileDialog m_openDialog;
    TFileDialog m_saveDialog;
};

} // namespace tessara::columnedit
