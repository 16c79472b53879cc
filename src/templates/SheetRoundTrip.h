#pragma once

#include "platform/api/SheetCarrier.h"

#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QTemporaryDir;

namespace tessara::templates {

/// An edit of a book in the user's spreadsheet program. The book is written to a folder of this
/// edit's own, the program opens it in its own window, and a notice covers the page meanwhile,
/// offering to finish. The program may hand the file to one already running and end at once, so
/// only the user's "Завершить" ends the edit; the file is read back then.
class TSheetRoundTrip : public QWidget {
public:
    /// `takeBack` receives the book as the user saved it; what it raises keeps the file and is
    /// told with the file's place.
    TSheetRoundTrip(QWidget& page, std::function<void(const Ref<IXLSContainer>&)> takeBack);
    ~TSheetRoundTrip() override;

    /// Writes the book and starts the program. Raises, leaving nothing behind, when it cannot.
    void Start(const Ref<IXLSContainer>& book, const QString& notice);
    bool Running() const { return m_folder != nullptr; }
    const QString& FileName() const { return m_fileName; }
    /// Ends a running edit: with `ask` and a Yes to the question the book is read back, else it
    /// is dropped. The folder goes unless reading back failed.
    void Finish(bool ask);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Cover();
    void Clear(bool keepFile);

    QWidget& m_page;
    std::function<void(const Ref<IXLSContainer>&)> m_takeBack;
    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_fileName;
    QLabel* m_text;
};

} // namespace tessara::templates
