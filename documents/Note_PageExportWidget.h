/*
 * Stores one export choice and offers it as a request, without writing a file. The setters and
 * PageSelectClosed fill the members, the buttons emit signals to open popups or to export, and the
 * getters let the choice be read back. Name and format are stored apart, and m_bAutoName records
 * where the name came from.
 */
#pragma once
// The page export panel: target folder, file name, format and pages, and one
// export request with its overwrite check. The main window runs the export.

#include "documents/DocumentPanelFrame.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;
class QPushButton;

class Note_PageExportWidget : public QWidget
{
    Q_OBJECT

public:
    explicit Note_PageExportWidget(QWidget* parent = nullptr);

    // `texts`: the "Save Note" language texts, indexed by key - 700.
    void InitWidget(double dpiRatio, const QStringList& texts, const QString& fontFamily, int fontSize);
    void setPageInfo(const QString& path, int pageCount, int currentIndex);
    void SetExportFormat(const QString& type, const QString& fileName);
    void ResetWidget();

    QString fileName() const { return m_sFileName; }
    QString format() const { return m_sFormat; }
    QString path() const { return m_sPath; }
    int selectType() const { return m_nSelectType; }
    bool autoName() const { return m_bAutoName; }
    QString formatText() const;
    QString pageText() const;

signals:
    void Signal_PageExportWidget();
    // The file name comes with its folder but without the suffix, which is sType. The two indexes
    // are what the export plan makes of the selection, not the page numbers kept in the panel.
    void Signal_PageExportOperation(bool bOverwrite, QString sNotypeFileName, QString sType,
                                    int nStartNoteIndex, int nEndNoteIndex, bool bSharing);
    void Signal_FormatSelectWidget(QString strTemp, QRect RectTemp, QString sType, QString sPDFFileName);
    void Signal_PageSelectWidget(QRect RectTemp, int nPageCount, int nCurStart, int nCurEnd, int nSelectType,
                                 int nType);
    void Signal_PopupWidgetClose();
    void Signal_FunctionLog_Count(int type);

public slots:
    void BtnWidgetClose();
    void BtnWidgetRendering();
    void BtnWidgetSharing();
    // Takes the range together with the selection type, since the range is shown only when the
    // type is neither current page nor all pages.
    void PageSelectClosed(int nCurStart, int nCurEnd, int nSelectType);
    void BtnFileName();
    void BtnSelectPage();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QString text(int key) const;
    void UpdateFormatText();
    void UpdatePageText();

    QString m_sPath;
    QString m_sFileName;
    int m_nPageCount = 0;
    // No page is current until setPageInfo names one.
    int m_nCurPage = -1;
    int m_nSelectType = 1;
    int m_nStartPage = 1;
    int m_nEndPage = 1;
    QString m_sFormat = QStringLiteral(".png");
    // True while the name was made from the clock; such a name may be replaced by a newer one, a
    // name from the user may not.
    bool m_bAutoName = false;
    // Travels in the export request and stays set until ResetWidget.
    bool m_bSharing = false;
    // InitWidget derives the outer two from the middle one, plus and minus 3; the defaults 16, 13
    // and 10 follow the same rule.
    int m_fontLarge = 16, m_font = 13, m_fontSmall = 10;
    double m_scrollBarWidth = 3;
    double m_dpi = 1.0;
    QStringList m_listText;

    DocumentPanelFrame m_frame;
    QLabel* m_labelFileName = nullptr;
    QLabel* m_labelFileNameData = nullptr;
    QLabel* m_labelSelectPage = nullptr;
    QLabel* m_labelSelectPageData = nullptr;
    QPushButton* m_btnExport = nullptr;
    QPushButton* m_btnShare = nullptr;
    QPushButton* m_btnFileName = nullptr;
    QPushButton* m_btnSelectPage = nullptr;
};
