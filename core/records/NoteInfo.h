#pragma once

#include <QMetaType>
#include <QString>

// Note types of NoteInfo::type.
enum NoteType : int { ntBoard = 1, ntPicture = 2, ntPdf = 3 };

// One note (page) of the project, the note-list element NoteInfo.
struct NoteInfo {
    QString name;            // board name, template name or document name
    QString create_data;     // creation stamp, the note's unique key
    QString path;            // the page's source
    QString list_key;        // caption of the page-list entry
    QString curr_image_path; // page picture: creation stamp + ".jpg"
    qint32 type = 0;         // NoteType
    qint32 page_option = 0;
    qint32 width = 0;
    qint32 height = 0;
    quint8 image_saved = 0;
    quint8 isInvert = 0;
    quint8 isInvertOnImport = 0; // set and cleared with isInvert by import and reading
    quint8 isGrayScaleInvert = 0;
    qint32 page_batch = 0;
    qint32 page = 0;       // PDF page number; -1 for board and picture pages
    QString page_pdf_path; // prepared one-page PDF, empty until prepared
};

Q_DECLARE_METATYPE(NoteInfo)
