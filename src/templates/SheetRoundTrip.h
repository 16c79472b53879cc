#pragma once

#include "platform/api/SheetCarrier.h"

#include <QDateTime>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QTemporaryDir;

namespace tessara {
class TNativeHost;
}

namespace tessara::templates {

class TOpenOfficeCalc;

/// An edit of a book in the user's spreadsheet program. The book is written to a folder of this
/// edit's own, the program opens it in its own window, and a notice covers the page meanwhile,
/// offering to finish. The program may hand the file to one already running and end at once, so
/// only the user's "Завершить" ends the edit; the file is read back then.
///
/// An edit may instead be driven through the office's automation, where it can be reached: the
/// office then shows the book in a frame inside the page, above the notice, or in a window of the
/// page's size where it cannot draw into ours (the status line says so once); ending the edit has
/// it store and close the book, so that the user need not save it there.
class TSheetRoundTrip : public QWidget {
public:
    /// Writes the book into the file named.
    using TWriter = std::function<void(const QString& fileName)>;
    /// Takes the book back from the file named; what it raises keeps the file and is told with
    /// the file's place.
    using TReader = std::function<void(const QString& fileName)>;

    /// `takeBack` receives the book as the user saved it; what it raises keeps the file and is
    /// told with the file's place. With `automation`, the office's automation drives the edit
    /// wherever it is found.
    TSheetRoundTrip(QWidget& page, std::function<void(const Ref<IXLSContainer>&)> takeBack,
                    bool automation = false);
    /// With `automation`, the office's automation drives the edit wherever it is found.
    TSheetRoundTrip(QWidget& page, TReader readBack, bool automation);
    ~TSheetRoundTrip() override;

    /// Writes the book and starts the program. Raises, leaving nothing behind, when it cannot.
    void Start(const Ref<IXLSContainer>& book, const QString& notice,
               const QString& automatedNotice = {});
    /// `notice` tells what to do in the user's program, `automatedNotice` what to do while the
    /// office shows the book; "%1" in either stands for the program's name. Raises, leaving nothing
    /// behind, when neither can take the book, and when the office cannot load it.
    void Start(const TWriter& write, const QString& notice, const QString& automatedNotice = {});
    bool Running() const { return m_folder != nullptr; }
    /// Whether the office's automation drives the running edit.
    bool Automated() const { return m_calc != nullptr; }
    TOpenOfficeCalc* Calc() const { return m_calc.get(); }
    const QString& FileName() const { return m_fileName; }
    /// Ends a running edit: with `ask` and a Yes to the question the book is read back, else it
    /// is dropped. The folder goes unless reading back failed.
    void Finish(bool ask);
    /// Reads the book back without a question. An edit driven through the automation ends; one in
    /// the user's program goes on when `keepProgram`, to be read back again later.
    void Accept(bool keepProgram);
    /// Gives the office's window the page's size, or its frame inside the page the room it has.
    void ResizeCalcFrame();
    /// Holds the office's frame while it shows inside the page; null until it first does.
    TNativeHost* Frame() const { return m_frame; }

    /// Called whenever an edit has ended.
    std::function<void()> onFinished;
    /// Whether "Завершить" asks before it reads the book back.
    bool askOnFinish = true;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    /// Loads the file into the office, inside the page where it can be. Raises, hiding the
    /// notice, when it cannot.
    void OpenInOffice(TOpenOfficeCalc& calc, const QString& fileName);
    /// Whether the office's window has come into the frame's holder.
    bool WaitForOfficeWindow() const;
    void MakeFrame();
    void ShowFrame(bool on);
    void TellSeparateWindow();
    void Cover();
    void Clear(bool keepFile);
    QRect Bounds() const;
    /// The name of the program that has the book: the office while its automation drives the
    /// edit, else the user's spreadsheet program.
    QString ProgramName() const;
    /// The office stores and closes the book; its driver goes. False when nothing was stored, the
    /// user having closed the book in the office first.
    bool EndAutomation(bool store);

    QWidget& m_page;
    TReader m_readBack;
    bool m_automation = false;
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<TOpenOfficeCalc> m_calc;
    QString m_fileName;
    /// The size and time of the file as this edit wrote it.
    std::pair<qint64, QDateTime> m_written;
    QLabel* m_text;
    /// Holds the office's frame while it shows inside the page.
    TNativeHost* m_frame = nullptr;
    bool m_toldSeparate = false;
};

} // namespace tessara::templates
