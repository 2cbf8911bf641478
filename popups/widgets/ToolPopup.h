#pragma once

#include "popups/PopupButtonTable.h"

#include <QHash>
#include <QPair>
#include <QRect>
#include <QVector>
#include <QWidget>

class QAbstractButton;
class QPushButton;

// What the newer tool popups share: the picture table, buttons painted with
// SVG icons at their exact pixel size, hover pictures from an event filter,
// the form geometry scaled by the DPI ratio, and the window-mode instance that
// floats above the desktop overlay as its own tool window.
class ToolPopup : public QWidget
{
    Q_OBJECT

public:
    // Instance 5 serves the window-mode bar.
    static constexpr int kWindowModeInstance = 5;

    explicit ToolPopup(QWidget* parent = nullptr);

    void InsertBtnImageInfo(const QString& key, const QString& folder, const QString& image,
                            const QString& toolTip, const QString& extra = QString());
    QString GetBtnImagePath(const QString& key, int state, QString& toolTip) const;
    // Paints one button with the key's picture for the state, rendered at
    // width x height, on a transparent, borderless style.
    void SetBtnStyle(QAbstractButton* button, int width, int height, const QString& key, int state);

    int instanceNum() const { return m_nInstanceNum; }
    int buttonWidth() const { return m_nBtnWidth; }
    int buttonHeight() const { return m_nBtnHeight; }
    const PopupButtonTable& buttonTable() const { return m_table; }

protected:
    // Remembers the form geometry of the popup and its children; call once,
    // right after setupUi.
    void keepFormGeometry();
    QRect formGeometry(const QWidget* widget) const;
    // The popup and every child take their form geometry scaled by the ratio.
    void applyFormGeometry(double ratio);
    void makeWindowModeWindow();
    // Paints `button` with `key` on hover and back on leave, unless
    // keepsPressedImage() says it shows a choice.
    void watchHover(QPushButton* button, const QString& key);
    virtual bool keepsPressedImage(const QPushButton* button) const;

    bool eventFilter(QObject* watched, QEvent* event) override;

    int m_nInstanceNum = 0;
    int m_nBtnWidth = 40;
    int m_nBtnHeight = 40;
    double m_ratio = 1.0;

private:
    PopupButtonTable m_table;
    QVector<QPair<QWidget*, QRect>> m_formGeometry;
    QHash<const QObject*, QString> m_hoverKeys;
};
