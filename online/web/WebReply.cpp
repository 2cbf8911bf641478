#include "online/web/WebReply.h"

namespace online
{

WebReply::WebReply(const QByteArray& body)
{
    const int nul = body.indexOf('\0');
    m_body = QString::fromUtf8(nul < 0 ? body : body.left(nul));
    m_elements = m_body.split(QLatin1Char('|'));
    if (m_elements.size() > 1)
        m_fields = m_elements.at(1).split(QLatin1Char(','));
}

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

} // namespace online
