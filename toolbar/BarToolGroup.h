#pragma once

#include "toolbar/BarButtonTable.h"

#include <QString>

#include <functional>

class QPushButton;

// The mode buttons a tool bar shares with the other bars: pen, eraser, figure,
// zoom, select and move-all, which check one another out, and the colour
// buttons. It keeps their picture keys, checks and paints them and remembers
// the tool that switching select or move-all off gives back. The bar keeps
// its own signals and slots; clicks the group makes go to the bar's buttons.
class BarToolGroup
{
public:
    // Tool numbers of SetBtnChecked.
    enum Tool { Pen = 1, Eraser = 2, Select = 3, Zoom = 4, Figure = 5, MoveAll = 6 };

    // Paints a button with the picture of key in a BarButtons::State.
    using Painter = std::function<void(QPushButton* button, const QString& key, int state)>;

    struct Buttons {
        QPushButton* select = nullptr;
        QPushButton* pen = nullptr;
        QPushButton* erase = nullptr;
        QPushButton* figure = nullptr;
        QPushButton* zoom = nullptr;
        QPushButton* moveAll = nullptr;
        // Colour buttons 1 to 3; a bar with fewer leaves the rest null.
        QPushButton* colors[3] = {nullptr, nullptr, nullptr};
    };

    // The buttons of a bar form, which names them alike on every bar; a third
    // colour button is the bar's to add.
    template <class Form> static Buttons FormButtons(const Form* ui)
    {
        Buttons b;
        b.select = ui->Btn_Select;
        b.pen = ui->Btn_Pen;
        b.erase = ui->Btn_Erase;
        b.figure = ui->Btn_Figure;
        b.zoom = ui->Btn_Zoom;
        b.moveAll = ui->Btn_MoveAll;
        b.colors[0] = ui->Btn_Col1;
        b.colors[1] = ui->Btn_Col2;
        return b;
    }

    void Init(const Buttons& buttons, Painter paint);

    void SetTypes(int penType, int eraseType, int figureType);
    int PenType() const { return m_penType; }
    int EraseType() const { return m_eraseType; }
    int FigureType() const { return m_figureType; }
    QString PenKey() const { return BarButtons::PenTypeKey(m_penType); }
    QString EraseKey() const { return BarButtons::EraseTypeKey(m_eraseType); }
    QString FigureKey() const { return BarButtons::FigureTypeKey(m_figureType); }
    // A new type repaints its button, pressed while its tool is checked.
    void SetPenType(int penType);
    void SetEraseType(int eraseType);
    void SetFigureType(int figureType);

    QString MoveAllKey() const { return m_moveAllKey; }
    void SetMoveAllKey(const QString& key) { m_moveAllKey = key; }

    // Checks one tool and unchecks the others; a select whose checkSelect is
    // false only looks pressed.
    void SetChecked(int tool, bool checkSelect);
    bool IsChecked(Tool tool) const;
    // Select (3) or move-all (6), whichever is checked, else 0.
    int CheckedSelectTool() const;
    // Select or move-all pressed off: clicks the remembered tool, then
    // remembers the one switched off.
    void SwitchedOff(Tool tool);

    // Colours, numbered from 1.
    void SetColorKeys(const int colorIndexes[3]);
    QString ColorKey(int which) const;
    void SetColorChecked(int which);
    void SetColorIcon(int which, const QString& key);
    bool IsColorChecked(int which) const;

private:
    QPushButton* Button(Tool tool) const;
    QPushButton* ColorButton(int which) const;
    int ColorCount() const;
    void PaintTyped(QPushButton* button, const QString& key, int state) const;
    static int StateOf(const QPushButton* button);
    void RememberRestoreTool(bool forSelect);
    void RestoreTool();

    Buttons m_buttons;
    Painter m_paint;
    int m_penType = 1;
    int m_eraseType = 1;
    int m_figureType = 1;
    QString m_colorKeys[3];
    QString m_moveAllKey = QStringLiteral("MoveAll");
    QString m_restoreTool = QStringLiteral("Pen");
};
