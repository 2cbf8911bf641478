/*
 * Collects the fields of a request and turns them into a multipart body. The add methods append to
 * one list and return the form, so calls can be chained and their order is the order of the parts.
 * Text is encoded when added, but a file is opened only in build(), so it must still exist then.
 * build() leaves the list unchanged and can be called again.
 */
#include "online/web/WebForm.h"

#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QNetworkRequest>
#include <QStringList>

namespace online
{

QByteArray latin1Value(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    // Works on UTF-16 units: U+00E9 becomes the byte E9, U+20AC becomes "?", and a character
    // stored as a surrogate pair becomes two.
    for (const QChar c : text)
        out.append(c.unicode() <= 0xFF ? char(c.unicode()) : '?');
    return out;
}

QByteArray dispositionFor(const QByteArray& name)
{
    return QByteArrayLiteral("form-data; name=\"") + name + '"';
}

QByteArray fileDispositionFor(const QByteArray& name, const QString& fileName)
{
    return dispositionFor(name) + QByteArrayLiteral("; filename=\"") + fileName.toUtf8() + '"';
}

WebForm& WebForm::addText(const char* name, const QString& value)
{
    m_fields.append({QByteArray(name), latin1Value(value), QString(), QString()});
    return *this;
}

WebForm& WebForm::addUtf8(const char* name, const QString& value)
{
    m_fields.append({QByteArray(name), value.toUtf8(), QString(), QString()});
    return *this;
}

// The part carries only the last component of the path. An empty path makes isFile() false, and
// the field then goes out as a text part with an empty body.
WebForm& WebForm::addFile(const char* name, const QString& filePath)
{
    m_fields.append({QByteArray(name), QByteArray(), filePath, QFileInfo(filePath).fileName()});
    return *this;
}

WebForm& WebForm::addFile(const char* name, const QString& filePath, const QString& partFileName)
{
    m_fields.append({QByteArray(name), QByteArray(), filePath, partFileName});
    return *this;
}

QStringList WebForm::names() const
{
    QStringList out;
    for (const FormField& f : m_fields)
        out.append(QString::fromLatin1(f.name));
    return out;
}

// A file field has no value of its own, so it reads as empty, just like an absent name.
QByteArray WebForm::value(const QByteArray& name) const
{
    for (const FormField& f : m_fields)
        if (f.name == name)
            return f.value;
    return QByteArray();
}

QHttpMultiPart* WebForm::build(QObject* parent) const
{
    auto* multi = new QHttpMultiPart(QHttpMultiPart::FormDataType, parent);
    for (const FormField& f : m_fields) {
        QHttpPart part;
        if (f.isFile()) {
            // As a child of the form the file stays open while the body is read, and deleting the
            // form on a failed open also frees the files opened before it.
            auto* file = new QFile(f.filePath, multi);
            if (!file->open(QIODevice::ReadOnly)) {
                delete multi;
                return nullptr;
            }
            part.setHeader(QNetworkRequest::ContentDispositionHeader, fileDispositionFor(f.name, f.fileName));
            part.setBodyDevice(file);
        } else {
            part.setHeader(QNetworkRequest::ContentDispositionHeader, dispositionFor(f.name));
            part.setBody(f.value);
        }
        multi->append(part);
    }
    return multi;
}

} // namespace online
