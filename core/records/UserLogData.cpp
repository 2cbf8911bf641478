#include "core/records/UserLogData.h"

#include <QDebug>

void UserLogData::SetBaseBoardName(int basePage)
{
    static const char* const names[] = {"WhiteBoard", "BlackBoard", "ChalkBoard"};
    if (basePage >= 0 && basePage <= 2)
        o_base_board = QString::fromLatin1(names[basePage]);
}

void UserLogData::SetPenPointName(int pentipType)
{
    static const char* const names[] = {"Round", "LeftRound", "RightRound", "LeftRect", "RightRect"};
    if (pentipType >= 0 && pentipType <= 4)
        o_pen_point = QString::fromLatin1(names[pentipType]);
}

void UserLogData::SetToolbarName(int menuLocation)
{
    static const char* const names[] = {"Top", "Bottom", "Left", "Right", "Floating", "Both"};
    if (menuLocation >= 1 && menuLocation <= 6)
        o_toolbar = QString::fromLatin1(names[menuLocation - 1]);
}

void UserLogData::LogFunctionData() const
{
    qDebug() << "=== LogFunctionData START ===";
    qDebug() << "[Menu Function]";
    qDebug() << m_new << m_open << m_save << m_save_as << m_pdf << m_image1 << m_image2 << m_export
             << m_display;
    qDebug() << "[State]";
    qDebug() << o_base_board << o_pen_point << o_toolbar;
    qDebug() << "[WindowMode]";
    qDebug() << w_mouse << w_pen << w_pen_sub1 << w_pen_sub2 << w_pen_sub3 << w_all_eraser << w_eraser
             << w_eraser_sub1 << w_eraser_sub2 << w_capture << w_rec_area << w_rec_display << w_rec
             << w_window_mode_end << w_color;
    qDebug() << "color1 :" << w_color1 << " | color2 :" << w_color2
             << " | preview resize :" << w_preview_resize << " | preview shape :" << w_preview_shape
             << " | shrink count :" << w_shrink;
    qDebug() << "shape index :" << w_preview_shape_index << " | color1 index :" << w_color1_index
             << " | color2 index :" << w_color2_index;
    qDebug() << "mic device :" << env_micdevice << " | cam device :" << env_camdevice;
    qDebug() << "[Main Function]";
    qDebug() << "[Func1]" << menu << object << pen << pen_sub1 << pen_sub2 << pen_sub3 << pen_sub4
             << pen_color << eraser << eraser_sub1 << eraser_sub2 << eraser_sub3 << capture;
    qDebug() << "[Func2]" << figure << figure_sub1 << figure_sub2 << figure_sub3 << figure_sub4 << figure_sub5
             << figure_sub6 << figure_sub7 << figure_sub8;
    qDebug() << "[Func3]" << zoom << zoom_sub1 << zoom_sub2 << zoom_sub3 << zoom_sub4 << zoom_sub5
             << zoom_sub6 << zoom_sub7 << infinite_extend;
    qDebug() << "[Func4]" << math_tool << ruler << compass << protractor << blind << high_light;
    qDebug() << "[Func5]" << rec_sub_video << rec_sub_voice << rec_sub_screen << window_mode;
    qDebug() << "[Func6]" << prev_page << next_page << note_list << note_add_sub1 << note_add_sub2
             << note_add_sub3 << note_add_sub4 << note_add_sub5 << note_add_sub6 << note_add_sub7;
    qDebug() << "[TotalEvent]" << total_event;
    qDebug() << "[QuendaVersion]" << quenda_ver;
    qDebug() << "[Undo|Redo]" << main_undo << main_redo;
    qDebug() << "[RightPopup]" << right_invert << right_cut << right_copy << right_paste << right_delete
             << right_all << right_reset;
    qDebug() << "[ScreenPrevew]" << w_preview << preview;
    qDebug() << "=== LogFunctionData END ===";
}
