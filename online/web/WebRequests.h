#pragma once

// Every request of the web service: its path and its fields in order.

#include "online/web/WebForm.h"

#include <QStringList>
#include <QUrl>

struct UserLogData;

namespace online::requests
{

constexpr const char kFlag[] = "quenda";

// Login: type 0 sends auto "0", type 2 (the automatic login) "1", any other
// type no auto field.
WebForm login(const QString& email, const QString& password, int type, const QString& mac,
              const QString& version);
// Sign-up from the five elements of the sign-up string; the nickname goes as
// UTF-8.
WebForm signup(const QStringList& elements, const QString& lang);
WebForm emailCert(const QString& mail);
WebForm emailCertAgain(const QString& mail);
WebForm findPass(const QString& mail);
WebForm socialCheck(const QString& token, const QString& mac, const QString& version);
WebForm deleteAccount(const QString& userId);
WebForm noticeCheck(const QString& userId);
WebForm crashLog(const QString& userId, const QStringList& files);
// The usage report: the four fields of the run, then the record's 132.
WebForm usageReport(const QString& userId, const QString& mac, const QString& start, const QString& end,
                    const UserLogData& record, int recSeconds);

// The form's joined string ("a;b;c") cut into exactly count fields. Only the
// field at index open may hold a ";": the fields before it are cut from the
// left, those after it from the right, so a stray ";" never shifts a field.
// Missing fields are empty.
QStringList splitFields(const QString& joined, int count, int open);
// The fields of the login string: e-mail, password, stay-logged-in flag.
inline QStringList splitLogin(const QString& joined)
{
    return splitFields(joined, 3, 1);
}
// The fields of the sign-up string: e-mail, password, confirmation,
// nickname, marketing flag.
inline QStringList splitSignup(const QString& joined)
{
    return splitFields(joined, 5, 3);
}

// sns name of a social-login type (0 naver .. 3 google), empty for others.
QString socialSns(int type);
// The query of the social-login page (token, sns, lang).
QString socialPageQuery(const QString& token, int type, const QString& languageCode);
// The notice page's path and query for a user: the Base64 of the id,
// percent-encoded so that "+", "/" and "=" reach the server as they are meant.
QString noticePagePathAndQuery(const QString& userId);
// The page address without the token, for the log.
QString withoutToken(const QUrl& url);

} // namespace online::requests
