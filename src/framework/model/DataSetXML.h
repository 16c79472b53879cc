#pragma once

#include "framework/model/XMLUtils.h"
#include "platform/data/DataSet.h"

/// A data set as the children of an XML element: FDL with an FD for each field, then RL with an R
/// for each record.
///
/// A field map is a comma text of entries "FieldName=XmlName" or "FieldName". It names the fields
/// that take part; an empty one stands for all fields under their own names.
namespace tessara {

enum TXMLWriteOption {
    xwAllProperties = 1, ///< Also default values and empty texts.
    xwShortProperties = 2,
    xwPropertyAttributes = 8,
    xwValueAttributes = 0x10,
    xwAlwaysSize = 0x20,
};

enum TXMLReadOption {
    xrRebuildFields = 1,
    xrNameFields = 2, ///< Rebuilt fields get the data set's name followed by their own.
};

/// Fields with the names that they have in XML, in the order of writing.
class TXMLNameList {
public:
    TXMLNameList() = default;
    explicit TXMLNameList(const TDataSet& dataSet, const QString& fieldMap = {});

    void Add(const QString& xmlName, TField& field);
    TField* Find(const QString& xmlName) const { return m_byName.value(FoldCase(xmlName)); }
    bool IsEmpty() const { return m_entries.empty(); }
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }

private:
    std::vector<std::pair<QString, TField*>> m_entries;
    QHash<QString, TField*> m_byName;
};

/// Writes `count` records from the current one, or all of them for a negative count. The cursor
/// stays. A null data set writes nothing.
void DataSetToXML(const TDataSet* dataSet, XmlElement element, int options,
                  const QString& fieldMap = {}, int count = -1);
/// Appends the records. XML without records leaves a closed or rebuilt data set closed.
void XMLToDataSet(XmlElement element, TDataSet* dataSet, int options, const QString& fieldMap = {});

/// Writes the FD elements into `list`.
void FieldsToXML(XmlElement list, int options, const TXMLNameList& names);
/// Appends to `list` the R element of the current record.
XmlElement GetRecordXMLValue(XmlElement list, int options, const TXMLNameList& names);
void CreateRecordFromXML(TDataSet& dataSet, XmlElement record, const TXMLNameList& names);
/// Adds the field that an FD element describes, under the name `fieldName`.
TField& XMLToFieldDef(TDataSet& dataSet, XmlElement description, int options,
                      const QString& fieldName);
TField& XMLToField(TDataSet& dataSet, TCustomXMLFiler& filer, int options,
                   const QString& fieldName);
/// Closes the data set and destroys its fields.
void PrepareDataSet(TDataSet& dataSet);

QString FieldToXMLText(const TField& field);
void XMLTextToField(const QString& text, TField& field);

} // namespace tessara
