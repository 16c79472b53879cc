#pragma once

namespace tessara {

/// Asks for the installation's AdminKeyword and answers whether administrator editing is granted.
bool AdminUnlockDialog();

} // namespace tessara
