#pragma once

// A reply of the web service: a short text searched for marker words, with
// an optional payload after the first "|" whose fields are split at ",".

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

namespace online
{

class WebReply
{
public:
    WebReply() = default;
    // UTF-8, cut at the first NUL byte.
    explicit WebReply(const QByteArray& body);

    const QString& body() const { return m_body; }
    bool isEmpty() const { return m_body.isEmpty(); }
    // Case-sensitive, anywhere in the body: "token" contains "ok".
    bool has(const char* marker) const { return m_body.contains(QLatin1String(marker)); }
    // The first of the markers found, in the order given; -1 when none is.
    int firstMarker(std::initializer_list<const char*> markers) const;

    // Elements of the body split at "|", empty ones kept; missing ones empty.
    int elementCount() const { return m_elements.size(); }
    QString element(int i) const { return m_elements.value(i); }
    // Fields of the payload (element 1) split at ","; missing ones empty.
    QString field(int i) const { return m_fields.value(i); }
    // Base-10 numbers; text that is no number reads as 0.
    int elementNumber(int i) const { return toNumber(element(i)); }
    int fieldNumber(int i) const { return toNumber(field(i)); }

    static int toNumber(const QString& text) { return text.toInt(); }

    // What the log keeps of a reply: its kind, its length and the first of
    // the result markers it carries. Never its text, which may hold a token.
    QString logLine(const char* kind) const;
    static QString logLine(const char* kind, const QByteArray& body);

private:
    QString m_body;
    QStringList m_elements;
    QStringList m_fields;
};

// The body of the finished reply that sent a signal (the sender), which
// goes once read; empty when the sender is no reply.
WebReply takeReply(QObject* sender);

} // namespace online

namespace online
{

// The grade of an "ok" login reply: grade 2 logs in, and so does grade 3 with
// both account details; anything else keeps the current grade.
inline int gradeAfterLogin(int current, const QString& grade, const QString& detail1, const QString& detail2)
{
    const int g = WebReply::toNumber(grade);
    if (g == 2 || (g == 3 && !detail1.isEmpty() && !detail2.isEmpty()))
        return 2;
    return current;
}

// The name the settings' account row shows: the nickname, else the address,
// while a login has taken (grade 2); nothing otherwise. Whether the login is
// kept for the next start plays no part.
inline QString signedInName(int grade, const QString& id, const QString& nickName)
{
    if (grade != 2)
        return QString();
    return nickName.isEmpty() ? id : nickName;
}

// What the window does with a login reply that carries no "ok".
struct LoginRefusal {
    enum Kind {
        Nothing,
        ErrorText,    // the login form shows text `textKey` of the login group
        ErrorIfShown, // the same, only while the form is shown
        AskMail,      // the mail check asks for the address the user typed
        AskMailFrom,  // the mail check asks for the address the reply gives
        Offer,        // the board without an account is offered
    };
    Kind kind = Nothing;
    int textKey = 0;
};
// `automatic`: the start-up login, which offers nothing.
LoginRefusal loginRefusal(const WebReply& r, bool automatic);

} // namespace online
