#pragma once

#include "platform/data/StaticSet.h"

#include <QDialog>
#include <QIcon>

class QMenu;

namespace tessara {
class TCoolGrid;
}

namespace tessara::templates {

class IMacroTemplate;
class TMacroList;

/// "Макросы для управления шаблонами": the macro buttons as rows of picture, macro file, hint
/// and order. The picture comes from the menu of the viewer's button pictures; the macro file's
/// menu chooses a macro in the macro folder, opens it for editing or runs it.
class TMacroButtonsDlg : public QDialog {
public:
    /// Raises when the viewer is there but gives no pictures.
    TMacroButtonsDlg(QWidget* owner, IMacroTemplate* main);

    /// Loads the rows from `list`; on "&OK" writes them back, in the order of "Порядок", and
    /// answers true.
    bool Execute(TMacroList& list);
    TStaticSet& Rows() { return ssMacros; }
    TCoolGrid& Grid() const { return *cgMacros; }
    QMenu& PictureMenu() const { return *pmPictures; }

    void SetPicture(int index);
    void ChooseMacro();
    void RunCurrent(bool edit);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString CurrentFile() const;

    IMacroTemplate* m_main;
    TStaticSet ssMacros;
    TCoolGrid* cgMacros;
    QMenu* pmPictures;
    QMenu* pmMacro;
    QList<QIcon> m_pictures;
    /// Where the viewer's button pictures start in the picture list.
    int m_firstIndex = 0;
};

} // namespace tessara::templates
