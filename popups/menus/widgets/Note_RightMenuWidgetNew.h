#pragma once

#include "popups/widgets/ToolPopup.h"

#include <QVector>

namespace Ui
{
class Note_RightMenuWidgetNew;
}

// The selection context bar: invert, cut, copy, paste, delete, select all and
// reset shape. Mode 1 is the paste bar of a right-click on the page (invert
// and paste), mode 2 the object bar of a selection (cut, copy, delete). The
// bar only names the command; the main window carries it out and hides it.
class Note_RightMenuWidgetNew : public ToolPopup
{
    Q_OBJECT

public:
    explicit Note_RightMenuWidgetNew(QWidget* parent = nullptr);
    ~Note_RightMenuWidgetNew() override;

    void InitWidget(int nMode, const QVector<QString>& popupTexts, const QVector<QString>& importTexts,
                    double ratio);
    void SetButtonDatas();

    void SetEnableInvert(bool enable);
    void SetEnableCut(bool enable);
    void SetEnableCopy(bool enable);
    void SetEnablePaste(bool enable);
    void SetEnableDelete(bool enable);
    void SetEnableAll(bool enable);
    void SetEnableReset(bool enable);

    int mode() const { return m_nMode; }
    Ui::Note_RightMenuWidgetNew* form() const { return ui; }

signals:
    void Signal_setRightMenuKind(QString kind);

public slots:
    void OptInvert();
    void OptCut();
    void OptCopy();
    void OptPaste();
    void OptDelete();
    void OptAll();
    void OptReset();

protected:
    // A disabled button keeps the picture it had; an enabled one always
    // follows the pointer.
    bool keepsPressedImage(const QPushButton* button) const override;

private:
    void applyLayout();

    Ui::Note_RightMenuWidgetNew* ui;
    int m_nMode = 0;
    QVector<QString> m_popupTexts;
    QVector<QString> m_importTexts;
};
