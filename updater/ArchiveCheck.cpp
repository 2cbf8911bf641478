/*
 * Checks an archive in two separate ways: verifyArchiveSignature tests a detached RSA-PSS
 * signature over the bytes of the whole file, and checkArchiveEntries walks the zip's entries and
 * refuses names or file types that do not belong. Neither calls the other or extracts anything, so
 * a caller that needs both answers has to call both. Each stops at the first failure, returns
 * false and leaves a short reason in why.
 */
#include "updater/ArchiveCheck.h"

#include <QFile>
#include <QStringList>

#include <quazip.h>
#include <quazipfileinfo.h>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <memory>

namespace renewel
{

namespace
{

// An RSA signature is as long as the key's modulus, 256 bytes for 2048 bits, so this limit leaves
// ample room while keeping a huge file from being read into memory.
constexpr qint64 kMaxSignatureSize = 4096;
constexpr int kMinRsaBits = 2048;

// These deleters let unique_ptr release the OpenSSL objects on every early return.
struct PkeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct MdCtxFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
struct BioFree {
    void operator()(BIO* b) const { BIO_free(b); }
};

void setWhy(QString* why, const QString& text)
{
    if (why)
        *why = text;
}

} // namespace

QString signaturePathFor(const QString& archivePath)
{
    return archivePath + QStringLiteral(".sig");
}

// Accepts only relative names with forward slashes whose parts are real names, so that joining one
// to a folder cannot climb out of it.
bool isSafeEntryName(const QString& name)
{
    // A backslash is refused anywhere because Windows takes it as a separator, which the split on
    // '/' below would not see.
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QChar(0)))
        return false;
    // Refuses Windows drive prefixes, both "C:/x" and "C:x".
    if (name.size() >= 2 && name.at(1) == QLatin1Char(':') && name.at(0).isLetter())
        return false;
    // A folder entry ends in a slash, so "a/b/" splits into "a", "b" and an empty part that is
    // dropped here. Only one is dropped: "a//" still has an empty part and is refused.
    QStringList parts = name.split(QLatin1Char('/'));
    if (name.endsWith(QLatin1Char('/')))
        parts.removeLast();
    for (const QString& p : parts) {
        if (p.isEmpty() || p == QLatin1String(".") || p == QLatin1String(".."))
            return false;
    }
    return true;
}

bool verifyArchiveSignature(const QString& archivePath, const QString& signaturePath,
                            const QByteArray& publicKeyPem, QString* why)
{
    QFile sigFile(signaturePath);
    if (!sigFile.open(QIODevice::ReadOnly)) {
        setWhy(why, QStringLiteral("no signature"));
        return false;
    }
    if (sigFile.size() <= 0 || sigFile.size() > kMaxSignatureSize) {
        setWhy(why, QStringLiteral("signature has a wrong size"));
        return false;
    }
    const QByteArray signature = sigFile.readAll();

    // The BIO reads the caller's bytes in place without copying them, so publicKeyPem must stay
    // unchanged until the key is parsed.
    std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(publicKeyPem.constData(), publicKeyPem.size()));
    std::unique_ptr<EVP_PKEY, PkeyFree> key(bio ? PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr)
                                                : nullptr);
    // A PEM text that cannot be parsed ends here as well, as a null key.
    if (!key || EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_RSA ||
        EVP_PKEY_get_bits(key.get()) < kMinRsaBits) {
        setWhy(why, QStringLiteral("public key unusable"));
        return false;
    }

    QFile archive(archivePath);
    if (!archive.open(QIODevice::ReadOnly)) {
        setWhy(why, QStringLiteral("archive unreadable"));
        return false;
    }

    std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
    // Belongs to ctx and is freed with it, so it gets no unique_ptr.
    EVP_PKEY_CTX* pctx = nullptr;
    // PSS padding has to be chosen before the salt length and MGF1 digest, which apply to it. The
    // signer must use the same settings: SHA-256 for both digests and a salt as long as the
    // digest, 32 bytes.
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), &pctx, EVP_sha256(), nullptr, key.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(pctx, RSA_PKCS1_PSS_PADDING) != 1 ||
        EVP_PKEY_CTX_set_rsa_pss_saltlen(pctx, RSA_PSS_SALTLEN_DIGEST) != 1 ||
        EVP_PKEY_CTX_set_rsa_mgf1_md(pctx, EVP_sha256()) != 1) {
        setWhy(why, QStringLiteral("verifier setup failed"));
        return false;
    }

    // Hashing in pieces of up to 256 KiB keeps memory use the same for an archive of any size.
    QByteArray buffer(256 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 n = archive.read(buffer.data(), buffer.size());
        if (n < 0) {
            setWhy(why, QStringLiteral("archive unreadable"));
            return false;
        }
        if (n == 0)
            break;
        if (EVP_DigestVerifyUpdate(ctx.get(), buffer.constData(), size_t(n)) != 1) {
            setWhy(why, QStringLiteral("digest failed"));
            return false;
        }
    }
    const int rc = EVP_DigestVerifyFinal(
        ctx.get(), reinterpret_cast<const unsigned char*>(signature.constData()), size_t(signature.size()));
    // OpenSSL returns 1 for a match, 0 for a mismatch and possibly a negative value for other
    // errors, so only 1 may pass.
    if (rc != 1) {
        setWhy(why, QStringLiteral("signature does not match"));
        return false;
    }
    return true;
}

bool checkArchiveEntries(const QString& archivePath, QString* badEntry, QString* why)
{
    QuaZip zip(archivePath);
    // Names are checked as decoded with this codec; an extractor using another one could see
    // different names.
    zip.setFileNameCodec("UTF-8");
    if (!zip.open(QuaZip::mdUnzip)) {
        setWhy(why, QStringLiteral("not a zip archive"));
        return false;
    }
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFileInfo64 info;
        if (!zip.getCurrentFileInfo(&info)) {
            setWhy(why, QStringLiteral("unreadable entry"));
            return false;
        }
        if (!isSafeEntryName(info.name)) {
            if (badEntry)
                *badEntry = info.name;
            setWhy(why, QStringLiteral("entry name leaves the folder"));
            return false;
        }
        // Unix file type in the upper half of the external attributes; none
        // given (0) is a plain file from a system that keeps no modes.
        const quint32 type = (info.externalAttr >> 16) & 0170000;
        // Mode 0100644 masks to 0100000, a file, and 0040755 to 0040000, a folder; a link with
        // 0120777 gives 0120000 and is refused.
        if (type != 0 && type != 0100000 && type != 0040000) {
            if (badEntry)
                *badEntry = info.name;
            setWhy(why, type == 0120000 ? QStringLiteral("symbolic link entry")
                                        : QStringLiteral("entry is no file or folder"));
            return false;
        }
    }
    // The loop ends in the same way after the last entry and after a read error; only the error
    // code tells them apart.
    if (zip.getZipError() != UNZ_OK) {
        setWhy(why, QStringLiteral("archive is damaged"));
        return false;
    }
    return true;
}

} // namespace renewel
