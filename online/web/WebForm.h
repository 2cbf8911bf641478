#pragma once

// A web-service request before it is sent: the path on its host and the form
// fields in the order they go out. Text values are turned into the bytes the
// service expects when they are added, so a test sees exactly what is sent.

#include <QByteArray>
#include <QString>
#include <QVector>

class QHttpMultiPart;
class QObject;

namespace online
{

// Latin-1 bytes of the text; a character outside Latin-1 becomes "?".
QByteArray latin1Value(const QString& text);

struct FormField {
    QByteArray name;
    QByteArray value;    // the body of a text part
    QString filePath;    // a file part: its body is read from here while sending
    QString fileName;    // a file part: the file name the part carries
    bool isFile() const { return !filePath.isEmpty(); }
};

class WebForm
{
public:
    WebForm() = default;
    explicit WebForm(const QString& path) : m_path(path) {}

    QString path() const { return m_path; }
    const QVector<FormField>& fields() const { return m_fields; }

    WebForm& addText(const char* name, const QString& value);      // Latin-1
    WebForm& addUtf8(const char* name, const QString& value);      // UTF-8
    WebForm& addFile(const char* name, const QString& filePath);   // file part
    // A file part whose filename is given (some services want the full path).
    WebForm& addFile(const char* name, const QString& filePath, const QString& partFileName);

    // Field names in order, for logs and tests.
    QStringList names() const;
    // Value of the first field of that name (empty when absent).
    QByteArray value(const QByteArray& name) const;

    // The multipart form (form-data); each part has only its
    // Content-Disposition. File parts read from their opened file, which the
    // form owns. Null when a file cannot be opened.
    QHttpMultiPart* build(QObject* parent = nullptr) const;

private:
    QString m_path;
    QVector<FormField> m_fields;
};

// "form-data; name=\"<name>\"" and the file-part variant.
QByteArray dispositionFor(const QByteArray& name);
QByteArray fileDispositionFor(const QByteArray& name, const QString& fileName);

} // namespace online
