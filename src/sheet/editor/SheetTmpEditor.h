#pragma once

#include "platform/api/F1Book.h"
#include "platform/api/ModalTranslation.h"
#include "platform/api/ZorEditor.h"
#include "platform/com/Events.h"
#include "sheet/model/XLSTemplate.h"
#include "templates/ClmCommands.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QStackedWidget;

namespace tessara {
class TAxControl;
class TEditEvents;
class TFormSaver;
class TObjectInspector;
class TStream;
} // namespace tessara

namespace tessara::templates {
class TStaticTemplate;
class TStaticList;
} // namespace tessara::templates

namespace tessara::sheet {

/// An empty static template, for the pages that Editor exports.
std::unique_ptr<templates::TStaticList> NewStaticList();

class TSheetMainForm;
class TSheetCommands;
class TSheetOptions;
class TSheetPreview;
class TSheetExternal;
class TTableTools;

/// The window of one spreadsheet page: the column-set editor above the page's sheet, with the
/// sheet tool bar on the left of the sheet. The sheet is shown in one of two books; the other
/// receives a rearranged sheet and is swapped in, which the user can undo by swapping back.
class TSheetTmpEditor : public QWidget {
public:
    explicit TSheetTmpEditor(TSheetMainForm& main);
    ~TSheetTmpEditor() override;

    TXLSTemplate* Page() const;
    templates::TCustomTemplateList& Templates() const { return *m_list; }
    const Ref<IF1Book>& Book() const { return m_shown; }
    const Ref<IF1Book>& SpareBook() const { return m_spare; }
    const Ref<IZorEditor>& Control() const { return m_control; }
    TSheetMainForm& Main() const { return m_main; }
    TSheetCommands& Commands() const { return *m_commands; }
    TSheetOptions& Options() const { return *m_options; }
    /// Shows the page's values in the settings anew, once they exist.
    void ShowPageValues();
    TSheetPreview& Preview() const { return *m_preview; }
    TSheetExternal& External() const { return *m_external; }
    TTableTools& Tools() const { return *m_tools; }
    /// The settings panel, shown by "Общие настройки".
    QWidget* ParamsPanel() const { return m_paramsPanel; }
    /// The parameters window closed: the panel comes back, hidden.
    void TakeBackParams();

    const QString& FileName() const { return m_fileName; }
    /// A .clm name is kept as empty; the caption is the name, or "Редактор шаблонов".
    void SetFileName(const QString& name);
    void UpdateCaption();
    bool Modified() const { return m_modified; }
    void SetModified(bool value);
    /// The mark, while a page is shown.
    bool IsModified() const;
    bool ColumnsActive() const;
    bool BookHasFocus() const;

    /// Shows `page` (of a package or a host's list) in this window.
    void LoadTemplate(TXLSTemplate& page);
    /// A page file, or a new page from a column-settings file. Raises for a missing file.
    void LoadFile(const QString& name, bool asNew);
    /// Writes the window into its page (and into `target`, when that is another page); answers
    /// the column check's error flags. Leaves the modified mark as it is.
    int StoreToTemplate(TXLSTemplate* target);
    /// False when the user declined a question or the write failed; the mark stays then.
    bool SaveToFile(const QString& name);
    /// Fills a page of a static template from this window's page: its columns and settings, and
    /// the table rows of the sheet as the stub, with formulas turned into scripts.
    void ExportToStatic(templates::TStaticTemplate& page);
    /// "Сохранить как...": false when cancelled or declined.
    bool SaveAs();
    /// The closing question; false when the window is to stay.
    bool CanClose();
    /// Closes without asking.
    void CloseQuietly();
    /// Ctrl+F4 becomes this window's, whatever key the desktop gives its frame's close.
    void TakeCloseKey();

    void EnableControls();
    void DisableControls();
    void FormActivate();

    templates::TClmCommands& Clm() { return m_clm; }
    /// F1: the help topic of what has the focus, the sheet's, the current option's or the
    /// column editor's; the start page while the column set is not active.
    void Help();
    void Refresh();
    void CheckTemplate();
    /// "Перестроить колонки шаблона": the host's column-settings dialog, after which the sheet's
    /// table columns follow the new set.
    void RebuildColumns();

    /// The column editor's display anew: hidden columns, sheet buttons.
    void RebuildDisplay();
    /// The shown and the spare book change places; the column set as it was goes with the book
    /// that becomes the spare one.
    void SwapBooks();
    /// A page without an identifier gets one that no other page of its template has.
    void EnsurePageIdent();
    /// "Отменить последнее преобразование": the other book comes back with the column set that
    /// went with it, so that the sheet and the columns agree.
    void UndoRearrangement();
    void DisconnectBooks();
    void ConnectBooks();
    /// The book changed: the mark is set at once, the column editor refreshed once per turn.
    void BookChanged();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateBooks();
    void CreateColumnControl();
    void ConnectColumnEvents();
    void SetUpNewPage(const QString& clmName);
    /// Warns of table cells whose number format overrides their column's style, and applies the
    /// style.
    void CheckStyles();
    /// The window's state: the inspector's split and the settings panel's width.
    void FormSaverSaveForm(TStream& stream);
    void FormSaverLoadForm(TStream& stream);
    /// Ctrl+F4: the page closes, unless the closing question is on screen.
    void CloseFromKeyboard();

    TSheetMainForm& m_main;
    std::unique_ptr<templates::TCustomTemplateList> m_list;
    Ref<IF1Book> m_shown;
    Ref<IF1Book> m_spare;
    /// The page's column set as it was when the spare book was last shown.
    Ref<ITableInfoX> m_spareTable;
    /// The page's column set as it was loaded, which a save gives back for unedited columns.
    Ref<ITableInfoX> m_readTable;
    TAxControl* m_shownHost = nullptr;
    TAxControl* m_spareHost = nullptr;
    QStackedWidget* m_books = nullptr;
    Ref<IZorEditor> m_control;
    TAxControl* m_controlHost = nullptr;
    Ref<TEditEvents> m_columnSink;
    std::unique_ptr<TEventConnection> m_columnConnection;
    Ref<TEventSink> m_bookSink;
    std::vector<TEventConnection> m_bookConnections;
    std::unique_ptr<TSheetCommands> m_commands;
    std::unique_ptr<TSheetOptions> m_options;
    std::unique_ptr<TSheetPreview> m_preview;
    std::unique_ptr<TSheetExternal> m_external;
    std::unique_ptr<TTableTools> m_tools;
    Ref<IModalTranslation> m_columnsDialog;
    QPointer<QWidget> m_paramsPanel;
    class QSplitter* m_paramsSplitter = nullptr;
    TObjectInspector* m_inspector = nullptr;
    TFormSaver* m_saver = nullptr;
    templates::TClmCommands m_clm;
    QString m_fileName;
    QString m_clmFolder;
    QString m_loadingClm;
    bool m_modified = false;
    bool m_busy = false;
    bool m_refreshPending = false;
    bool m_closing = false;
};

} // namespace tessara::sheet
