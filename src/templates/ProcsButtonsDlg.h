#pragma once

#include "platform/api/ReportValues.h"
#include "templates/ScriptRowsDlg.h"

#include <QIcon>

#include <functional>

class QMenu;

namespace tessara::templates {

/// Fills `menu` with the pictures from `firstIndex` to the last, ten to a submenu captioned with
/// their numbers ("0...9"); an item carries its picture's index as its data, a submenu -1.
/// `onClick` gets the index of the chosen picture. Raises when either object is missing.
void BuildPictureMenu(QMenu* menu, const QList<QIcon>* pictures, int firstIndex,
                      const std::function<void(int)>& onClick);

/// A column of `grid` for the picture index in `field`: the picture and its number from
/// `firstIndex` on, nothing before it; the ellipsis pops `menu` up at the mouse.
TGridColumn& AddPictureColumn(TCoolGrid& grid, const QString& field, const QList<QIcon>& pictures,
                              int firstIndex, QMenu& menu);

/// "Настройка кнопок отчета": the tool bar buttons that a template gives its report, each with a
/// picture of the viewer's button pictures, a hint and a script. A tool bar on the left shows
/// them as the report will.
///
/// The collection holds one entry for each button, "_001", "_002" and so on in button order;
/// each entry is a collection of "Image" (the picture's number), "Hint" and "Script".
class TProcsButtonsDlg : public TScriptRowsDlg {
public:
    explicit TProcsButtonsDlg(QWidget* owner);

    /// Loads the rows from `buttons`; unless `loadOnly`, shows the dialog and on "OK" writes the
    /// rows back in the order of "Порядок" and answers true.
    bool Execute(const Ref<IVariables>& buttons, bool loadOnly);
    /// Compiles the scripts of `buttons`: for each one that fails, "кнопка "hint":error<br>".
    QString CheckScripts(const Ref<IVariables>& buttons);

    /// Where the viewer's button pictures start in the picture list; 0 until it is known.
    int FirstIndex() const { return m_firstIndex; }
    const QList<QIcon>& Pictures() const { return m_pictures; }
    QMenu& PictureMenu() const { return *pmPictures; }
    QToolBar& Preview() const { return *tbPreview; }
    /// The current row's picture, from the picture menu's item of that index.
    void SetPicture(int index);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Load(const Ref<IVariables>& buttons);
    void Store(const Ref<IVariables>& buttons);
    void RebuildPreview();

    QList<QIcon> m_pictures;
    int m_firstIndex = 0;
    QMenu* pmPictures;
    QToolBar* tbPreview;
};

} // namespace tessara::templates
