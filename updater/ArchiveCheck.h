#pragma once

// Checks an update archive before anything of it is used: a detached
// signature made by the maker over the whole file, and entry names that can
// only land inside the unpacking folder.
//
// The signature is RSA-PSS with SHA-256 (MGF1-SHA-256, salt as long as the
// digest), made with
//   openssl dgst -sha256 -sigopt rsa_padding_mode:pss -sigopt rsa_pss_saltlen:digest
//                -sign private.pem -out <archive>.sig <archive>
// RSA-PSS over a streamed digest keeps memory flat for archives of any size.

#include <QByteArray>
#include <QString>

namespace renewel
{

// The signature lies beside the archive under this suffix, on the server as
// in the work folder.
QString signaturePathFor(const QString& archivePath);

// A zip entry name that may be unpacked: relative, "/" as the only
// separator, no drive letter, no "." or ".." segment, no empty segment
// except the one a folder name ends with.
bool isSafeEntryName(const QString& name);

// True when the signature file holds a valid signature over the archive for
// the given public key (PEM, RSA of at least 2048 bits).
bool verifyArchiveSignature(const QString& archivePath, const QString& signaturePath,
                            const QByteArray& publicKeyPem, QString* why = nullptr);

// Walks every entry: the names must be safe, no entry may be a symbolic
// link, and the archive must be readable as a zip. badEntry receives the
// first entry refused.
bool checkArchiveEntries(const QString& archivePath, QString* badEntry = nullptr, QString* why = nullptr);

} // namespace renewel
