#include "platform/core/Keyword.h"

#include "platform/core/Installation.h"
#include "platform/core/SharedIni.h"
#include "platform/core/Text.h"

#include <QPasswordDigestor>

namespace tessara {

// The value is "pbkdf2-sha256:<rounds>:<salt>:<hash>", the last two in hexadecimal.
bool IsUnlockKeyword(const QString& setting, const QString& entry) {
    constexpr int hashSize = 32;
    const TIniFile installed = LoadIniOrEmpty(DataFolder() + u"/Tessara.ini"_s);
    const QByteArrayList parts = installed.ReadString(u"Keywords", setting).toLatin1().split(':');
    if (parts.size() != 4 || parts[0] != "pbkdf2-sha256" || parts[1].toInt() <= 0)
        return false;
    const QByteArray hash = QPasswordDigestor::deriveKeyPbkdf2(
        QCryptographicHash::Sha256, entry.toUpper().toUtf8(), QByteArray::fromHex(parts[2]),
        parts[1].toInt(), hashSize);
    return hash.size() == hashSize && hash == QByteArray::fromHex(parts[3]);
}

} // namespace tessara
