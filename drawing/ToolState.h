#pragma once

#include <QColor>
#include <QPen>
#include <QString>

// Tool, colour and width state of the pen instances. Tool choices arrive as
// kind names with the tool-bar instance they came from (0 board bars, 1..4 the
// writer bars, 5 window mode); the pointer pipeline reads the kind numbers.
class ToolState
{
public:
    static constexpr int kPens = 11;
    static constexpr int kBars = 6;

    enum PenType { ptFree = 0, ptBrush = 1, ptTrans = 2 };

    QString m_draw_name[kPens];
    int event_kind[kPens];
    bool m_is_highlight[kPens] = {};
    bool m_bSmartShape = false;
    int m_inst_pen_width[kBars][3];
    QString m_erase_name;
    QString m_pre_check_btn = QStringLiteral("Pen");

    QColor m_pencolor = QColor(0, 0, 0);
    QPen m_pen[kPens];
    Qt::PenStyle m_pen_style = Qt::SolidLine;
    Qt::PenCapStyle m_pen_cap = Qt::RoundCap;
    Qt::PenJoinStyle m_pen_join = Qt::RoundJoin;
    int m_penwidth = 6;
    int m_trans_penwidth = 11;
    int m_figure_margin = 5;
    int m_writerCount = 0; // 0 unless multi-writer mode is on

    QColor m_colorBtnColor[3];
    int m_colorBtnIndex[3] = {0, 2, 6};
    int m_checkedColorBtn = 0;

    ToolState();

    static QColor paletteColor(int index);
    static bool isDrawKind(int kind);

    // The tool buttons of the board bars; a kind the bars show no button for is Other.
    enum class BarTool { Other, Pen, Eraser, Figure, MoveAll };
    // The button a kind belongs to; the smart figure draws with the free pen's
    // kind but is chosen from the figures.
    static BarTool barToolOf(int kind, bool smartShape);
    // The button of the board's pen (instance 0): the one the bars show checked.
    BarTool barTool() const { return barToolOf(event_kind[0], m_bSmartShape); }
    // The zoom commands (fixed zooms, rectangle, in and out) hold the pens
    // only until the zoom is done.
    static bool isZoomKind(int kind);
    // The tool the pens go back to after a zoom: the board pen's button from
    // before the zoom command, kept while a zoom kind holds the pens.
    BarTool m_zoomReturnTool = BarTool::Pen;
    BarTool toolAfterZoom() const { return isZoomKind(event_kind[0]) ? m_zoomReturnTool : barTool(); }

    // Start values: instance 0's widths and the colour-button indices from the settings.
    void init(int freeWidth, int brushWidth, int transWidth, const int colorIndex[3]);

    // What a tool choice asks the bars to show.
    struct Choice {
        int kind = 0;
        int penType = 0;      // 1 free, 2 brush, 3 highlighter; 0 unchanged
        int figureType = 0;   // 1..13; 0 unchanged
        int popupWidth = -1;  // width the pen popup shows, -1 unchanged
        bool applied = false; // the kinds of pen indices 0..9 changed
    };
    // The tool choice of a kind name from bar instance inst.
    Choice clickDraw(const QString& name, int inst);
    // Turns the draw names into kinds (unless multi-writer mode is on).
    void applyDrawNames();

    static int figureTypeOf(const QString& name);

    // Colour by palette index; false (nothing changes) for an index outside 0..14.
    bool setColorIndex(int index, int penIdx = -1);
    void setColor(const QColor& c, int penIdx = -1);
    void applyColor(int penIdx = -1);
    void setHighlight(bool on);

    // A width setting of bar instance inst changed. penBtnChecked tells whether
    // instance 0's pen button is checked, popupType which pen its popup shows.
    void changePenWidth(int val, int inst, bool penBtnChecked, PenType popupType);
    void applyPenWidth();
    // Pens rebuilt from the current colour and width for a new board.
    void setDisplayData(int idx);
};
