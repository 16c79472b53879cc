#pragma once

#include "platform/api/SheetCarrier.h"
#include "platform/com/ComObject.h"
#include "platform/workbook/Workbook.h"

namespace tessara::workbook {

class TXLSContainer : public TAutoObject<IXLSContainer> {
public:
    void Clear() override { m_book = std::make_unique<TWorkbook>(); }
    void OpenFile(const QString& fileName) override;
    void SaveFile(const QString& fileName) override;
    void CloseFile() override { Clear(); }
    void Show(int mode, int flags) override;
    void LoadFromStream(const Ref<IStream>& stream) override;
    void SaveToStream(const Ref<IStream>& stream) override;

    int LastRow() const override;
    int LastCol() const override;
    Variant CellValue(int row, int col) const override;
    void SetCellValue(int row, int col, const Variant& value) override;
    void InsertRowCopy(int row) override;
    void DeleteRow(int row) override;

    int NameCount() const override { return static_cast<int>(m_book->Names().size()); }
    QString NameText(int index) const override { return NameAt(index).name; }
    int NameRow(int index) const override { return NameAt(index).range.top; }
    int NameCol(int index) const override { return NameAt(index).range.left; }
    void DeleteName(int index) override { m_book->DeleteName(NameText(index)); }
    void DefineName(const QString& name, int firstRow, int firstCol, int lastRow,
                    int lastCol) override;

    void AssignCells(const Ref<ICell>& cells) override;

    TWorkbook& Book() override { return *m_book; }

private:
    TSheet& Sheet() const { return m_book->Sheet(1); }
    bool HasDateFormat(TCellPos pos) const;
    const TDefinedName& NameAt(int index) const;

    std::unique_ptr<TWorkbook> m_book = std::make_unique<TWorkbook>();
};

} // namespace tessara::workbook
