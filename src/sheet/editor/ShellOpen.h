#pragma once

#include <QStringList>

#include <functional>

class QObject;

namespace tessara::sheet {

/// The shell's open commands: a start with a file hands it to the Editor this user runs already,
/// as "[Open(\"file\")]", on a socket named after the service and the topic "System" that only
/// this user can open.
///
/// True when a running Editor took the file; the start then ends.
bool OfferToRunning(const QString& fileName);
/// Runs the commands of later starts; the listener lives as long as `owner`.
void ListenForOpenCommands(QObject* owner, std::function<void(const QStringList&)> run);

} // namespace tessara::sheet
