#pragma once

#include "cells/model/CellDocument.h"

namespace tessara::cells {

/// The named documents that a report carries besides the one it prints. A name occurs once,
/// whatever its letter case; the list is kept in order of the names.
class TCellResource {
public:
    TCellResource();
    ~TCellResource();
    Q_DISABLE_COPY_MOVE(TCellResource)

    QStringList Names() const;
    int Count() const { return static_cast<int>(m_items.size()); }
    /// Null when there is no document of that name.
    TCellDocument* Find(const QString& name) const;
    void Clear();

    /// Reads the file into the document of that name, made when there is none. An empty file name
    /// reads nothing; a document that cannot be read raises and stays as it was.
    void LoadResourceDocument(const QString& name, const QString& fileName);
    /// Replaces the list with the documents of a package. A file of another kind raises "Файл
    /// несоответствует формату" and leaves the list alone; damage further on raises, keeping the
    /// documents read before it.
    void LoadResourcePackage(const QString& fileName);
    /// Every document, each with the window 0, 0, 500, 700.
    void SaveResourcePackage(const QString& fileName) const;

private:
    TCellDocument& Take(const QString& name);
    /// Lists the document under that name, in place of one that bears it.
    void Put(const QString& name, std::unique_ptr<TCellDocument> document);
    /// A document that was made for a read that failed.
    void Drop(const TCellDocument* document);

    std::vector<std::pair<QString, std::unique_ptr<TCellDocument>>> m_items;
};

} // namespace tessara::cells
