#pragma once

#include "platform/api/Registry.h"
#include "platform/core/Xml.h"

#include <memory>

namespace tessara::exchange {
class TRegistryDataExchange;
}

namespace tessara::farregedit {

class TaxRegEdit;

/// A "major.minor" version as major * 65536 + minor; the format that the editor reads is 1.1.
int XmlFormatVersion(const QString& text);
inline constexpr int SupportedXmlVersion = 65537;

/// The registry editor's exchange commands: export and import of registry data as XML or
/// registry files, and the copy of a node's data that pastes into another node. The copy lives
/// here, not on the desktop's clipboard.
class TRegExchange {
public:
    explicit TRegExchange(TaxRegEdit& section);
    ~TRegExchange();

    bool HasCopy() const { return m_clipboard != nullptr; }

    void ImportData();
    void ExportData();
    void CopyNodeData();
    void PasteNodeData();
    /// Imports each file in turn; the first failure stops the rest. The tree is read again in
    /// every case, and a notice tells what came in.
    void ImportFiles(const QStringList& files);

private:
    exchange::TRegistryDataExchange& Exchange();
    /// The values that the file went through; nothing when the user declined it.
    std::optional<int> ImportFile(const QString& file);
    void CopyNode(XmlElement parent, IRegistryNode& node, const QString& path,
                  const QStringList& only, bool recurse);
    void PasteNode(XmlElement element, const QString& path);

    TaxRegEdit& m_section;
    std::unique_ptr<TXmlDocument> m_clipboard;
    std::unique_ptr<exchange::TRegistryDataExchange> m_exchange;
};

} // namespace tessara::farregedit
