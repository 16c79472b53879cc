#pragma once

#include "framework/AxControlEx.h"
#include "framework/model/EditEvents.h"
#include "platform/api/ZorEditor.h"
#include "platform/ui/FileDialogs.h"

#include <QListWidget>
#include <QMainWindow>

#include <memory>

/// A stand-in for the host client's page window: it creates the column-set editor by its class
/// identifier, opens and saves a page file, and lists the events that the editor raises.
namespace tessara::host {

class THostWindow : public QMainWindow {
public:
    THostWindow();
    ~THostWindow() override;

    /// Opens the first page of a template file.
    void OpenFile(const QString& path);
    void Save();
    const Ref<IZorEditor>& Editor() const { return m_editor; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Log(const QString& line);
    void ConnectEvents();
    void UpdateTitle();

    TAxControl* m_host = nullptr;
    Ref<IZorEditor> m_editor;
    Ref<TEditEvents> m_sink = MakeRef<TEditEvents>();
    std::unique_ptr<TEventConnection> m_connection;
    Ref<IZorTemplates> m_templates;
    Ref<IZorTemplates> m_baseTemplates;
    QString m_path;
    std::shared_ptr<TFileDialog> m_openDialog;
    bool m_modified = false;
    QListWidget* lbEvents;
};

} // namespace tessara::host
