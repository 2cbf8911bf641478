#pragma once

#include "mainwindow/buttons/ButtonData.h"
#include "toolbar/BarButtonTable.h"
#include "toolbar/BarToolGroup.h"

#include <QHash>
#include <QPoint>
#include <QString>
#include <QVector>
#include <QWidget>

class QAbstractButton;
class QEvent;
class QPushButton;
struct ConfigInfo;

// What the floating bar and the docked bars of board and camera mode share:
// the tool, colour, undo, capture, recording, settings and page buttons, the
// signals their presses send to the main window, and the calls by which the
// main window checks tools and changes pictures. Each bar adds its own
// buttons and layout.
class BoardToolBar : public QWidget
{
    Q_OBJECT

public:
    // What sets one bar apart from the other.
    struct Style {
        // Picture keys of the page buttons and their side at a ratio of 1.
        QString prevKey;
        QString quickAddKey; // the next-page button on the last page
        QString pageListKey;
        QString addPageKey;
        int pageSide = 40;
        void (*fillTable)(ButtonTable& table, const BarButtons::TextLookup& text) = nullptr;
        // A colour press that switches colour sends (0, 0) in place of the
        // button's position.
        bool colorSwitchAtOrigin = false;
    };

    ~BoardToolBar() override;

    void InitWidget(double ratio, const QVector<QString>& common, const QVector<QString>& menu,
                    const ConfigInfo* config, bool flag);
    void SetButtonDatas(const QVector<QString>& env, const QVector<QString>& import,
                        const QVector<QString>& menu, const QVector<QString>& hint, int penType,
                        int eraseType, int figureType, int color1, int color2, int color3);

    // Builds the bar again at another scale: sizes and pictures, each button
    // in the state it shows. The caller lays it out and places it.
    void SetRatio(double ratio);
    double Ratio() const { return m_ratio; }

    // Button table and painting.
    QString GetBtnImagePath(const QString& key, int state, QString& toolTip) const;
    void SetBtnStyle(QAbstractButton* button, int width, int height, const QString& key, int state);

    // Tools, pictures and checks, called by the main window.
    void SetBtnChecked(int kind, bool checkSelect = true);
    // which: 1 next page, 2 record, 3 preview, 4 move-all.
    void SetBtnChanged(int which, const QString& key);
    // which: 1 undo, 2 previous page, 3 move-all, 4 preview, 5 window mode.
    void SetBtnDisable(int which, bool disable);
    void SetColorBtnChecked(int which);
    void SetColorIcon(int which, const QString& key);
    void SetPenType(int penType);
    void SetEraseType(int eraseType);
    void SetFigureType(int figureType);
    void ChangeSelectBtn(const QString& kind, bool checkSelect = true);
    // Keyboard and pen-button commands: 2 pen, 3 next colour, 4 eraser; the
    // others click the bar's button of that number.
    void KeyBtnClick(int command);

    bool isColorBtnChecked(int which) const;
    bool isPenBtnChecked() const;
    bool isEraseBtnChecked() const;
    bool isFigureBtnChecked() const;
    bool isSelectBtnChecked() const;
    bool isMoveAllBtnChecked() const;

    int GetPenType() const { return m_tools.PenType(); }
    int GetEraseType() const { return m_tools.EraseType(); }
    int GetFigureType() const { return m_tools.FigureType(); }
    // The key the next-page button shows.
    QString NextPageKey() const { return m_sNextKey; }
    // The picture key colour button `which` shows.
    QString ColorIconKey(int which) const { return m_tools.ColorKey(which); }

public slots:
    void OptMenu();
    void OptSelect();
    void OptPen();
    void OptCol1();
    void OptCol2();
    void OptErase();
    void OptUndo();
    void OptCapture();
    void OptFigure();
    void OptZoom();
    void OptMoveAll();
    void OptRecord();
    void OptPreviewSH();
    void OptRecordPause();
    void OptEnv();
    void OptFileEnv();

signals:
    void Signal_Menu();
    void Signal_OptNewSelectBtn(int px, QString str);
    void Signal_Pen(int px, int py);
    void Signal_Color1(int px, int py);
    void Signal_Color2(int px, int py);
    // Only a bar with a third colour button sends it.
    void Signal_Color3(int px, int py);
    void Signal_Erase(int px, int py);
    void Signal_Undo(int px, int py);
    void Signal_Capture();
    void Signal_Figure(int px, int py);
    void Signal_Zoom(int px, int py);
    void Signal_Record(int px, int py);
    void Signal_PreviewSH(bool clicked);
    void Signal_RecordPause();
    void sig_env();
    void sig_file_env();

protected:
    // The buttons both bar forms name alike; a bar without a third colour
    // button leaves colors[2] null.
    struct Form {
        QPushButton* menu = nullptr;
        QPushButton* select = nullptr;
        QPushButton* pen = nullptr;
        QPushButton* colors[3] = {nullptr, nullptr, nullptr};
        QPushButton* erase = nullptr;
        QPushButton* undo = nullptr;
        QPushButton* capture = nullptr;
        QPushButton* figure = nullptr;
        QPushButton* zoom = nullptr;
        QPushButton* moveAll = nullptr;
        QPushButton* record = nullptr;
        QPushButton* previewSH = nullptr;
        QPushButton* recPause = nullptr;
        QPushButton* winMode = nullptr;
        QPushButton* env = nullptr;
        QPushButton* fileEnv = nullptr;
        QPushButton* prev = nullptr;
        QPushButton* next = nullptr;
        QPushButton* pageList = nullptr;
        QPushButton* addPage = nullptr;
    };
    template <class Ui> static Form FormOf(const Ui* ui)
    {
        Form f;
        f.menu = ui->Btn_Menu;
        f.select = ui->Btn_Select;
        f.pen = ui->Btn_Pen;
        f.colors[0] = ui->Btn_Col1;
        f.colors[1] = ui->Btn_Col2;
        f.erase = ui->Btn_Erase;
        f.undo = ui->Btn_Undo;
        f.capture = ui->Btn_Capture;
        f.figure = ui->Btn_Figure;
        f.zoom = ui->Btn_Zoom;
        f.moveAll = ui->Btn_MoveAll;
        f.record = ui->Btn_Record;
        f.previewSH = ui->Btn_PreviewSH;
        f.recPause = ui->Btn_RecPause;
        f.winMode = ui->Btn_WinMode;
        f.env = ui->Btn_Env;
        f.fileEnv = ui->Btn_FileEnv;
        f.prev = ui->Btn_Prev;
        f.next = ui->Btn_Next;
        f.pageList = ui->Btn_PageList;
        return f;
    }

    // Pictures are read from the tool bar resources, made ready here.
    BoardToolBar(QWidget* parent, const Style& style);

    // Called by the bar once its form is set up; keyClicks are the buttons
    // KeyBtnClick clicks, by command number.
    void SetUpForm(const Form& form, const QVector<QPushButton*>& keyClicks);

    // The bar's own parts of InitWidget and SetButtonDatas, after the shared
    // buttons are wired and painted.
    virtual void InitOwnButtons() {}
    virtual void PaintOwnButtons() {}
    // After SetRatio painted the buttons again: what else a bar draws to scale.
    virtual void RatioChanged() {}

    struct HoverRule {
        QString key;
        int width = 0;
        int height = 0;
        bool skip = false;
    };
    // The hover picture of a button of the bar's own; false for others.
    virtual bool OwnHover(QPushButton* button, HoverRule& rule) const;
    bool HoverFor(QPushButton* button, HoverRule& rule) const;
    // Hover pictures of the bar's buttons.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void PaintHover(QPushButton* button, QEvent* event);

    // Paints a button of the tool-button size; an empty key keeps the picture.
    void Paint(QPushButton* button, const QString& key, int state);
    void PaintSized(QPushButton* button, const QString& key, int side, int state);
    void DisableButton(QPushButton* button, const QString& key, int side, bool disable);
    void OptColor(int n);
    QPoint ParentPos(QWidget* widget) const;
    bool CameraFlag() const;
    int PageSide() const { return int(m_style.pageSide * m_ratio); }

    Form m_form;
    ButtonTable m_vecBtnData;
    const ConfigInfo* m_config = nullptr;
    double m_ratio = 1.0;
    int m_nBtnWidth = 40;
    int m_nBtnHeight = 40;
    BarToolGroup m_tools;
    Style m_style;
    QString m_sNextKey;
    QString m_sRecordKey = QStringLiteral("Record");
    QString m_sPreviewKey = QStringLiteral("PreviewShow");
    QString m_sEnvKey = QStringLiteral("BtnEnv");
    bool m_bIsRec = false;

private:
    void EmitColor(int n, QPoint p);
    int ColorCount() const;

    QVector<QPushButton*> m_keyClicks;
    // What each button shows, its size in the bar's design units, so that a
    // new scale paints it again as it is.
    struct Shown {
        QString key;
        int state = 0;
        double width = 0;
        double height = 0;
    };
    QHash<QAbstractButton*, Shown> m_shown;
};
