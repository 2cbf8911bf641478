#pragma once

// The two ways the program reaches the web service: a form posted for an
// answer, and the blocking check whether the service can be reached.

class QNetworkReply;
class QObject;

namespace online
{

class OnlineSettings;
class WebForm;

// Posts the form to the service; the request's own manager goes once its
// reply is read. Null when a file of the form cannot be read.
QNetworkReply* postForm(QObject* owner, const WebForm& form, const OnlineSettings& settings);

// Whether the service answers with a body within its check time; waits at
// most that long.
bool serviceReachable(const OnlineSettings& settings);

} // namespace online
