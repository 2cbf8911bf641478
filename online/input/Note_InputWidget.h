#pragma once
// A small popup over a panel that asks for one value: a line of text (type 1),
// the export format with a PDF file name (type 2) or a category (type 3).
// It has no buttons; presses on its OK and Cancel labels answer it.

#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class Note_InputWidget : public QWidget
{
    Q_OBJECT

public:
    explicit Note_InputWidget(QWidget* parent = nullptr);

    // `saveNoteTexts` is indexed by key - 700, `commonTexts` by key - 1.
    void InitWidget(double ratio, const QVector<QString>& commonTexts, const QVector<QString>& saveNoteTexts,
                    const QString& fontFamily, int fontSize, int modeType = 0);
    void OptSetTypeData(const QString& sType, const QString& sPDFFileName);
    void OptSetWidget(const QString& strTemp, QLabel* labelTemp, const QRect& RectTemp, int nType);
    // The label that takes the focus before the popup hides while a pen is near.
    QLabel* GetLineEdit() const { return label_Ok; }

    QString type() const { return m_strType; }
    int layoutType() const { return m_nType; }

    QLabel* label_Title = nullptr;
    QLabel* label_Ok = nullptr;
    QLabel* label_Cancle = nullptr;
    QLineEdit* lineEdit_Data = nullptr;
    QPushButton* Btn_Clear = nullptr;
    QLabel* label_Underline = nullptr;
    QLabel* label_backColor = nullptr;
    QListWidget* listWidget_Category = nullptr;
    QRadioButton* radioPng() const { return m_radioPng; }
    QRadioButton* radioPdf() const { return m_radioPdf; }
    QLabel* hintLabel() const { return m_labelHint; }

signals:
    void Signal_InputWidgetClose();
    void Signal_InputWidgetClose_Type2(QString sType, QString sPDFFileName);
    void Signal_SubmitEnableCheck();
    void Signal_UploadCategory(QString code);

public slots:
    void OptClear();
    void RadioClicked();
    void insertCategory(QString category);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int px(double v) const { return int(v * m_dRatio); }
    QString saveNote(int key) const { return m_vecSaveNoteText.value(key - 700); }
    void hideTypeTwo();
    void finishLabels();

    double m_dRatio = 1.0;
    int m_nSmallFontSize = 10;
    QString m_strFont;
    QVector<QString> m_vecSaveNoteText;
    QLabel* m_pTargetLabel = nullptr;
    QString m_strTitle;
    QRect m_rcArea;
    int m_nType = 0;
    QString m_strType;
    QString m_strPDFFileName;
    QStringList m_listCategoryCode;
    QRadioButton* m_radioPng = nullptr;
    QRadioButton* m_radioPdf = nullptr;
    QLabel* m_labelHint = nullptr;
};
