#pragma once

namespace tessara::debugger {

class TfmUlxDebugger;

/// The commands of the "Файл" menu on the active program: saving through the host or to a file,
/// loading from a file, the XML export, a new or another program, its properties, and the unlock
/// of a read-only program.
class TFileCommands {
public:
    explicit TFileCommands(TfmUlxDebugger& window);

    /// Asks the host to save the active program.
    void Save();
    /// Writes the active program to a chosen file; once the host is lost that counts as saved.
    void SaveToFile();
    /// Replaces the active program's text by a chosen file's, unless it is read-only.
    void LoadFromFile();
    void ExportXml();
    void New();
    void Open();
    void ShowProperties();
    /// Asks for the keyword that makes the active read-only program writable.
    void Unlock();
    /// Offers to save each modified program to a file, tab by tab; false once the user cancels
    /// or a save does not happen.
    bool SaveModifiedToFiles();
    void Refresh();

private:
    TfmUlxDebugger& m_window;
};

} // namespace tessara::debugger
