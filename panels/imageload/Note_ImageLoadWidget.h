#pragma once

#include <QString>
#include <QVector>
#include <QWidget>

class QLabel;
class QPushButton;
class QScrollArea;

// The main menu's image-load page: a picture from a file, or from the
// document camera. Each choice counts its use, then asks the main window.
class Note_ImageLoadWidget : public QWidget
{
    Q_OBJECT

public:
    explicit Note_ImageLoadWidget(QWidget* parent = nullptr);

    // The menu list is not read.
    void InitWidget(double dpiRatio, const QVector<QString>& menu, const QVector<QString>& hint,
                    const QString& fontFamily, int fontSize);

    QPushButton* imageLoadButton() const { return Btn_ImageLoad; }
    QPushButton* deviceLoadButton() const { return Btn_DeviceLoad; }
    QLabel* titleLabel() const { return label_Menu; }
    QScrollArea* scrollArea() const { return Scroll_Area; }
    QWidget* scrollContents() const { return scrollAreaWidgetContents; }

public slots:
    void OptImageLoad();
    void OptDeviceLoad();

signals:
    void Signal_ImageLoad();
    void Signal_DeviceLoad();
    void Signal_FunctionLog_Count(int type);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void LayOut();

    int m_titleFontSize = 0;
    int m_fontSize = 0;
    int m_itemFontSize = 0;
    double m_scrollBarWidth = 3.0;
    double m_dpiRatio = 1.0;
    QLabel* label_backColor = nullptr;
    QLabel* label_Menu = nullptr;
    QScrollArea* Scroll_Area = nullptr;
    QWidget* scrollAreaWidgetContents = nullptr;
    QPushButton* Btn_ImageLoad = nullptr;
    QPushButton* Btn_DeviceLoad = nullptr;
};
