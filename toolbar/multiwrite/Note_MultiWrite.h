#pragma once

#include <QString>
#include <QVector>
#include <QWidget>

namespace Ui
{
class Note_MultiWrite;
}

// The side page of the main menu that chooses two, three or four writers.
class Note_MultiWrite : public QWidget
{
    Q_OBJECT

public:
    explicit Note_MultiWrite(QWidget* parent = nullptr);
    ~Note_MultiWrite() override;

    void InitWidget(double ratio, const QVector<QString>& menu, const QString& fontFamily, int fontSize);

    Ui::Note_MultiWrite* form() const { return ui; }

public slots:
    void OptWrite2();
    void OptWrite3();
    void OptWrite4();

signals:
    void Signal_MultiWriteNum(int count);
    void Signal_Menu();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void LayOut();

    Ui::Note_MultiWrite* ui;
    int m_nFontSize = 13;
    double m_dScrollBarWidth = 3.0;
    double m_ratio = 1.0;
    QString m_strBackStyle;
};
