#pragma once

// The frame the upload panels share: a white framed back, a bold title, a
// scrolling body of rows whose contents end 20 pixels below the last row,
// and the hidden back button and logo.

#include <QLabel>
#include <QPushButton>
#include <QWidget>

class QFrame;
class QScrollArea;

class UploadPanelFrame : public QWidget
{
    Q_OBJECT

public:
    QLabel* label_backColor = nullptr;
    QLabel* label_Menu = nullptr;
    QScrollArea* Scroll_Area = nullptr;
    QWidget* scrollAreaWidgetContents = nullptr;
    QPushButton* Btn_MenuClose = nullptr;
    QFrame* Frame_Logo = nullptr;

protected:
    UploadPanelFrame(QWidget* parent, const QSize& formSize);

    // Fonts, back, logo, back button, title and scroll area for the ratio.
    void initFrame(double ratio, const QString& family, int fontSize);
    // Scroll contents, scroll area and back for the panel's current size.
    void layOutFrame();
    // The row the scroll contents end under.
    virtual QWidget* lastRow() const = 0;
    int px(double v) const { return int(v * m_dRatio); }
    // Width of the scroll contents beside the scroll bar: a row wider than it
    // loses its right end, where the arrow of a row that opens a panel is.
    int contentsWidth() const;
    // A full-width row button and an indented grey value line.
    QPushButton* makeRow(const char* name);
    QLabel* makeValue(const char* name);
    QLabel* makeLabel(const char* name);
    // A press in panel coordinates, in those of the scroll contents.
    QPoint toContents(const QPoint& panelPos) const;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    int m_nBigFontSize = 16;
    int m_nFontSize = 13;
    int m_nSmallFontSize = 10;
    double m_dScrollWidth = 3;
    double m_dRatio = 1.0;
    QString m_strFont;
};
