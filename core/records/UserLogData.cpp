#include "core/records/UserLogData.h"

#include <QDebug>

#include <initializer_list>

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

qint32* UserLogData::Counter(int type)
{
    // Runs of consecutive type numbers and their counters, in report order.
    struct Run {
        int first;
        std::initializer_list<qint32 UserLogData::*> fields;
    };
    using U = UserLogData;
    static const Run runs[] = {
        {1, {&U::m_new, &U::m_open, &U::m_save, &U::m_save_as, &U::m_pdf, &U::m_image1, &U::m_image2, &U::m_export,
             &U::m_display}},
        {100, {&U::w_mouse, &U::w_pen, &U::w_pen_sub1, &U::w_pen_sub2, &U::w_pen_sub3, &U::w_all_eraser,
               &U::w_eraser, &U::w_eraser_sub1, &U::w_eraser_sub2, &U::w_capture, &U::w_rec_area,
               &U::w_rec_display, &U::w_rec, &U::w_window_mode_end}},
        {114, {&U::w_color, &U::w_preview, &U::w_color1, &U::w_color2, &U::w_preview_resize, &U::w_preview_shape}},
        {120, {&U::w_shrink, &U::w_rec_area_reset, &U::w_rec_area_fullscreen, &U::w_rec_area_record,
               &U::w_rec_area_move, &U::w_rec_area_close, &U::w_rec_countdown_skip, &U::recfile_restore,
               &U::trayicon}},
        {300, {&U::env_open, &U::env_mictest, &U::env_camtest, &U::env_usewatermarkY, &U::env_usewatermarkN,
               &U::env_update, &U::env_homepage, &U::env_blog, &U::env_youtube, &U::env_faq, &U::env_bug}},
        {400, {&U::fileenv_open}},
        {1000, {&U::menu, &U::object, &U::pen, &U::pen_sub1, &U::pen_sub2, &U::pen_sub3, &U::pen_sub4,
                &U::pen_color, &U::eraser, &U::eraser_sub1, &U::eraser_sub2, &U::eraser_sub3, &U::capture,
                &U::figure, &U::figure_sub1, &U::figure_sub2, &U::figure_sub3, &U::figure_sub4, &U::figure_sub5,
                &U::figure_sub6, &U::figure_sub7, &U::figure_sub8, &U::zoom, &U::zoom_sub1, &U::zoom_sub2,
                &U::zoom_sub3, &U::zoom_sub4, &U::zoom_sub5, &U::zoom_sub6, &U::zoom_sub7, &U::infinite_extend,
                &U::math_tool, &U::ruler, &U::compass, &U::protractor, &U::blind, &U::high_light,
                &U::rec_sub_video, &U::rec_sub_voice, &U::rec_sub_screen, &U::window_mode, &U::prev_page,
                &U::next_page, &U::note_list}},
        {1045, {&U::note_add_sub1, &U::note_add_sub2, &U::note_add_sub3, &U::note_add_sub4, &U::note_add_sub5,
                &U::note_add_sub6, &U::note_add_sub7, &U::main_undo, &U::main_redo, &U::right_invert,
                &U::right_cut, &U::right_copy, &U::right_paste, &U::right_delete, &U::right_all,
                &U::right_reset, &U::preview}},
    };
    for (const Run& run : runs) {
        const int k = type - run.first;
        if (k >= 0 && k < int(run.fields.size()))
            return &(this->*(run.fields.begin()[k]));
    }
    return nullptr;
}

bool UserLogData::Count(int type)
{
    qint32* c = Counter(type);
    if (!c)
        return false;
    ++*c;
    return true;
}

bool UserLogData::TakeBack(int type)
{
    qint32* c = Counter(type);
    if (!c || *c <= 0)
        return false;
    --*c;
    return true;
}
