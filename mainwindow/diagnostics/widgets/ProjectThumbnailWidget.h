/*
 * Declares a dialog that lists project files in a table it owns and reports a selection by signal.
 */
#pragma once

#include <QDialog>
#include <QFileInfo>
#include <QSize>
#include <QString>
#include <QVector>

class QTableWidget;

// Developer sample: a table of project files with their thumbnails.
class ProjectThumbnailWidget : public QDialog
{
    Q_OBJECT

public:
    explicit ProjectThumbnailWidget(QWidget* parent = nullptr);

    QTableWidget* Table() const { return m_table; }
    QSize ThumbnailSize() const { return m_thumbSize; }
    QString SelectedFile() const { return m_selectFile; }

signals:
    void Sig_SelectFile(QString select_file);

public slots:
    void Test1BtnClick();
    void Test2BtnClick();
    void ExtractThreadStarted();
    void ExtractThreadFinished();
    // Appends at most one row per call, using only the first entry of thumb_files.
    void InsertDataToTableWidget(QFileInfo info, QVector<QString> thumb_files);

private:
    QTableWidget* m_table = nullptr;
    // Upper limit in pixels for a scaled picture, which keeps its proportions.
    QSize m_thumbSize{160, 120};
    QString m_selectFile;
};
