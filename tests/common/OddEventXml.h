#pragma once

// Page-event files in the recorder's form that a fast parser and Qt's reader
// could read apart: declarations, name spaces, broken and doubled
// attributes, odd bytes, comments, entities and what follows the end. `head`
// opens the event and one pen's point list, `point` is one whole point of
// that pen, `close` ends both. The readers of both kinds of file must read
// each of them as Qt's reader does.

#include <QByteArray>
#include <QVector>

inline QByteArray xmlDeclaration()
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
}

inline QVector<QByteArray> oddEventXml(const QByteArray& head, const QByteArray& point, const QByteArray& close)
{
    const QByteArray decl = xmlDeclaration();
    return {
        decl + "<!DOCTYPE Event [<!ENTITY x \"5\"><!ATTLIST FP PS CDATA \"0.25\">]>" + head +
            "<FP EI=\"7\" SX=\"&x;\"/>" + close,
        decl + head + point + "<p:FP EI=\"7\" SX=\"3\"/>" + point + close,
        decl + head + point + "<p:FP xmlns:p=\"u\" p:EI=\"9\" SX=\"3\"/>" + close,
        decl + head + point + point + "<FP EI=\"7\" SX=",
        decl + head + point + "<FP EI=\"7\" SX=\"\xff\xfe\"/>" + point + close,
        decl + head + point + "<FP EI=\"7\" EI=\"8\"/>" + point + close,
        decl + head + point + close + "<Event Width=\"5\"/>",
        decl + head + point + "<!-- a -- b -->" + point + close,
        decl + head + point + "<FP EI=\"7\" SX=\"&undeclared;\"/>" + point + close,
        "<?xml version=\"1.1\" encoding=\"UTF-8\"?>" + head + point + close,
        "\xef\xbb\xbf" + decl + head + point + close,
    };
}
