// eventconv: converts a note folder into "New_Event.xml".
//   eventconv [folder]
#include "eventconv/EventConverter.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : eventconv::defaultNoteFolder();
    const int code = eventconv::EventConverter().run(folder);
    QCoreApplication::exit(code);
    return code;
}
