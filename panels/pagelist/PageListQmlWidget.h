#pragma once

#include "core/records/NoteInfo.h"
#include "pages/BoardController.h"
#include "panels/pagelist/NoteModel.h"

#include <QFutureWatcher>
#include <QSize>
#include <QString>
#include <QVector>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

// The strip of page thumbnails: jump to a page, mark and delete pages,
// reorder them by dragging. The strip is a Qt Quick page; this widget owns
// its rows, makes the thumbnails on a worker thread and applies what the page
// reports to the main window's note list.
class PageListQmlWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PageListQmlWidget(QWidget* parent = nullptr);
    ~PageListQmlWidget() override;

    void InitTempPath(const QString& workFolder);
    void InitWidget(double dpiRatio, const QVector<QString>* messages, const QString& fontFamily,
                    int fontSize, int screenWidth, int screenHeight);
    void relocateControls(int width, int height);
    // The list shows the board's notes and changes them through the board.
    void SetNoteList(BoardController* board, int current);
    void SetCurrentNoteIndex(int index);
    void setRecordMode(bool recording);
    // Makes the window able to show the page's OpenGL picture; best before
    // its first show, so that it need not be made again.
    void prepareSurface();
    // The first opening makes the surface before the list shows; later ones
    // only show it.
    bool openedBefore() const { return m_openedBefore; }
    void openFirstTime();
    // Where no compositor blends the window's translucent parts over the
    // board, they show a picture of what the screen holds under the window,
    // taken before it is shown at its place; else they stay clear.
    void TakeWhatLiesUnder();

    QSize thumbSize() const { return m_thumbSize; }
    QFutureWatcher<void>& thumbWatcher() { return m_thumbWatcher; }
    NoteModel& model() { return m_model; }
    // The Qt Quick view (a QQuickWidget), made with the list.
    QWidget* quickWidget() const { return m_quickWidget; }
    int currentIndex() const { return m_curIndex; }
    int selectCount() const { return m_selectCount; }
    // The delete question; a test may answer it instead of a message box.
    std::function<bool(const QString& text)> m_askDelete;

    QPushButton* Btn_SelectMode = nullptr;
    QPushButton* Btn_Delete = nullptr;
    QPushButton* Btn_Cancel = nullptr;
    QLabel* label_SelectCount = nullptr;
    QLabel* label_backColor = nullptr;
    QLabel* label_under = nullptr; // what lies under the window, without a compositor

signals:
    void SelectItem(QString notename);
    void DeleteItem(QString notename, bool bLast);
    void Signal_save_proj();
    void ListAddItem(QString note_path, QString note_name, bool bCurrent);
    void Signal_CurrentNoteIndex(int note_index);

public slots:
    void SetNotesFinished();
    void onCurrentItemChanged(int currentIndex);
    void onMultiSelectChanged(int index);
    void onOrderChanged(QString newOrder, int srcIndex);
    void BtnDeleteMode();
    void BtnDelete();
    void BtnCancel();
    void ListAddNoteItem(QString note_path, QString note_name, bool bCurrent);
    void sortingNote(int dstIndex, int srcIndex);
    void CurrentNoteIndex(int note_index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ReloadList();
    void CreateQuickWidget();
    void UpdateListGeometry();
    void RefreshCurrentMarks();
    void RenumberNotes();
    void UpdateDragEnabled(bool recording);
    void PlaceControls();
    bool FillRunning() const { return m_thumbWatcher.isRunning(); }
    QObject* Page() const;
    void Invoke(const char* function, const QVariant& arg);
    void Invoke(const char* function, const QVariant& a, const QVariant& b, const QVariant& c,
                const QVariant& d);
    int FirstNoteWithLabel(const QString& label) const;

    BoardController* m_pBoard = nullptr;
    const QVector<NoteInfo>* m_pNotes = nullptr; // the board's notes, read only
    QSize m_thumbSize;
    bool m_openedBefore = false;
    QString m_thumbDir;
    QFutureWatcher<void> m_thumbWatcher;
    int m_curIndex = -1;
    QString m_movedNoteKey;
    int m_fontSize = 13;
    double m_dpiRatio = 1.0;
    const QVector<QString>* m_msgTexts = nullptr;
    NoteModel m_model;
    QWidget* m_quickWidget = nullptr;
    int m_selectCount = 0;
    bool m_isRec = false;
};
