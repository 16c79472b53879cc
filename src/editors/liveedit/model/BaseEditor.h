#pragma once

#include <QString>

namespace tessara::liveedit {

/// The suite's editor program for a base template of this name, by its extension in any letter
/// case; empty for a kind that no editor here opens.
QString BaseEditorProgram(const QString& fileName);

/// Starts the base's own editor on `path`, the path as one argument and no shell. Raises
/// "Ошибка при открытии файла ..." with the reason when the file is missing, its kind has no
/// editor or the program cannot be started.
void OpenBaseInEditor(const QString& path);

} // namespace tessara::liveedit
