#pragma once

#include <QString>

/// The questions that the template editors ask before they write a file.
namespace tessara::templates {

/// "Сохранить изменения в шаблоне?"
inline const QString SaveChangesQuestion = QStringLiteral("Сохранить изменения в шаблоне?");

/// Before writing over an existing file: false when the user would rather not replace it.
bool ConfirmReplace(const QString& fileName);
/// How the read-only question runs on after its line break: most editors put a blank before
/// "Хотите", LiveEdit none.
enum class ReadOnlyWording { Spaced, Joined };

/// Before writing over a read-only file: asks whether to allow writing when `ask` is set, and
/// then makes the file writable. False, changing nothing, when the user said No.
bool AllowWritingReadOnly(const QString& fileName, bool ask,
                          ReadOnlyWording wording = ReadOnlyWording::Spaced);

} // namespace tessara::templates
