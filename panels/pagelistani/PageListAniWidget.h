#pragma once

#include "core/records/NoteInfo.h"

#include <QRect>
#include <QString>
#include <QVector>
#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;

// The animated page list: one picture per page. The main window slides it
// between m_show_rt and m_hide_rt; the list only shows the pages it is given
// and reports a page chosen or deleted.
class PageListAniWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PageListAniWidget(QWidget* parent = nullptr);

    void InitPageListAniWidgetNew(double dpiRatio, const QString& workFolder, const QVector<QString>* messageTexts,
                                  const QVector<QString>* commonTexts, const QVector<QString>* popupTexts);
    // The pages NoteSetting shows, and the current one by its creation stamp.
    void SetNotes(const QVector<NoteInfo>& notes, const QString& current);
    // Fills the list with the pages; the busy indicator goes off.
    void NoteSetting();
    // Hides every item before the list slides away.
    void HideAllItems();
    // Drop shadow: blur 15, offset 9,9, rgba(63,63,63,180).
    void ShowShadowEffect(bool on);
    void ShowHide_Loading(bool on);

    int itemCount() const;
    bool isLoadingShown() const;

    QRect m_show_rt; // geometry when shown
    QRect m_hide_rt; // geometry when slid away

signals:
    void sig_close_ani();
    void sig_change_note(QString create);
    void sig_DeleteItem(QString create, bool ask);

private:
    double m_ratio = 1.0;
    QString m_workFolder;
    QVector<NoteInfo> m_notes;
    QString m_current;
    QListWidget* m_list = nullptr;
    QLabel* m_loading = nullptr;
    QPushButton* m_close = nullptr;
    QPushButton* m_delete = nullptr;
};
