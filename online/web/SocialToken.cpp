/*
 * Makes a random text token for the social login.
 */
#include "online/web/SocialToken.h"

#include <QByteArray>
#include <QRandomGenerator>

namespace online
{

QString makeSocialToken()
{
    // Four words of 4 bytes are 16 bytes, hence 32 digits.
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(words), sizeof(words)).toHex());
}

} // namespace online
