#pragma once

#include <QDialog>

class QAction;
class QCheckBox;
class QLabel;

namespace tessara {
class TFormSaver;
class TStream;
} // namespace tessara

namespace tessara::cells {

class TTabellsWindow;

/// The user's settings of the program: bars, options, default names, dialog folders, and the
/// window's own state through its form saver.
class TTabellsSettings {
public:
    explicit TTabellsSettings(TTabellsWindow& main);

    QAction* mi_Options;
    QAction* mi_About;

    void LoadSettings();
    void SaveSettings();

    /// The options dialog; answers whether it was confirmed.
    bool OptionsClick();
    void AboutClick();

    void SaveForm(TStream& stream);
    void LoadForm(TStream& stream);

private:
    TTabellsWindow& m_main;
    TFormSaver* fs_Tabells = nullptr;
};

/// "Параметры системы": the five options.
class TOptionsDialog : public QDialog {
public:
    explicit TOptionsDialog(QWidget* parent = nullptr);

    quint32 Value() const;
    void SetValue(quint32 options);

private:
    QList<QCheckBox*> cg_Options;
};

/// "О программе ...".
class TAboutBox : public QDialog {
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    /// Total memory in kilobytes, and the share in use in per cent; zeros when unknown.
    static std::pair<qint64, int> MemoryStatus();
};

} // namespace tessara::cells
