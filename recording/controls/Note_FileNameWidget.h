#pragma once

#include <QDialog>
#include <QVector>

class QLabel;
class QLineEdit;

// The frameless prompt for the name of the next recording: the typed name,
// the time stamp beside it and a preview of the resulting name. OK reports the
// name, Cancel an empty text; Enter is OK, Escape is Cancel.
class Note_FileNameWidget : public QDialog
{
    Q_OBJECT

public:
    explicit Note_FileNameWidget(QWidget* parent = nullptr);

    // common and saveNote: the "Common" and "Save Note" texts of the language file.
    void InitWidget(double dpiRatio, const QVector<QString>& common, const QVector<QString>& saveNote,
                    const QString& fontFamily, int fontSize);

    QLineEdit* nameEdit() const { return lineEdit_Data; }
    QLineEdit* stampEdit() const { return lineEdit_Data2; }
    QLabel* previewLabel() const { return label_filename; }
    QLabel* okLabel() const { return label_Ok; }
    QLabel* cancelLabel() const { return label_Cancel; }

public slots:
    void SetFileName(QString strName);

signals:
    void Signal_FileName(QString name);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void UpdatePreview();
    void Confirm();
    void Cancel();

    QString m_strPreviewPrefix;
    double m_dpi = 1.0;
    QLabel* label_Title = nullptr;
    QLabel* label_Cancel = nullptr;
    QLabel* label_backColor = nullptr;
    QLineEdit* lineEdit_Data = nullptr;
    QLabel* label_Ok = nullptr;
    QLineEdit* lineEdit_Data2 = nullptr;
    QLabel* label_plus = nullptr;
    QLabel* label_filename = nullptr;
};
