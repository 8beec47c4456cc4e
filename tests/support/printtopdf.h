#pragma once
// Printing to a PDF file in tests: the print command's dialogs answered so
// that the printout lands in the file (the file dialog where no printer is
// installed, else the print dialog), and the pages of the file.
#include "platform/filedialog.h"
#include "platform/printview.h"
#include "testing/modalscript.h"

#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QString>

inline void AnswerPrintToPdf(ModalScript& script, const QString& path)
{
    script.AnswerFileDialog(IDD_FILESAVE, path);
    script.AnswerDialog(IDD_PRINTDLG, [path](QWidget* dialog) {
        QPrinter* printer = static_cast<QPrintDialog*>(dialog)->printer();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path);
        return IDOK;
    });
}

// The pages of a PDF file: its page objects; -1 when it cannot be read.
inline int PdfPages(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return int(QString::fromLatin1(file.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b"))));
}
