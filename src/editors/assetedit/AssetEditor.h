#pragma once

#include "templates/EditorObject.h"

namespace tessara::assetedit {

/// What a host creates as "FixedEdit.AssetEditor": the editor object of this program.
class TAssetEditor : public templates::TCustomEditorObj {};

} // namespace tessara::assetedit
