/*
 * Parses the service's short text replies and decides what a refused login leads to. The
 * constructor splits the body once, and the accessors read from those lists, where a missing entry
 * is empty text or 0. takeReply() is the way in from a finished request, and loginRefusal() works
 * on the parsed result.
 */
#include "online/web/WebReply.h"

#include <QNetworkReply>

namespace online
{

WebReply::WebReply(const QByteArray& body)
{
    const int nul = body.indexOf('\0');
    m_body = QString::fromUtf8(nul < 0 ? body : body.left(nul));
    m_elements = m_body.split(QLatin1Char('|'));
    // "ok|a,b|c" has the elements "ok", "a,b" and "c", and the fields "a" and "b". An empty body
    // still counts as one empty element.
    if (m_elements.size() > 1)
        m_fields = m_elements.at(1).split(QLatin1Char(','));
}

// The order of the list decides, not the position in the body: for "pw id", the markers {"id",
// "pw"} give 0.
int WebReply::firstMarker(std::initializer_list<const char*> markers) const
{
    int i = 0;
    for (const char* m : markers) {
        if (has(m))
            return i;
        ++i;
    }
    return -1;
}

QString WebReply::logLine(const char* kind) const
{
    // The markers the roads act on, longest first where one holds another.
    static const char* const kResults[] = {"none", "fail", "err", "ok", "mail", "pw", "id"};
    QString result = QStringLiteral("no marker");
    for (const char* m : kResults) {
        if (has(m)) {
            result = QLatin1String(m);
            break;
        }
    }
    return QStringLiteral("%1 reply | %2 bytes | %3 fields | result: %4")
        .arg(QLatin1String(kind))
        .arg(m_body.toUtf8().size())
        .arg(m_elements.size())
        .arg(result);
}

QString WebReply::logLine(const char* kind, const QByteArray& body)
{
    return WebReply(body).logLine(kind);
}

// Markers match anywhere in the body, so the order of the tests matters: a reply holding both
// "err" and "id" is handled as "err".
LoginRefusal loginRefusal(const WebReply& r, bool automatic)
{
    if (r.has("err")) {
        const int code = r.elementNumber(1);
        // "err|2" shows text 2453; a code outside 1 to 3, or none, gives Nothing.
        if (code >= 1 && code <= 3)
            return {LoginRefusal::ErrorText, 2451 + code};
        return {};
    }
    if (r.has("id"))
        return {LoginRefusal::ErrorIfShown, 2421};
    if (r.has("pw")) {
        if (r.elementCount() >= 2 && r.elementNumber(1) == 3)
            return {LoginRefusal::AskMail, 0}; // the address is not confirmed yet
        return {LoginRefusal::ErrorText, 2421};
    }
    if (r.has("mail"))
        return {LoginRefusal::AskMailFrom, 0};
    // No marker at all: no network, an empty reply or an error page.
    return automatic ? LoginRefusal{} : LoginRefusal{LoginRefusal::Offer, 0};
}

} // namespace online

online::WebReply online::takeReply(QObject* sender)
{
    auto* reply = qobject_cast<QNetworkReply*>(sender);
    if (!reply)
        return WebReply();
    // Deletion waits for the event loop, so the body can still be read below. A failed request is
    // not told apart here: its body, often empty, is parsed like any other.
    reply->deleteLater();
    return WebReply(reply->readAll());
}
