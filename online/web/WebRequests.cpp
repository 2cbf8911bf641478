/*
 * Builds the forms for the web service, along with a few texts for its pages and for logs. Each
 * form builder names its path and adds fields in the order they go out; nothing is sent here. The
 * caller takes the path for the URL and lets WebForm::build() make the body. Text goes out as
 * Latin-1 except for the nickname and the device names, which are added as UTF-8. The remaining
 * functions only work on strings and URLs and keep no state.
 */
#include "online/web/WebRequests.h"

#include "core/records/UserLogData.h"

#include <QUrlQuery>

namespace online::requests
{

WebForm login(const QString& email, const QString& password, int type, const QString& mac,
              const QString& version)
{
    WebForm f(QStringLiteral("/quenda/login_check.php"));
    f.addText("mb_id", email).addText("mb_password", password).addText("flag", QLatin1String(kFlag));
    // Types 0 and 2 send "auto" as 0 and 1. For any other type the field is left out altogether,
    // which the receiver can tell from a 0.
    if (type == 0)
        f.addText("auto", QStringLiteral("0"));
    else if (type == 2)
        f.addText("auto", QStringLiteral("1"));
    f.addText("mac_address", mac).addText("version", version);
    return f;
}

// The list is read by position: address, password, repeated password, nickname, marketing choice.
// A short list does not fail, since value() gives empty text for a missing entry and the field
// still goes out. The nickname is UTF-8 because Latin-1 would turn many letters into "?".
WebForm signup(const QStringList& e, const QString& lang)
{
    WebForm f(QStringLiteral("/quenda/register_form_update.php"));
    f.addText("mb_id", e.value(0))
        .addText("mb_password", e.value(1))
        .addText("mb_password_re", e.value(2))
        .addUtf8("mb_nick", e.value(3))
        .addText("flag", QLatin1String(kFlag))
        .addText("lang", lang)
        .addText("marketing", e.value(4));
    return f;
}

WebForm emailCert(const QString& mail)
{
    WebForm f(QStringLiteral("/quenda/email_re.php"));
    f.addText("mb_id", mail).addText("flag", QLatin1String(kFlag));
    return f;
}

// Extends emailCert(), so both go to the same path and differ only by the added field. A change to
// emailCert() therefore reaches this request too.
WebForm emailCertAgain(const QString& mail)
{
    WebForm f = emailCert(mail);
    f.addText("flagEmail", QStringLiteral("re_email"));
    return f;
}

WebForm findPass(const QString& mail)
{
    WebForm f(QStringLiteral("/quenda/password.php"));
    f.addText("mb_id", mail).addText("flag", QLatin1String(kFlag));
    return f;
}

WebForm socialCheck(const QString& token, const QString& mac, const QString& version)
{
    WebForm f(QStringLiteral("/quenda/social_chk.php"));
    f.addText("token", token).addText("mac_address", mac).addText("version", version);
    return f;
}

WebForm deleteAccount(const QString& userId)
{
    WebForm f(QStringLiteral("/quenda/member_leave.php"));
    f.addText("mb_id", userId);
    return f;
}

WebForm noticeCheck(const QString& userId)
{
    WebForm f(QStringLiteral("/quenda/notice_check.php"));
    f.addText("mb_id", userId);
    return f;
}

// Each file becomes a part with the same name, "file[]", and an empty list leaves just the two
// text fields. The files are opened later, in WebForm::build(), which returns null for the whole
// form if one of them cannot be opened, so the list should hold only readable files.
WebForm crashLog(const QString& userId, const QStringList& files)
{
    WebForm f(QStringLiteral("/quenda/quendaLog.php"));
    f.addText("mb_id", userId).addText("flag", QLatin1String(kFlag));
    for (const QString& path : files)
        f.addFile("file[]", path);
    return f;
}

// Only copies values out of d. The settings among them, such as the device names and the env_
// switches, must have been filled in before, as usage::reportForm() does. The fields go out in a
// fixed order: the session and its times, single counters, the first table, the two device names
// and the second table.
WebForm usageReport(const QString& userId, const QString& mac, const QString& start, const QString& end,
                    const UserLogData& d, int recSeconds)
{
    WebForm f(QStringLiteral("/quenda/quenda_start_log.php"));
    f.addText("mb_id", userId).addText("mac", mac).addText("start_date", start).addText("end_date", end);
    // Captures the form by reference and appends to it at once, so the order of the calls is the
    // order of the fields.
    auto n = [&f](const char* name, qint32 v) { f.addText(name, QString::number(v)); };
    n("rec_time", recSeconds);
    f.addText("quenda_ver", d.quenda_ver);
    n("main_undo", d.main_undo);
    n("main_redo", d.main_redo);
    n("right_invert", d.right_invert);
    n("right_cut", d.right_cut);
    n("right_copy", d.right_copy);
    n("right_paste", d.right_paste);
    n("right_delete", d.right_delete);
    n("right_all", d.right_all);
    n("right_reset", d.right_reset);
    n("w_color", d.w_color);
    n("w_preview", d.w_preview);
    n("preview", d.preview);
    n("total_event", d.total_event);
    f.addText("o_base_board", d.o_base_board);
    f.addText("o_pen_point", d.o_pen_point);
    f.addText("o_toolbar", d.o_toolbar);
    // Pairs a field name with the member that holds its number. The order of the rows is the order
    // sent, and a new counter needs a row here besides its member. The compiler checks only that
    // the member is a qint32, not that the name fits it, so a row copied with the wrong member
    // still builds. Text members cannot go in here and are added by hand.
    const struct {
        const char* name;
        qint32 UserLogData::*field;
    } counters[] = {
        {"m_new", &UserLogData::m_new},
        {"m_open", &UserLogData::m_open},
        {"m_save", &UserLogData::m_save},
        {"m_save_as", &UserLogData::m_save_as},
        {"m_pdf", &UserLogData::m_pdf},
        {"m_image1", &UserLogData::m_image1},
        {"m_image2", &UserLogData::m_image2},
        {"m_export", &UserLogData::m_export},
        {"m_display", &UserLogData::m_display},
        {"w_mouse", &UserLogData::w_mouse},
        {"w_pen", &UserLogData::w_pen},
        {"w_pen_sub1", &UserLogData::w_pen_sub1},
        {"w_pen_sub2", &UserLogData::w_pen_sub2},
        {"w_pen_sub3", &UserLogData::w_pen_sub3},
        {"w_all_eraser", &UserLogData::w_all_eraser},
        {"w_eraser", &UserLogData::w_eraser},
        {"w_eraser_sub1", &UserLogData::w_eraser_sub1},
        {"w_eraser_sub2", &UserLogData::w_eraser_sub2},
        {"w_capture", &UserLogData::w_capture},
        {"w_rec_area", &UserLogData::w_rec_area},
        {"w_rec_display", &UserLogData::w_rec_display},
        {"w_rec", &UserLogData::w_rec},
        {"w_window_mode_end", &UserLogData::w_window_mode_end},
        {"menu", &UserLogData::menu},
        {"object", &UserLogData::object},
        {"pen", &UserLogData::pen},
        {"pen_sub1", &UserLogData::pen_sub1},
        {"pen_sub2", &UserLogData::pen_sub2},
        {"pen_sub3", &UserLogData::pen_sub3},
        {"pen_sub4", &UserLogData::pen_sub4},
        {"pen_color", &UserLogData::pen_color},
        {"eraser", &UserLogData::eraser},
        {"eraser_sub1", &UserLogData::eraser_sub1},
        {"eraser_sub2", &UserLogData::eraser_sub2},
        {"eraser_sub3", &UserLogData::eraser_sub3},
        {"capture", &UserLogData::capture},
        {"figure", &UserLogData::figure},
        {"figure_sub1", &UserLogData::figure_sub1},
        {"figure_sub2", &UserLogData::figure_sub2},
        {"figure_sub3", &UserLogData::figure_sub3},
        {"figure_sub4", &UserLogData::figure_sub4},
        {"figure_sub5", &UserLogData::figure_sub5},
        {"figure_sub6", &UserLogData::figure_sub6},
        {"figure_sub7", &UserLogData::figure_sub7},
        {"figure_sub8", &UserLogData::figure_sub8},
        {"zoom", &UserLogData::zoom},
        {"zoom_sub1", &UserLogData::zoom_sub1},
        {"zoom_sub2", &UserLogData::zoom_sub2},
        {"zoom_sub3", &UserLogData::zoom_sub3},
        {"zoom_sub4", &UserLogData::zoom_sub4},
        {"zoom_sub5", &UserLogData::zoom_sub5},
        {"zoom_sub6", &UserLogData::zoom_sub6},
        {"zoom_sub7", &UserLogData::zoom_sub7},
        {"infinite_extend", &UserLogData::infinite_extend},
        {"math_tool", &UserLogData::math_tool},
        {"ruler", &UserLogData::ruler},
        {"compass", &UserLogData::compass},
        {"protractor", &UserLogData::protractor},
        {"blind", &UserLogData::blind},
        {"high_light", &UserLogData::high_light},
        {"rec_sub_video", &UserLogData::rec_sub_video},
        {"rec_sub_voice", &UserLogData::rec_sub_voice},
        {"rec_sub_screen", &UserLogData::rec_sub_screen},
        {"window_mode", &UserLogData::window_mode},
        {"prev_page", &UserLogData::prev_page},
        {"next_page", &UserLogData::next_page},
        {"note_list", &UserLogData::note_list},
        {"note_add_sub1", &UserLogData::note_add_sub1},
        {"note_add_sub2", &UserLogData::note_add_sub2},
        {"note_add_sub3", &UserLogData::note_add_sub3},
        {"note_add_sub4", &UserLogData::note_add_sub4},
        {"note_add_sub5", &UserLogData::note_add_sub5},
        {"note_add_sub6", &UserLogData::note_add_sub6},
        {"note_add_sub7", &UserLogData::note_add_sub7},
        {"w_color1", &UserLogData::w_color1},
        {"w_color2", &UserLogData::w_color2},
        {"w_color1_index", &UserLogData::w_color1_index},
        {"w_color2_index", &UserLogData::w_color2_index},
        {"w_preview_resize", &UserLogData::w_preview_resize},
        {"w_preview_shape", &UserLogData::w_preview_shape},
        {"w_shrink", &UserLogData::w_shrink},
        {"w_rec_area_reset", &UserLogData::w_rec_area_reset},
        {"w_rec_area_fullscreen", &UserLogData::w_rec_area_fullscreen},
        {"w_rec_area_record", &UserLogData::w_rec_area_record},
        {"w_rec_area_move", &UserLogData::w_rec_area_move},
        {"w_rec_area_close", &UserLogData::w_rec_area_close},
        {"env_open", &UserLogData::env_open},
        {"env_mictest", &UserLogData::env_mictest},
        {"env_camtest", &UserLogData::env_camtest},
        {"env_usewatermarkY", &UserLogData::env_usewatermarkY},
        {"env_usewatermarkN", &UserLogData::env_usewatermarkN},
        {"env_update", &UserLogData::env_update},
        {"env_homepage", &UserLogData::env_homepage},
        {"env_blog", &UserLogData::env_blog},
        {"env_youtube", &UserLogData::env_youtube},
        {"env_faq", &UserLogData::env_faq},
        {"env_bug", &UserLogData::env_bug},
    };
    // With d.m_new at 3, the first row adds the field "m_new" with the text "3". Counters at 0 are
    // sent as well.
    for (const auto& c : counters)
        n(c.name, d.*(c.field));
    // Device names may hold characters outside Latin-1, which addText() would replace by "?". They
    // also stand between the two groups of numbers, which is why there are two tables and not one.
    f.addUtf8("env_micdevice", d.env_micdevice);
    f.addUtf8("env_camdevice", d.env_camdevice);
    const struct {
        const char* name;
        qint32 UserLogData::*field;
    } tail[] = {
        {"env_pcsound", &UserLogData::env_pcsound},
        {"env_camresolution", &UserLogData::env_camresolution},
        {"env_usewatermark", &UserLogData::env_usewatermark},
        {"env_cursorhighlight", &UserLogData::env_cursorhighlight},
        {"env_highlightpencheck", &UserLogData::env_highlightpencheck},
        {"env_autostop", &UserLogData::env_autostop},
        {"env_cursorshow", &UserLogData::env_cursorshow},
        {"env_laserpenshowtime", &UserLogData::env_laserpenshowtime},
        {"fileenv_open", &UserLogData::fileenv_open},
        {"w_preview_shape_index", &UserLogData::w_preview_shape_index},
        {"w_pen_index", &UserLogData::w_pen_index},
        {"w_rec_countdown_skip", &UserLogData::w_rec_countdown_skip},
        {"env_ext", &UserLogData::env_ext},
        {"recfile_restore", &UserLogData::recfile_restore},
        {"trayicon", &UserLogData::trayicon},
    };
    for (const auto& c : tail)
        n(c.name, d.*(c.field));
    return f;
}

// An unknown type gives empty text, so socialPageQuery() then produces an empty "sns=" and does
// not fail.
QString socialSns(int type)
{
    switch (type) {
    case 0:
        return QStringLiteral("naver");
    case 1:
        return QStringLiteral("kakao");
    case 2:
        return QStringLiteral("facebook");
    case 3:
        return QStringLiteral("google");
    default:
        return QString();
    }
}

// "KOR" gives ko_KR and any other code en_US. Nothing is percent-encoded here, so the token must
// hold only characters a query allows; the hexadecimal digits of makeSocialToken() do. The three
// texts are put in by a single arg() call, so a "%2" inside one of them would not be replaced in
// turn.
QString socialPageQuery(const QString& token, int type, const QString& languageCode)
{
    const QString lang = languageCode == QLatin1String("KOR") ? QStringLiteral("ko_KR") : QStringLiteral("en_US");
    return QStringLiteral("token=%1&sns=%2&lang=%3").arg(token, socialSns(type), lang);
}

QString noticePagePathAndQuery(const QString& userId)
{
    // Base64 can contain "+", "/" and "=", which have meanings of their own in a URL, so its
    // result is percent-encoded too: "user1" becomes "dXNlcjE=" and then "dXNlcjE%3D".
    const QByteArray b64 = userId.toLocal8Bit().toBase64();
    return QStringLiteral("/quenda/notice.php?mb_id=") + QString::fromLatin1(QUrl::toPercentEncoding(QString::fromLatin1(b64)));
}

// Splits at ";" into exactly count fields, where the field at index open may itself contain ";".
// The fields before it are cut from the left and those after it from the right, and what remains
// is the open field. Example: "a;b;c;d;e" with count 4 and open 1 gives "a", "b;c", "d" and "e".
QStringList splitFields(const QString& joined, int count, int open)
{
    QStringList out;
    // Must come before qBound(), whose upper limit count - 1 would otherwise fall below its lower
    // limit 0.
    if (count <= 0)
        return out;
    // An index out of range moves to the nearest end: with count 4, open 9 becomes 3, and the last
    // field takes all the surplus.
    open = qBound(0, open, count - 1);
    QString rest = joined;
    for (int i = 0; i < open; ++i) {
        const int cut = rest.indexOf(QLatin1Char(';'));
        out << (cut < 0 ? rest : rest.left(cut));
        // Once the separators run out the rest is empty, so the fields still to come are empty and
        // the count holds.
        rest = cut < 0 ? QString() : rest.mid(cut + 1);
    }
    QStringList tail;
    for (int i = count - 1; i > open; --i) {
        const int cut = rest.lastIndexOf(QLatin1Char(';'));
        // Prepended because the fields are found from last to first. Without a separator the text
        // stays with the open field and the trailing one is empty: "a;b" with count 3 and open 1
        // gives "a", "b" and an empty field.
        tail.prepend(cut < 0 ? QString() : rest.mid(cut + 1));
        rest = cut < 0 ? rest : rest.left(cut);
    }
    out << rest << tail;
    return out;
}

// Makes a URL fit for a log by putting a placeholder in place of the token; the caller's URL stays
// as it is. The placeholder goes to the end of the query: "token=ab&sns=kakao" becomes
// "sns=kakao&token=(hidden)". Only a parameter named exactly "token" is hidden, so one under
// another name would show.
QString withoutToken(const QUrl& url)
{
    QUrl copy(url);
    QUrlQuery q(copy);
    // Without this test, a URL that has no token would gain the placeholder and look as if it had
    // one. Removing all items first also covers a repeated parameter.
    if (q.hasQueryItem(QStringLiteral("token"))) {
        q.removeAllQueryItems(QStringLiteral("token"));
        q.addQueryItem(QStringLiteral("token"), QStringLiteral("(hidden)"));
    }
    copy.setQuery(q);
    return copy.toString();
}

} // namespace online::requests
