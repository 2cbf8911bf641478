#pragma once

// The white card that tells the user what the web service answered: type 0
// a text notice of three lines, type 5 a success notice with a picture.

#include <QStringList>
#include <QWidget>

namespace Ui {
class Note_NotifyWidget;
}

class Note_NotifyWidget : public QWidget
{
    Q_OBJECT

public:
    explicit Note_NotifyWidget(QWidget* parent = nullptr);
    ~Note_NotifyWidget() override;

    void InitWidget(double dpiRatio, const QStringList& commonTexts, const QString& fontFamily, int fontSize);
    void OptSetWidget(int type, int centreX, int centreY, const QString& s1, const QString& s2, const QString& s3,
                      const QString& s4, const QString& s5);

    Ui::Note_NotifyWidget* ui = nullptr;

public slots:
    void OptOK();

signals:
    void Signal_NotifyClose();

private:
    int m_nFontSize = 13;
    QString m_strFont;
    double m_dpiRatio = 1.0;
    bool m_bConnected = false;
};
