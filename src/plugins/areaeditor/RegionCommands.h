#pragma once

#include <QStringList>

#include <functional>
#include <optional>

namespace tessara::areaeditor {

class TfrmInterfaceFrame;

/// The commands of the frame's tool bar that change the complect's structure: groups, variants
/// and regions are added, copied, renamed, moved and deleted in the host registry, and the tree
/// follows. A change that writes several nodes runs in one registry transaction.
class TRegionCommands {
public:
    explicit TRegionCommands(TfrmInterfaceFrame& frame) : m_frame(frame) {}

    void AddGroup();
    /// Adds a variant with the criteria picked for it.
    void AddVariant();
    /// Adds the region to every variant of the group that lacks it.
    void AddRegion();
    void DeleteNode();
    void CopyVariant();
    void RenameNode();
    /// Swaps the variant with its neighbour in the order of their numbers.
    void MoveVariant(bool up);
    void EditCriteria();

private:
    /// Asks for a node name until it is valid and not taken, `ownName` excepted.
    std::optional<QString> AskName(const QString& caption, const QString& prompt,
                                   const QString& initial, const QStringList& taken,
                                   const QString& duplicate, const QString& ownName = {});
    void Change(const std::function<void()>& change);

    TfrmInterfaceFrame& m_frame;
};

} // namespace tessara::areaeditor
