#pragma once

#include "popups/widgets/ToolPopup.h"

#include <QVector>

class QPushButton;

// The popups that open the ruler, compass and protractor. They send the
// tool's name; the main window shows or hides the tool. Their last three
// buttons put a picture from a file or from the clip art on the page and
// open the side menu.
class GeometryChooser : public ToolPopup
{
    Q_OBJECT

public:
    using ToolPopup::ToolPopup;

    void InitWidget(double ratio);

signals:
    void Signal_setToolKind(QString tool);
    void Signal_Picture();
    void Signal_ClipArt();
    void Signal_Menu();

public slots:
    void OptRuler();
    void OptCompass();
    void OptProtractor();
    void OptPicture();
    void OptClipArt();
    void OptMenu();

protected:
    struct Button {
        QPushButton* button;
        QString key;
        QString folder;
        void (GeometryChooser::*slot)();
    };
    virtual QVector<Button> buttons() const = 0;
    virtual QWidget* bar() const = 0;
    // A key keeps the row, and so the tooltip, of its first opening.
    void insertOnce(const QString& key, const QString& folder, const QString& toolTip);
    void paintNormal();
    // Rows of the picture, clip-art and menu buttons, shown with the main bar's pictures.
    void insertPictureRows(const QVector<QString>& hintTexts, const QVector<QString>& menuTexts);
    void watchButtons();
    // Paints with the popup picture rules; the spotlight and blind pictures
    // of the main buttons are bitmaps, drawn at the icon size instead.
    void paintButton(QPushButton* button, const QString& key, int state);

    bool eventFilter(QObject* watched, QEvent* event) override;
};

namespace Ui
{
class Note_ToolWidgetNew;
class Note_AddMenuWidget;
} // namespace Ui

// Chooser of the docked bars' Tool button.
class Note_ToolWidgetNew : public GeometryChooser
{
    Q_OBJECT

public:
    explicit Note_ToolWidgetNew(QWidget* parent = nullptr);
    ~Note_ToolWidgetNew() override;

    void SetButtonDatas(const QVector<QString>& popupTexts, const QVector<QString>& hintTexts = {},
                        const QVector<QString>& menuTexts = {});
    Ui::Note_ToolWidgetNew* form() const { return ui; }

protected:
    QVector<Button> buttons() const override;
    QWidget* bar() const override;

private:
    Ui::Note_ToolWidgetNew* ui;
};

// Chooser of the floating bar's add button: the three tools, the spotlight
// and the blind.
class Note_AddMenuWidget : public GeometryChooser
{
    Q_OBJECT

public:
    explicit Note_AddMenuWidget(QWidget* parent = nullptr);
    ~Note_AddMenuWidget() override;

    void SetButtonDatas(const QVector<QString>& menuTexts, const QVector<QString>& popupTexts,
                        const QVector<QString>& hintTexts = {});
    Ui::Note_AddMenuWidget* form() const { return ui; }

signals:
    void Signal_Spot();
    void Signal_Blind();

public slots:
    void OptSpot();
    void OptBlind();

protected:
    QVector<Button> buttons() const override;
    QWidget* bar() const override;

private:
    Ui::Note_AddMenuWidget* ui;
};
