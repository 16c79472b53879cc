#pragma once

#include "platform/core/Xml.h"

/// The layout of a grid (options, size and columns) as the children of an XML element.
namespace tessara {

class TCoolGrid;
class TGridColumn;
class TGridColumns;

enum TGridXMLFlag {
    gxReplaceColumns = 1,
    gxNameColumns = 2, ///< Columns get the grid's name followed by their field's.
};

/// A null grid writes nothing.
void SaveGridToXML(const TCoolGrid* grid, XmlElement element);
/// The columns are replaced only when all of the new ones could be read.
void LoadGridFromXML(XmlElement element, TCoolGrid* grid, int flags);

/// Reads the values of the grid itself and sets its row height to 16.
void XMLToGrid(XmlElement element, TCoolGrid* grid);
/// Adds a column for every Column element at any depth; needs `gxReplaceColumns`.
void XMLToGridColumns(XmlElement element, TGridColumns& columns, const QString& namePrefix,
                      int flags);
TGridColumn& CreateFieldFromXML(const QString& namePrefix, TGridColumns& columns,
                                XmlElement element, int flags);
void ClearGridColumns(TCoolGrid& grid);

} // namespace tessara
