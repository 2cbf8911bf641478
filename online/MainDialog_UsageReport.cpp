// The usage report sent when the window closes: the run's member, times,
// counters and a few settings.

#include "mainwindow/Note_MainDialog.h"

#include "online/web/WebReply.h"
#include "online/web/WebRequests.h"

#include <QDateTime>
#include <QDebug>

namespace
{

QString now()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

} // namespace

void Note_MainDialog::UserLogStart(const QString& userId)
{
    qDebug() << "UserLogStart : " << userId;
    m_session.setUser(userId);
}

void Note_MainDialog::UserLogEnd()
{
    qDebug() << "UserLogEnd";
    m_session.endSession(now());
    m_form.setUsageSaved(false);
    online::WebForm form;
    SetLogFunction(form);
    PostWebForm(form, &Note_MainDialog::onGetUserLogReply);
}

int Note_MainDialog::UsageTotalEvent()
{
    // The storage bookkeeping names two of its counters the other way round:
    // proj_open_cnt counts opens since the last new board, proj_open_btn_cnt
    // counts new boards.
    ProjectUsage& u = m_projUsage;
    const int openedSinceNew = u.proj_open_cnt;
    const int newBoards = u.proj_open_btn_cnt;
    int S = 0;
    for (const auto& entry : u.proj_em_list)
        S += entry.second;
    const int D = Session().state().m_double_tab_cnt;
    qDebug() << "==> SetLogFunction | proj_em_cnts : " << S << u.total_em_cnt;
    int total = 0;
    if (openedSinceNew > 0) {
        int d = 0;
        if (u.last_proj_em_cnt > 0) {
            const int c = GetTotalObjectCount();
            d = qAbs(c - u.last_proj_em_cnt);
            u.total_em_cnt += d;
            qDebug() << "==> SetLogFunction | AAA | m_last_proj_em_cnt > 0 | " << c << u.last_proj_em_cnt << d
                     << u.total_em_cnt;
        }
        if (newBoards > 0) {
            u.total_em_cnt += u.lecture_em_cnt + d;
            qDebug() << "==> SetLogFunction | AAA | m_new_lecture_cnt > 0 | " << u.lecture_em_cnt << u.total_em_cnt;
        }
        total = u.total_em_cnt - 2 * D - S;
    } else if (newBoards == 0) {
        const int c = GetTotalObjectCount();
        qDebug() << "SetLogFunction | BBB | m_proj_open_btn_cnt == 0";
        total = c - 2 * D;
    } else {
        u.total_em_cnt = u.lecture_em_sum;
        qDebug() << "SetLogFunction | BBB | Check | " << u.lecture_em_sum << u.total_em_cnt;
        if (u.proj_new_after_open_cnt > 0) {
            u.total_em_cnt = u.total_em_cnt - S + u.proj_open_em_diff;
            qDebug() << "SetLogFunction | BBB | 111 | " << S << u.lecture_em_cnt << u.total_em_cnt
                     << u.proj_open_em_diff;
        }
        int t = u.total_em_cnt;
        const int c = GetTotalObjectCount();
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

void Note_MainDialog::SetLogFunction(online::WebForm& form)
{
    qDebug() << "==> call SetLogFunction";
    // The copies and the environment fields are filled on the report's own copy.
    UserLogData d = Session().state().m_UserLogData;
    d.quenda_ver = Config().quenda_version;
    d.total_event = UsageTotalEvent();
    d.env_micdevice = Config().rec_micdevice;
    d.env_camdevice = Config().rec_camdevice;
    d.env_pcsound = Config().rec_pcsound ? 1 : 0;
    d.env_camresolution = Config().rec_videoratio;
    d.env_usewatermark = Config().use_watermark_recScreen ? 1 : 0;
    d.env_cursorhighlight = Config().use_cursorhighlight ? 1 : 0;
    d.env_highlightpencheck = Config().cursor_highlight_pen_check ? 1 : 0;
    d.env_autostop = Config().AutoStop;
    d.env_cursorshow = Config().cursor ? 1 : 0;
    d.env_laserpenshowtime = Config().winmode_laserpen_showtime;
    d.w_preview_shape_index = Config().rec_preview_shape;
    d.w_pen_index = Config().winmode_pen_type;
    d.env_ext = Config().RecExtesion;
    const QStringList colours = Config().winmode_color_info.split(QLatin1Char('/'));
    d.w_color1_index = online::WebReply::toNumber(colours.value(0));
    d.w_color2_index = online::WebReply::toNumber(colours.value(1));
    d.LogFunctionData();
    qDebug() << "SetLogFunction | Total Rec Second : " << Rec().m_nRecSecondsTotal;
    form = online::requests::usageReport(Session().state().m_strUserLogID, Session().state().m_strUserLogMac, Session().state().m_strUserLogStartDate, Session().state().m_strUserLogEndDate,
                                         d, Rec().m_nRecSecondsTotal);
}

void Note_MainDialog::onGetUserLogReply()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    const online::WebReply r(reply ? reply->readAll() : QByteArray());
    if (reply)
        reply->deleteLater();
    qDebug().noquote() << r.logLine("usage log");
    if (Form().state().m_bUserLogSaveDone)
        return; // the time limit already closed the window
    m_form.setUsageSaved(true);
    close();
}
