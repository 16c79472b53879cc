#pragma once

class QStackedWidget;
class QWidget;

namespace tessara::templates {
class TSheetRoundTrip;
}

namespace tessara::sheet {

class TSheetTmpEditor;

/// The edit of a template window's sheet in the spreadsheet program: in the office's frame inside
/// the covering panel through its automation where it can be reached, else in the user's
/// spreadsheet program. A notice covers the work panel meanwhile; the sheet comes back as a
/// rearrangement that "Отменить последнее преобразование над листом" undoes.
class TSheetExternal {
public:
    /// `panel` is the covering panel of `cover`, which shows `workPanel` otherwise.
    TSheetExternal(TSheetTmpEditor& window, QStackedWidget& cover, QWidget& workPanel,
                   QWidget& panel);
    ~TSheetExternal();

    bool IsEditing() const;
    /// "Редактировать в Excel".
    void tbExcelClick();
    /// Takes the sheet back, telling a failure and going on. An edit in the user's program goes
    /// on when `keepProgram`; one through the automation ends.
    void EndExternalEditing(bool keepProgram);
    templates::TSheetRoundTrip& RoundTrip() const { return *m_roundTrip; }

private:
    void ReadBack(const QString& fileName);

    TSheetTmpEditor& m_window;
    QStackedWidget& m_cover;
    QWidget& m_workPanel;
    QWidget& m_panel;
    templates::TSheetRoundTrip* m_roundTrip;
};

} // namespace tessara::sheet
