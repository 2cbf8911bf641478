// The office conversion's slots; the conversion is ConversionController's,
// its end DocumentImportRun's.

#include "mainwindow/Note_MainDialog.h"

#include "documents/DocumentImportRun.h"

#include <QDebug>

void Note_MainDialog::ConvertDocumentProgress()
{
    Imports().followConversion();
}

void Note_MainDialog::ThreadConvertPDFFinished()
{
    qDebug() << "ThreadConvertPDFFinished ~~~";
}

void Note_MainDialog::ThreadConvertPDFProgressFinished()
{
    Imports().conversionEnded();
}
