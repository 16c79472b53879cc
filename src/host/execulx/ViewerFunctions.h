#pragma once

namespace tessara::ulx {
class TLibrary;
}

namespace tessara::host {

/// The script functions that show objects and make the objects to show: "ПоказатьОбъект",
/// "НовыйНаборДанных", "СоздатьОбъект" and "ДанныеКэша". Showing needs the program's windows;
/// without them it raises an error that the script may catch.
void DeclareViewerFunctions(ulx::TLibrary& library);

} // namespace tessara::host
