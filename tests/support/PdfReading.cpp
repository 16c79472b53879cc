#include "support/PdfReading.h"

#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace tessara::test {

namespace {

/// A character that no font of the machine shows.
constexpr char32_t Unshown = 0x1F44D;

struct TRun {
    int Code = -1;
    QString Output;
};

TRun Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60'000))
        return {-1, program + QStringLiteral(" did not finish")};
    return {process.exitCode(),
            QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError())};
}

} // namespace

TPdfReading ReadPdf(const QString& fileName) {
    TPdfReading reading;
    const TRun check = Run(QStringLiteral("qpdf"), {QStringLiteral("--check"), fileName});
    if (check.Code != 0)
        reading.Faults = check.Output;
    reading.Text = Run(QStringLiteral("pdftotext"), {fileName, QStringLiteral("-")}).Output;
    const QString info = Run(QStringLiteral("pdfinfo"), {fileName}).Output;
    const QRegularExpressionMatch title =
        QRegularExpression(QStringLiteral("^Title: +(.*)$"), QRegularExpression::MultilineOption)
            .match(info);
    reading.Title = title.hasMatch() ? title.captured(1) : QString();
    const QStringList lines =
        Run(QStringLiteral("pdffonts"), {fileName}).Output.split(u'\n', Qt::SkipEmptyParts);
    // Below the heading and its rule: name, type, encoding, then "emb sub uni" and the object.
    for (qsizetype line = 2; line < lines.size(); ++line) {
        reading.Fonts.append(lines[line]);
        const QStringList parts = lines[line].split(u' ', Qt::SkipEmptyParts);
        if (parts.size() < 7 || parts[parts.size() - 5] != u"yes" ||
            parts[parts.size() - 3] != u"yes")
            reading.Unreadable.append(lines[line]);
    }
    return reading;
}

QStringList ScriptSamples() {
    return {QStringLiteral("Счёт № 17 Invoice"), QStringLiteral("Σίγμα Ωμέγα"),
            QStringLiteral("中文 한국어 ") + QString::fromUcs4(&Unshown, 1)};
}

QString AsRead(const QString& sample) {
    QString read = sample;
    read.remove(QString::fromUcs4(&Unshown, 1));
    return read.trimmed();
}

void ExpectReadsAsPrinted(const QString& fileName, const QString& title) {
    const TPdfReading read = ReadPdf(fileName);
    EXPECT_EQ(read.Faults, QString());
    EXPECT_EQ(read.Unreadable, QStringList()) << read.Fonts.join(u'\n').toStdString();
    const QString text = read.Text.simplified();
    for (const QString& sample : ScriptSamples())
        EXPECT_TRUE(text.contains(AsRead(sample))) << read.Text.toStdString();
    EXPECT_EQ(read.Title, title);
}

} // namespace tessara::test
