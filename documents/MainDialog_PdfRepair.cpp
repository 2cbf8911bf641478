// PDF pages the renderer shows but the editor cannot copy out of their damaged
// file, so they cannot be exported or recorded: the user is told which, once
// per file, and offered the renderer's repaired copy in the file's place.

#include "mainwindow/Note_MainDialog.h"

#include "documents/PdfLibraryBinding.h"
#include "documents/PdfRepair.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>

PdfRepair& Note_MainDialog::PdfRepairs()
{
    if (!m_pdfRepair)
        m_pdfRepair = std::make_shared<PdfRepair>();
    return *m_pdfRepair;
}

void Note_MainDialog::TellUnpreparedPages(const QVector<QPair<QString, int>>& failed)
{
    PdfRepair& repair = PdfRepairs();
    for (const auto& f : failed)
        repair.addFailure(f.first, f.second);
    const PdfRendererApi* renderer = PdfLibraryBinding::process().renderer();
    const PdfEditorApi* editor = PdfLibraryBinding::process().editor();
    const QString messages = QStringLiteral("Messages");
    for (const PdfRepair::Pages& p : repair.takeUntold()) {
        qWarning() << "PDF pages cannot be copied out:" << p.file << p.pages;
        const QString text =
            LangText(messages, 245).arg(QFileInfo(p.file).fileName(), PdfRepair::pageList(p.pages));
        // Only the program's own copy in the work folder is ever replaced.
        if (!repair.canOffer(renderer, editor, p.file, m_settings.paths().m_temp_folder)) {
            QMessageBox::warning(this, QStringLiteral("PDF"), text);
            continue;
        }
        if (QMessageBox::question(this, QStringLiteral("PDF"),
                                  text + QStringLiteral("\n\n") + LangText(messages, 246)) != QMessageBox::Yes)
            continue;
        QPointer<Note_MainDialog> self(this);
        repair.startRepair(renderer, editor, p, [self, messages](const QString&, bool repaired) {
            if (!self)
                return;
            if (!repaired) {
                QMessageBox::warning(self, QStringLiteral("PDF"), self->LangText(messages, 247));
                return;
            }
            // The pages get their one-page PDFs from the repaired file.
            self->PdfPreloadStart();
            QMessageBox::information(self, QStringLiteral("PDF"), self->LangText(messages, 248));
        });
    }
}
