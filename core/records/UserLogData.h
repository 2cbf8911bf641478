#pragma once

#include <QString>

// Usage counts of one run, sent with the usage report when the window closes.
// Every field bears the name of its report field. The copies (w_pen_index, the
// colour and shape indexes, most env_ fields) and total_event are filled only
// when the report is built.
struct UserLogData {
    qint32 m_new = 0, m_open = 0, m_save = 0, m_save_as = 0, m_pdf = 0, m_image1 = 0, m_image2 = 0,
           m_export = 0, m_display = 0;

    QString o_base_board, o_pen_point, o_toolbar;

    qint32 w_mouse = 0, w_pen = 0, w_pen_sub1 = 0, w_pen_sub2 = 0, w_pen_sub3 = 0, w_all_eraser = 0,
           w_eraser = 0, w_eraser_sub1 = 0, w_eraser_sub2 = 0, w_capture = 0, w_rec_area = 0,
           w_rec_display = 0, w_rec = 0, w_window_mode_end = 0;
    qint32 w_pen_index = 0;
    qint32 w_shrink = 0, w_rec_area_reset = 0, w_rec_area_fullscreen = 0, w_rec_area_record = 0,
           w_rec_area_move = 0, w_rec_area_close = 0, w_rec_countdown_skip = 0;
    qint32 w_color = 0, w_color1 = 0, w_color2 = 0, w_color1_index = 0, w_color2_index = 0, w_preview = 0,
           w_preview_resize = 0, w_preview_shape = 0, w_preview_shape_index = 0;

    qint32 menu = 0, object = 0, pen = 0, pen_sub1 = 0, pen_sub2 = 0, pen_sub3 = 0, pen_sub4 = 0,
           pen_color = 0, eraser = 0, eraser_sub1 = 0, eraser_sub2 = 0, eraser_sub3 = 0, capture = 0;
    qint32 figure = 0, figure_sub1 = 0, figure_sub2 = 0, figure_sub3 = 0, figure_sub4 = 0, figure_sub5 = 0,
           figure_sub6 = 0, figure_sub7 = 0, figure_sub8 = 0;
    qint32 zoom = 0, zoom_sub1 = 0, zoom_sub2 = 0, zoom_sub3 = 0, zoom_sub4 = 0, zoom_sub5 = 0, zoom_sub6 = 0,
           zoom_sub7 = 0, infinite_extend = 0;
    qint32 math_tool = 0, ruler = 0, compass = 0, protractor = 0, blind = 0, high_light = 0;
    qint32 rec_sub_video = 0, rec_sub_voice = 0, rec_sub_screen = 0, window_mode = 0;
    qint32 prev_page = 0, next_page = 0, note_list = 0, note_add_sub1 = 0, note_add_sub2 = 0,
           note_add_sub3 = 0, note_add_sub4 = 0, note_add_sub5 = 0, note_add_sub6 = 0, note_add_sub7 = 0;
    qint32 total_event = 0;
    QString quenda_ver;
    qint32 main_undo = 0, main_redo = 0;
    qint32 right_invert = 0, right_cut = 0, right_copy = 0, right_paste = 0, right_delete = 0, right_all = 0,
           right_reset = 0;
    qint32 preview = 0;
    qint32 env_open = 0, env_mictest = 0;
    QString env_micdevice, env_camdevice;
    qint32 env_pcsound = 0, env_camtest = 0, env_camresolution = 0, env_usewatermark = 0,
           env_usewatermarkY = 0, env_usewatermarkN = 0, env_cursorhighlight = 0, env_highlightpencheck = 0,
           env_autostop = 0, env_cursorshow = 0, env_laserpenshowtime = 0, env_update = 0, env_homepage = 0,
           env_blog = 0, env_youtube = 0, env_faq = 0, env_bug = 0, fileenv_open = 0, env_ext = 0,
           recfile_restore = 0, trayicon = 0;

    // Names of three settings from their numbers; a number outside the table
    // leaves the name as it was.
    void SetBaseBoardName(int basePage);   // [Option] BasePage 0..2
    void SetPenPointName(int pentipType);  // [Option] PentipType 0..4
    void SetToolbarName(int menuLocation); // [Option] MenuLocation 1..6

    // Writes the record to the log as debug lines.
    void LogFunctionData() const;

    // The counter of a usage type number, null for a number that counts
    // nothing (1044, 0 and every other number outside the table).
    qint32* Counter(int type);
    // One use of the type: true when a counter rose.
    bool Count(int type);
    // Takes one count back, never below zero: true when one was taken.
    bool TakeBack(int type);
};
