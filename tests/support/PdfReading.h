#pragma once

#include <QString>
#include <QStringList>

namespace tessara::test {

/// A PDF file as independent readers see it.
struct TPdfReading {
    /// What qpdf --check says, empty when it finds no fault.
    QString Faults;
    /// The text of every page, as pdftotext reads it.
    QString Text;
    /// The title of the document's information, as pdfinfo reads it.
    QString Title;
    /// The fonts that pdffonts lists, each as its line.
    QStringList Fonts;
    /// Those of them that are not embedded or have no map to their characters.
    QStringList Unreadable;
};

TPdfReading ReadPdf(const QString& fileName);

/// The texts of several scripts that each kind of PDF file must give back as they were printed:
/// Cyrillic, Latin, Greek, ideographs and Korean syllables, and one character that no font shows.
QStringList ScriptSamples();
/// A sample as a file reads it: without the character that no font shows.
QString AsRead(const QString& sample);

/// Expects the file to pass qpdf's check, every font embedded with a map to its characters, each
/// of the script samples in its text and `title` as its title.
void ExpectReadsAsPrinted(const QString& fileName, const QString& title);

} // namespace tessara::test
