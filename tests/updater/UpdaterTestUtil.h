#pragma once

// Fixtures for the updater tests: zip archives made on the spot, a key pair
// and signatures made with the openssl tool, snapshots of folder trees, and
// a small HTTP server on 127.0.0.1.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QTcpServer>

namespace testutil
{

struct ZipEntry {
    QString name;
    QByteArray data;      // ignored for folders (names ending in "/")
    quint32 unixMode = 0; // 0: regular file 0644 / folder 0755
};

// Writes the entries in the given order. False when QuaZip fails.
bool writeZip(const QString& path, const QList<ZipEntry>& entries);

QByteArray readFile(const QString& path);
bool writeFile(const QString& path, const QByteArray& data);

// A fresh RSA key pair under folder: "private.pem" and "public.pem".
bool makeKeyPair(const QString& folder, QString* privatePem, QString* publicPem);
// Signs file into file + ".sig" the way update archives are signed.
bool signFile(const QString& privatePem, const QString& file);

// Every file and folder below root with its kind, permissions, contents and
// (for files) modification time, as one comparable text per path.
QMap<QString, QString> snapshot(const QString& root);

class HttpServer : public QTcpServer
{
public:
    explicit HttpServer(QObject* parent = nullptr);
    // Serves GET <path> with the body; anything else is 404.
    void setFile(const QString& path, const QByteArray& body);
    QString baseUrl() const;
    QStringList requests() const { return m_requests; }

protected:
    void incomingConnection(qintptr handle) override;

private:
    QHash<QString, QByteArray> m_files;
    QStringList m_requests;
};

} // namespace testutil
