/*
 * Prepares the usage report in two steps: one function works out how many objects the run made,
 * the other puts that number, the session's counters and the current settings into a form. The
 * first writes its running total back into the project usage, while the second leaves the session
 * as it was. Nothing is sent here; the form goes back to the caller.
 */
#include "online/web/UsageReport.h"

#include "core/settings/ConfigInfo.h"
#include "online/web/OnlineSession.h"
#include "online/web/WebReply.h"
#include "online/web/WebRequests.h"
#include "storage/ProjectSession.h"

#include <QDebug>

namespace online::usage
{

// Three cases: a project opened since the last new board, no new board at all, and new boards
// only. In the first, total_em_cnt grows with each call, so count once per report.
int totalEvents(ProjectUsage& u, int doubleTaps, const std::function<int()>& objectsNow)
{
    // The storage bookkeeping names two of its counters the other way round:
    // proj_open_cnt counts opens since the last new board, proj_open_btn_cnt
    // counts new boards.
    const int openedSinceNew = u.proj_open_cnt;
    const int newBoards = u.proj_open_btn_cnt;
    int S = 0;
    for (const auto& entry : u.proj_em_list)
        S += entry.second;
    const int D = doubleTaps;
    qDebug() << "==> SetLogFunction | proj_em_cnts : " << S << u.total_em_cnt;
    int total = 0;
    if (openedSinceNew > 0) {
        int d = 0;
        // With no earlier count there is nothing to compare with: d stays 0 and the board is not
        // asked.
        if (u.last_proj_em_cnt > 0) {
            const int c = objectsNow();
            d = qAbs(c - u.last_proj_em_cnt);
            u.total_em_cnt += d;
            qDebug() << "==> SetLogFunction | AAA | m_last_proj_em_cnt > 0 | " << c << u.last_proj_em_cnt << d
                     << u.total_em_cnt;
        }
        if (newBoards > 0) {
            u.total_em_cnt += u.lecture_em_cnt + d;
            qDebug() << "==> SetLogFunction | AAA | m_new_lecture_cnt > 0 | " << u.lecture_em_cnt << u.total_em_cnt;
        }
        // Example without new boards: total_em_cnt 10, last count 4, 7 objects now, S 2 and D 1.
        // The difference 3 raises total_em_cnt to 13, and 13 - 2 - 2 gives 9.
        total = u.total_em_cnt - 2 * D - S;
    } else if (newBoards == 0) {
        const int c = objectsNow();
        qDebug() << "SetLogFunction | BBB | m_proj_open_btn_cnt == 0";
        total = c - 2 * D;
    } else {
        // Assigned, not added, so this case gives the same result when called again. Example:
        // lecture_em_sum 20, S 5 and proj_open_em_diff 3 make 18 after an open; 4 objects now and
        // D 1 then give 18 + 4 - 2 = 20.
        u.total_em_cnt = u.lecture_em_sum;
        qDebug() << "SetLogFunction | BBB | Check | " << u.lecture_em_sum << u.total_em_cnt;
        if (u.proj_new_after_open_cnt > 0) {
            u.total_em_cnt = u.total_em_cnt - S + u.proj_open_em_diff;
            qDebug() << "SetLogFunction | BBB | 111 | " << S << u.lecture_em_cnt << u.total_em_cnt
                     << u.proj_open_em_diff;
        }
        // The objects on the board go into a local sum only, which keeps them out of the stored
        // total_em_cnt.
        int t = u.total_em_cnt;
        const int c = objectsNow();
        qDebug() << "SetLogFunction | BBB |  222 | " << u.total_em_cnt << c << u.lecture_em_cnt
                 << u.proj_new_after_open_cnt;
        if (c > 0) {
            t += c;
            qDebug() << "SetLogFunction | BBB | 333| curr_em_cnt > 0 | diff : " << c << t;
        }
        total = t - 2 * D;
    }
    qDebug() << "==> SetLogFunction | final_em_cnt : " << total;
    return total;
}

WebForm reportForm(const OnlineSessionState& s, const ConfigInfo& c, int totalEvents, int recSeconds)
{
    qDebug() << "==> call SetLogFunction";
    // The copies and the environment fields are filled on the report's own copy.
    UserLogData d = s.m_UserLogData;
    d.quenda_ver = c.quenda_version;
    d.total_event = totalEvents;
    d.env_micdevice = c.rec_micdevice;
    d.env_camdevice = c.rec_camdevice;
    // The form carries these switches as numbers, so a bool goes in as 1 or 0.
    d.env_pcsound = c.rec_pcsound ? 1 : 0;
    d.env_camresolution = c.rec_videoratio;
    d.env_usewatermark = c.use_watermark_recScreen ? 1 : 0;
    d.env_cursorhighlight = c.use_cursorhighlight ? 1 : 0;
    d.env_highlightpencheck = c.cursor_highlight_pen_check ? 1 : 0;
    d.env_autostop = c.AutoStop;
    d.env_cursorshow = c.cursor ? 1 : 0;
    d.env_laserpenshowtime = c.winmode_laserpen_showtime;
    d.w_preview_shape_index = c.rec_preview_shape;
    d.w_pen_index = c.winmode_pen_type;
    d.env_ext = c.RecExtesion;
    // value() gives empty text for a missing part, which reads as 0: "3/7" gives 3 and 7, "3"
    // gives 3 and 0.
    const QStringList colours = c.winmode_color_info.split(QLatin1Char('/'));
    d.w_color1_index = WebReply::toNumber(colours.value(0));
    d.w_color2_index = WebReply::toNumber(colours.value(1));
    d.LogFunctionData();
    qDebug() << "SetLogFunction | Total Rec Second : " << recSeconds;
    return requests::usageReport(s.m_strUserLogID, s.m_strUserLogMac, s.m_strUserLogStartDate,
                                 s.m_strUserLogEndDate, d, recSeconds);
}

} // namespace online::usage
